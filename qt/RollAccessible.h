// The piano roll for assistive technology: the drawing area, named PianoRoll, holds one child per
// note, named by the note's listing line, in stream order; pressing a child clicks its note.
// Assistive technology is told when the notes change, as Qt's item views tell of a reset: the notes
// a client was shown are gone, the set of children is new; and which notes became selected or
// unselected.
#pragma once

#include <vector>

class QAccessibleInterface;
class QObject;
class QString;
class TPianoRollView;

// The description of a piano roll view, or null for any other object; for the accessible factory.
QAccessibleInterface *RollAccessible(const QString &className, QObject *object);

// Before the view replaces its notes: the children a client has been shown are going.
void AnnounceNotesGoing(TPianoRollView &view);
// After: the children are a new set.
void AnnounceNotesReplaced(TPianoRollView &view);
// After the highlighted lines changed from `before`: the notes whose selection changed.
void AnnounceSelection(TPianoRollView &view, const std::vector<bool> &before);
