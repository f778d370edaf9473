/*
 * Ties each model control to a native Win32 child window. TControlWindow takes the enabled state
 * and tab stop from the control, becomes its observer to follow Text, Enabled and TabStop changes,
 * and clears the observer when destroyed. Place scales the control's 96-dpi bounds to the window's
 * dpi and sets the form font; the subclasses autosize labels, narrow fonts so edit text and
 * captions fit, and turn native notifications (Command) into model changes run through RunGuarded.
 * Button and radio windows subclass their native window for Return and arrow keys.
 */
#include "ControlWindows.h"

#include "app/ControlText.h"
#include "app/TextFit.h"
#include "system/windows/WideText.h"
#include "ui/HandlerGuard.h"

#include <algorithm>
#include <vector>

#include <windows.h>

#include <commctrl.h>

namespace {

// Between an edit's sunken frame and its text: none, so that the narrowest boxes (17 pixels) show
// their two digits whole.
constexpr int kEditMargin = 0;
constexpr int kCaretColumn = 1; // the edit's caret, one pixel wide

// Created at zero size: Place gives the real bounds, and the id is what WM_COMMAND reports for
// this child.
HWND CreateChild(const wchar_t *className, DWORD style, DWORD extendedStyle, HWND parent, int id)
{
    return CreateWindowExW(extendedStyle, className, L"",
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// WS_TABSTOP is the style the dialog's Tab navigation reads to decide whether the window is a
// stop.
void ApplyTabStop(HWND window, bool stop)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~LONG_PTR(WS_TABSTOP));
}

std::wstring WindowText(HWND window)
{
    // One more character for the terminating null that GetWindowTextW writes.
    std::vector<wchar_t> text(std::size_t(GetWindowTextLengthW(window)) + 1);
    GetWindowTextW(window, text.data(), int(text.size()));
    return text.data();
}

} // namespace

int Scaled(int value, int dpi)
{
    // MulDiv rounds rather than truncating; e.g. 13 at 144 dpi is 19.5 and becomes 20.
    return MulDiv(value, dpi, USER_DEFAULT_SCREEN_DPI);
}

std::wstring ScreenText(const TControl &control)
{
    return winapi::Wide(ScreenTextUtf8(control));
}

TControlWindow::TControlWindow(TControl &control, HWND window)
    : FControl(control)
    , FWindow(window)
{
    EnableWindow(window, control.Enabled());
    if (auto *win = dynamic_cast<TWinControl *>(&control))
        ApplyTabStop(window, win->TabStop());
    // The lambda captures this, so the window object must stay where it is while it observes; the
    // destructor removes it again.
    control.SetObserver([this](TControl &, TChange change) { Follow(change); });
}

TControlWindow::~TControlWindow()
{
    FControl.SetObserver(nullptr);
}

void TControlWindow::Place(int dpi, TFormFont &fonts)
{
    SendMessageW(FWindow, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.At(dpi)), FALSE);
    SetWindowPos(FWindow, nullptr, Scaled(FControl.Left(), dpi), Scaled(FControl.Top(), dpi),
        Scaled(FControl.Width(), dpi), Scaled(FControl.Height(), dpi),
        SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControlWindow::FitCaption(int dpi, TFormFont &fonts, int room)
{
    HFONT font = fonts.At(dpi);
    // Each trial installs the narrowed font and asks the native button for its caption's ideal
    // width; a failed request reports 0. The font left set afterwards is the one for the returned
    // percent, not the last one tried.
    const int percent = PercentToFit(100, room, [&](int width) {
        font = fonts.Narrowed(dpi, width);
        SendMessageW(FWindow, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SIZE ideal {};
        if (!SendMessageW(FWindow, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)))
            return 0.0;
        return double(ideal.cx);
    });
    SendMessageW(
        FWindow, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Narrowed(dpi, percent)), FALSE);
}

void TControlWindow::Follow(TChange change)
{
    if (change == TChange::Text) {
        ShowText();
    } else if (change == TChange::Enabled) {
        EnableWindow(FWindow, FControl.Enabled());
    } else if (change == TChange::TabStop) {
        if (auto *win = dynamic_cast<TWinControl *>(&FControl))
            ApplyTabStop(FWindow, win->TabStop());
    }
}

void TControlWindow::ShowText()
{
    const std::wstring text = ScreenText(FControl);
    // Writing only a different text spares an edit the EN_CHANGE and caret reset that
    // SetWindowTextW would cause.
    if (text != WindowText(FWindow))
        SetWindowTextW(FWindow, text.c_str());
}

TLabelWindow::TLabelWindow(TLabel &label, HWND parent, int id)
    : TControlWindow(label, CreateChild(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, parent, id))
    , FLabel(label)
{
    ShowText();
}

void TLabelWindow::Place(int dpi, TFormFont &fonts)
{
    // AutoSize measures in the font that Place has just set, so it must come after.
    TControlWindow::Place(dpi, fonts);
    AutoSize();
}

void TLabelWindow::Follow(TChange change)
{
    TControlWindow::Follow(change);
    if (change == TChange::Text)
        AutoSize();
}

// The caption's width in the label's font; the height stays.
void TLabelWindow::AutoSize()
{
    if (!FLabel.AutoSize())
        return;
    const std::wstring text = ScreenText(FLabel);
    const HDC dc = GetDC(Handle());
    // A fresh window DC holds the default font, so the label's own font is selected for the
    // measurement and the old one put back before release.
    const HGDIOBJ previous
        = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    SIZE size {};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(Handle(), dc);
    RECT place {};
    GetWindowRect(Handle(), &place);
    // Width from the measured caption; the height is kept from the window's current rectangle.
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, place.bottom - place.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TEditWindow::TEditWindow(TEdit &edit, HWND parent, int id)
    : TControlWindow(edit,
        CreateChild(L"EDIT", ES_AUTOHSCROLL | (edit.ReadOnly() ? ES_READONLY : 0), WS_EX_CLIENTEDGE,
            parent, id))
    , FEdit(edit)
{
    // A read-only edit is drawn on the button face colour by the system itself.
    FSetting = true;
    // FSetting marks the program's own write, so the EN_CHANGE it raises is not taken back as
    // typing in Command.
    ShowText();
    FSetting = false;
}

void TEditWindow::Place(int dpi, TFormFont &fonts)
{
    TControlWindow::Place(dpi, fonts);
    const int margin = Scaled(kEditMargin, dpi);
    SendMessageW(
        Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
    // Kept for FitText on later text changes; before the first Place, FitText returns at once.
    FFonts = &fonts;
    FDpi = dpi;
    FitText();
}

void TEditWindow::Follow(TChange change)
{
    // FSetting is raised only for a text change, the one that rewrites the window text.
    FSetting = change == TChange::Text;
    TControlWindow::Follow(change);
    FSetting = false;
    if (change == TChange::Text)
        FitText();
}

// The edit scrolls as soon as its caret, after the last character, would leave the box: the text
// keeps a column free for it. A text too long for the box at any narrowing (a long path) is shown
// in the face's own width, from its start, and scrolls as the caret moves.
void TEditWindow::FitText()
{
    if (!FFonts)
        return;
    const std::wstring text = WindowText(Handle());
    RECT room {};
    SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    // A box 17 pixels wide inside leaves 16 for the text, the last pixel kept for the caret.
    const double width = room.right - room.left - kCaretColumn;
    const HDC dc = GetDC(Handle());
    auto widthAt = [&](int percent) {
        const HGDIOBJ previous = SelectObject(dc, FFonts->Narrowed(FDpi, percent));
        SIZE size {};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
        SelectObject(dc, previous);
        return double(size.cx);
    };
    int percent = PercentToFit(100, width, widthAt);
    if (widthAt(percent) > width)
        percent = 100;
    ReleaseDC(Handle(), dc);
    const HFONT font = FFonts->Narrowed(FDpi, percent);
    // When the font stays the same nothing is resent, so selection and scrolling stay as they are.
    if (reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)) == font)
        return;
    // A new font keeps the edit's scrolling: the program's text is shown from its start again.
    DWORD start = 0;
    DWORD end = 0;
    // The selection is saved, the caret is put at 0 and scrolled into view to show the text from
    // its start, then the selection is restored.
    SendMessageW(
        Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(Handle(), EM_SETSEL, 0, 0);
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
    SendMessageW(Handle(), EM_SETSEL, start, end);
}

void TEditWindow::Command(WORD code)
{
    // Only the user's edits reach the model; the program's own writes are marked by FSetting.
    if (code != EN_CHANGE || FSetting)
        return;
    // Run guarded, so an error from TypedText or SetText reaches the application instead of the
    // message dispatch.
    RunGuarded([this] { FEdit.SetText(TypedText(FEdit, winapi::Utf8(WindowText(Handle())))); });
}

TButtonWindow::TButtonWindow(TButton &button, HWND parent, int id)
    : TControlWindow(button, CreateChild(L"BUTTON", BS_PUSHBUTTON, 0, parent, id))
    , FButton(button)
{
    ShowText();
    // The object is the subclass's reference data, and the subclass is removed when the window
    // receives WM_NCDESTROY.
    SetWindowSubclass(Handle(), Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
}

void TButtonWindow::Place(int dpi, TFormFont &fonts)
{
    TControlWindow::Place(dpi, fonts);
    RECT place {};
    GetClientRect(Handle(), &place);
    // The caption is fitted to the button's client width.
    FitCaption(dpi, fonts, place.right);
}

void TButtonWindow::Command(WORD code)
{
    // BN_CLICKED comes from the mouse, Space and BM_CLICK alike, so all reach the handler by this
    // one path.
    if (code == BN_CLICKED)
        RunGuarded([this] { FButton.Click(); });
}

void TButtonWindow::Click()
{
    // BM_CLICK makes the click come back as BN_CLICKED through Command, like a mouse click, and
    // only while the window is enabled.
    if (IsWindowEnabled(Handle()))
        SendMessageW(Handle(), BM_CLICK, 0, 0);
}

// Return and Enter click the focused button, as Space does.
LRESULT CALLBACK TButtonWindow::Subclass(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    // During WM_GETDLGCODE wParam is the key; wanting Return keeps the dialog handling from taking
    // it for the default button.
    if (message == WM_GETDLGCODE && wParam == VK_RETURN)
        return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTMESSAGE;
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        // Bit 30 marks an auto-repeat of a held key, so one press clicks once.
        const bool repeated = (lParam & (1 << 30)) != 0;
        if (!repeated)
            reinterpret_cast<TButtonWindow *>(self)->Click();
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, Subclass, 0);
    return DefSubclassProc(window, message, wParam, lParam);
}

TRadioButtonWindow::TRadioButtonWindow(TRadioButton &radio, HWND parent, int id)
    : TControlWindow(radio, CreateChild(L"BUTTON", BS_RADIOBUTTON, 0, parent, id))
    , FRadio(radio)
{
    ShowText();
    // The native check starts from the model; BS_RADIOBUTTON never changes its own check, so this
    // code sets it every time.
    SendMessageW(Handle(), BM_SETCHECK, radio.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    SetWindowSubclass(Handle(), Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
}

void TRadioButtonWindow::Place(int dpi, TFormFont &fonts)
{
    TControlWindow::Place(dpi, fonts);
    RECT place {};
    GetClientRect(Handle(), &place);
    // Where the box reaches into its neighbour's, the button neither draws there nor hides that
    // one: the sibling above clips those below, and the neighbour's circle would lose its left.
    HRGN shape = nullptr;
    // E.g. FKeepBefore 120 with Left 100 at 96 dpi clips the client width to at most 20 pixels,
    // and the region keeps drawing inside it.
    if (FKeepBefore) {
        place.right
            = std::min<LONG>(place.right, Scaled(*FKeepBefore, dpi) - Scaled(Radio().Left(), dpi));
        shape = CreateRectRgn(0, 0, place.right, place.bottom);
    }
    // With no FKeepBefore the region is null, which removes any clip an earlier Place set.
    SetWindowRgn(Handle(), shape, TRUE); // the system owns the region now
    // The caption is fitted to the clipped width, not the full one.
    FitCaption(dpi, fonts, place.right);
}

void TRadioButtonWindow::Command(WORD code)
{
    // A click reported while the window is only taking the focus is ignored; see WM_SETFOCUS in
    // Subclass.
    if (code == BN_CLICKED && !FTakingFocus)
        Choose();
}

void TRadioButtonWindow::Choose()
{
    RunGuarded([this] {
        // The model decides: a disabled model button stays as it is, and a handler may change the
        // checks.
        if (FRadio.Enabled())
            FRadio.SetChecked(true);
    });
    // The native check is set from the model whatever happened, since the native button never
    // checks itself.
    SendMessageW(Handle(), BM_SETCHECK, FRadio.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButtonWindow::TakeChoice(bool)
{
    // The focus comes first: the click the native button reports on WM_SETFOCUS is ignored there,
    // so Choose checks only once.
    SetFocus(Handle());
    Choose();
}

void TRadioButtonWindow::Follow(TChange change)
{
    // A check change only updates the native check; every other change goes to the base class.
    if (change == TChange::Checked)
        SendMessageW(Handle(), BM_SETCHECK, FRadio.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    else
        TControlWindow::Follow(change);
}

LRESULT CALLBACK TRadioButtonWindow::Subclass(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    auto *radio = reinterpret_cast<TRadioButtonWindow *>(self);
    switch (message) {
    case WM_SETFOCUS: {
        // The native button reports a click when it takes the focus unchecked (the window's
        // activation gives the focus back, say); only the user's choice may check it.
        radio->FTakingFocus = true;
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        radio->FTakingFocus = false;
        return result;
    }
    case WM_GETDLGCODE:
        // Wanting the arrows keeps the dialog handling from moving the focus among the buttons
        // itself.
        return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
        // Down and Right move forward, Up and Left back; without FArrowMove the arrows get the
        // default handling.
        if (radio->FArrowMove
            && (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT)) {
            radio->FArrowMove(*radio, wParam == VK_DOWN || wParam == VK_RIGHT);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, Subclass, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

TRadioGroupWindow::TRadioGroupWindow(TRadioGroup &group, HWND parent, int id)
    : TControlWindow(group, CreateChild(L"BUTTON", BS_GROUPBOX, 0, parent, id))
{
    ShowText();
    // The group box is never a tab stop, whatever the model's TabStop was when the base
    // constructor applied it.
    ApplyTabStop(Handle(), false);
}
