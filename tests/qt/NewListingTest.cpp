// Every new listing looks like a list box that was cleared and filled: its first line at the top
// and nothing selected, whatever the user had scrolled to or selected before.
#include "QtWindow.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tracks 1 and 2 of 80 measure marks each, far longer than the list is high; time-signature
// index 3 (4/4), so that one time-signature button is enabled.
Bytes LongTracks()
{
    Bytes area;
    for (int track = 0; track < 2; ++track) {
        area.insert(area.end(), {0xF0, std::uint8_t(track)});
        area.insert(area.end(), 80, 0xF5);
        area.push_back(0xF2);
    }
    area.push_back(0xF9);
    return SongFile(area, QtSongHeader(3));
}

class NewListing : public ::testing::Test
{
public:
    void SetUp() override
    {
        path = window.WriteFile("long.seq", LongTracks());
        other = window.WriteFile("other.seq", LongTracks());
        window.LoadThroughDialog(path);
        list = window.Widget<QAbstractItemView>("TrackList");
        ASSERT_EQ(list->model()->rowCount(), 82);
    }

    // Scrolls to the end and selects every line, as a user reading the end of a listing might.
    void ScrollDownAndSelect()
    {
        list->selectAll();
        list->scrollToBottom();
        QCoreApplication::processEvents();
        ASSERT_GT(list->verticalScrollBar()->value(), 0);
        ASSERT_TRUE(list->selectionModel()->hasSelection());
    }

    QtWindow window;
    QString path;
    QString other;
    QAbstractItemView *list = nullptr;
};

TEST_F(NewListing, StartsAtTheTopWithNothingSelected)
{
    const std::string timeSig4_4 = window.Form().TimeSigButton(3)->Name();
    const struct
    {
        const char *name;
        std::function<void(NewListing &)> list;
    } rows[] = {
        {"another track", [](NewListing &t) { t.window.Click("Trk2Sel"); }},
        {"another file", [](NewListing &t) { t.window.LoadThroughDialog(t.other); }},
        {"the same file again", [](NewListing &t) { t.window.LoadThroughDialog(t.path); }},
        {"the dialog cancelled: the last file read again",
            [](NewListing &t) {
                auto script = ModalScript::When<QFileDialog>(
                    [](QFileDialog &dialog) { static_cast<QDialog &>(dialog).reject(); });
                t.window.Click("FileOpen");
                EXPECT_TRUE(script->Answered());
            }},
        {"the same track after a time-signature click",
            [&timeSig4_4](NewListing &t) {
                t.window.Click(timeSig4_4.c_str());
                ASSERT_FALSE(t.window.Form().Trk1Sel->Checked());
                t.window.Click("Trk1Sel");
            }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        window.Click("Trk1Sel");
        ScrollDownAndSelect();
        row.list(*this);
        QCoreApplication::processEvents();
        EXPECT_EQ(list->verticalScrollBar()->value(), 0);
        EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), 0); // TRACK START is the first line shown
        EXPECT_FALSE(list->selectionModel()->hasSelection());
        EXPECT_FALSE(list->currentIndex().isValid());
    }
}

} // namespace
