// The track list beyond its lines: each line's tooltip shows its event's offset and bytes, and the
// user selects lines and copies them as plain text.
#include "DemoListing.h"
#include "QtWindow.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <map>

namespace {

// Tests the track list after a song is loaded through the open dialog: its tooltips are read per
// model row, and lines are selected by mouse and keys, then copied by Ctrl+C or the context menu.
// Copied, AllOfTrack1 and Tips build the expected clipboard text and read the actual tooltips. The
// DemoList fixture loads the demo and puts "before" on the clipboard, so a copy that did nothing
// shows as that text left in place. The table tests reset the selection and the clipboard before
// every row, so no row depends on the one before it.
const QString kDemo = QStringLiteral(KESTRO_EXAMPLES "/demo.seq");

// Track 1 of the demo, each line with the offset and bytes of its event.
using Line = DemoLine;
constexpr const auto &kTrack1 = kDemoTrack1;

// The clipboard's text for these lines of track 1: each line followed by a line break.
QString Copied(std::initializer_list<int> rows)
{
    // Rows index kTrack1 directly and must lie within it; the text follows the order given, so
    // callers list rows ascending to match list order. An empty list gives an empty string.
    QString text;
    for (int row : rows)
        text += QString(kTrack1[row].text) + "\n";
    return text;
}

QString AllOfTrack1()
{
    QString text;
    for (const Line &line : kTrack1)
        text += QString(line.text) + "\n";
    return text;
}

// Reads column 0 of every model row, giving one entry per row, and an empty string where a row has
// no tooltip.
QStringList Tips(QAbstractItemView &list)
{
    QStringList tips;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        tips << list.model()->index(row, 0).data(Qt::ToolTipRole).toString();
    return tips;
}

TEST(TrackList, TooltipShowsTheOffsetAndBytesOfEachLine)
{
    QtWindow window;
    window.LoadThroughDialog(kDemo);
    auto *list = window.Widget<QAbstractItemView>("TrackList");
    QStringList expected;
    for (const Line &line : kTrack1)
        expected << line.tip;
    EXPECT_EQ(Tips(*list), expected);

    // Hovering a line shows it.
    const QRect longNote = list->visualRect(list->model()->index(7, 0));
    // The event carries both the viewport-local and the global point. It is sent straight to the
    // viewport, so the test does not wait for a real hover delay.
    QHelpEvent hover(
        QEvent::ToolTip, longNote.center(), list->viewport()->mapToGlobal(longNote.center()));
    QApplication::sendEvent(list->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), "000C  C1 05 3C 64");
    // Hides the tooltip so it does not stay on screen into later tests.
    QToolTip::hideText();
}

TEST(TrackList, TooltipPassesOverASkippedByteAndEndsWithACutTrack)
{
    QtWindow window;
    // F0 00, F8 (skipped, no line), F5 measure, 05 short time (C1 has bit 7 set), then a long note
    // C1 05 cut off by the end of the file: no line, no TRACK END.
    const Bytes area = {0xF0, 0x00, 0xF8, 0xF5, 0x05, 0xC1, 0x05};
    // The byte area is wrapped into a song file on disk and opened the same way the demo is.
    window.LoadThroughDialog(window.WriteFile("cut.seq", SongFile(area, QtSongHeader(0x40))));
    auto *list = window.Widget<QAbstractItemView>("TrackList");
    EXPECT_EQ(window.Rows(), QStringList({kStartLine, kMeasureLine, " Short Time: 005"}));
    // Offsets count from the area's start: F0 00 sits at 0 and 1, the skipped F8 at 2, F5 at 3, 05
    // at 4. The cut C1 05 at 5 gives no tooltip.
    EXPECT_EQ(Tips(*list), QStringList({"0000  F0 00", "0003  F5", "0004  05"}));
}

// The demo loaded, track 1 listed; the rows of the tables below select lines through it.
class DemoList : public ::testing::Test
{
public:
    void SetUp() override
    {
        window.LoadThroughDialog(kDemo);
        list = window.Widget<QAbstractItemView>("TrackList");
        // The tables address lines by their position in kTrack1, so a listing of another length
        // stops the test here.
        ASSERT_EQ(list->model()->rowCount(), int(std::size(kTrack1)));
        // A copy that does nothing leaves this text, which the rows then expect.
        QGuiApplication::clipboard()->setText("before");
    }

    // Clicks line `row` with the mouse, holding `modifiers`.
    void ClickLine(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        Qt::MouseButton button = Qt::LeftButton)
    {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), button, modifiers, rect.center());
    }

    QString Clipboard() const { return QGuiApplication::clipboard()->text(); }

    QtWindow window;
    // Owned by window's widgets; valid only while window lives.
    QAbstractItemView *list = nullptr;
};

TEST_F(DemoList, CtrlCCopiesTheSelectedLinesInListOrder)
{
    struct Row
    {
        const char *name;
        std::function<void(DemoList &)> select;
        QString copied;
    };
    const Row rows[] = {
        {"nothing selected: the clipboard is left alone", [](DemoList &) {}, "before"},
        {"a click", [](DemoList &t) { t.ClickLine(2); }, Copied({2})},
        {"Ctrl-clicks, given out of order",
            [](DemoList &t) {
                t.ClickLine(9);
                // Clicked as 9, 0, 5, the lines are expected back as 0, 5, 9: copying follows list
                // order, not click order.
                t.ClickLine(0, Qt::ControlModifier);
                t.ClickLine(5, Qt::ControlModifier);
            },
            Copied({0, 5, 9})},
        {"Shift-click extends the selection",
            [](DemoList &t) {
                t.ClickLine(3);
                // Shift-click selects the whole range from the last click, both ends included: 3
                // through 6.
                t.ClickLine(6, Qt::ShiftModifier);
            },
            Copied({3, 4, 5, 6})},
        {"Ctrl-click takes a line out again",
            [](DemoList &t) {
                t.ClickLine(3);
                t.ClickLine(6, Qt::ShiftModifier);
                t.ClickLine(4, Qt::ControlModifier);
            },
            Copied({3, 5, 6})},
        {"Ctrl+A", [](DemoList &t) { QTest::keyClick(t.list, Qt::Key_A, Qt::ControlModifier); },
            AllOfTrack1()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Starts every row with nothing selected, a fresh clipboard and the focus on the list, so
        // the Ctrl+C below reaches it.
        list->clearSelection();
        QGuiApplication::clipboard()->setText("before");
        list->setFocus();
        row.select(*this);
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(Clipboard(), row.copied);
    }
}

TEST_F(DemoList, ContextMenuCopiesTheSelectionOrTheWholeListing)
{
    // The window's own entries follow the copy entries.
    const QString kRoll = "Piano Roll";
    const QString kExport = QString::fromUtf8("Export MIDI\u2026");
    struct Row
    {
        const char *name;
        std::function<void(DemoList &)> select;
        const char *entry;
        QString copied;
        std::map<QString, bool> enabled;
    };
    const Row rows[] = {
        {"Copy, the menu opened on a selected line",
            [](DemoList &t) {
                t.ClickLine(1);
                t.ClickLine(12, Qt::ControlModifier);
                // The right click lands on a line that is already selected, so the two-line
                // selection survives it.
                t.ClickLine(12, Qt::NoModifier, Qt::RightButton);
            },
            "Copy", Copied({1, 12}),
            {{"Copy", true}, {"Copy All", true}, {kRoll, true}, {"Songs", true}, {kExport, true},
                {"Play", true}, {"Stop", false}}},
        {"Copy All with one line selected", [](DemoList &t) { t.ClickLine(4); }, "Copy All",
            AllOfTrack1(),
            {{"Copy", true}, {"Copy All", true}, {kRoll, true}, {"Songs", true}, {kExport, true},
                {"Play", true}, {"Stop", false}}},
        {"Copy All with nothing selected", [](DemoList &) {}, "Copy All", AllOfTrack1(),
            {{"Copy", false}, {"Copy All", true}, {kRoll, true}, {"Songs", true}, {kExport, true},
                {"Play", true}, {"Stop", false}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        list->clearSelection();
        QGuiApplication::clipboard()->setText("before");
        row.select(*this);

        std::map<QString, bool> enabled;
        // The callback gets the open menu. It records each entry's enabled state under its text
        // with '&' removed, triggers the row's entry if one is found, and closes the menu so the
        // event returns.
        auto script = ModalScript::When<QMenu>([&](QMenu &menu) {
            QAction *chosen = nullptr;
            for (QAction *action : menu.actions()) {
                if (action->isSeparator())
                    continue;
                const QString text = action->text().remove('&');
                enabled[text] = action->isEnabled();
                if (text == row.entry)
                    chosen = action;
            }
            if (chosen)
                chosen->trigger();
            menu.close();
        });
        const QPoint at = list->visualRect(list->model()->index(12, 0)).center();
        QContextMenuEvent menuEvent(
            QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &menuEvent);

        // Answered stays false when the callback never received a menu.
        ASSERT_TRUE(script->Answered()) << "no context menu was shown";
        EXPECT_EQ(enabled, row.enabled);
        EXPECT_EQ(Clipboard(), row.copied);
    }
}

TEST_F(DemoList, SelectingLinesLeavesTheControlsAloneAndANewListingClearsIt)
{
    const QStringList before = window.Snapshot();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    ClickLine(3, Qt::ControlModifier);
    EXPECT_EQ(window.Snapshot(), before);
    EXPECT_TRUE(window.Form().Trk1Sel->Checked());

    // The checked track button again lists nothing anew: the selection stays.
    window.Click("Trk1Sel");
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), int(std::size(kTrack1)) - 1);

    // Switching to another track lists anew and drops the selection. Ctrl+C then finds nothing and
    // leaves "before" from SetUp in place.
    window.Click("Trk2Sel");
    EXPECT_TRUE(window.Form().Trk2Sel->Checked());
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "before");

    // So does a new load of the same file.
    window.Click("Trk1Sel");
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    // The reload clears even a selection of every line.
    window.LoadThroughDialog(kDemo);
    EXPECT_FALSE(list->selectionModel()->hasSelection());
}

} // namespace
