// The piano roll window: opened by Ctrl+R with the listed track, following the track buttons and
// loads, linked to the track list both ways, and exporting the song.
#include "DemoListing.h"
#include "QtWindow.h"
#include "app/ExportSong.h"
#include "export/SongExport.h"
#include "qt/MidiExport.h"
#include "qt/PianoRollWindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const QString kDemo = QStringLiteral(KESTRO_EXAMPLES "/demo.seq");
const QString kDash = QString::fromUtf8(" \u2014 ");

// Track 1 holds `notes` ShortNotes of 24 ticks (0x98: duration 0x18), one every 24 ticks (Short
// Time 0x18), a measure mark before every fourth, on notes 48..83 with velocities 20..119.
Bytes NotesTrack(int notes)
{
    Bytes area {0xF0, 0x00};
    for (int i = 0; i < notes; ++i) {
        if (i % 4 == 0)
            area.push_back(0xF5);
        area.insert(
            area.end(), {0x98, std::uint8_t(48 + (i * 7) % 36), std::uint8_t(20 + i % 100), 0x18});
    }
    area.insert(area.end(), {0xF2, 0xF9});
    return area;
}

// A song whose track 1 holds one program change and no note; track 2 one note.
Bytes NoNotesSong()
{
    return SongFile(
        {0xF0, 0x00, 0xFC, 0x05, 0xF2, 0xF0, 0x01, 0x83, 0x3C, 0x40, 0xF2, 0xF9}, QtSongHeader(3));
}

class Roll : public ::testing::Test
{
public:
    TPianoRollWindow *Open() { return window.OpenRoll(); }

    // The listing lines of the notes the roll draws, in order.
    static std::vector<int> NoteLines(TPianoRollWindow &roll)
    {
        std::vector<int> lines;
        for (const RollNote &note : roll.Roll().Layout().Notes)
            lines.push_back(note.Line);
        return lines;
    }

    void LoadDirectly(const QString &path)
    {
        window.Form().OpenDialog->SetChooser(
            [path](TOpenDialog &) { return std::optional(path.toStdString()); });
        window.Click("FileOpen");
    }

    QtWindow window;
    QAbstractItemView *list = window.Widget<QAbstractItemView>("TrackList");
};

TEST_F(Roll, CtrlROpensTheListedTrackOnceAndClosingChangesNothing)
{
    window.LoadThroughDialog(kDemo);
    const QStringList before = window.Snapshot();
    TPianoRollWindow *roll = Open();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->windowTitle(), "Piano Roll" + kDash + "Track 1" + kDash + "demo.seq");
    // Track 1 of the demo: the ShortNote (line 2), the LongNote and the LongNote40 (lines 7, 8).
    EXPECT_EQ(NoteLines(*roll), (std::vector<int> {2, 7, 8}));
    EXPECT_EQ(roll->Roll().Layout().Bars.size(), 1u);
    EXPECT_EQ(roll->Roll().Layout().Marks.size(), 3u); // program, key pressure, control
    EXPECT_TRUE(roll->Roll().Message().isEmpty());
    EXPECT_GT(roll->width(), 400);

    // Again: the same window, raised.
    Open();
    EXPECT_EQ(window.View().PianoRoll(), roll);
    EXPECT_EQ(window.View().findChildren<TPianoRollWindow *>().size(), 1);

    roll->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.View().PianoRoll(), nullptr);
    EXPECT_EQ(window.Snapshot(), before);
}

TEST_F(Roll, FollowsTheTrackButtonsLoadsAndAReloadAfterACancelledDialog)
{
    window.LoadThroughDialog(kDemo);
    TPianoRollWindow *roll = Open();
    ASSERT_NE(roll, nullptr);

    window.Click("Trk2Sel");
    EXPECT_EQ(roll->windowTitle(), "Piano Roll" + kDash + "Track 2" + kDash + "demo.seq");
    EXPECT_EQ(roll->Roll().Layout().Notes.size(), 16u);
    for (int line : NoteLines(*roll))
        EXPECT_TRUE(window.Rows()[line].startsWith(" ShortNote")) << line;

    window.Click("Trk4Sel"); // an empty track
    EXPECT_TRUE(roll->Roll().Layout().Notes.empty());
    EXPECT_EQ(roll->Roll().Message(), "No notes in track 4");

    const QString path = window.WriteFile("other song.seq", NoNotesSong());
    window.LoadThroughDialog(path);
    EXPECT_EQ(roll->windowTitle(), "Piano Roll" + kDash + "Track 1" + kDash + "other song.seq");
    EXPECT_EQ(roll->Roll().Message(), "No notes in track 1");
    EXPECT_EQ(roll->Roll().Layout().Marks.size(), 1u);

    // The file changes on disk; a cancelled dialog reads it again, and the roll shows it.
    window.WriteFile("other song.seq", SongFile(NotesTrack(3), QtSongHeader(3)));
    window.Form().OpenDialog->SetChooser([](TOpenDialog &) { return std::nullopt; });
    window.Click("FileOpen");
    EXPECT_EQ(roll->Roll().Layout().Notes.size(), 3u);
    EXPECT_TRUE(roll->Roll().Message().isEmpty());
}

TEST_F(Roll, ClickingANoteSelectsItsLineAndScrollsItIntoView)
{
    LoadDirectly(window.WriteFile("long.seq", SongFile(NotesTrack(200), QtSongHeader(3))));
    TPianoRollWindow *roll = Open();
    ASSERT_NE(roll, nullptr);
    TPianoRollView &view = roll->Roll();
    QTest::keyClick(roll, Qt::Key_End);
    const int last = int(view.Layout().Notes.size()) - 1;
    const QRect rect = view.NoteRect(last);
    ASSERT_FALSE(rect.isEmpty()) << "End shows the last note";
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());

    // F0 00 is line 0; each group of four notes is a mark and 4 x (note, time): the last note,
    // number 199, is on line 1 + 50 + 2 * 199.
    const int line = 1 + 50 + 2 * 199;
    EXPECT_EQ(view.Layout().Notes[std::size_t(last)].Line, line);
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), line);
    EXPECT_EQ(list->currentIndex().row(), line);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(selected.front())));
    // The roll shows it as selected.
    EXPECT_TRUE(view.Highlighted(line));

    // Home goes back to the first note.
    QTest::keyClick(roll, Qt::Key_Home);
    EXPECT_FALSE(view.NoteRect(0).isEmpty());
    EXPECT_TRUE(view.NoteRect(last).isEmpty());
}

TEST_F(Roll, SelectingLinesHighlightsTheirNotes)
{
    window.LoadThroughDialog(kDemo);
    TPianoRollWindow *roll = Open();
    ASSERT_NE(roll, nullptr);
    const auto click = [this](int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    };
    const auto lit = [roll] {
        std::vector<int> lines;
        for (const RollNote &note : roll->Roll().Layout().Notes) {
            if (roll->Roll().Highlighted(note.Line))
                lines.push_back(note.Line);
        }
        return lines;
    };
    EXPECT_EQ(lit(), std::vector<int> {});
    click(7);
    EXPECT_EQ(lit(), std::vector<int> {7});
    click(2, Qt::ControlModifier);
    EXPECT_EQ(lit(), (std::vector<int> {2, 7}));
    click(5); // the program change: no note lit
    EXPECT_EQ(lit(), std::vector<int> {});
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(lit(), (std::vector<int> {2, 7, 8}));
    window.Click("Trk1Sel"); // the same track again: a new listing, nothing selected
    window.Click("Trk2Sel");
    EXPECT_EQ(lit(), std::vector<int> {});
}

TEST_F(Roll, HoveringANoteShowsItsLineAndBytes)
{
    window.LoadThroughDialog(kDemo);
    TPianoRollWindow *roll = Open();
    ASSERT_NE(roll, nullptr);
    TPianoRollView &view = roll->Roll();
    ASSERT_EQ(view.Layout().Notes[1].Line, 7);
    // The LongNote is drawn under the LongNote40 of the same note and tick: hover the first note.
    const QPoint at = view.NoteRect(0).center();
    QHelpEvent hover(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), QString(kDemoTrack1[2].text) + "\n" + kDemoTrack1[2].tip);
    QToolTip::hideText();
}

// The same bytes as the export of the file, and a file that midicsv reads.
TEST_F(Roll, ExportButtonWritesTheSongAsKestroExportDoes)
{
    QFile demo(kDemo);
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QByteArray bytes = demo.readAll();
    const QString song = window.WriteFile("demo.seq", Bytes(bytes.begin(), bytes.end()));
    window.LoadThroughDialog(song);
    TPianoRollWindow *roll = Open();
    ASSERT_NE(roll, nullptr);

    QString proposed;
    auto script = ModalScript::When<QFileDialog>([&proposed](QFileDialog &dialog) {
        proposed = dialog.selectedFiles().value(0);
        static_cast<QDialog &>(dialog).accept();
    });
    roll->findChild<QPushButton *>("ExportMidi")->click();
    ASSERT_TRUE(script->Answered());
    EXPECT_EQ(proposed, window.PathOf("demo.mid"));

    QFile written(window.PathOf("demo.mid"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray smf = written.readAll();
    const SongExport expected = ExportSong(
        std::span(reinterpret_cast<const std::uint8_t *>(bytes.data()), std::size_t(bytes.size())));
    EXPECT_EQ(Bytes(smf.begin(), smf.end()), expected.Smf);
    EXPECT_EQ(QDir(window.PathOf("")).entryList(QDir::Files | QDir::Hidden),
        QStringList({"demo.mid", "demo.seq"}));

    const std::string command
        = std::string(KESTRO_MIDICSV) + " '" + window.PathOf("demo.mid").toStdString() + "'";
    std::FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string csv;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        csv += buffer;
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_NE(csv.find("0, 0, Header, 1, "), std::string::npos) << csv;
    EXPECT_NE(csv.find("Note_on_c, 0, 60, 64"), std::string::npos) << csv;
}

// From the list's context menu; the output's folder is a file, so writing fails: the error box
// names the file and the reason, and nothing is left behind.
TEST_F(Roll, FailingExportFromTheMenuShowsTheErrorAndLeavesNothing)
{
    const QString song = window.WriteFile("song.seq", SongFile(NotesTrack(8), QtSongHeader(3)));
    window.LoadThroughDialog(song);
    const QStringList before = QDir(window.PathOf("")).entryList(QDir::AllEntries | QDir::Hidden);
    const QString output = song + "/out.mid";

    ErrorBox seen;
    auto errorScript = CloseErrorBox(seen);
    auto dialogScript = ModalScript::When<QFileDialog>([output](QFileDialog &dialog) {
        dialog.findChild<QLineEdit *>("fileNameEdit")->setText(output);
        static_cast<QDialog &>(dialog).accept();
    });
    auto menuScript = ModalScript::When<QMenu>([](QMenu &menu) {
        for (QAction *action : menu.actions()) {
            if (action->text().remove('&') == QString::fromUtf8("Export MIDI\u2026"))
                action->trigger();
        }
        menu.close();
    });
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &menuEvent);

    ASSERT_TRUE(menuScript->Answered());
    ASSERT_TRUE(dialogScript->Answered());
    ASSERT_TRUE(errorScript->Answered());
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.text, output + ": Not a directory");
    EXPECT_EQ(QDir(window.PathOf("")).entryList(QDir::AllEntries | QDir::Hidden), before);
}

} // namespace

namespace {

TEST_F(Roll, NotesAreAccessibleChildrenThatPressLikeAClick)
{
    window.LoadThroughDialog(kDemo);
    window.Click("Trk2Sel");
    TPianoRollWindow *roll = Open();
    ASSERT_NE(roll, nullptr);
    TPianoRollView &view = roll->Roll();
    QAccessibleInterface *area = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->text(QAccessible::Name), "PianoRoll");
    ASSERT_EQ(area->childCount(), 16);

    // Each child named by its line exactly, in stream order, where it is drawn.
    const QStringList rows = window.Rows();
    int lastLine = -1;
    for (int i = 0; i < area->childCount(); ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface *note = area->child(i);
        ASSERT_NE(note, nullptr);
        const int line = view.Layout().Notes[std::size_t(i)].Line;
        EXPECT_GT(line, lastLine);
        lastLine = line;
        EXPECT_EQ(note->text(QAccessible::Name), rows[line]);
        EXPECT_EQ(note->parent(), area);
        EXPECT_EQ(area->indexOfChild(note), i);
        const QRect shown = view.NoteRect(i);
        if (!shown.isEmpty()) {
            EXPECT_EQ(
                note->rect(), QRect(view.viewport()->mapToGlobal(shown.topLeft()), shown.size()));
            EXPECT_EQ(area->childAt(note->rect().center().x(), note->rect().center().y()), note);
        }
    }

    // Pressing the fourth note through its action selects its line, as a click does.
    QAccessibleActionInterface *action = area->child(3)->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList {QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), view.Layout().Notes[3].Line);
    EXPECT_TRUE(area->child(3)->state().selected);

    // Another track: the children are those of its notes.
    window.Click("Trk3Sel");
    EXPECT_EQ(area->childCount(), 2);
    EXPECT_EQ(area->child(0)->text(QAccessible::Name), window.Rows()[view.Layout().Notes[0].Line]);

    // The window's buttons have names.
    QStringList names;
    for (QPushButton *button : roll->findChildren<QPushButton *>())
        names << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
    names.sort();
    EXPECT_EQ(names,
        QStringList({QString::fromUtf8("Export MIDI\u2026"), "Play",
            QString::fromUtf8("Sounds\u2026"), "Zoom In", "Zoom Out"}));
}

} // namespace

namespace {

// What the roll and its export show is the song the last load read, whatever is typed into the
// file name's edit afterwards, and a refused file changes nothing.
TEST_F(Roll, TitleAndExportTakeTheLoadedSongNotTheTypedName)
{
    const Bytes alpha = SongFile(NotesTrack(8), QtSongHeader(3));
    const Bytes bravo = NoNotesSong();
    const QString alphaPath = window.WriteFile("alpha.seq", alpha);
    const QString bravoPath = window.WriteFile("bravo.seq", bravo);
    window.LoadThroughDialog(alphaPath);

    auto *filePath = window.Widget<QLineEdit>("FilePath");
    ASSERT_NE(filePath, nullptr);
    filePath->setFocus();
    filePath->selectAll();
    QTest::keyClicks(filePath, bravoPath);
    ASSERT_EQ(filePath->text(), bravoPath);
    // A file that cannot be read is refused and changes nothing either.
    ErrorBox seen;
    auto errorScript = CloseErrorBox(seen);
    LoadDirectly(window.PathOf("missing.seq"));
    ASSERT_TRUE(errorScript->Answered());
    EXPECT_EQ(seen.text,
        "Cannot open file \"" + window.PathOf("missing.seq") + "\". No such file or directory.");

    TPianoRollWindow *roll = Open();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->windowTitle(), "Piano Roll" + kDash + "Track 1" + kDash + "alpha.seq");
    EXPECT_EQ(roll->Roll().Layout().Notes.size(), 8u);

    std::string proposed;
    const QString output = window.PathOf("exported.mid");
    SetSaveChooser([&proposed, output](const std::string &name) {
        proposed = name;
        return std::optional(output.toStdString());
    });
    roll->findChild<QPushButton *>("ExportMidi")->click();
    SetSaveChooser(nullptr);
    EXPECT_EQ(proposed, window.PathOf("alpha.mid").toStdString());
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray smf = written.readAll();
    EXPECT_EQ(Bytes(smf.begin(), smf.end()), ExportSong(alpha).Smf);
    EXPECT_NE(ExportSong(alpha).Smf, ExportSong(bravo).Smf);
}

// The title names the track the list shows, also once a time-signature button has taken the check
// from the track buttons.
TEST_F(Roll, TitleKeepsTheListedTrackAfterATimeSignatureClick)
{
    window.LoadThroughDialog(window.WriteFile("song.seq", NoNotesSong()));
    window.Click("Trk2Sel");
    window.Click("TimeSIG3");
    ASSERT_TRUE(window.Widget<QRadioButton>("TimeSIG3")->isChecked());
    ASSERT_FALSE(window.Widget<QRadioButton>("Trk2Sel")->isChecked());

    TPianoRollWindow *roll = Open();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->windowTitle(), "Piano Roll" + kDash + "Track 2" + kDash + "song.seq");
    EXPECT_EQ(roll->Roll().Layout().Notes.size(), 1u);
}

} // namespace
