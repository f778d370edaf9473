// The classes of component a screen shows, each told apart by the component itself: a screen's
// maker visits every component of a form and is called with its own class, so that a class added
// here is a compile error in a screen that forgets it, rather than a component silently left out.
#pragma once

class TLabel;
class TEdit;
class TButton;
class TRadioButton;
class TRadioGroup;
class TListBox;
class TOpenDialog;

class TComponentVisitor
{
public:
    virtual void Visit(TLabel &label) = 0;
    virtual void Visit(TEdit &edit) = 0;
    virtual void Visit(TButton &button) = 0;
    virtual void Visit(TRadioButton &radio) = 0;
    virtual void Visit(TRadioGroup &group) = 0;
    virtual void Visit(TListBox &list) = 0;
    virtual void Visit(TOpenDialog &dialog) = 0;

protected:
    ~TComponentVisitor() = default;
};
