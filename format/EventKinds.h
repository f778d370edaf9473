// The kinds of event in a track, and the one table that tells an event's kind and length from its
// first byte and, for times and notes, bit 7 of a later byte:
//
//   00..7F  time         byte 1 bit 7 set: Short Time (1 byte), else Long Time (2)
//   80..BF  short note   byte 1 bit 7 set: ShortNote40 (2), else ShortNote (3)
//   C0..FF  long note    byte 2 bit 7 set: LongNote40 (3), else LongNote (4)
//
// except for these values of their own: F2 track end, F5 measure, F8 skipped (no line),
// FA polyphonic after-touch (3), FB control change (3), FC program change (2),
// FD channel after-touch (2), FE control change with a 14-bit value (3).
#pragma once

#include "ByteView.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace seqfile {

enum class EventKind : std::uint8_t {
    TrackStart, // the track's head: 0xF0 and the track's own index
    TrackEnd,
    Measure,
    Skip, // 0xF8: takes a byte, means nothing
    ShortTime,
    LongTime,
    ShortNote,
    ShortNote40,
    LongNote,
    LongNote40,
    PolyAfterTouch,
    ControlChange,
    ProgramChange,
    ChannelAfterTouch,
    WideControlChange,
};

// A name for tests, messages and tools: "ShortNote".
std::string_view KindName(EventKind kind);

struct EventForm
{
    EventKind Kind = EventKind::Skip;
    int Length = 0; // 0: the event's bytes, the one that picks its form included, run past the data
};

namespace detail {

// A range of first bytes and its forms: without a chooser byte the event always takes `Clear`;
// with one, bit 7 of that byte picks `Set` (the shorter form) or `Clear`.
struct KindRow
{
    std::uint8_t First, Last;
    std::uint8_t Chooser; // 0: none; else the event's byte whose bit 7 picks the form
    EventKind ClearKind;
    std::uint8_t ClearLength;
    EventKind SetKind;
    std::uint8_t SetLength;
    std::uint8_t Unused = 0; // eight bytes a row: a row is found by a shift
};

// Rows further down give way to the rows above them for the bytes they share.
inline constexpr KindRow kRows[] = {
    {0xF2, 0xF2, 0, EventKind::TrackEnd, 1, {}, 0},
    {0xF5, 0xF5, 0, EventKind::Measure, 1, {}, 0},
    {0xF8, 0xF8, 0, EventKind::Skip, 1, {}, 0},
    {0xFA, 0xFA, 0, EventKind::PolyAfterTouch, 3, {}, 0},
    {0xFB, 0xFB, 0, EventKind::ControlChange, 3, {}, 0},
    {0xFC, 0xFC, 0, EventKind::ProgramChange, 2, {}, 0},
    {0xFD, 0xFD, 0, EventKind::ChannelAfterTouch, 2, {}, 0},
    {0xFE, 0xFE, 0, EventKind::WideControlChange, 3, {}, 0},
    {0x00, 0x7F, 1, EventKind::LongTime, 2, EventKind::ShortTime, 1},
    {0x80, 0xBF, 1, EventKind::ShortNote, 3, EventKind::ShortNote40, 2},
    {0xC0, 0xFF, 2, EventKind::LongNote, 4, EventKind::LongNote40, 3},
};

// The rows spread out over the 256 first bytes, so that one look-up finds an event's forms.
constexpr std::array<KindRow, 256> RowsByFirstByte()
{
    std::array<KindRow, 256> rows {};
    for (int b = 0; b < 256; ++b) {
        for (const KindRow &row : kRows) {
            if (b >= row.First && b <= row.Last) {
                rows[std::size_t(b)] = row;
                break;
            }
        }
    }
    return rows;
}

inline constexpr std::array<KindRow, 256> kRowOf = RowsByFirstByte();

} // namespace detail

// The kind and length of the event that begins at `position` of the track's data.
inline EventForm FormAt(ByteView track, int position)
{
    if (!track.Holds(position))
        return {};
    const detail::KindRow &row = detail::kRowOf[track[position]];
    EventForm form {row.ClearKind, row.ClearLength};
    if (row.Chooser != 0) {
        if (!track.Holds(position + row.Chooser))
            return {};
        if (track[position + row.Chooser] & 0x80)
            form = {row.SetKind, row.SetLength};
    }
    if (!track.Holds(position, form.Length))
        return {form.Kind, 0};
    return form;
}

} // namespace seqfile
