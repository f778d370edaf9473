/*
 * Builds forms from a static description and runs the application around them. ReadDescription
 * creates each described component owned by the form, sets its properties, then binds published
 * fields and click handlers by name, throwing Exception on any mismatch. TApplication makes the
 * first created form its main form, hands it to the installed message loop, and turns escaping
 * exceptions into messages for the installed presenter.
 */
#include "Forms.h"

#include "Dialogs.h"
#include "StdCtrls.h"
#include "system/Executable.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <new>

TApplication *Application = nullptr;

TForm::TForm(TComponent *owner)
    : TWinControl(owner)
{ }

namespace {

// Each component is owned by the form, which deletes it; a class value outside the listed ones
// throws.
TComponent *CreateComponent(TComponentClass kind, TForm *form)
{
    switch (kind) {
    case TComponentClass::Label:
        return new TLabel(form);
    case TComponentClass::Edit:
        return new TEdit(form);
    case TComponentClass::Button:
        return new TButton(form);
    case TComponentClass::RadioButton:
        return new TRadioButton(form);
    case TComponentClass::RadioGroup:
        return new TRadioGroup(form);
    case TComponentClass::ListBox:
        return new TListBox(form);
    case TComponentClass::OpenDialog:
        return new TOpenDialog(form);
    }
    throw Exception("Unknown component class");
}

// A component that is not a control, such as the open dialog, only gets its name; controls are
// also parented to the form and given bounds, caption, color and encoding from the row's flags.
void SetProperties(TComponent *component, const TComponentDescription &row, TForm *form)
{
    component->SetName(std::string(row.Name));
    auto *control = dynamic_cast<TControl *>(component);
    if (!control)
        return;
    control->SetParent(form);
    control->SetBounds(row.Left, row.Top, row.Width, row.Height);
    control->SetCaption(std::string(row.Caption));
    if (row.Flags & cfBtnFace)
        control->SetColor(TColor::clBtnFace);
    if (row.Flags & cfFileNameText)
        control->SetTextEncoding(TTextEncoding::FileName);
    if (auto *win = dynamic_cast<TWinControl *>(control)) {
        win->SetTabOrder(row.TabOrder);
        win->SetTabStop(row.Flags & cfTabStop);
    }
    if (auto *edit = dynamic_cast<TEdit *>(control))
        edit->SetReadOnly(row.Flags & cfReadOnly);
    if (auto *list = dynamic_cast<TListBox *>(control))
        list->SetItemHeight(row.ItemHeight);
}

void BindClick(TComponent *component, const TNotifyEvent &method)
{
    if (auto *button = dynamic_cast<TButton *>(component))
        button->SetOnClick(method);
    else if (auto *radio = dynamic_cast<TRadioButton *>(component))
        radio->SetOnClick(method);
    else
        throw Exception("Component " + component->Name() + " has no click event");
}

} // namespace

// Fields are bound only after every component exists, and click handlers last; a throw midway
// leaves the components already created owned by the form.
void TForm::ReadDescription(const TFormDescription &description,
    std::span<const TPublishedField> fields, std::span<const TPublishedMethod> methods)
{
    SetName(std::string(description.Name));
    SetCaption(std::string(description.Caption));
    SetBounds(description.Left, description.Top, description.ClientWidth, description.ClientHeight);
    FBorderStyle = description.BorderStyle;
    FClientWidth = description.ClientWidth;
    FClientHeight = description.ClientHeight;
    FFont = {std::string(description.Font.Name), description.Font.Height,
        std::string(description.Font.Charset)};

    for (const TComponentDescription &row : description.Components)
        SetProperties(CreateComponent(row.Class, this), row, this);

    for (const TPublishedField &field : fields) {
        TComponent *component = FindComponent(field.Name);
        if (!component || !field.Bind(component))
            throw Exception(
                "Component " + std::string(field.Name) + " is missing or of the wrong class");
    }
    // FindComponent returns the first component with the row's name, so with duplicate names the
    // handler goes to the first.
    for (const TComponentDescription &row : description.Components) {
        if (row.OnClick.empty())
            continue;
        auto method = std::find_if(methods.begin(), methods.end(),
            [&row](const TPublishedMethod &m) { return m.Name == row.OnClick; });
        if (method == methods.end())
            throw Exception("Method " + std::string(row.OnClick) + " not found");
        BindClick(FindComponent(row.Name), method->Method);
    }
}

std::string ApplicationTitle(std::string_view executablePath)
{
    // With no separator find_last_of gives npos, and npos + 1 wraps to 0, keeping the whole path.
    // Example: '/opt/KESTRO.TOOL.EXE' becomes 'KESTRO', then 'Kestro'.
    std::string_view name
        = executablePath.substr(executablePath.find_last_of(sys::FolderSeparators()) + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = char(std::tolower(static_cast<unsigned char>(title[i])));
    return title;
}

TApplication::TApplication()
    : TComponent(nullptr)
    , FExeName(sys::RunningExecutable())
{ }

void TApplication::Initialize() { }

// Without a main form or a message loop, Run returns at once.
void TApplication::Run()
{
    if (FMainForm && FMessageLoop)
        FMessageLoop(*FMainForm);
}

void TApplication::ShowException(const Exception &error)
{
    const std::string text = error.Message() + ".";
    if (FPresenter)
        FPresenter(Title(), text);
}

void TApplication::HandleException()
{
    // Rethrows the exception being handled, so it must be called inside a catch block. bad_alloc
    // is tested before std::exception, which it derives from, and an exception matching none of
    // these clauses leaves this function.
    try {
        throw;
    } catch (const EAbort &) {
    } catch (const Exception &error) {
        ShowException(error);
    } catch (const std::bad_alloc &) {
        ShowException(EOutOfResources("Out of memory"));
    } catch (const std::exception &error) {
        ShowException(Exception(error.what()));
    }
}
