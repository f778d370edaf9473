// The open-file dialog as the user meets it: the keys that open it from the focused button, where
// it starts, and that it cannot change the file system.
#include "QtWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Presses `key` on the focused file-open button and tells whether the open-file dialog came up.
bool KeyOpensTheDialog(QtWindow &window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    auto *button = window.Widget<QPushButton>("FileOpen");
    // The button is given focus first, as a user tabbing to it would.
    button->setFocus();
    // The script rejects the dialog at once; Answered then tells whether a file dialog came up
    // during the key click.
    auto script = ModalScript::When<QFileDialog>(
        [](QFileDialog &dialog) { static_cast<QDialog &>(dialog).reject(); });
    QTest::keyClick(button, key, modifiers);
    return script->Answered();
}

TEST(OpenDialog, ReturnEnterAndSpaceOnTheFocusedButtonClickIt)
{
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } rows[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
    };
    QtWindow window;
    // One window serves every row, since each dialog is cancelled before the next key is tried.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(KeyOpensTheDialog(window, row.key, row.modifiers));
    }
}

// What the dialog showed when it came up.
struct DialogStart
{
    // The folder the dialog shows, as an absolute path.
    QString folder;
    // The files already selected when the dialog came up.
    QStringList chosen;
};

DialogStart OpenAndCancel(QtWindow &window)
{
    DialogStart start;
    // start is captured by reference and filled while the dialog is still open, before it is
    // rejected.
    auto script = ModalScript::When<QFileDialog>([&start](QFileDialog &dialog) {
        start.folder = dialog.directory().absolutePath();
        start.chosen = dialog.selectedFiles();
        static_cast<QDialog &>(dialog).reject();
    });
    window.Click("FileOpen");
    // A dialog that never came up fails the test here but still returns an empty start.
    EXPECT_TRUE(script->Answered());
    return start;
}

TEST(OpenDialog, StartsInTheFolderOfTheLastFileWithItsNameChosen)
{
    QtWindow window;
    const QString first
        = window.WriteFile("first.seq", SongFile(MeasureTracks(2), QtSongHeader(0x40)));
    window.LoadThroughDialog(first);
    const QString folder = QFileInfo(first).absolutePath();

    DialogStart start = OpenAndCancel(window);
    EXPECT_EQ(start.folder, folder);
    // Exactly one file is chosen, the full path of the file last loaded.
    EXPECT_EQ(start.chosen, QStringList {first});

    // A file of another folder, once chosen, is where the next dialog starts.
    QDir(folder).mkdir("sub");
    const QString second
        = window.WriteFile("sub/second.seq", SongFile(MeasureTracks(3), QtSongHeader(0x40)));
    window.LoadThroughDialog(second);
    start = OpenAndCancel(window);
    // The dialog follows the folder of the second file, not the first one.
    EXPECT_EQ(start.folder, folder + "/sub");
    EXPECT_EQ(start.chosen, QStringList {second});
}

TEST(OpenDialog, CannotDeleteRenameOrMakeFolders)
{
    QtWindow window;
    const QString file
        = window.WriteFile("keep.seq", SongFile(MeasureTracks(2), QtSongHeader(0x40)));
    window.LoadThroughDialog(file);

    auto script = ModalScript::When<QFileDialog>([&](QFileDialog &dialog) {
        EXPECT_TRUE(dialog.testOption(QFileDialog::ReadOnly));
        // Qt's own dialog rather than the platform's is required, so its child widgets can be
        // found by object name below.
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        auto *newFolder = dialog.findChild<QToolButton *>("newFolderButton");
        ASSERT_NE(newFolder, nullptr);
        EXPECT_FALSE(newFolder->isEnabled());
        auto *files = dialog.findChild<QAbstractItemView *>("listView");
        ASSERT_NE(files, nullptr);

        // The context menu on the chosen file offers nothing that changes the file system.
        QStringList offered;
        // A nested script for the context menu: it lists every enabled action that is not a
        // separator, with its & mnemonics removed, then closes the menu.
        const auto menuScript = ModalScript::When<QMenu>([&offered](QMenu &menu) {
            for (QAction *action : menu.actions()) {
                if (action->isEnabled() && !action->isSeparator())
                    offered << action->text().remove('&');
            }
            menu.close();
        });
        // The current index is the file the dialog started with selected, so the menu is asked for
        // on that file.
        const QPoint at = files->visualRect(files->currentIndex()).center();
        QContextMenuEvent menuEvent(
            QContextMenuEvent::Mouse, at, files->viewport()->mapToGlobal(at));
        // Sent to the viewport, where the list view receives mouse events, with both local and
        // global positions.
        QApplication::sendEvent(files->viewport(), &menuEvent);
        EXPECT_TRUE(menuScript->Answered());
        // Only the entry for showing hidden files is offered; nothing that deletes, renames or
        // creates.
        EXPECT_EQ(offered, QStringList {"Show hidden files"});

        static_cast<QDialog &>(dialog).reject();
    });
    window.Click("FileOpen");
    ASSERT_TRUE(script->Answered());
    // The loaded file survived the dialog.
    EXPECT_TRUE(QFile::exists(file));
}

} // namespace
