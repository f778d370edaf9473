// A whole load through the window: the open-file dialog and the error box are Qt's own, answered
// by scripts; what the header, the buttons and the list show afterwards.
#include "DemoListing.h"
#include "QtWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

// The demo song, found in the examples folder whose path the build passes in as KESTRO_EXAMPLES;
// several tests load it and compare against its known header and track 1.
const QString kDemo = QStringLiteral(KESTRO_EXAMPLES "/demo.seq");

// Returns the text a named line edit shows; the name must exist, since the pointer from Widget is
// used without a check.
QString EditText(QtWindow &window, const char *name)
{
    return window.Widget<QLineEdit>(name)->text();
}

TEST(Load, WholeLoadThroughTheOpenFileDialog)
{
    QtWindow window;
    window.LoadThroughDialog(kDemo);

    // The path edit shows the chosen path exactly as the dialog returned it.
    EXPECT_EQ(EditText(window, "FilePath"), kDemo);
    // The form's open dialog keeps the same path as its FileName, as a std::string.
    EXPECT_EQ(window.Form().OpenDialog->FileName(), kDemo.toStdString());
    struct Field
    {
        const char *edit;
        const char *text;
    };
    // The demo's header: "SEQFILE1", setup 01, time signature 3, tempo 00 78, song name ﾃﾞﾓSONG,
    // channels 0..7, synth mode 1, voice type 0, voice number 12, rhythm mode 0, rhythm number 3.
    const Field fields[] = {
        {"SeqType", "SEQFILE1"},
        {"SetupFlag", "01"},
        {"TimeSIG", "03"},
        {"Tempo", "120"},
        {"SSONG", "ﾃﾞﾓSONG"},
        {"Trk1Tch", "00"},
        {"Trk2Tch", "01"},
        {"Trk3Tch", "02"},
        {"Trk4Tch", "03"},
        {"Trk5Tch", "04"},
        {"Trk6Tch", "05"},
        {"Trk7Tch", "06"},
        {"Trk8Tch", "07"},
        {"SynthMode", "1:PERFORMANCE"},
        {"VoiceType", "0:INTERNAL"},
        {"VoiceNumber", "12"},
        {"RhythmMode", "0:PATTERN"},
        {"RhythmNumber", "3"},
    };
    // Each expected text is converted from UTF-8, so the half-width katakana in the song name
    // compare as characters; the edit's name is streamed so a failure says which field differs.
    for (const Field &field : fields)
        EXPECT_EQ(EditText(window, field.edit), QString::fromUtf8(field.text)) << field.edit;

    // Of the time-signature buttons only TimeSIG3 is enabled, and none is checked; Trk1Sel is.
    for (int n = 0; n < 28; ++n) {
        const QString name = QString("TimeSIG%1").arg(n);
        // Widget takes a const char *, so the name goes through toLatin1; the temporary byte array
        // lives until the end of this statement, which outlasts the call.
        auto *radio = window.Widget<QRadioButton>(name.toLatin1().constData());
        EXPECT_EQ(radio->isEnabled(), n == 3) << name.toStdString();
        EXPECT_FALSE(radio->isChecked()) << name.toStdString();
    }
    // Only Trk1Sel of the eight track buttons is checked after the load.
    for (int k = 1; k <= 8; ++k) {
        const QString name = QString("Trk%1Sel").arg(k);
        EXPECT_EQ(window.Widget<QRadioButton>(name.toLatin1().constData())->isChecked(), k == 1);
    }

    // The expected listing is the text of every line of kDemoTrack1, in order.
    QStringList track1;
    for (const DemoLine &line : kDemoTrack1)
        track1 << line.text;
    EXPECT_EQ(window.Rows(), track1);
    auto *list = window.Widget<QAbstractItemView>("TrackList");
    // Row 3 is 12 pixels high and starts at 3 * 12 = 36, so rows are evenly 12 pixels apart from
    // the very top of the list.
    EXPECT_EQ(list->visualRect(list->model()->index(3, 0)).height(), 12);
    EXPECT_EQ(list->visualRect(list->model()->index(3, 0)).top(), 3 * 12);
}

TEST(Load, CancelBeforeAnyFileChangesNothing)
{
    QtWindow window;
    const QStringList before = window.Snapshot();
    // The script must stay alive while the click runs; it rejects the dialog as soon as it
    // appears.
    auto script = ModalScript::When<QFileDialog>([](QFileDialog &dialog) { dialog.reject(); });
    window.Click("FileOpen");
    // Answered proves the dialog really came up, so the unchanged snapshot is not just a click
    // that did nothing.
    EXPECT_TRUE(script->Answered());
    EXPECT_EQ(window.Snapshot(), before);
    EXPECT_EQ(window.Form().OpenDialog->FileName(), "");
}

TEST(Load, UnreadableFileShowsTheErrorBoxAndChangesNothing)
{
    struct Row
    {
        const char *name;
        // Prepares the unreadable file and returns what the dialog is to answer (empty: cancel,
        // which loads the last file again).
        std::function<QString(QtWindow &window, const QString &loaded)> prepare;
    };
    const Row rows[] = {
        {"file removed since its load, dialog cancelled",
            [](QtWindow &, const QString &loaded) {
                // Deletes the file just loaded; the empty answer then cancels the dialog, and
                // reading the last file again has to fail.
                std::remove(loaded.toLocal8Bit().constData());
                return QString();
            }},
        {"a named pipe chosen in the dialog",
            [](QtWindow &window, const QString &) {
                const QString pipe = window.PathOf("pipe.seq");
                // mkfifo returns 0 on success; the pipe, readable and writable by its owner only,
                // is then chosen in the dialog and the test expects its load to end in the error
                // box.
                EXPECT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
                return pipe;
            }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QtWindow window;
        const QString loaded
            = window.WriteFile("song.seq", SongFile(MeasureTracks(3), QtSongHeader(9)));
        window.LoadThroughDialog(loaded);
        // Choosing track 3 puts the window in a state other than right after loading, so a failed
        // load that reset the track would show up in the snapshot.
        window.Click("Trk3Sel");
        const QStringList before = window.Snapshot();

        // The file is broken only after the snapshot, so the snapshot records the window as it was
        // after a good load.
        const QString answer = row.prepare(window, loaded);
        auto dialog = ModalScript::When<QFileDialog>([answer](QFileDialog &dialog) {
            // An empty answer means cancel.
            if (answer.isEmpty())
                return dialog.reject();
            dialog.selectFile(answer);
            static_cast<QDialog &>(dialog).accept(); // QFileDialog::accept, protected there
        });
        ErrorBox seen;
        // The returned script must be alive during the click; it closes the error box and records
        // what it showed in seen.
        auto box = CloseErrorBox(seen);
        window.Click("FileOpen");

        // A failed assertion here returns from the whole test and skips the remaining rows.
        ASSERT_TRUE(box->Answered());
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.buttons, QMessageBox::Ok);
        // The title: the executable's name, its first character as it is, the rest in lower case.
        EXPECT_EQ(seen.title, "qt_test");
        EXPECT_TRUE(seen.text.endsWith('.')) << seen.text.toStdString();
        // When the dialog was cancelled, the message names the file loaded before; otherwise it
        // names the file chosen.
        EXPECT_TRUE(seen.text.contains(answer.isEmpty() ? loaded : answer));
        EXPECT_EQ(window.Snapshot(), before);
    }
}

TEST(Load, ErrorEscapingAHandlerIsShownAndTheWindowGoesOn)
{
    struct Row
    {
        const char *name;
        std::function<void()> raise;
        const char *shown; // nullptr: no box
    };
    // Exception and EOutOfResources are shown with a full stop added, "Something failed" becoming
    // "Something failed."; EAbort shows no box at all.
    const Row rows[] = {
        {"error", [] { throw Exception("Something failed"); }, "Something failed."},
        {"list refusing a line", [] { throw EOutOfResources("The list is full"); },
            "The list is full."},
        {"silent abort", [] { throw EAbort("Operation aborted"); }, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QtWindow window;
        // The click handler is replaced by one that throws; row is captured by reference, which
        // holds because rows outlives the window.
        window.Form().FileOpen->SetOnClick([&row](TObject *) { row.raise(); });
        ErrorBox seen;
        auto box = CloseErrorBox(seen);
        window.Click("FileOpen");
        EXPECT_EQ(box->Answered(), row.shown != nullptr);
        if (row.shown) {
            EXPECT_EQ(seen.icon, QMessageBox::Critical);
            EXPECT_EQ(seen.buttons, QMessageBox::Ok);
            EXPECT_EQ(seen.title, "qt_test");
            EXPECT_EQ(seen.text, row.shown);
        }
        // Still usable.
        window.Click("Trk2Sel");
        // A checked track button after the error shows the event loop still handles clicks.
        EXPECT_TRUE(window.Form().Trk2Sel->Checked());
    }
}

TEST(Load, ScreenshotOfTheDemo)
{
    QtWindow window;
    window.LoadThroughDialog(kDemo);
    // grab renders the whole view into a pixmap, converted to an image to check its size and save
    // it.
    const QImage shot = window.View().grab().toImage();
    // The window's fixed size with the demo loaded: 615 by 381 pixels.
    EXPECT_EQ(shot.size(), QSize(615, 381));
    const QString path = QStringLiteral(KESTRO_ARTEFACTS "/kestro-read-demo.png");
    // The image goes to the folder named by KESTRO_ARTEFACTS, and its path is recorded as a
    // property of the test report.
    EXPECT_TRUE(shot.save(path));
    ::testing::Test::RecordProperty("screenshot", path.toStdString());
}

// About 65,000 events in one track: the listing reaches the screen whole, and the time it takes
// is reported.
TEST(Load, LargestTrackIsListedWhole)
{
    QtWindow window;
    constexpr int kMeasures = 65000;
    Bytes area {0xF0, 0x00};
    area.insert(area.end(), kMeasures, 0xF5);
    area.insert(area.end(), {0xF2, 0xF9});
    // The listing of this track is kMeasures + 2 lines, 65,002 in all, as the row count checked
    // below shows.
    const QString path = window.WriteFile("large.seq", SongFile(area, QtSongHeader(0x40)));
    // The chooser stands in for the modal dialog and answers with the file at once, so the timed
    // click includes no waiting on a dialog.
    window.Form().OpenDialog->SetChooser(
        [path](TOpenDialog &) { return std::optional(path.toStdString()); });
    auto *list = window.Widget<QAbstractItemView>("TrackList");

    QElapsedTimer timer;
    timer.start();
    window.Click("FileOpen");
    // repaint paints at once, so the time measured includes drawing the list and not only filling
    // it.
    list->repaint();
    const qint64 elapsed = timer.elapsed();
    // elapsed is cast to long long to match %lld whatever width qint64 has.
    std::printf("loading and showing a track of %d events took %lld ms\n", kMeasures + 2,
        static_cast<long long>(elapsed));
    ::testing::Test::RecordProperty("load_ms", std::to_string(elapsed));

    QAbstractItemModel *model = list->model();
    // Asserted before indexing, so the reads below never address rows that do not exist.
    ASSERT_EQ(model->rowCount(), kMeasures + 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), kStartLine);
    // Row 32768 lies just past 32767, the largest signed 16-bit value, and must still read as a
    // measure line.
    EXPECT_EQ(model->index(32768, 0).data().toString(), kMeasureLine);
    EXPECT_EQ(model->index(kMeasures + 1, 0).data().toString(), kEndLine);
    // The last line can be scrolled to: rows of 12 pixels all the way down.
    list->scrollToBottom();
    const QRect last = list->visualRect(model->index(kMeasures + 1, 0));
    EXPECT_EQ(last.height(), 12);
    // After scrolling to the bottom, the centre of the last row lies inside the viewport, so no
    // row height is lost on the way down.
    EXPECT_TRUE(list->viewport()->rect().contains(last.center()));
}

} // namespace

namespace {

// A file's name is shown as the file system spells it (UTF-8), not read as Shift-JIS; typing into
// the path's edit keeps the same encoding.
TEST(Load, NonAsciiFileNameShownAsItIs)
{
    QtWindow window;
    QFile demo(kDemo);
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QByteArray bytes = demo.readAll();
    // The name mixes CJK, half-width katakana and a Latin accent; the contents are copied
    // unchanged from the demo, so only the name differs.
    const QString path
        = window.WriteFile(QStringLiteral("曲 ﾃﾞﾓ é.seq"), Bytes(bytes.begin(), bytes.end()));
    window.LoadThroughDialog(path);
    EXPECT_EQ(EditText(window, "FilePath"), path);
    // The form holds the path as the bytes QFile::encodeName gives for it, the file system's
    // encoding.
    EXPECT_EQ(window.Form().FilePath->Text(), QFile::encodeName(path).toStdString());

    auto *edit = window.Widget<QLineEdit>("FilePath");
    edit->setFocus();
    // end(false) moves the cursor to the end without selecting, so the typed character is appended
    // rather than replacing the path.
    edit->end(false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Udiaeresis, Qt::NoModifier, QStringLiteral("ü"));
    QApplication::sendEvent(edit, &press);
    // The appended ü is stored in the same encoding as the rest of the path.
    EXPECT_EQ(window.Form().FilePath->Text(),
        QFile::encodeName(path + QStringLiteral("ü")).toStdString());
}

} // namespace
