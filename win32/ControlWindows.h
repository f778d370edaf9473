// The native controls of the standard control objects. Each shows its object and hands the user's
// input back to it; the object announces every change, and the control follows. A control keeps
// no state of its own that the object does not hold, and must not outlive its object.
#pragma once

#include "WindowFont.h"
#include "ui/FormKeys.h"
#include "ui/StdCtrls.h"

#include <functional>
#include <memory>
#include <optional>

#include <windows.h>

// One native control (a child window) for one control object.
class TControlWindow
{
public:
    TControlWindow(TControl &control, HWND window);
    virtual ~TControlWindow();
    TControlWindow(const TControlWindow &) = delete;
    TControlWindow &operator=(const TControlWindow &) = delete;

    HWND Handle() const { return FWindow; }
    TControl &Control() const { return FControl; }

    // Puts the control at its object's place and size for a screen of `dpi` dots per inch, in the
    // form's font.
    virtual void Place(int dpi, TFormFont &fonts);
    // A notification of the native control (WM_COMMAND): a click, an edit.
    virtual void Command(WORD) { }

protected:
    virtual void Follow(TChange change);
    void ShowText();
    // Narrows the font of a button or radio button just enough for its caption to fit, as the
    // system draws it.
    void FitCaption(int dpi, TFormFont &fonts, int room);

private:
    TControl &FControl;
    HWND FWindow;
};

// Its caption at the caption's own width (AutoSize).
class TLabelWindow : public TControlWindow
{
public:
    TLabelWindow(TLabel &label, HWND parent, int id);

    void Place(int dpi, TFormFont &fonts) override;

protected:
    void Follow(TChange change) override;

private:
    void AutoSize();
    TLabel &FLabel;
};

// Typing goes into the object's Text; the object's Text is what the box shows, from its first
// character: a text that fits the box at some narrowing of the font is drawn so narrowed, whole,
// and never scrolled (the two-digit boxes are narrower than two digits of some faces).
class TEditWindow : public TControlWindow
{
public:
    TEditWindow(TEdit &edit, HWND parent, int id);

    void Place(int dpi, TFormFont &fonts) override;
    void Command(WORD code) override;

protected:
    void Follow(TChange change) override;

private:
    void FitText();
    TEdit &FEdit;
    bool FSetting = false; // the program sets the text: no typing to hand back
    TFormFont *FFonts = nullptr; // and the dpi, once placed
    int FDpi = 0;
};

// A click runs the object's Click; so does Return or Enter while it has the focus.
class TButtonWindow : public TControlWindow, public TClickView
{
public:
    TButtonWindow(TButton &button, HWND parent, int id);

    void Place(int dpi, TFormFont &fonts) override;
    void Command(WORD code) override;
    const TButton &Button() const override { return FButton; }
    // Clicks it as the user would: nothing while it is disabled.
    void Click() override;

private:
    static LRESULT CALLBACK Subclass(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
    TButton &FButton;
};

// A click or key only asks the object to become checked; the object's radio group rule decides
// what every button shows.
class TRadioButtonWindow : public TControlWindow, public TChoiceView
{
public:
    // Moves the user's choice from this button to the next (or previous) one; given by the window.
    using TArrowMove = std::function<void(TRadioButtonWindow &from, bool forward)>;

    TRadioButtonWindow(TRadioButton &radio, HWND parent, int id);

    const TRadioButton &Radio() const override { return FRadio; }
    void Place(int dpi, TFormFont &fonts) override;
    // The caption ends before `right` (the control's own coordinates, in the design's pixels),
    // and so does what the button draws: the box it reaches into stays whole.
    void KeepBefore(std::optional<int> right) { FKeepBefore = right; }
    void SetArrowMove(TArrowMove move) { FArrowMove = std::move(move); }
    void Command(WORD code) override;
    // What a user's click or key does: the object is checked, if the user may operate it.
    void Choose();
    void TakeChoice(bool forward) override;

protected:
    void Follow(TChange change) override;

private:
    static LRESULT CALLBACK Subclass(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
    TRadioButton &FRadio;
    TArrowMove FArrowMove;
    std::optional<int> FKeepBefore;
    bool FTakingFocus = false; // the native button's click on taking the focus is not the user's
};

// A captioned frame and nothing else; never a tab stop.
class TRadioGroupWindow : public TControlWindow
{
public:
    TRadioGroupWindow(TRadioGroup &group, HWND parent, int id);
};

// What a DPI-scaled coordinate of the window description is on a screen of `dpi`.
int Scaled(int value, int dpi);

// The window's text of a control, from its object (UTF-8 to UTF-16).
std::wstring ScreenText(const TControl &control);
