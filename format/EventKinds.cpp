#include "EventKinds.h"

#include <array>

namespace seqfile {

namespace {

// A range of first bytes and its forms: without a chooser byte the event always takes `Clear`;
// with one, bit 7 of that byte picks `Set` (the shorter form) or `Clear`.
struct KindRow
{
    std::uint8_t First, Last;
    int Chooser; // 0: none; else the event's byte whose bit 7 picks the form
    EventForm Clear, Set;
};

// Rows further down give way to the rows above them for the bytes they share.
constexpr KindRow kRows[] = {
    {0xF2, 0xF2, 0, {EventKind::TrackEnd, 1}, {}},
    {0xF5, 0xF5, 0, {EventKind::Measure, 1}, {}},
    {0xF8, 0xF8, 0, {EventKind::Skip, 1}, {}},
    {0xFA, 0xFA, 0, {EventKind::PolyAfterTouch, 3}, {}},
    {0xFB, 0xFB, 0, {EventKind::ControlChange, 3}, {}},
    {0xFC, 0xFC, 0, {EventKind::ProgramChange, 2}, {}},
    {0xFD, 0xFD, 0, {EventKind::ChannelAfterTouch, 2}, {}},
    {0xFE, 0xFE, 0, {EventKind::WideControlChange, 3}, {}},
    {0x00, 0x7F, 1, {EventKind::LongTime, 2}, {EventKind::ShortTime, 1}},
    {0x80, 0xBF, 1, {EventKind::ShortNote, 3}, {EventKind::ShortNote40, 2}},
    {0xC0, 0xFF, 2, {EventKind::LongNote, 4}, {EventKind::LongNote40, 3}},
};

// For each first byte, its row.
constexpr std::array<std::uint8_t, 256> RowOfFirstByte()
{
    std::array<std::uint8_t, 256> rows {};
    for (int b = 0; b < 256; ++b) {
        for (std::size_t row = 0; row < std::size(kRows); ++row) {
            if (b >= kRows[row].First && b <= kRows[row].Last) {
                rows[std::size_t(b)] = std::uint8_t(row);
                break;
            }
        }
    }
    return rows;
}

constexpr std::array<std::uint8_t, 256> kRowOf = RowOfFirstByte();

} // namespace

EventForm FormAt(ByteView track, int position)
{
    if (!track.Holds(position))
        return {};
    const KindRow &row = kRows[kRowOf[track[position]]];
    EventForm form = row.Clear;
    if (row.Chooser != 0) {
        if (!track.Holds(position + row.Chooser))
            return {};
        if (track[position + row.Chooser] & 0x80)
            form = row.Set;
    }
    if (!track.Holds(position, form.Length))
        return {form.Kind, 0};
    return form;
}

std::string_view KindName(EventKind kind)
{
    switch (kind) {
    case EventKind::TrackStart:
        return "TrackStart";
    case EventKind::TrackEnd:
        return "TrackEnd";
    case EventKind::Measure:
        return "Measure";
    case EventKind::Skip:
        return "Skip";
    case EventKind::ShortTime:
        return "ShortTime";
    case EventKind::LongTime:
        return "LongTime";
    case EventKind::ShortNote:
        return "ShortNote";
    case EventKind::ShortNote40:
        return "ShortNote40";
    case EventKind::LongNote:
        return "LongNote";
    case EventKind::LongNote40:
        return "LongNote40";
    case EventKind::PolyAfterTouch:
        return "PolyAfterTouch";
    case EventKind::ControlChange:
        return "ControlChange";
    case EventKind::ProgramChange:
        return "ProgramChange";
    case EventKind::ChannelAfterTouch:
        return "ChannelAfterTouch";
    case EventKind::WideControlChange:
        return "WideControlChange";
    }
    return "?";
}

} // namespace seqfile
