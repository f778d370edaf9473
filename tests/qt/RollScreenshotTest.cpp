// Pictures of the piano roll, kept in the build folder for a person to look at: the demo's second
// track, and a long track.
#include "QtWindow.h"
#include "qt/PianoRollWindow.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The roll of the window's listed track, opened by Ctrl+R and saved under `name`.
void ShootRoll(QtWindow &window, const char *name)
{
    window.View().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.View()));
    QTest::keyClick(&window.View(), Qt::Key_R, Qt::ControlModifier);
    TPianoRollWindow *roll = window.View().PianoRoll();
    ASSERT_NE(roll, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(roll));
    const QImage shot = roll->grab().toImage();
    EXPECT_EQ(shot.size(), roll->size());
    const QString path = QStringLiteral(KESTRO_ARTEFACTS "/") + name;
    EXPECT_TRUE(shot.save(path));
    ::testing::Test::RecordProperty("screenshot", path.toStdString());
}

TEST(RollScreenshot, DemoSecondTrack)
{
    QtWindow window;
    window.LoadThroughDialog(QStringLiteral(KESTRO_EXAMPLES "/demo.seq"));
    window.Click("Trk2Sel");
    ShootRoll(window, "kestro-read-roll-demo.png");
}

// 64 measures of four beats (96 ticks): a bass note a measure, a rising and falling line of
// eighths above it, a program change every eight measures and a control change every other.
TEST(RollScreenshot, LongTrack)
{
    QtWindow window;
    Bytes area {0xF0, 0x00};
    for (int measure = 0; measure < 64; ++measure) {
        area.push_back(0xF5);
        if (measure % 8 == 0)
            area.insert(area.end(), {0xFC, std::uint8_t(measure / 8)});
        if (measure % 2 == 0)
            area.insert(area.end(), {0xFB, 0x07, std::uint8_t(40 + measure)});
        // LongNote of 96 ticks (0xC0 | 0, 0x60) on the bass, velocity 90.
        area.insert(area.end(), {0xC0, 0x60, std::uint8_t(36 + measure % 12), 90});
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int step = (measure * 8 + eighth) % 24;
            const int note = 60 + (step < 12 ? step : 24 - step) + (measure / 16) * 2;
            // ShortNote of 10 ticks (0x8A), then Short Time 12.
            area.insert(area.end(),
                {0x8A, std::uint8_t(note), std::uint8_t(30 + (eighth * 13 + measure) % 97), 0x0C});
        }
    }
    area.insert(area.end(), {0xF5, 0xF2, 0xF9});
    window.LoadThroughDialog(window.WriteFile("long.seq", SongFile(area, QtSongHeader(3))));
    ShootRoll(window, "kestro-read-roll-long.png");
}

} // namespace
