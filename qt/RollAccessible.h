// The piano roll for assistive technology: the drawing area, named PianoRoll, holds one child per
// note, named by the note's listing line, in stream order; pressing a child clicks its note.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The description of a piano roll view, or null for any other object; for the accessible factory.
QAccessibleInterface *RollAccessible(const QString &className, QObject *object);
