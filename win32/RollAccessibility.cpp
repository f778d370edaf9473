/*
 * Serves the IAccessible questions for the roll's drawing area on behalf of a TRollWindow. Note
 * turns each child id into a note index: CHILDID_SELF is the roll itself, and ids 1 to count are
 * note indexes 0 to count-1. Names, descriptions, note states and note places come from the window
 * and its model. The parent, the focus, the roll's own state and place, and the roll's other
 * navigation go to the standard object made for the view's client area. After Forget, most answers
 * that need the window become RPC_E_DISCONNECTED, and the object deletes itself when its reference
 * count reaches zero.
 */
#include "RollAccessibility.h"

#include "RollWindow.h"
#include "system/windows/WideText.h"

#include <oleacc.h>
#include <string>

#include <windows.h>

namespace {

// Converts the text with winapi::Wide into a newly allocated BSTR that the caller frees. A null
// out pointer gives E_INVALIDARG. Empty text leaves the result null and returns S_FALSE. A failed
// allocation returns E_OUTOFMEMORY.
HRESULT Text(const std::string &text, BSTR *into)
{
    if (!into)
        return E_INVALIDARG;
    *into = nullptr;
    if (text.empty())
        return S_FALSE;
    const std::wstring wide = winapi::Wide(text);
    *into = SysAllocStringLen(wide.data(), UINT(wide.size()));
    return *into ? S_OK : E_OUTOFMEMORY;
}

// VariantInit resets the type to VT_EMPTY before the variant is written as a VT_I4 child id, role
// or state.
void Number(VARIANT *into, long value)
{
    VariantInit(into);
    into->vt = VT_I4;
    into->lVal = value;
}

} // namespace

// If the standard object cannot be made, FStandard stays null, and every method that forwards to
// it checks for null first.
TRollAccessible::TRollAccessible(TRollWindow &roll)
    : FRoll(&roll)
{
    CreateStdAccessibleObject(
        roll.View(), OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&FStandard));
}

// Private, so it runs only from Release when the count reaches zero.
TRollAccessible::~TRollAccessible()
{
    if (FStandard)
        FStandard->Release();
}

// After this, Note fails for every id. Callers that check FRoll then answer RPC_E_DISCONNECTED.
// FStandard is kept until the last Release.
void TRollAccessible::Forget()
{
    FRoll = nullptr;
}

// IAccessible derives from IDispatch and IUnknown, so the same pointer serves all three ids. Each
// success adds a reference for the caller.
HRESULT TRollAccessible::QueryInterface(REFIID id, void **object)
{
    if (!object)
        return E_POINTER;
    if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible *>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TRollAccessible::AddRef()
{
    return ULONG(InterlockedIncrement(&FReferences));
}

// The count starts at 1: that is the window's reference, given up on WM_NCDESTROY. Once this
// returns 0 the object is gone and must not be touched.
ULONG TRollAccessible::Release()
{
    const LONG left = InterlockedDecrement(&FReferences);
    if (left == 0)
        delete this;
    return ULONG(left);
}

HRESULT TRollAccessible::GetTypeInfoCount(UINT *count)
{
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT TRollAccessible::GetTypeInfo(UINT, LCID, ITypeInfo **)
{
    return E_NOTIMPL;
}

HRESULT TRollAccessible::GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *)
{
    return E_NOTIMPL;
}

HRESULT TRollAccessible::Invoke(
    DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *)
{
    return E_NOTIMPL;
}

// Only VT_I4 ids are accepted. Example with 5 notes: id 0 gives -1, id 3 gives note 2, and ids 6
// or -2 are refused.
bool TRollAccessible::Note(const VARIANT &child, int &note) const
{
    if (!FRoll || child.vt != VT_I4)
        return false;
    if (child.lVal == CHILDID_SELF) {
        note = -1;
        return true;
    }
    const long count = long(FRoll->Model().Layout().Notes.size());
    if (child.lVal < 1 || child.lVal > count)
        return false;
    note = int(child.lVal - 1);
    return true;
}

HRESULT TRollAccessible::get_accParent(IDispatch **parent)
{
    if (!FRoll || !FStandard)
        return RPC_E_DISCONNECTED;
    return FStandard->get_accParent(parent);
}

// Read on each call, so the count follows the track the model holds now.
HRESULT TRollAccessible::get_accChildCount(long *count)
{
    if (!count)
        return E_INVALIDARG;
    if (!FRoll)
        return RPC_E_DISCONNECTED;
    *count = long(FRoll->Model().Layout().Notes.size());
    return S_OK;
}

// Every valid id, the roll's own included, answers S_FALSE with a null object. A bad id, or a
// forgotten window, gives E_INVALIDARG.
HRESULT TRollAccessible::get_accChild(VARIANT child, IDispatch **object)
{
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    int note = -1;
    if (!Note(child, note))
        return E_INVALIDARG;
    return S_FALSE; // the notes are simple elements of this object
}

HRESULT TRollAccessible::get_accName(VARIANT child, BSTR *name)
{
    int note = -1;
    // A failed Note separates a forgotten window from a bad id. The same test recurs in the
    // methods below.
    if (!Note(child, note))
        return FRoll ? E_INVALIDARG : RPC_E_DISCONNECTED;
    // A note whose listing line is not found has an empty name, which Text reports as S_FALSE.
    return Text(note < 0 ? std::string("PianoRoll") : FRoll->NoteName(note), name);
}

// Nothing has a value: any id, even for a forgotten window, gets a null BSTR and
// DISP_E_MEMBERNOTFOUND.
HRESULT TRollAccessible::get_accValue(VARIANT, BSTR *value)
{
    if (value)
        *value = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TRollAccessible::get_accDescription(VARIANT child, BSTR *description)
{
    int note = -1;
    if (!Note(child, note))
        return FRoll ? E_INVALIDARG : RPC_E_DISCONNECTED;
    return Text(note < 0 ? FRoll->Description() : FRoll->NoteDescription(note), description);
}

HRESULT TRollAccessible::get_accRole(VARIANT child, VARIANT *role)
{
    int note = -1;
    if (!role)
        return E_INVALIDARG;
    if (!Note(child, note))
        return FRoll ? E_INVALIDARG : RPC_E_DISCONNECTED;
    // Each note is a push button, which fits its Press default action.
    Number(role, note < 0 ? ROLE_SYSTEM_GRAPHIC : ROLE_SYSTEM_PUSHBUTTON);
    return S_OK;
}

HRESULT TRollAccessible::get_accState(VARIANT child, VARIANT *state)
{
    int note = -1;
    if (!state)
        return E_INVALIDARG;
    if (!Note(child, note))
        return FRoll ? E_INVALIDARG : RPC_E_DISCONNECTED;
    if (note < 0)
        return FStandard ? FStandard->get_accState(child, state) : E_FAIL;
    // Example: a highlighted note with zero width gets SELECTABLE, OFFSCREEN, INVISIBLE and
    // SELECTED.
    long flags = STATE_SYSTEM_SELECTABLE;
    if (FRoll->Model().NoteRect(note).Width <= 0)
        flags |= STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_INVISIBLE;
    if (FRoll->Model().NoteHighlighted(note))
        flags |= STATE_SYSTEM_SELECTED;
    Number(state, flags);
    return S_OK;
}

// This method, and the help-topic and shortcut methods below, clear their outputs where given and
// return S_FALSE without checking the id.
HRESULT TRollAccessible::get_accHelp(VARIANT, BSTR *help)
{
    if (help)
        *help = nullptr;
    return S_FALSE;
}

HRESULT TRollAccessible::get_accHelpTopic(BSTR *file, VARIANT, long *topic)
{
    if (file)
        *file = nullptr;
    if (topic)
        *topic = -1;
    return S_FALSE;
}

HRESULT TRollAccessible::get_accKeyboardShortcut(VARIANT, BSTR *keys)
{
    if (keys)
        *keys = nullptr;
    return S_FALSE;
}

// Focus is not tracked per note; the standard object answers for the window.
HRESULT TRollAccessible::get_accFocus(VARIANT *child)
{
    if (!FRoll || !FStandard)
        return RPC_E_DISCONNECTED;
    return FStandard->get_accFocus(child);
}

// The highlighted note, the first of several.
HRESULT TRollAccessible::get_accSelection(VARIANT *children)
{
    if (!children)
        return E_INVALIDARG;
    // Cleared before the window check, so the output is defined on every return.
    VariantInit(children);
    if (!FRoll)
        return RPC_E_DISCONNECTED;
    const long count = long(FRoll->Model().Layout().Notes.size());
    // Scans in index order and reports only the lowest highlighted note, as id index + 1. If none
    // is highlighted, the variant stays empty and the answer is S_FALSE.
    for (long note = 0; note < count; ++note) {
        if (FRoll->Model().NoteHighlighted(int(note))) {
            Number(children, note + 1);
            return S_OK;
        }
    }
    return S_FALSE;
}

HRESULT TRollAccessible::get_accDefaultAction(VARIANT child, BSTR *action)
{
    int note = -1;
    if (!Note(child, note))
        return FRoll ? E_INVALIDARG : RPC_E_DISCONNECTED;
    // The roll's empty action string makes Text return S_FALSE with a null BSTR.
    return Text(note < 0 ? std::string() : std::string("Press"), action);
}

HRESULT TRollAccessible::accSelect(long flags, VARIANT child)
{
    int note = -1;
    if (!Note(child, note))
        return FRoll ? E_INVALIDARG : RPC_E_DISCONNECTED;
    // Only SELFLAG_TAKESELECTION on a note acts, and it does what a click does: the listing
    // selects just that note's line.
    if (note < 0 || !(flags & SELFLAG_TAKESELECTION))
        return S_FALSE;
    FRoll->ClickNote(note);
    return S_OK;
}

HRESULT TRollAccessible::accLocation(
    long *left, long *top, long *width, long *height, VARIANT child)
{
    int note = -1;
    if (!left || !top || !width || !height)
        return E_INVALIDARG;
    if (!Note(child, note))
        return FRoll ? E_INVALIDARG : RPC_E_DISCONNECTED;
    if (note < 0)
        return FStandard ? FStandard->accLocation(left, top, width, height, child) : E_FAIL;
    // Where the note stands on screen; nothing while it is scrolled out of view.
    const RollRect rect = FRoll->Model().NoteRect(note);
    // The model's rectangle is in view client coordinates. Only its corner moves to screen
    // coordinates; width and height are kept.
    POINT corner {rect.X, rect.Y};
    ClientToScreen(FRoll->View(), &corner);
    *left = corner.x;
    *top = corner.y;
    *width = rect.Width;
    *height = rect.Height;
    // The outputs are filled even for a note out of view, but then the answer is S_FALSE.
    return rect.Width > 0 ? S_OK : S_FALSE;
}

HRESULT TRollAccessible::accNavigate(long direction, VARIANT start, VARIANT *end)
{
    int note = -1;
    if (!end)
        return E_INVALIDARG;
    VariantInit(end);
    if (!Note(start, note))
        return FRoll ? E_INVALIDARG : RPC_E_DISCONNECTED;
    const long count = long(FRoll->Model().Layout().Notes.size());
    long to = 0;
    // Example with 3 notes: next from note 2 asks for id 4, which is more than 3, so 0; previous
    // from note 0 gives id 0. Both end in S_FALSE. Up or down from a note also ends in S_FALSE.
    if (note < 0 && direction == NAVDIR_FIRSTCHILD)
        to = count > 0 ? 1 : 0;
    else if (note < 0 && direction == NAVDIR_LASTCHILD)
        to = count;
    else if (note >= 0 && (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT))
        to = note + 2 <= count ? note + 2 : 0;
    else if (note >= 0 && (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT))
        to = note;
    else if (note < 0 && FStandard)
        return FStandard->accNavigate(direction, start, end);
    if (to <= 0)
        return S_FALSE;
    Number(end, to);
    return S_OK;
}

HRESULT TRollAccessible::accHitTest(long x, long y, VARIANT *child)
{
    if (!child)
        return E_INVALIDARG;
    VariantInit(child);
    if (!FRoll)
        return RPC_E_DISCONNECTED;
    POINT point {x, y};
    // Client coordinates are needed both for the client-area test and for NoteAt.
    ScreenToClient(FRoll->View(), &point);
    RECT client {};
    GetClientRect(FRoll->View(), &client);
    if (!PtInRect(&client, point))
        return S_FALSE;
    const int note = FRoll->Model().NoteAt(point.x, point.y);
    // A point inside the view but over no note names the roll itself.
    Number(child, note >= 0 ? note + 1 : CHILDID_SELF);
    return S_OK;
}

HRESULT TRollAccessible::accDoDefaultAction(VARIANT child)
{
    int note = -1;
    if (!Note(child, note))
        return FRoll ? E_INVALIDARG : RPC_E_DISCONNECTED;
    // Only notes can be pressed; pressing a note selects just its listing line.
    if (note < 0)
        return DISP_E_MEMBERNOTFOUND;
    FRoll->ClickNote(note);
    return S_OK;
}

// Names and values are read only.
HRESULT TRollAccessible::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT TRollAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}
