// A picture of the Songs window over a folder of songs with Japanese and Latin names, kept in the
// build folder for a person to look at. Run on an X server (QT_QPA_PLATFORM=xcb) with
// KESTRO_SCREENSHOT_ROOT set, it also saves the whole screen there with ImageMagick's import.
#include "QtWindow.h"
#include "qt/SongsWindow.h"

#include <QProcess>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct ShotSong
{
    const char *File;
    std::vector<std::uint8_t> Name; // Shift-JIS, 8 bytes at most
    int Tempo; // 0..127: the file keeps 7 bits and a ninth
    int TimeSignature; // byte 9: 3 is 4/4, 2 is 3/4, 9 is 6/8
    int Tracks;
    int Measures;
};

// Each track a line of eighths over `measures` measures of four beats.
Bytes ShotFile(const ShotSong &song)
{
    Bytes header = QtSongHeader(song.TimeSignature);
    std::fill(header.begin() + 12, header.begin() + 20, 0);
    std::copy(song.Name.begin(), song.Name.end(), header.begin() + 12);
    header[10] = std::uint8_t(song.Tempo >> 8 & 1);
    header[11] = std::uint8_t(song.Tempo & 0x7F);
    Bytes area;
    for (int track = 0; track < song.Tracks; ++track) {
        area.insert(area.end(), {0xF0, std::uint8_t(track)});
        for (int measure = 0; measure < song.Measures; ++measure) {
            area.push_back(0xF5);
            for (int eighth = 0; eighth < 8; ++eighth)
                area.insert(area.end(),
                    {0x8A, std::uint8_t(48 + track * 7 + (measure + eighth) % 12), 80, 0x0C});
        }
        area.push_back(0xF2);
    }
    area.push_back(0xF9);
    return SongFile(area, header);
}

TEST(SongsScreenshot, JapaneseAndLatinNames)
{
    TempDir dir;
    const std::vector<ShotSong> songs = {
        {"SONG0001.SEQ", {0x82, 0xB3, 0x82, 0xAD, 0x82, 0xE7}, 96, 3, 3, 24}, // さくら
        {"SONG0002.SEQ", {'B', 'l', 'u', 'e', ' ', 'R', 'a', 'g'}, 126, 3, 4, 40},
        {"SONG0003.SEQ", {0x96, 0xE9, 0x96, 0xBE, 0x82, 0xAF}, 72, 2, 2, 32}, // 夜明け
        {"SONG0004.SEQ", {'W', 'a', 'l', 't', 'z', ' ', 'N', 'o'}, 104, 2, 3, 64},
        {"SONG0005.SEQ", {0x8A, 0x43}, 60, 9, 1, 16}, // 海
        {"SONG0006.SEQ", {'B', 'o', 'o', 'g', 'i', 'e'}, 116, 3, 5, 48},
        {"SONG0007.SEQ", {0x90, 0xAF, 0x8B, 0xF3}, 110, 3, 2, 20}, // 星空
        {"SONG0008.SEQ", {'M', 'a', 'r', 'c', 'h', ' ', '3'}, 120, 3, 4, 36},
        {"雨の日.SEQ", {0x89, 0x4A, 0x82, 0xCC, 0x93, 0xFA}, 84, 9, 2, 28}, // 雨の日
        {"ふじ山.SEQ", {0x82, 0xD3, 0x82, 0xB6}, 100, 3, 3, 12}, // ふじ
        {"TOKYO.SEQ", {'T', 'o', 'k', 'y', 'o', ' ', '8', '9'}, 92, 3, 6, 56},
    };
    for (const ShotSong &song : songs)
        dir.Write(song.File, ShotFile(song));

    QtWindow window;
    window.LoadThroughDialog(QString::fromStdString((dir.Path() / "SONG0003.SEQ").string()));
    window.View().move(0, 0);
    window.View().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.View()));
    QTest::keyClick(&window.View(), Qt::Key_L, Qt::ControlModifier);
    TSongsWindow *shown = window.View().Songs();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([shown] { return !shown->Reading(); }, 10000));
    shown->move(window.View().frameGeometry().right() - 120, 60);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    QTest::qWait(200);

    const QImage shot = shown->grab().toImage();
    const QString path = QStringLiteral(KESTRO_ARTEFACTS "/kestro-read-songs.png");
    EXPECT_TRUE(shot.save(path));
    ::testing::Test::RecordProperty("screenshot", path.toStdString());
    if (const QByteArray root = qgetenv("KESTRO_SCREENSHOT_ROOT"); !root.isEmpty()) {
        QProcess import;
        import.start("import", {"-window", "root", QString::fromLocal8Bit(root)});
        EXPECT_TRUE(import.waitForFinished(20000));
        EXPECT_EQ(import.exitCode(), 0) << import.readAllStandardError().toStdString();
    }
}

} // namespace
