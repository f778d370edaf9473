// The window against the format library: for every file of the cross-check, each track's lines in
// the list and the event kept with each line are the library's own.
#include "LibraryListing.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

namespace {

// Each instance receives one file path from CrossCheckFiles.
class CrossCheck : public ::testing::TestWithParam<std::string>
{
};

TEST_P(CrossCheck, WindowListsTheLibrarysEventsAndLines)
{
    const std::string &path = GetParam();
    // The expected listing is taken from the library before the window loads the same path, so
    // both read the same file.
    const LibraryListings expected = ListWithTheLibrary(path);
    TestWindow window;
    window.Load(path);
    for (int track = 0; track < kTrackCount; ++track) {
        SCOPED_TRACE("track index " + std::to_string(track));
        window->ListTrack(track);
        const TStrings &items = *window->TrackList->Items();
        const std::vector<LibraryLine> &lines = expected[std::size_t(track)];
        // An ASSERT, because with unequal counts the indexing of lines below could read past its
        // end; it stops only this track's comparison.
        ASSERT_EQ(items.Count(), int(lines.size()));
        for (int i = 0; i < items.Count(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            const seqfile::Event &kept = window->ListedEvent(i);
            const seqfile::Event &event = lines[std::size_t(i)].Event;
            EXPECT_EQ(items.Strings(i), lines[std::size_t(i)].Line);
            EXPECT_EQ(kept.Offset, event.Offset);
            EXPECT_EQ(seqfile::KindName(kept.Kind), seqfile::KindName(event.Kind));
            // Length is asserted before the byte loop, so event.Length bounds the reads of both
            // byte arrays.
            ASSERT_EQ(kept.Length, event.Length);
            for (int b = 0; b < event.Length; ++b)
                EXPECT_EQ(kept.Bytes[std::size_t(b)], event.Bytes[std::size_t(b)]) << "byte " << b;
        }
    }
}

// FileTestName turns each path into the name the test is listed under.
INSTANTIATE_TEST_SUITE_P(Files, CrossCheck, ::testing::ValuesIn(CrossCheckFiles()),
    [](const ::testing::TestParamInfo<std::string> &info) { return FileTestName(info.param); });

} // namespace
