// Playback in the roll window, heard through a sound server of the test's own: the transport's
// states, Space, the cursor and the position, the ruler and Home, Solo, the list's current line and
// its menu, what stops the sound, and the errors in the roll's status line.
#include "QtWindow.h"
#include "RenderedSound.h"
#include "SoundServer.h"
#include "format/Timeline.h"
#include "play/PlayPosition.h"
#include "qt/ListBoxView.h"
#include "qt/PianoRollWindow.h"
#include "qt/SongPlayer.h"
#include "roll/RollPaint.h"
#include "sound/Synthesizer.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kDemo = QStringLiteral(KESTRO_EXAMPLES "/demo.seq");
constexpr double kHeard = 100; // the demo's level is far above it
constexpr int kSilence = 2;
constexpr int kLoadMilliseconds = 20000; // a sound set loads within this
constexpr int kStartMilliseconds = 5000; // a sound server takes the first buffers within this

using TState = TSongPlayer::TState;

class Playback : public ::testing::Test
{
public:
    void SetUp() override { ASSERT_TRUE(server.Running()) << server.Log(); }

    TPianoRollWindow *OpenRoll()
    {
        window.View().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window.View()));
        QTest::keyClick(&window.View(), Qt::Key_R, Qt::ControlModifier);
        TPianoRollWindow *roll = window.View().PianoRoll();
        if (roll) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(roll));
        }
        return roll;
    }

    void LoadDirectly(const QString &path)
    {
        window.Form().OpenDialog->SetChooser(
            [path](TOpenDialog &) { return std::optional(path.toStdString()); });
        window.Click("FileOpen");
    }

    // Waits until the sound set has loaded and the sound plays: the server takes the first
    // buffers, and the song's clock moves on.
    bool WaitPlaying()
    {
        return QTest::qWaitFor(
                   [this] { return player().State() == TState::Playing; }, kLoadMilliseconds)
            && WaitFlowing();
    }
    bool WaitFlowing()
    {
        const std::int64_t from = player().Tick();
        return QTest::qWaitFor([&] { return player().Tick() > from; }, kStartMilliseconds);
    }

    // Right-clicks the track list and chooses `entry` of its menu.
    void ChooseInListMenu(const QString &entry)
    {
        auto script = ModalScript::When<QMenu>([&](QMenu &menu) {
            for (QAction *action : menu.actions()) {
                if (action->text().remove('&') == entry && action->isEnabled())
                    action->trigger();
            }
            menu.close();
        });
        const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
        EXPECT_TRUE(script->Answered()) << "no context menu was shown";
    }

    TSongPlayer &player() { return *window.View().Player(); }
    // The song's MIDI file with every track, as Play makes it.
    std::vector<std::uint8_t> WholeSong()
    {
        return SoundOfImage(window.Form().LoadedImage(), window.Form().LoadedLength()).Smf;
    }
    static QString Text(TPianoRollWindow *roll, const char *name)
    {
        return roll->findChild<QLabel *>(name)->text();
    }
    static QPushButton *PlayButton(TPianoRollWindow *roll)
    {
        return roll->findChild<QPushButton *>("Play");
    }

    SoundServer server; // before the window: its player reaches this server
    QtWindow window;
    QAbstractItemView *list = window.Widget<QAbstractItemView>("TrackList");
};

TEST_F(Playback, TransportSpaceCursorAndPosition)
{
    window.LoadThroughDialog(kDemo);
    TPianoRollWindow *roll = OpenRoll();
    ASSERT_NE(roll, nullptr);
    QPushButton *play = PlayButton(roll);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->accessibleName(), "Play");
    // The demo: 24 ticks per quarter note at 120 beats a minute, its last event at 7.66 s.
    EXPECT_EQ(Text(roll, "PlayPosition"), QString::fromUtf8("bar 1 \u00B7 0:00.0 / 0:07.6"));

    // The first Play loads the sounds, saying so, then plays.
    std::vector<std::pair<TState, QString>> seen;
    QObject::connect(&player(), &TSongPlayer::StateChanged, roll,
        [&] { seen.emplace_back(player().State(), Text(roll, "PlayStatus")); });
    roll->Roll().setFocus();
    QTest::keyClick(&roll->Roll(), Qt::Key_Space);
    ASSERT_TRUE(WaitPlaying()) << Text(roll, "PlayStatus").toStdString();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, TState::Loading);
    EXPECT_EQ(seen[0].second, QString::fromUtf8("Loading sounds\u2026"));
    EXPECT_EQ(seen[1].first, TState::Playing);
    EXPECT_EQ(play->accessibleName(), "Stop");
    EXPECT_TRUE(Text(roll, "PlayStatus").isEmpty());

    // The cursor moves with the sound, and so does the position.
    QTest::qWait(300);
    const std::int64_t early = roll->Roll().Cursor().value_or(-1);
    const QString earlyText = Text(roll, "PlayPosition");
    EXPECT_GT(RmsOf(server.Record(700)), kHeard);
    QTest::qWait(100); // the recording kept the event loop waiting
    const std::int64_t later = roll->Roll().Cursor().value_or(-1);
    EXPECT_GT(later, early);
    EXPECT_NE(Text(roll, "PlayPosition"), earlyText);

    // Space again: silence, and the next Play goes on from there.
    QTest::keyClick(&roll->Roll(), Qt::Key_Space);
    EXPECT_EQ(player().State(), TState::Stopped);
    EXPECT_EQ(play->accessibleName(), "Play");
    EXPECT_LE(PeakOf(server.Record(500)), kSilence);
    EXPECT_GE(roll->Start(), later);
    EXPECT_EQ(roll->Roll().Cursor(), std::optional(roll->Start()));

    // Home: back to the start.
    QTest::keyClick(roll, Qt::Key_Home);
    EXPECT_EQ(roll->Start(), 0);
    EXPECT_EQ(Text(roll, "PlayPosition"), QString::fromUtf8("bar 1 \u00B7 0:00.0 / 0:07.6"));

    // A click on the ruler above tick 200 sets the start there: bar 3 (measures of 96 ticks), 4.16
    // seconds in.
    TPianoRollView &view = roll->Roll();
    view.ZoomOut();
    const int x = TPianoRollView::kKeysWidth + TickX(200, view.Scale())
        - view.horizontalScrollBar()->value();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
    EXPECT_NEAR(double(roll->Start()), 200, 1 / view.Scale().TickWidth + 1);
    EXPECT_TRUE(Text(roll, "PlayPosition").startsWith(QString::fromUtf8("bar 3 \u00B7 0:04.1")))
        << Text(roll, "PlayPosition").toStdString();
}

// The list marks the line of the listed track's last sounded event as its current line and keeps
// it in view; the user's selection stays as it was.
TEST_F(Playback, TheListFollowsTheSoundWithoutTouchingTheSelection)
{
    window.LoadThroughDialog(kDemo);
    TPianoRollWindow *roll = OpenRoll();
    ASSERT_NE(roll, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
        list->visualRect(list->model()->index(3, 0)).center());
    // Track 1 of the demo, in time as the listing reads it.
    seqfile::TrackTimeline track;
    seqfile::TimelineBuilder builder(track, 0);
    for (int line = 0; line < list->model()->rowCount(); ++line)
        builder.Add(window.Form().ListedEvent(line));
    const auto lastSounded = [&](std::int64_t tick) {
        int line = -1;
        for (const seqfile::TimedEvent &event : track.Events) {
            if (event.Tick <= tick && event.Kind != seqfile::TimedKind::Measure)
                line = event.Line;
        }
        return line;
    };
    // From tick 190: the LongNote and the LongNote40 at tick 197 follow soon.
    roll->SetStart(190);
    roll->Play();
    ASSERT_TRUE(WaitPlaying());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player().Tick() > 200; }, kStartMilliseconds));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return list->currentIndex().row() == lastSounded(player().Tick()); }, 2000));
    EXPECT_GE(list->currentIndex().row(), 8);
    // Drawn apart from the selection.
    EXPECT_TRUE(list->currentIndex().data(Qt::BackgroundRole).isValid())
        << "state " << int(player().State()) << " tick " << player().Tick() << " marked "
        << static_cast<TListBoxView *>(list)->MarkedLine() << " current "
        << list->currentIndex().row();
    EXPECT_FALSE(list->model()->index(3, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 3);
    roll->Stop();
    EXPECT_FALSE(list->currentIndex().data(Qt::BackgroundRole).isValid());
}

TEST_F(Playback, TheListsMenuPlaysAndStopsOpeningTheRoll)
{
    window.LoadThroughDialog(kDemo);
    ASSERT_EQ(window.View().PianoRoll(), nullptr);
    ChooseInListMenu("Play");
    TPianoRollWindow *roll = window.View().PianoRoll();
    ASSERT_NE(roll, nullptr);
    EXPECT_TRUE(roll->isVisible());
    ASSERT_TRUE(WaitPlaying());
    EXPECT_GT(RmsOf(server.Record(600)), kHeard);
    ChooseInListMenu("Stop");
    EXPECT_EQ(player().State(), TState::Stopped);
    EXPECT_LE(PeakOf(server.Record(400)), kSilence);
}

// Another track changes what the roll draws; a new load, a cancelled dialog's reload and closing
// the roll stop the sound at once.
TEST_F(Playback, WhatStopsTheSoundAndWhatDoesNot)
{
    window.LoadThroughDialog(kDemo);
    TPianoRollWindow *roll = OpenRoll();
    ASSERT_NE(roll, nullptr);
    roll->Play();
    ASSERT_TRUE(WaitPlaying());
    window.Click("Trk2Sel");
    EXPECT_EQ(player().State(), TState::Playing);
    EXPECT_EQ(player().Sound().Smf, WholeSong()); // the whole demo still
    EXPECT_GT(RmsOf(server.Record(500)), kHeard);

    LoadDirectly(kDemo);
    EXPECT_EQ(player().State(), TState::Stopped);
    EXPECT_EQ(roll->Start(), 0);
    EXPECT_LE(PeakOf(server.Record(400)), kSilence);

    roll->Play();
    ASSERT_TRUE(WaitPlaying());
    window.Form().OpenDialog->SetChooser([](TOpenDialog &) { return std::nullopt; });
    window.Click("FileOpen"); // cancelled: the same file read again
    EXPECT_EQ(player().State(), TState::Stopped);

    roll->Play();
    ASSERT_TRUE(WaitPlaying());
    roll->close();
    EXPECT_EQ(player().State(), TState::Stopped);
    EXPECT_LE(PeakOf(server.Record(400)), kSilence);
}

// Track 1 holds a few notes, track 2 a note every 24 ticks for half a minute: what Solo plays is
// heard long after the other track has ended, however slowly the sound starts.
Bytes LongSecondTrack()
{
    Bytes area {0xF0, 0x00, 0x98, 0x3C, 0x40, 0x18, 0x98, 0x40, 0x40, 0x18, 0xF2, 0xF0, 0x01};
    for (int i = 0; i < 120; ++i)
        area.insert(area.end(), {0x98, std::uint8_t(48 + i % 24), 0x50, 0x18});
    area.insert(area.end(), {0xF2, 0xF9});
    return SongFile(area, QtSongHeader(3));
}

TEST_F(Playback, SoloPlaysTheListedTrackAlone)
{
    LoadDirectly(window.WriteFile("long.seq", LongSecondTrack()));
    TPianoRollWindow *roll = OpenRoll();
    ASSERT_NE(roll, nullptr);
    auto *solo = roll->findChild<QCheckBox *>("Solo");
    ASSERT_NE(solo, nullptr);
    roll->Play();
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(player().Sound().Smf, WholeSong());
    solo->click();
    EXPECT_EQ(player().State(), TState::Playing);
    EXPECT_EQ(player().Sound().Smf,
        SoundOfImage(window.Form().LoadedImage(), window.Form().LoadedLength(), 1).Smf);
    // With Solo, another track is the one heard.
    window.Click("Trk2Sel");
    EXPECT_EQ(player().State(), TState::Playing);
    EXPECT_EQ(player().Sound().Smf,
        SoundOfImage(window.Form().LoadedImage(), window.Form().LoadedLength(), 2).Smf);
    ASSERT_TRUE(WaitFlowing());
    // Track 2 sounds all along: it is heard once the sound server has taken the restarted
    // player's first buffers, which on a loaded machine can take a second or more.
    EXPECT_GT(PeakOf(server.Record(2500)), kHeard);
    solo->click();
    EXPECT_EQ(player().Sound().Smf, WholeSong());
    roll->Stop();
}

// Each error shows in the roll's status line and changes nothing else.
TEST_F(Playback, ErrorsShowInTheStatusLine)
{
    window.LoadThroughDialog(kDemo);
    TPianoRollWindow *roll = OpenRoll();
    ASSERT_NE(roll, nullptr);
    const QStringList before = window.Snapshot();

    player().SetDefaultSoundSet(window.PathOf("no-such/default-GM.sf2").toStdString());
    roll->Play();
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return player().State() == TState::Stopped; }, kLoadMilliseconds));
    EXPECT_EQ(Text(roll, "PlayStatus"),
        QString::fromUtf8("No General MIDI sound set: install timgm6mb-soundfont or "
                          "fluid-soundfont-gm, or choose one with Sounds\u2026"));
    EXPECT_EQ(player().State(), TState::Stopped);

    // A file that is no sound set, chosen with Sounds…: its name, and why.
    const QString notSounds = window.WriteFile("notes.sf2", {'n', 'o', 't', 'e', 's'});
    auto script = ModalScript::When<QFileDialog>([&](QFileDialog &dialog) {
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog.testOption(QFileDialog::ReadOnly));
        dialog.selectFile(notSounds);
        static_cast<QDialog &>(dialog).accept();
    });
    QTest::mouseClick(roll->findChild<QPushButton *>("Sounds"), Qt::LeftButton);
    EXPECT_TRUE(script->Answered());
    EXPECT_EQ(Text(roll, "PlayStatus"), "Sounds: notes.sf2");
    roll->Play();
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return player().State() == TState::Stopped; }, kLoadMilliseconds));
    EXPECT_EQ(Text(roll, "PlayStatus"),
        "The sound set " + notSounds + " does not load: not a SoundFont file");

    // No sound server: why the sound has nowhere to go.
    player().SetSoundSet({});
    player().SetDefaultSoundSet(kDefaultSoundSet);
    setenv("PULSE_SERVER", ("unix:" + window.PathOf("none")).toLocal8Bit().constData(), 1);
    roll->Play();
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return player().State() != TState::Loading; }, kLoadMilliseconds));
    setenv("PULSE_SERVER", server.Address().c_str(), 1);
    if (player().State() == TState::Playing)
        GTEST_SKIP() << "an ALSA device took the sound";
    EXPECT_TRUE(Text(roll, "PlayStatus").startsWith("No sound output: PulseAudio: "))
        << Text(roll, "PlayStatus").toStdString();
    EXPECT_EQ(window.Snapshot(), before);
}

} // namespace

namespace {

// The roll's picture while the demo plays, kept in the build folder for a person to look at: the
// red cursor stands where the song has got to, past the first bar line, and moves on.
TEST_F(Playback, PictureWhilePlaying)
{
    LoadDirectly(QStringLiteral(KESTRO_EXAMPLES "/demo.seq"));
    TPianoRollWindow *roll = OpenRoll();
    ASSERT_NE(roll, nullptr);
    roll->Play();
    ASSERT_TRUE(WaitPlaying());
    ASSERT_TRUE(QTest::qWaitFor([this] { return player().Tick() > 96; }, kStartMilliseconds));
    const QImage shot = roll->grab().toImage();
    const QString path = QStringLiteral(KESTRO_ARTEFACTS "/kestro-read-roll-playing.png");
    EXPECT_TRUE(shot.save(path));
    ::testing::Test::RecordProperty("screenshot", path.toStdString());

    // The cursor: a column of the cursor's colour, taller than half the roll, right of where the
    // song starts.
    const QImage drawn = roll->Roll().grab().toImage();
    const TRollModel &model = roll->Roll().Model();
    const QColor red(rollpaint::kCursor.Red, rollpaint::kCursor.Green, rollpaint::kCursor.Blue);
    int cursorColumn = -1;
    for (int x = 0; x < drawn.width() && cursorColumn < 0; ++x) {
        int run = 0;
        for (int y = 0; y < drawn.height(); ++y)
            run += drawn.pixelColor(x, y) == red ? 1 : 0;
        if (run > drawn.height() / 2)
            cursorColumn = x;
    }
    ASSERT_GE(cursorColumn, 0) << "no cursor in the picture";
    const RollRect atStart = model.CursorRect(0);
    EXPECT_GT(cursorColumn, atStart.X + atStart.Width);
    roll->Stop();
}

} // namespace
