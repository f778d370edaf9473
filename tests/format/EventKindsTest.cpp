// The one table of event kinds: which first byte begins which event, how long it is, and which
// later byte's bit 7 picks its form.
#include "format/EventKinds.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

using seqfile::EventKind;

struct Form
{
    EventKind kind;
    int length;
};

bool operator==(const Form &a, const Form &b)
{
    return a.kind == b.kind && a.length == b.length;
}

void PrintTo(const Form &form, std::ostream *out)
{
    *out << seqfile::KindName(form.kind) << " of " << form.length;
}

Form FormOf(const Bytes &bytes, int position = 0)
{
    const seqfile::EventForm form = seqfile::FormAt(seqfile::ByteView(bytes), position);
    return {form.Kind, form.Length};
}

TEST(EventKinds, KindAndLengthFromTheFirstByteAndTheChooser)
{
    const struct
    {
        const char *name;
        Bytes bytes; // the event, then what follows it
        Form form;
    } rows[] = {
        // times: bit 7 of byte 1 set picks the short form
        {"05 80: short time", {0x05, 0x80}, {EventKind::ShortTime, 1}},
        {"05 10: long time", {0x05, 0x10}, {EventKind::LongTime, 2}},
        {"7F F2: the end mark picks the short time", {0x7F, 0xF2}, {EventKind::ShortTime, 1}},
        {"00 00: long time", {0x00, 0x00}, {EventKind::LongTime, 2}},
        // short notes 80..BF: bit 7 of byte 1 set picks ShortNote40
        {"83 3C 40: short note", {0x83, 0x3C, 0x40}, {EventKind::ShortNote, 3}},
        {"9E C0: short note 40", {0x9E, 0xC0}, {EventKind::ShortNote40, 2}},
        {"BF F2: the end mark makes a short note 40", {0xBF, 0xF2}, {EventKind::ShortNote40, 2}},
        // long notes C0..FF: bit 7 of byte 2 set picks LongNote40
        {"C1 05 3C 64: long note", {0xC1, 0x05, 0x3C, 0x64}, {EventKind::LongNote, 4}},
        {"C1 05 BC: long note 40", {0xC1, 0x05, 0xBC}, {EventKind::LongNote40, 3}},
        {"E0 7F 40 7F: long note", {0xE0, 0x7F, 0x40, 0x7F}, {EventKind::LongNote, 4}},
        {"C1 85 3C 64: bit 7 of byte 1 does not choose", {0xC1, 0x85, 0x3C, 0x64},
            {EventKind::LongNote, 4}},
        // the F-values of their own
        {"F2: track end", {0xF2}, {EventKind::TrackEnd, 1}},
        {"F5: measure", {0xF5}, {EventKind::Measure, 1}},
        {"F8: skipped byte", {0xF8}, {EventKind::Skip, 1}},
        {"FA 3C 10: polyphonic after-touch", {0xFA, 0x3C, 0x10}, {EventKind::PolyAfterTouch, 3}},
        {"FB 07 64: control change", {0xFB, 0x07, 0x64}, {EventKind::ControlChange, 3}},
        {"FC 12: program change", {0xFC, 0x12}, {EventKind::ProgramChange, 2}},
        {"FD 40: channel after-touch", {0xFD, 0x40}, {EventKind::ChannelAfterTouch, 2}},
        {"FE 01 02: wide control change", {0xFE, 0x01, 0x02}, {EventKind::WideControlChange, 3}},
        {"FA 80 80: no chooser for the F-values", {0xFA, 0x80, 0x80},
            {EventKind::PolyAfterTouch, 3}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormOf(row.bytes), row.form);
    }
}

// An event whose bytes, the chooser included, do not all lie within the data has no length.
TEST(EventKinds, EventRunningPastTheDataHasNoLength)
{
    const struct
    {
        const char *name;
        Bytes bytes;
    } rows[] = {
        {"05 at the end: no chooser", {0x05}},
        {"83 3C: short note without its velocity", {0x83, 0x3C}},
        {"83 at the end: no chooser", {0x83}},
        {"C1 05 at the end: no chooser", {0xC1, 0x05}},
        {"C1 05 3C: long note without its velocity", {0xC1, 0x05, 0x3C}},
        {"FB 07: control change cut", {0xFB, 0x07}},
        {"FE 01: wide control change cut", {0xFE, 0x01}},
        {"FC: program change cut", {0xFC}},
        {"nothing", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormOf(row.bytes).length, 0);
    }
}

// Of F0..FF only F2, F5, F8 and FA..FE are events of their own; the other eight begin long notes.
TEST(EventKinds, OtherFValuesBeginLongNotes)
{
    for (std::uint8_t first : {0xF0, 0xF1, 0xF3, 0xF4, 0xF6, 0xF7, 0xF9, 0xFF}) {
        SCOPED_TRACE(int(first));
        EXPECT_EQ(FormOf({first, 0x01, 0x3C, 0x10}), (Form {EventKind::LongNote, 4}));
        EXPECT_EQ(FormOf({first, 0x00, 0xBC}), (Form {EventKind::LongNote40, 3}));
    }
}

// Every first byte has a kind: by its range, or by its own value.
TEST(EventKinds, EveryFirstByteHasAKind)
{
    for (int first = 0; first < 256; ++first) {
        SCOPED_TRACE(first);
        EventKind expected = first < 0x80 ? EventKind::LongTime
            : first < 0xC0                ? EventKind::ShortNote
                                          : EventKind::LongNote;
        switch (first) {
        case 0xF2:
            expected = EventKind::TrackEnd;
            break;
        case 0xF5:
            expected = EventKind::Measure;
            break;
        case 0xF8:
            expected = EventKind::Skip;
            break;
        case 0xFA:
            expected = EventKind::PolyAfterTouch;
            break;
        case 0xFB:
            expected = EventKind::ControlChange;
            break;
        case 0xFC:
            expected = EventKind::ProgramChange;
            break;
        case 0xFD:
            expected = EventKind::ChannelAfterTouch;
            break;
        case 0xFE:
            expected = EventKind::WideControlChange;
            break;
        }
        // followed by bytes with bit 7 clear: the longer form of a time or note
        EXPECT_EQ(FormOf({std::uint8_t(first), 0x01, 0x02, 0x03}).kind, expected);
    }
}

// The chooser is read where the event stands, not at the start of the data.
TEST(EventKinds, FormAtAPositionInsideTheTrack)
{
    const Bytes track = {0xF0, 0x00, 0x05, 0x83, 0x3C, 0x40, 0xF2};
    EXPECT_EQ(FormOf(track, 2), (Form {EventKind::ShortTime, 1}));
    EXPECT_EQ(FormOf(track, 3), (Form {EventKind::ShortNote, 3}));
    EXPECT_EQ(FormOf(track, 6), (Form {EventKind::TrackEnd, 1}));
    EXPECT_EQ(FormOf(track, 7).length, 0);
    EXPECT_EQ(FormOf(track, -1).length, 0);
}

} // namespace
