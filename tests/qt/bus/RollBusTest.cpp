// What assistive technology is told while the piano roll changes: recorded in place of the
// platform's bridge, with the bus listening.
#include "AccessibilityEvents.h"
#include "QtWindow.h"

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kDemo = QStringLiteral(KESTRO_EXAMPLES "/demo.seq");

// Another track: the notes a client was given are destroyed for it and the set of children is
// announced as new, as an item view announces a reset; selections and the title are told too.
TEST(RollOnTheBus, IsToldOfTheNewTracksNotes)
{
    QtWindow window;
    auto *list = window.Widget<QAbstractItemView>("TrackList");
    window.LoadThroughDialog(kDemo);
    window.Click("Trk2Sel");
    TPianoRollWindow *roll = window.OpenRoll();
    ASSERT_NE(roll, nullptr);
    TPianoRollView &view = roll->Roll();
    QAccessibleInterface *area = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->childCount(), 16);
    const QString firstOfTrack2 = area->child(0)->text(QAccessible::Name);
    // A client has been given two notes.
    const std::vector<QAccessible::Id> given
        = {QAccessible::uniqueId(area->child(0)), QAccessible::uniqueId(area->child(1))};

    AccessibilityEvents events;
    window.Click("Trk3Sel");
    std::vector<QAccessible::Id> gone;
    for (const auto &seen : AccessibilityEvents::Of(QAccessible::ObjectDestroyed))
        gone.push_back(seen.Note);
    EXPECT_EQ(gone, given);
    EXPECT_EQ(AccessibilityEvents::Of(QAccessible::TableModelChanged, &view).size(), 1u);
    EXPECT_EQ(AccessibilityEvents::Of(QAccessible::NameChanged, roll).size(), 1u);
    EXPECT_EQ(roll->windowTitle(), QString::fromUtf8("Piano Roll \u2014 Track 3 \u2014 demo.seq"));
    EXPECT_EQ(AccessibilityEvents::Of(QAccessible::DescriptionChanged, &view).size(), 1u);
    EXPECT_EQ(area->text(QAccessible::Description), "2 notes");

    // The children are track 3's notes, named by its lines; none is the old first note.
    ASSERT_EQ(area->childCount(), 2);
    const QStringList rows = window.Rows();
    for (int i = 0; i < area->childCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(area->child(i)->text(QAccessible::Name),
            rows[view.Layout().Notes[std::size_t(i)].Line]);
    }
    EXPECT_NE(area->child(0)->text(QAccessible::Name), firstOfTrack2);

    // Selecting the first note's line in the list selects that child, and the bus is told.
    AccessibilityEvents::Events().clear();
    const int line = view.Layout().Notes[0].Line;
    const QRect rect = list->visualRect(list->model()->index(line, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_TRUE(area->child(0)->state().selected);
    const auto added = AccessibilityEvents::Of(QAccessible::SelectionAdd);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].Name, rows[line]);
    EXPECT_EQ(AccessibilityEvents::Of(QAccessible::SelectionWithin, &view).size(), 1u);
}

} // namespace
