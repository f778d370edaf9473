/*
 * Turns a track's timed events into rectangles and x positions in the roll's pixel space, and a
 * point back into a note. LayOutRoll walks the events once in stream order, so notes, bars and
 * marks each come out sorted by x. NoteAt depends on that order to bound its search.
 */
#include "RollGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

using seqfile::TimedKind;

int TickX(std::int64_t tick, const RollScale &scale)
{
    // Rounds to the nearest pixel: tick 3 at 0.5 pixels per tick is 1.5, which becomes 2.
    return int(std::llround(double(tick) * scale.TickWidth));
}

int NoteY(int note, const RollScale &scale)
{
    // Note 127 is at y 0 and note 0 at 127 rows down.
    return (kRollNoteCount - 1 - note) * scale.RowHeight;
}

RollLayout LayOutRoll(const seqfile::TrackTimeline &track, const RollScale &scale)
{
    RollLayout layout;
    layout.Height = kRollNoteCount * scale.RowHeight;
    layout.Notes.reserve(std::size_t(track.Notes));
    layout.Bars.reserve(std::size_t(track.Marks));
    // A value of -1 means no measure mark has been seen yet.
    std::int32_t lastMark = -1;
    for (const seqfile::TimedEvent &event : track.Events) {
        const int x = TickX(event.Tick, scale);
        // An event that is not a note still counts one pixel toward the layout's width.
        int right = x + 1;
        if (event.Kind == TimedKind::Note) {
            // A note is at least one pixel wide, however far out the view is zoomed.
            right = std::max(TickX(std::int64_t(event.Tick) + event.Length, scale), x + 1);
            layout.Notes.push_back({{x, NoteY(event.Note, scale), right - x, scale.RowHeight},
                event.Line, event.Note, event.Value});
            if (layout.LowestNote < 0 || event.Note < layout.LowestNote)
                layout.LowestNote = event.Note;
            layout.HighestNote = std::max<int>(layout.HighestNote, event.Note);
        } else if (event.Kind == TimedKind::Measure) {
            layout.Bars.push_back({x, int(layout.Bars.size()) + 1});
            // Only the first positive gap is kept; two marks on the same tick are skipped.
            if (layout.MeasureTicks == 0 && lastMark >= 0 && event.Tick > lastMark)
                layout.MeasureTicks = event.Tick - lastMark;
            lastMark = event.Tick;
        } else {
            layout.Marks.push_back({x, event.Kind, event.Line});
        }
        layout.Width = std::max(layout.Width, right);
    }
    return layout;
}

int NoteAt(const RollLayout &layout, int x, int y)
{
    // The notes are in order of X: none after the first that starts right of x can hold it.
    const auto end = std::upper_bound(layout.Notes.begin(), layout.Notes.end(), x,
        [](int at, const RollNote &note) { return at < note.Rect.X; });
    // Walks backwards from the bound, so where notes overlap, the one drawn last wins.
    for (auto note = end; note != layout.Notes.begin();) {
        --note;
        if (note->Rect.Contains(x, y))
            return int(note - layout.Notes.begin());
    }
    return -1;
}

std::string NoteName(int note)
{
    static constexpr std::array<const char *, 12> kNames
        = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Note 61 is 61 % 12 = 1, which is C#, in octave 61 / 12 - 1 = 4, giving C#4.
    return std::string(kNames[std::size_t(note % 12)]) + std::to_string(note / 12 - 1);
}
