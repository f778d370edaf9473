// Small tracks in time for the roll's tests, written event by event.
#pragma once

#include "format/Timeline.h"
#include "roll/RollGeometry.h"

#include <cstdint>
#include <ostream>
#include <vector>

// Builds a note event. The fields go in the order tick, kind, note number, a zero, velocity,
// length and then the source line. Note and velocity are narrowed by plain casts, so values
// outside their unsigned range wrap.
inline seqfile::TimedEvent Note(int line, std::int32_t tick, int note, int velocity, int length)
{
    return {tick, seqfile::TimedKind::Note, std::uint8_t(note), 0, std::uint16_t(velocity), length,
        line};
}
// An event of the given kind with every payload field zero, keeping only its tick and source line.
inline seqfile::TimedEvent Other(int line, std::int32_t tick, seqfile::TimedKind kind)
{
    return {tick, kind, 0, 0, 0, 0, line};
}
inline seqfile::TimedEvent Mark(int line, std::int32_t tick)
{
    return Other(line, tick, seqfile::TimedKind::Measure);
}

// Notes and Marks are counted from the same list that is copied into Events, so the counts always
// match the events.
inline seqfile::TrackTimeline Track(const std::vector<seqfile::TimedEvent> &events)
{
    seqfile::TrackTimeline track;
    track.Events = events;
    for (const seqfile::TimedEvent &event : events) {
        track.Notes += event.Kind == seqfile::TimedKind::Note ? 1 : 0;
        track.Marks += event.Kind == seqfile::TimedKind::Measure ? 1 : 0;
    }
    return track;
}

// Lets gtest print a RollRect by its four fields when an assertion on rectangles fails.
inline void PrintTo(const RollRect &rect, std::ostream *out)
{
    *out << "{x " << rect.X << ", y " << rect.Y << ", w " << rect.Width << ", h " << rect.Height
         << "}";
}
