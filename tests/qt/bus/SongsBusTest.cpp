// The Songs window as assistive technology meets it, with the bus listening: the table by its
// name, its rows and cells, the focus, and what it is told as the filter narrows the rows.
#include "AccessibilityEvents.h"
#include "QtWindow.h"
#include "qt/SongsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The first of `root`'s descendants named `name`.
QAccessibleInterface *Named(QAccessibleInterface *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->text(QAccessible::Name) == name)
        return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface *found = Named(root->child(i), name))
            return found;
    }
    return nullptr;
}

Bytes NamedSong(const std::string &name)
{
    Bytes header = QtSongHeader(3);
    std::fill(header.begin() + 12, header.begin() + 20, 0);
    std::copy(name.begin(), name.end(), header.begin() + 12);
    return SongFile({0xF0, 0x00, 0x80, 0xBC, 0xF2}, header);
}

TEST(SongsOnTheBus, TableRowsFocusAndFilter)
{
    QtWindow window;
    const QString first = window.WriteFile("A.SEQ", NamedSong("Alpha"));
    window.WriteFile("B.SEQ", NamedSong("Beta"));
    window.WriteFile("C.SEQ", NamedSong("Gamma"));
    window.LoadThroughDialog(first);
    window.View().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.View()));
    QTest::keyClick(&window.View(), Qt::Key_L, Qt::ControlModifier);
    TSongsWindow *songs = window.View().Songs();
    ASSERT_NE(songs, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(songs));
    ASSERT_TRUE(QTest::qWaitFor([songs] { return !songs->Reading(); }, 10000));

    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(songs);
    QAccessibleInterface *table = Named(root, "SongTable");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_TRUE(table->state().focused);
    QAccessibleTableInterface *cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 3);
    EXPECT_EQ(cells->columnCount(), 7);
    EXPECT_EQ(cells->columnDescription(1), "Song");
    EXPECT_EQ(cells->cellAt(1, 1)->text(QAccessible::Name), "Beta");
    EXPECT_NE(Named(root, "SongFilter"), nullptr);

    // Typing narrows the rows: the table tells the bus that its rows changed.
    AccessibilityEvents events;
    QTest::keyClicks(songs->View(), "gam");
    EXPECT_GE(AccessibilityEvents::Of(QAccessible::TableModelChanged, songs->View()).size(), 1u);
    EXPECT_EQ(cells->rowCount(), 1);
    EXPECT_EQ(cells->cellAt(0, 1)->text(QAccessible::Name), "Gamma");
}

} // namespace
