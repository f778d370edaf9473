// Choosing a track with the track buttons.
#include "ListingLines.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

namespace {

// Eight tracks; track k holds one short time of value k.
std::string EightTracks(const TempDir &dir)
{
    // Each pass appends four bytes whose middle two are k, so track k's listing shows the value k;
    // one closing byte follows the last track.
    Bytes area;
    for (int k = 0; k < kTrackCount; ++k)
        area.insert(area.end(), {0xF0, std::uint8_t(k), std::uint8_t(k), 0xF2});
    area.push_back(0xF9);
    return dir.Write("eight.seq", SongFile(area));
}

// The expected listing of track k is its start line, one Short Time line and its end line; the
// value is "00" followed by k's digits, so k = 3 gives "003".
std::vector<std::string> Track(int k)
{
    return {kStart, " Short Time: 00" + std::to_string(k), kEnd};
}

TEST(TrackSelection, SelectedTrackReadsTheButtons)
{
    TestWindow window;
    TForm1 &f = window.Form();
    // SelectedTrack gives 255 while no track button is checked.
    EXPECT_EQ(f.SelectedTrack(), 255);
    f.Trk3Sel->SetChecked(true);
    // Button names count from 1 and tracks from 0, so Trk3Sel gives 2.
    EXPECT_EQ(f.SelectedTrack(), 2);
    // Time-signature and track buttons act as one group: checking either kind unchecks the other.
    f.TimeSIG5->SetChecked(true);
    EXPECT_FALSE(f.Trk3Sel->Checked());
    EXPECT_EQ(f.SelectedTrack(), 255);
    f.Trk8Sel->SetChecked(true);
    EXPECT_FALSE(f.TimeSIG5->Checked());
    EXPECT_EQ(f.SelectedTrack(), 7);
}

TEST(TrackSelection, EachButtonListsItsTrack)
{
    TempDir dir;
    TestWindow window;
    window.Load(EightTracks(dir));
    // The order is shuffled so that each listing must come from the button just checked, not from
    // the track before it.
    for (int k : {5, 0, 7, 3, 1, 6, 2, 4}) {
        SCOPED_TRACE(k);
        window->TrackButton(k)->SetChecked(true);
        EXPECT_EQ(window.Lines(), Track(k));
    }
}

TEST(TrackSelection, CheckedButtonAgainLeavesTheListAlone)
{
    TempDir dir;
    TestWindow window;
    window.Load(EightTracks(dir));
    window->Trk6Sel->SetChecked(true);
    int announcements = 0;
    // The observer is set only after the first check, so it counts just the changes the repeated
    // check makes.
    window->TrackList->SetObserver([&](TControl &, TChange) { ++announcements; });
    window->Trk6Sel->SetChecked(true);
    EXPECT_EQ(announcements, 0);
    EXPECT_EQ(window.Lines(), Track(5));
}

TEST(TrackSelection, TimeSignatureButtonUnchecksTheTrackAndKeepsTheList)
{
    TempDir dir;
    TestWindow window;
    window.Load(EightTracks(dir)); // index 0x40: no time-signature button enabled
    window->Trk2Sel->SetChecked(true);
    window->TimeSIG5->SetChecked(true);
    EXPECT_FALSE(window->Trk2Sel->Checked());
    EXPECT_EQ(window->SelectedTrack(), 255);
    // The list still shows track index 1, the one listed for Trk2Sel.
    EXPECT_EQ(window.Lines(), Track(1));
}

TEST(TrackSelection, BeforeAnyLoadEveryTrackIsEmpty)
{
    TestWindow window;
    for (int k = 0; k < kTrackCount; ++k) {
        window->TrackButton(k)->SetChecked(true);
        EXPECT_EQ(window->TrackList->Items()->Count(), 0) << k;
    }
}

TEST(TrackSelection, ListSelectedTrackWithNoButtonCheckedListsNothing)
{
    TempDir dir;
    TestWindow window;
    window.Load(EightTracks(dir));
    window->Trk1Sel->SetChecked(false);
    // Called directly, since no button is checked here to list anything.
    window->ListSelectedTrack();
    EXPECT_EQ(window->TrackList->Items()->Count(), 0);
}

} // namespace
