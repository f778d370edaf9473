// What the piano roll says, in UTF-8: its title, what it shows instead of notes, its description
// for assistive technology, and each note's text (its listing line, and under it the list's
// tooltip: the event's offset and bytes), which is the note's tooltip and its accessible name.
#pragma once

#include "format/Timeline.h"

#include <cstddef>
#include <string>

class TSongWindow;

// "Piano Roll — Track 2 — demo.seq": the track and the file's name, without its folder, where
// there are.
std::string RollTitle(int trackNumber, const std::string &file);
// What the window says under the roll: how it times the events and which keys do what.
std::string RollFooter();
// "No notes in track 4", or "No track is listed" before any listing.
std::string RollEmptyText(int trackNumber);
// "1 note", "16 notes", or the empty text.
std::string RollDescription(std::size_t notes, const std::string &emptyText);

// The listing line in UTF-8; with `withBytes`, a line break and the line's tooltip after it.
std::string RollNoteText(const TSongWindow &song, int line, bool withBytes);
// A note's accessible name: its listing line. Its description: the tooltip's offset and bytes.
std::string RollNoteName(const TSongWindow &song, int line);
std::string RollNoteDescription(const TSongWindow &song, int line);

// The listed track in time: the event of every line of the window's listing.
seqfile::TrackTimeline ListedTimeline(const TSongWindow &song);
