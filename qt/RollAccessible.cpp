/*
 * Exposes the piano roll view to accessibility clients. A factory gives the view a
 * TRollAccessible, which hands out one TRollNoteAccessible per note of the view's layout. Each
 * note is created only when asked for and registered with QAccessible, so it has an id. The parent
 * remembers the view's TrackCount from when it made its children and deletes every registered id
 * once that value changes; each note checks the value it was made with in the same way. The
 * Announce functions send ObjectDestroyed for notes already handed out, a model reset after the
 * notes are replaced, and a selection add or remove event for each note whose highlight changed.
 */
#include "RollAccessible.h"

#include "PianoRollView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace {

// One note of one track: it stays valid until the view shows another track's notes.
class TRollNoteAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // Records the view's TrackCount at creation; isValid compares against it later to tell whether
    // the index still refers to the same set of notes.
    TRollNoteAccessible(TPianoRollView *view, int note)
        : FView(view)
        , FNote(note)
        , FTrack(view->TrackCount())
    { }

    bool isValid() const override
    {
        // A note is valid only while the view still exists (the QPointer turns null when it is
        // destroyed), its TrackCount is unchanged, and the index is inside the current layout. For
        // example, index 5 with 5 notes is invalid.
        return FView && FView->TrackCount() == FTrack
            && std::size_t(FNote) < FView->Layout().Notes.size();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FView ? FView->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        // The parent is the view's own interface, as the registered factories give it.
        return FView ? QAccessible::queryAccessibleInterface(FView.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return FView->NoteText(FNote, false);
        if (kind == QAccessible::Description)
            return FView->NoteDescription(FNote);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override { }

    // Where the note stands on screen; empty while it is scrolled out of view.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // NoteRect is in viewport coordinates. Only the top-left corner is mapped to screen
        // coordinates, because mapping does not change the size.
        const QRect shown = FView->NoteRect(FNote);
        if (shown.isEmpty())
            return {};
        return QRect(FView->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invalid = !isValid();
        // Offscreen follows rect(), so an invalid note is also reported offscreen.
        state.offscreen = rect().isEmpty();
        state.selectable = true;
        state.selected = isValid() && FView->Model().NoteHighlighted(FNote);
        return state;
    }

    // Only the action interface is offered; any other interface kind gets null.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        // A press on a stale note is ignored, so an old index cannot click a note from a different
        // set of notes.
        if (action == pressAction() && isValid())
            FView->ClickNote(FNote);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    int Note() const { return FNote; }

private:
    QPointer<TPianoRollView> FView;
    int FNote;
    int FTrack;
};

class TRollAccessible : public QAccessibleWidget
{
public:
    explicit TRollAccessible(TPianoRollView *view)
        : QAccessibleWidget(view, QAccessible::Graphic)
    { }

    // Deletes every registered note interface, so no id outlives its parent.
    ~TRollAccessible() override { Forget(); }

    // Counts one child per laid-out note, read from the view on each call.
    int childCount() const override { return int(View()->Layout().Notes.size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // The notes' descriptions are made when asked for, kept until the roll shows another
        // track, and registered so that the bus can name them.
        if (FTrack != View()->TrackCount()) {
            // A changed TrackCount means the cached ids refer to the old notes, so they are
            // deleted and the cache starts empty.
            Forget();
            FTrack = View()->TrackCount();
        }
        // The cache grows to the note count, with 0 meaning not yet registered. It never shrinks
        // here; only Forget clears it.
        if (FNotes.size() < std::size_t(childCount()))
            FNotes.resize(std::size_t(childCount()), 0);
        QAccessible::Id &id = FNotes[std::size_t(index)];
        // The note is registered on first request, and QAccessible takes ownership. Later calls
        // with the same index reuse that id.
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new TRollNoteAccessible(View(), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Accepts only notes whose parent interface is this one; a note from any other roll gives
        // -1.
        if (auto *note = dynamic_cast<const TRollNoteAccessible *>(child))
            return note->parent() == this ? note->Note() : -1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The screen point is mapped into the viewport; a negative result means no note is there
        // and gives no child.
        const int note = View()->NoteAtViewport(View()->viewport()->mapFromGlobal(QPoint(x, y)));
        return note >= 0 ? child(note) : nullptr;
    }

    // The notes a client has been given, while they are still the view's: each one is destroyed
    // for the bus, then forgotten.
    void NotesGoing()
    {
        // Only ids that were handed out (nonzero) are announced, and Forget then deletes them all.
        for (QAccessible::Id id : FNotes) {
            if (id == 0)
                continue;
            QAccessibleEvent gone(
                QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&gone);
        }
        Forget();
    }

    // The notes given out whose selected state differs from `before`; whether there was one.
    bool SelectionChanged(const std::vector<bool> &before) const
    {
        bool changed = false;
        // HighlightChanges lists the notes whose highlight differs from before. Notes never handed
        // to a client are skipped, because no client knows their interfaces.
        for (int note : View()->Model().HighlightChanges(before)) {
            if (std::size_t(note) >= FNotes.size() || FNotes[std::size_t(note)] == 0)
                continue;
            const bool now = View()->Model().NoteHighlighted(note);
            QAccessibleEvent event(QAccessible::accessibleInterface(FNotes[std::size_t(note)]),
                now ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
            QAccessible::updateAccessibility(&event);
            changed = true;
        }
        return changed;
    }

private:
    // The cast holds because the constructor only accepts a TPianoRollView.
    TPianoRollView *View() const { return static_cast<TPianoRollView *>(widget()); }

    // Declared const because child() calls it; the cache and track are mutable for that reason.
    void Forget() const
    {
        for (QAccessible::Id id : FNotes) {
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        }
        FNotes.clear();
    }

    // Indexed by note number; each value is the note's registered id, or 0 when none has been made
    // yet.
    mutable std::vector<QAccessible::Id> FNotes;
    // Holds -1 before any child is asked for. The first child() call takes the view's count,
    // clearing the cache if the values differ.
    mutable int FTrack = -1;
};

TRollAccessible *Described(TPianoRollView &view)
{
    // Returns null when the view's interface is not a TRollAccessible, and the announcements that
    // use it then do nothing.
    return dynamic_cast<TRollAccessible *>(QAccessible::queryAccessibleInterface(&view));
}

} // namespace

void AnnounceNotesGoing(TPianoRollView &view)
{
    if (TRollAccessible *roll = Described(view))
        roll->NotesGoing();
}

void AnnounceNotesReplaced(TPianoRollView &view)
{
    // Sent even when there is no TRollAccessible, like an item view's reset, so clients read every
    // child again.
    QAccessibleTableModelChangeEvent reset(&view, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

void AnnounceSelection(TPianoRollView &view, const std::vector<bool> &before)
{
    TRollAccessible *roll = Described(view);
    // SelectionWithin is sent only when at least one handed-out note changed.
    if (roll && roll->SelectionChanged(before)) {
        QAccessibleEvent within(&view, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&within);
    }
}

QAccessibleInterface *RollAccessible(const QString &className, QObject *object)
{
    // The factory answers only when asked under the view's class name; the cast then checks the
    // object itself.
    if (className != QLatin1String(TPianoRollView::staticMetaObject.className()))
        return nullptr;
    auto *view = qobject_cast<TPianoRollView *>(object);
    return view ? new TRollAccessible(view) : nullptr;
}
