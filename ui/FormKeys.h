// The keys a form answers beyond each control's own, whatever screen shows it: an arrow key on a
// radio button moves the choice among the form's radio buttons, and the Open key clicks the
// form's open button. A screen hands over its views of those controls as it makes them.
#pragma once

#include "Forms.h"
#include "StdCtrls.h"

#include <vector>

// A screen's view of a radio button, as the arrow keys move the choice to it.
class TChoiceView
{
public:
    virtual const TRadioButton &Radio() const = 0;
    // Takes the keyboard focus, as a move forward or backward would give it, and the user's choice.
    virtual void TakeChoice(bool forward) = 0;

protected:
    ~TChoiceView() = default;
};

// A screen's view of a button, as a key that stands for a click uses it.
class TClickView
{
public:
    virtual const TButton &Button() const = 0;
    // Clicks it as the user would: nothing while the user may not operate it.
    virtual void Click() = 0;

protected:
    ~TClickView() = default;
};

class TFormKeys
{
public:
    // The form must outlive the keys; each view, until the keys are gone or it is taken out.
    explicit TFormKeys(const TForm &form)
        : FForm(form)
    { }

    void Add(TChoiceView &radio) { FRadios.push_back(&radio); }
    void Add(TClickView &button) { FButtons.push_back(&button); }

    // An arrow key on `from`: the choice moves to the next (or previous) radio button in tab order
    // that the user may operate, going round, and the focus with it.
    void MoveChoice(const TChoiceView &from, bool forward) const;
    // The Open key: the form's open button, clicked as the user would click it.
    void ClickOpenButton() const;

private:
    const TForm &FForm;
    std::vector<TChoiceView *> FRadios; // in the order they were made
    std::vector<TClickView *> FButtons;
};
