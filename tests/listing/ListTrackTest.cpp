// Listing a track in the window: what a slot lists, the list cleared and filled once per listing.
// Which bytes make which event, and where a walk ends, are the format's own tests.
#include "DemoListing.h"
#include "ListingLines.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// Puts bytes straight into a slot, as the split leaves a track there.
void PutTrack(TForm1 &form, int slot, const Bytes &bytes)
{
    std::copy(bytes.begin(), bytes.end(), form.TrackData[slot]);
    form.TrackLength[slot] = int(bytes.size());
}

struct Row
{
    const char *name;
    int track;
    Bytes slot;
    std::vector<std::string> lines;
};

std::vector<std::string> DemoTrack1Lines()
{
    std::vector<std::string> lines;
    for (const DemoLine &line : kDemoTrack1)
        lines.emplace_back(line.text);
    return lines;
}

TEST(ListTrack, Listings)
{
    const Row rows[] = {
        {"empty track", 0, {0xF0, 0x00, 0xF2}, {kStart, kEnd}},
        {"slot of zeros", 0, {0x00, 0x00, 0x00}, {}},
        {"slot never filled", 3, {}, {}},
        {"track number differs from the index", 2, {0xF0, 0x03, 0x05, 0xF2}, {kStart}},
        {"thirteen lines of every common event", 0,
            Bytes(std::begin(kDemoTrack1Bytes), std::end(kDemoTrack1Bytes)), DemoTrack1Lines()},
        {"skipped byte takes one byte and no line", 0, {0xF0, 0x00, 0xF8, 0x05, 0xF2},
            {kStart, " Short Time: 005", kEnd}},
        {"track of the last slot", 7, {0xF0, 0x07, 0x05, 0xF2}, {kStart, " Short Time: 005", kEnd}},
        // the slot's length ends the listing: no TRACK END, nothing read from the zeros after it
        {"cut inside a short note", 0, {0xF0, 0x00, 0x05, 0x83, 0x3C},
            {kStart, " Short Time: 005"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestWindow window;
        PutTrack(window.Form(), row.track, row.slot);
        EXPECT_EQ(window.Listing(row.track), row.lines);
    }
}

TEST(ListTrack, ListingAgainReplacesTheEarlierLines)
{
    TestWindow window;
    PutTrack(window.Form(), 0, {0xF0, 0x00, 0x05, 0xF2});
    PutTrack(window.Form(), 1, {0xF0, 0x01, 0xF5, 0xF2});
    const auto first = window.Listing(0);
    EXPECT_EQ(window.Listing(1), (std::vector<std::string> {kStart, kMeasure, kEnd}));
    EXPECT_EQ(window.Listing(0), first);
}

TEST(ListTrack, IndexOutsideTheEightSlotsListsNothing)
{
    TestWindow window;
    PutTrack(window.Form(), 0, {0xF0, 0x00, 0xF2});
    window.Listing(0);
    EXPECT_TRUE(window.Listing(255).empty());
    EXPECT_TRUE(window.Listing(-1).empty());
    EXPECT_TRUE(window.Listing(8).empty());
}

TEST(ListTrack, LongestTrackOfOneByteEvents)
{
    TestWindow window;
    Bytes track = {0xF0, 0x00};
    track.insert(track.end(), 65000, 0xF5);
    track.push_back(0xF2);
    PutTrack(window.Form(), 0, track);
    const auto lines = window.Listing(0);
    ASSERT_EQ(lines.size(), 65002u);
    EXPECT_EQ(lines[1], kMeasure);
    EXPECT_EQ(lines.back(), kEnd);
}

TEST(ListTrack, ViewSeesOneAnnouncementPerListing)
{
    TestWindow window;
    PutTrack(window.Form(), 0, {0xF0, 0x00, 0x05, 0x06, 0xF5, 0xF2});
    std::vector<TChange> seen;
    window->TrackList->SetObserver([&](TControl &, TChange change) { seen.push_back(change); });
    window.Listing(0);
    EXPECT_EQ(seen, (std::vector {TChange::Items}));
}

} // namespace
