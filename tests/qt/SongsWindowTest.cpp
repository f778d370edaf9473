// The Songs window on screen: its rows as they are read, sorting by a column, the filter and the
// keys that go to it, Return loading a row in the main window, Space playing it into a sound server
// of the test's own, and the batch export with its progress, Cancel and summary.
#include "qt/SongsWindow.h"

#include "QtWindow.h"
#include "RenderedSound.h"
#include "SoundServer.h"
#include "export/FileExport.h"
#include "format/ImageReader.h"
#include "qt/SongPlayer.h"
#include "sound/FileRender.h"
#include "sound/OfflineRender.h"
#include "sound/Synthesizer.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// A song of `name` (Shift-JIS bytes, 8 at most) at `tempo`, with one track of `notes` short notes.
Bytes Song(std::initializer_list<std::uint8_t> name, int tempo, int notes)
{
    Bytes header = QtSongHeader(0x1B);
    std::fill(header.begin() + 12, header.begin() + 20, 0);
    std::copy(name.begin(), name.end(), header.begin() + 12);
    header[10] = std::uint8_t(tempo >> 8 & 1);
    header[11] = std::uint8_t(tempo & 0x7F);
    Bytes track = {0xF0, 0x00};
    for (int i = 0; i < notes; ++i) {
        track.push_back(0x80); // a short note, byte 1's bit 7 set
        track.push_back(0xBC);
    }
    track.push_back(0xF2);
    return SongFile(track, header);
}

// さくら, ふじ and "Dawn": Japanese and Latin names; tempos whose order as text is not their order
// as numbers.
void WriteFolder(const TempDir &dir)
{
    dir.Write("SONG0001.SEQ", Song({0x82, 0xB3, 0x82, 0xAD, 0x82, 0xE7}, 100, 3));
    dir.Write("SONG0002.SEQ", Song({'D', 'a', 'w', 'n'}, 9, 5));
    dir.Write("曲 三.seq", Song({0x82, 0xD3, 0x82, 0xB6}, 20, 1));
}

std::string Utf8(const char8_t *text)
{
    return std::string(reinterpret_cast<const char *>(text));
}

class SongsWindowTest : public ::testing::Test
{
public:
    // Ctrl+L in the main window: the Songs window, shown and read through.
    TSongsWindow *OpenSongs()
    {
        window.View().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window.View()));
        QTest::keyClick(&window.View(), Qt::Key_L, Qt::ControlModifier);
        TSongsWindow *songs = window.View().Songs();
        if (songs) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(songs));
            EXPECT_TRUE(QTest::qWaitFor([songs] { return !songs->Reading(); }, 10000));
        }
        return songs;
    }

    static QTableView *Table(TSongsWindow *songs)
    {
        return songs->findChild<QTableView *>("SongTable");
    }
    static QLineEdit *Filter(TSongsWindow *songs)
    {
        return songs->findChild<QLineEdit *>("SongFilter");
    }

    static QStringList Column(TSongsWindow *songs, int column)
    {
        QStringList cells;
        QAbstractItemModel *model = Table(songs)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            cells << model->index(row, column).data().toString();
        return cells;
    }
    static QString CurrentFile(TSongsWindow *songs)
    {
        return Table(songs)->currentIndex().siblingAtColumn(0).data().toString();
    }

    TempDir dir;
    QtWindow window;
};

TEST_F(SongsWindowTest, RowsOfTheLoadedFilesFolderSortedAndFiltered)
{
    WriteFolder(dir);
    window.LoadThroughDialog(QString::fromStdString((dir.Path() / "SONG0002.SEQ").string()));
    TSongsWindow *songs = OpenSongs();
    ASSERT_NE(songs, nullptr);
    EXPECT_EQ(songs->windowTitle().toStdString(), Utf8(u8"Songs \u2014 ") + dir.Path().string());
    QTableView *table = Table(songs);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->accessibleName(), "SongTable");
    EXPECT_EQ(Filter(songs)->accessibleName(), "SongFilter");
    EXPECT_EQ(QApplication::focusWidget(), table);

    QStringList heads;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        heads << table->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(heads, (QStringList {"File", "Song", "Tempo", "Time", "Tracks", "Notes", "Length"}));
    EXPECT_EQ(Column(songs, 0), (QStringList {"SONG0001.SEQ", "SONG0002.SEQ", "曲 三.seq"}));
    EXPECT_EQ(Column(songs, 1), (QStringList {"さくら", "Dawn", "ふじ"}));
    EXPECT_EQ(Column(songs, 2), (QStringList {"100", "9", "20"}));
    EXPECT_EQ(Column(songs, 5), (QStringList {"3", "5", "1"}));
    // The loaded file's row is current, and marked.
    EXPECT_EQ(CurrentFile(songs), "SONG0002.SEQ");
    EXPECT_TRUE(table->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(table->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());

    // A click on Tempo's head: by number, then the other way; the current row stays with its file.
    QHeaderView *header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(Column(songs, 2), (QStringList {"9", "20", "100"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(Column(songs, 2), (QStringList {"100", "20", "9"}));
    EXPECT_EQ(CurrentFile(songs), "SONG0002.SEQ");

    // Typing on the table goes to the filter: a song's name, either case, or a file's.
    table->setFocus();
    QTest::keyClicks(table, "DAW");
    EXPECT_EQ(Filter(songs)->text(), "DAW");
    EXPECT_EQ(Column(songs, 0), QStringList {"SONG0002.SEQ"});
    Filter(songs)->setText(QString::fromUtf8("曲"));
    EXPECT_EQ(Column(songs, 1), QStringList {"ふじ"});
    Filter(songs)->clear();
    EXPECT_EQ(table->model()->rowCount(), 3);
}

TEST_F(SongsWindowTest, ReturnLoadsTheRowAndTheWindowStays)
{
    WriteFolder(dir);
    const std::string first = (dir.Path() / "SONG0001.SEQ").string();
    window.LoadThroughDialog(QString::fromStdString(first));
    TSongsWindow *songs = OpenSongs();
    ASSERT_NE(songs, nullptr);
    QTableView *table = Table(songs);
    EXPECT_EQ(CurrentFile(songs), "SONG0001.SEQ");

    // Down, Return: the next file loaded as the open dialog loads it.
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(window.Form().LoadedFile(), (dir.Path() / "SONG0002.SEQ").string());
    EXPECT_EQ(QString::fromStdString(window.Form().SSONG->Text()), "Dawn");
    EXPECT_TRUE(songs->isVisible());
    EXPECT_TRUE(table->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(table->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());

    // A double-click on another row.
    const QRect third = table->visualRect(table->model()->index(2, 1));
    // As a mouse sends it: a click, then the second press as a double-click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    EXPECT_EQ(window.Form().LoadedFile(), (dir.Path() / "曲 三.seq").string());

    // A file gone since it was listed: the open dialog's error, and the song shown stays.
    fs::remove(dir.Path() / "SONG0001.SEQ");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Up);
    QTest::keyClick(table, Qt::Key_Up);
    EXPECT_EQ(CurrentFile(songs), "SONG0001.SEQ");
    ErrorBox seen;
    auto script = CloseErrorBox(seen);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_TRUE(script->Answered());
    EXPECT_NE(seen.text.toStdString().find("No such file or directory"), std::string::npos)
        << seen.text.toStdString();
    EXPECT_EQ(window.Form().LoadedFile(), (dir.Path() / "曲 三.seq").string());
}

TEST_F(SongsWindowTest, SongsInTheListMenuAndTheOpenDialogsFolder)
{
    WriteFolder(dir);
    // Nothing loaded: the folder of the open dialog's last file.
    window.Form().OpenDialog->SetFileName((dir.Path() / "none.seq").string());
    TSongsWindow *songs = OpenSongs();
    ASSERT_NE(songs, nullptr);
    EXPECT_EQ(songs->Table().Folder(), dir.Path().string());
    EXPECT_EQ(Table(songs)->model()->rowCount(), 3);
    EXPECT_EQ(CurrentFile(songs), "SONG0001.SEQ");
}

// Export MIDI… of the chosen rows into a folder: each file as kestro-export writes it, read back by
// midicsv; the summary names the one that failed.
TEST_F(SongsWindowTest, ExportMidiOfTheChosenRows)
{
    WriteFolder(dir);
    dir.Write("broken.seq", {});
    TempDir out;
    window.LoadThroughDialog(QString::fromStdString((dir.Path() / "SONG0001.SEQ").string()));
    TSongsWindow *songs = OpenSongs();
    ASSERT_NE(songs, nullptr);
    QTableView *table = Table(songs);
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);

    std::optional<TBatchResult> result;
    songs->SetOnFinished([&](const TBatchResult &done) { result = done; });
    auto chooser = ModalScript::When<QFileDialog>([&](QFileDialog &dialog) {
        dialog.setDirectory(QString::fromStdString(out.Path().string()));
        dialog.selectFile(QString::fromStdString(out.Path().string()));
        static_cast<QDialog &>(dialog).accept(); // QFileDialog::accept, protected there
    });
    songs->findChild<QPushButton *>("SongExportMidi")->click();
    EXPECT_TRUE(chooser->Answered());
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    EXPECT_EQ(result->Total, 4);
    EXPECT_EQ(result->Written, 4) << BatchSummary(*result);

    auto *summary = songs->findChild<QMessageBox *>("SongSummary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text(), "4 of 4 files written.");
    summary->close();

    std::vector<std::string> written;
    for (const auto &entry : fs::directory_iterator(out.Path()))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written,
        (std::vector<std::string> {"SONG0001.mid", "SONG0002.mid", "broken.mid", "曲 三.mid"}));
    for (const std::string &name : written) {
        SCOPED_TRACE(name);
        QProcess midicsv;
        midicsv.start(KESTRO_MIDICSV, {QString::fromStdString((out.Path() / name).string())});
        ASSERT_TRUE(midicsv.waitForFinished(10000));
        EXPECT_EQ(midicsv.exitCode(), 0) << midicsv.readAllStandardError().toStdString();
        EXPECT_TRUE(midicsv.readAllStandardOutput().contains("End_of_file"));
    }
}

// Cancel in the progress dialog: the file being written is finished, no other is begun, and the
// folder holds whole files only, each the bytes kestro-export writes for its song.
TEST_F(SongsWindowTest, CancelLeavesNoHalfWrittenFile)
{
    for (int i = 0; i < 300; ++i)
        dir.Write("S" + std::to_string(1000 + i) + ".SEQ", Song({'S'}, 120, 2000));
    TempDir out;
    TempDir scratch;
    window.LoadThroughDialog(QString::fromStdString((dir.Path() / "S1000.SEQ").string()));
    TSongsWindow *songs = OpenSongs();
    ASSERT_NE(songs, nullptr);
    QTest::keyClick(Table(songs), Qt::Key_A, Qt::ControlModifier);

    std::optional<TBatchResult> result;
    songs->SetOnFinished([&](const TBatchResult &done) { result = done; });
    songs->WriteChosen(out.Path().string(), ".mid");
    auto *progress = songs->findChild<QProgressDialog *>("SongProgress");
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    QPushButton *cancel = progress->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    cancel->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    EXPECT_TRUE(result->Cancelled);
    EXPECT_LT(result->Written, 300);
    EXPECT_EQ(songs->findChild<QMessageBox *>("SongSummary")->text().toStdString(),
        std::to_string(result->Written) + " of 300 files written (cancelled).");

    int files = 0;
    for (const auto &entry : fs::directory_iterator(out.Path())) {
        ++files;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ASSERT_EQ(entry.path().extension(), ".mid"); // no hidden file left behind
        const std::string song = (dir.Path() / entry.path().stem()).string() + ".SEQ";
        const std::string expected = (scratch.Path() / name).string();
        ASSERT_FALSE(ExportFile(song, expected).Error);
        std::ifstream a(entry.path(), std::ios::binary);
        std::ifstream b(expected, std::ios::binary);
        EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {},
            std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>()));
    }
    EXPECT_EQ(files, result->Written);
}

// Render WAV…: each chosen song as kestro-play -o renders it alone.
TEST_F(SongsWindowTest, RenderWavOfTheChosenRows)
{
    fs::copy_file(KESTRO_EXAMPLES "/demo.seq", dir.Path() / "demo.seq");
    dir.Write("Z.SEQ", Song({'Z'}, 120, 4));
    TempDir out;
    window.LoadThroughDialog(QString::fromStdString((dir.Path() / "demo.seq").string()));
    TSongsWindow *songs = OpenSongs();
    ASSERT_NE(songs, nullptr);
    QTest::keyClick(Table(songs), Qt::Key_A, Qt::ControlModifier);
    std::optional<TBatchResult> result;
    songs->SetOnFinished([&](const TBatchResult &done) { result = done; });
    songs->WriteChosen(out.Path().string(), ".wav");
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 120000));
    EXPECT_EQ(result->Written, 2) << BatchSummary(*result);

    for (const char *name : {"demo", "Z"}) {
        SCOPED_TRACE(name);
        const std::string song = (dir.Path() / name).string() + (name[0] == 'Z' ? ".SEQ" : ".seq");
        auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
        const seqfile::ImageRead read = seqfile::ReadImage(song, *image);
        ASSERT_FALSE(read.Error);
        auto synthesizer = Synthesizer::Load({});
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Synthesizer>>(synthesizer));
        // What kestro-play -o writes for the song alone.
        const std::string alone = (out.Path() / (std::string(name) + "-alone.wav")).string();
        ASSERT_FALSE(RenderToWav(*std::get<std::unique_ptr<Synthesizer>>(synthesizer),
            SoundOfImage(*image, read.Length), 0, alone, song));
        std::ifstream aloneIn(alone, std::ios::binary);
        const std::vector<std::uint8_t> expected(std::istreambuf_iterator<char>(aloneIn), {});
        std::ifstream in(out.Path() / (std::string(name) + ".wav"), std::ios::binary);
        const std::vector<std::uint8_t> written(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(written.size(), expected.size());
        EXPECT_TRUE(written == expected);
    }
}

constexpr double kHeard = 100;
constexpr int kSilence = 2;

// Space on a row: the song is loaded and plays through the roll's transport into the sound
// server; Space again stops it. The keys stay with the Songs window.
TEST(SongsWindowPlayback, SpacePlaysAndStops)
{
    SoundServer server;
    ASSERT_TRUE(server.Running()) << server.Log();
    QtWindow window;
    TempDir dir;
    WriteFolder(dir);
    fs::copy_file(KESTRO_EXAMPLES "/demo.seq", dir.Path() / "demo.seq");
    window.LoadThroughDialog(QString::fromStdString((dir.Path() / "SONG0001.SEQ").string()));
    window.View().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.View()));
    QTest::keyClick(&window.View(), Qt::Key_L, Qt::ControlModifier);
    TSongsWindow *songs = window.View().Songs();
    ASSERT_NE(songs, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([songs] { return !songs->Reading(); }, 10000));
    auto *table = songs->findChild<QTableView *>("SongTable");
    // SONG0001, SONG0002, demo.seq: the demo is the third row.
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(window.Form().LoadedFile(), (dir.Path() / "demo.seq").string());
    TSongPlayer &player = *window.View().Player();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return player.State() == TSongPlayer::TState::Playing; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Tick() > 0; }, 5000));
    EXPECT_GT(RmsOf(server.Record(700)), kHeard);
    EXPECT_TRUE(QTest::qWaitForWindowActive(songs));

    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(player.State(), TSongPlayer::TState::Stopped);
    EXPECT_LE(PeakOf(server.Record(500)), kSilence);
}

} // namespace
