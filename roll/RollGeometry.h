// Where the piano roll draws a track's events, as plain numbers: time runs to the right from tick 0
// at x 0, notes stand one row each from note 127 at the top (y 0) down to note 0. No Qt here, so
// that the picture can be checked without a screen.
#pragma once

#include "format/Timeline.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kRollNoteCount = 128;

struct RollScale
{
    double TickWidth = 1.0; // pixels per tick
    int RowHeight = 8; // pixels per note
};

struct RollRect
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    int Right() const { return X + Width; } // one past the last column
    int Bottom() const { return Y + Height; }
    bool Contains(int x, int y) const { return x >= X && x < Right() && y >= Y && y < Bottom(); }
    bool operator==(const RollRect &) const = default;
};

struct RollNote
{
    RollRect Rect;
    std::int32_t Line = 0; // the note's line in the listing
    std::uint8_t Note = 0;
    std::uint16_t Velocity = 0;
};

// A bar line at a measure mark; the marks are numbered from 1 in stream order.
struct RollBar
{
    int X = 0;
    int Number = 0;
};

// Any other event but a measure mark: a mark on the lane below the notes.
struct RollMark
{
    int X = 0;
    seqfile::TimedKind Kind = seqfile::TimedKind::ProgramChange;
    std::int32_t Line = 0;
};

struct RollLayout
{
    std::vector<RollNote> Notes; // in stream order, so by X
    std::vector<RollBar> Bars;
    std::vector<RollMark> Marks;
    int Width = 0; // to the end of the last event
    int Height = 0; // all 128 rows
    int LowestNote = -1; // the pitch range of the notes; -1 when there is none
    int HighestNote = -1;
    std::int32_t MeasureTicks = 0; // the first distance greater than 0 between two marks; 0: none
};

// The x of a tick: its left edge, rounded to the nearest pixel.
int TickX(std::int64_t tick, const RollScale &scale);
// The top of a note's row.
int NoteY(int note, const RollScale &scale);

RollLayout LayOutRoll(const seqfile::TrackTimeline &track, const RollScale &scale);

// The index in `layout.Notes` of the note drawn at (x, y), the one drawn last (on top) where
// notes overlap; -1 where there is none.
int NoteAt(const RollLayout &layout, int x, int y);

// "C4" for note 60, "C#4" for 61, "C-1" for 0, "G9" for 127.
std::string NoteName(int note);
