// Walking a track event by event: the head, every event with its offset and bytes, and where and
// why the walk ends.
#include "format/EventWalk.h"

#include "DemoListing.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using seqfile::EventKind;
using seqfile::WalkEnd;

// One yielded event as the tests compare it: its offset, its kind, and only its first Length
// bytes, so unused slots of the event's byte array never affect equality.
struct Step
{
    int offset;
    EventKind kind;
    Bytes bytes;
};

// Needed by EXPECT_EQ to compare vectors of Steps.
bool operator==(const Step &a, const Step &b)
{
    return a.offset == b.offset && a.kind == b.kind && a.bytes == b.bytes;
}

// gtest finds this through argument-dependent lookup, so a mismatch prints the offset, the kind
// name and the bytes instead of raw memory.
void PrintTo(const Step &step, std::ostream *out)
{
    *out << step.offset << " " << seqfile::KindName(step.kind) << " "
         << ::testing::PrintToString(step.bytes);
}

// What a walk produced: its events in order, and the end state reported once Next has returned
// false.
struct Walked
{
    std::vector<Step> steps;
    WalkEnd end;
};

// Drives a walk to its end and checks that it starts in Walking, that every event is one to four
// bytes long, and that the end state does not change afterwards.
Walked Walk(const Bytes &track, int index)
{
    seqfile::EventWalk walk(seqfile::ByteView(track), index);
    EXPECT_EQ(walk.End(), WalkEnd::Walking);
    Walked walked;
    seqfile::Event event;
    while (walk.Next(event)) {
        EXPECT_GE(event.Length, 1);
        EXPECT_LE(event.Length, 4);
        // Copies just the event's own bytes; the array beyond Length may hold anything.
        walked.steps.push_back({event.Offset, event.Kind,
            Bytes(event.Bytes.begin(), event.Bytes.begin() + event.Length)});
    }
    walked.end = walk.End();
    // A further call after the end must still return false and leave End unchanged.
    EXPECT_FALSE(walk.Next(event)) << "a walk that is over stays over";
    EXPECT_EQ(walk.End(), walked.end);
    return walked;
}

// Turns the end state into its name so that a mismatch in Check prints readable text; "?" covers
// any value outside the listed enumerators.
const char *EndName(WalkEnd end)
{
    switch (end) {
    case WalkEnd::Walking:
        return "Walking";
    case WalkEnd::NoTrack:
        return "NoTrack";
    case WalkEnd::OtherTrack:
        return "OtherTrack";
    case WalkEnd::EndMark:
        return "EndMark";
    case WalkEnd::Cut:
        return "Cut";
    }
    return "?";
}

// One walk case; index is the track number the walk expects in the second byte of the head.
struct Row
{
    const char *name;
    int index;
    Bytes track;
    std::vector<Step> steps;
    WalkEnd end;
};

void Check(const Row &row)
{
    SCOPED_TRACE(row.name);
    const Walked walked = Walk(row.track, row.index);
    EXPECT_EQ(walked.steps, row.steps);
    // Compared by name, so a failure shows which end was reached.
    EXPECT_EQ(EndName(walked.end), EndName(row.end));
}

// The example track of thirteen lines (track 1 of the demo): every common kind of event.
TEST(EventWalk, ThirteenLineExample)
{
    // A later byte chooses the form of several events. 05 before 83 is a short time because 0x83
    // has bit 7 set, while 01 30 is a long time of 1*128+48 = 176 because 0x30 has it clear. C1 05
    // 3C 64 is a four-byte long note because 0x3C at byte 2 has bit 7 clear, and C1 05 BC is a
    // three-byte LongNote40 because 0xBC has it set.
    const Bytes track(std::begin(kDemoTrack1Bytes), std::end(kDemoTrack1Bytes));
    Check({"example", 0, track,
        {{0x00, EventKind::TrackStart, {0xF0, 0x00}}, {0x02, EventKind::ShortTime, {0x05}},
            {0x03, EventKind::ShortNote, {0x83, 0x3C, 0x40}}, {0x06, EventKind::ShortTime, {0x10}},
            {0x07, EventKind::Measure, {0xF5}}, {0x08, EventKind::ProgramChange, {0xFC, 0x12}},
            {0x0A, EventKind::LongTime, {0x01, 0x30}},
            {0x0C, EventKind::LongNote, {0xC1, 0x05, 0x3C, 0x64}},
            {0x10, EventKind::LongNote40, {0xC1, 0x05, 0xBC}},
            {0x13, EventKind::PolyAfterTouch, {0xFA, 0x3C, 0x10}},
            {0x16, EventKind::ControlChange, {0xFB, 0x07, 0x64}},
            {0x19, EventKind::ShortTime, {0x01}}, {0x1A, EventKind::TrackEnd, {0xF2}}},
        WalkEnd::EndMark});
}

TEST(EventWalk, Events)
{
    // After the head, an F0 begins a long note rather than a new head. FE reads three bytes and FD
    // two. A second F2 after the first is never reached.
    const Row rows[] = {
        {"empty track", 0, {0xF0, 0x00, 0xF2},
            {{0, EventKind::TrackStart, {0xF0, 0x00}}, {2, EventKind::TrackEnd, {0xF2}}},
            WalkEnd::EndMark},
        // 05 10: a long time (0x10 has bit 7 clear); 20 before 83: a short time
        {"long and short times", 0, {0xF0, 0x00, 0x05, 0x10, 0x20, 0x83, 0x3C, 0x40, 0xF2},
            {{0, EventKind::TrackStart, {0xF0, 0x00}}, {2, EventKind::LongTime, {0x05, 0x10}},
                {4, EventKind::ShortTime, {0x20}}, {5, EventKind::ShortNote, {0x83, 0x3C, 0x40}},
                {8, EventKind::TrackEnd, {0xF2}}},
            WalkEnd::EndMark},
        // F8 is yielded as a Skip of one byte
        {"skipped byte", 0, {0xF0, 0x00, 0xF8, 0x05, 0xF2},
            {{0, EventKind::TrackStart, {0xF0, 0x00}}, {2, EventKind::Skip, {0xF8}},
                {3, EventKind::ShortTime, {0x05}}, {4, EventKind::TrackEnd, {0xF2}}},
            WalkEnd::EndMark},
        // F0 01 3C 10 | F9 00 BC | E0 7F 40 7F: long notes, bit 7 of byte 2 picking the form
        {"other F-values begin long notes", 1,
            {0xF0, 0x01, 0xF0, 0x01, 0x3C, 0x10, 0xF9, 0x00, 0xBC, 0xE0, 0x7F, 0x40, 0x7F, 0xF2},
            {{0, EventKind::TrackStart, {0xF0, 0x01}},
                {2, EventKind::LongNote, {0xF0, 0x01, 0x3C, 0x10}},
                {6, EventKind::LongNote40, {0xF9, 0x00, 0xBC}},
                {9, EventKind::LongNote, {0xE0, 0x7F, 0x40, 0x7F}},
                {13, EventKind::TrackEnd, {0xF2}}},
            WalkEnd::EndMark},
        {"wide control change and channel after-touch", 0,
            {0xF0, 0x00, 0xFE, 0x01, 0x02, 0xFD, 0x40, 0xF2},
            {{0, EventKind::TrackStart, {0xF0, 0x00}},
                {2, EventKind::WideControlChange, {0xFE, 0x01, 0x02}},
                {5, EventKind::ChannelAfterTouch, {0xFD, 0x40}}, {7, EventKind::TrackEnd, {0xF2}}},
            WalkEnd::EndMark},
        // the end mark after 05 picks the short form, then ends the track
        {"end mark picks the short time", 7, {0xF0, 0x07, 0x05, 0xF2},
            {{0, EventKind::TrackStart, {0xF0, 0x07}}, {2, EventKind::ShortTime, {0x05}},
                {3, EventKind::TrackEnd, {0xF2}}},
            WalkEnd::EndMark},
        {"short note 40", 0, {0xF0, 0x00, 0x9E, 0xC0, 0xF2},
            {{0, EventKind::TrackStart, {0xF0, 0x00}}, {2, EventKind::ShortNote40, {0x9E, 0xC0}},
                {4, EventKind::TrackEnd, {0xF2}}},
            WalkEnd::EndMark},
        {"nothing after the end mark is walked", 0, {0xF0, 0x00, 0xF2, 0x05, 0xF2},
            {{0, EventKind::TrackStart, {0xF0, 0x00}}, {2, EventKind::TrackEnd, {0xF2}}},
            WalkEnd::EndMark},
    };
    for (const Row &row : rows)
        Check(row);
}

TEST(EventWalk, WrongOrMissingHead)
{
    // When F0 is not the first byte, nothing is yielded and the walk ends as NoTrack. With F0 but
    // a track number other than the index, the head is still yielded before the walk stops as
    // OtherTrack. A lone F0 with no number byte also ends as OtherTrack, not as Cut.
    const Row rows[] = {
        {"no data", 0, {}, {}, WalkEnd::NoTrack},
        {"zeros, as in a slot no track reached", 0, {0x00, 0x00, 0x00}, {}, WalkEnd::NoTrack},
        {"not a start mark", 0, {0x12, 0x00, 0xF2}, {}, WalkEnd::NoTrack},
        {"track number 03 walked as index 2: the head alone", 2, {0xF0, 0x03, 0x05, 0xF2},
            {{0, EventKind::TrackStart, {0xF0, 0x03}}}, WalkEnd::OtherTrack},
        {"track number 00 walked as index 1", 1, {0xF0, 0x00, 0xF2},
            {{0, EventKind::TrackStart, {0xF0, 0x00}}}, WalkEnd::OtherTrack},
        {"start mark without a track number", 0, {0xF0}, {{0, EventKind::TrackStart, {0xF0}}},
            WalkEnd::OtherTrack},
    };
    for (const Row &row : rows)
        Check(row);
}

// The data ending before an end mark: the complete events, and nothing of the cut one.
TEST(EventWalk, EndOfDataCutsTheWalk)
{
    const Step start = {0, EventKind::TrackStart, {0xF0, 0x00}};
    // A time byte at the very end is not yielded either, since the byte that would choose its form
    // is missing. In 83 F2, the 0xF2 has bit 7 set, so it is read as the second byte of a two-byte
    // ShortNote40 and the end mark is never seen.
    const Row rows[] = {
        {"head only", 0, {0xF0, 0x00}, {start}, WalkEnd::Cut},
        {"cut inside a short note", 0, {0xF0, 0x00, 0x05, 0x83, 0x3C},
            {start, {2, EventKind::ShortTime, {0x05}}}, WalkEnd::Cut},
        {"time whose chooser is missing", 0, {0xF0, 0x00, 0xF5, 0x05},
            {start, {2, EventKind::Measure, {0xF5}}}, WalkEnd::Cut},
        {"long note whose chooser is missing", 0, {0xF0, 0x00, 0xC1, 0x05}, {start}, WalkEnd::Cut},
        {"long note missing its velocity", 0, {0xF0, 0x00, 0xC1, 0x05, 0x3C}, {start},
            WalkEnd::Cut},
        {"control change cut", 0, {0xF0, 0x00, 0xFB, 0x07}, {start}, WalkEnd::Cut},
        // 83 F2: the end mark is the short note's chooser and its second byte
        {"end mark swallowed by a short note 40", 0, {0xF0, 0x00, 0x83, 0xF2},
            {start, {2, EventKind::ShortNote40, {0x83, 0xF2}}}, WalkEnd::Cut},
    };
    for (const Row &row : rows)
        Check(row);
}

// The fields of each kind of event, every data byte through its low seven bits.
TEST(Event, Fields)
{
    // Expected accessor results; a kind without some field must give zero for it, and false for
    // HasVelocity.
    struct Fields
    {
        int time = 0, duration = 0, note = 0, velocity = 0;
        bool hasVelocity = false;
        int control = 0, number = 0;
    };
    const struct
    {
        const char *name;
        EventKind kind;
        Bytes bytes;
        Fields fields;
    } rows[] = {
        {"short time 8C: 12", EventKind::ShortTime, {0x8C}, {.time = 12}},
        {"long time 03 10: 400", EventKind::LongTime, {0x03, 0x10}, {.time = 400}},
        {"long time 7F 7F: 16383", EventKind::LongTime, {0x7F, 0x7F}, {.time = 16383}},
        {"long time 81 82: masked", EventKind::LongTime, {0x81, 0x82}, {.time = 130}},
        {"short note C5 3C 64", EventKind::ShortNote, {0xC5, 0x3C, 0x64},
            {.duration = 0x05, .note = 0x3C, .velocity = 100, .hasVelocity = true}},
        {"short note 40 9E C0", EventKind::ShortNote40, {0x9E, 0xC0},
            {.duration = 0x1E, .note = 0x40}},
        {"long note 02 05 45 50", EventKind::LongNote, {0x02, 0x05, 0x45, 0x50},
            {.duration = 0x105, .note = 0x45, .velocity = 80, .hasVelocity = true}},
        {"long note bit 5 of byte 0 dropped", EventKind::LongNote, {0xFF, 0x7F, 0x7F, 0x7F},
            {.duration = 0xFFF, .note = 0x7F, .velocity = 127, .hasVelocity = true}},
        {"long note 40 21 7F B0", EventKind::LongNote40, {0x21, 0x7F, 0xB0},
            {.duration = 0x0FF, .note = 0x30}},
        {"poly after-touch FA 3C 20", EventKind::PolyAfterTouch, {0xFA, 0x3C, 0x20},
            {.note = 0x3C, .velocity = 0x20, .hasVelocity = true}},
        {"control change FB 07 64", EventKind::ControlChange, {0xFB, 0x07, 0x64},
            {.velocity = 0x64, .hasVelocity = true, .control = 0x07}},
        {"program change FC 8A", EventKind::ProgramChange, {0xFC, 0x8A}, {.number = 0x0A}},
        {"channel after-touch FD B3", EventKind::ChannelAfterTouch, {0xFD, 0xB3},
            {.velocity = 0x33, .hasVelocity = true}},
        {"wide control change FE 40 00", EventKind::WideControlChange, {0xFE, 0x40, 0x00},
            {.velocity = 0x2000, .hasVelocity = true}},
        {"wide control change FE FF FF", EventKind::WideControlChange, {0xFE, 0xFF, 0xFF},
            {.velocity = 0x3FFF, .hasVelocity = true}},
        {"measure F5: no fields", EventKind::Measure, {0xF5}, {}},
        {"track start F0 00: no fields", EventKind::TrackStart, {0xF0, 0x00}, {}},
    };
    // Worked: long note FF 7F 7F 7F keeps five bits of 0xFF, so 31*128+127 = 0xFFF. LongNote40 21
    // 7F B0 gives a duration of 1*128+127 = 0x0FF and a note of 0xB0 & 0x7F = 0x30. Program change
    // 8A gives 0x0A. Wide control FE FF FF gives 127*128+127 = 0x3FFF as its velocity.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        seqfile::Event event;
        event.Kind = row.kind;
        event.Length = std::uint8_t(row.bytes.size());
        std::copy(row.bytes.begin(), row.bytes.end(), event.Bytes.begin());
        EXPECT_EQ(event.Time(), row.fields.time);
        EXPECT_EQ(event.Duration(), row.fields.duration);
        EXPECT_EQ(event.Note(), row.fields.note);
        EXPECT_EQ(event.Velocity(), row.fields.velocity);
        EXPECT_EQ(event.HasVelocity(), row.fields.hasVelocity);
        EXPECT_EQ(event.Control(), row.fields.control);
        EXPECT_EQ(event.Number(), row.fields.number);
    }
}

} // namespace
