// The transport without a window, heard through a sound server of the test's own: Play loads the
// sounds then plays, Stop keeps the place, the end brings the start back, the ruler and Home seek,
// Solo and the listed track, what stops the sound and what does not, the sound set chosen and the
// loads that fail. The test's own queue stands for a view's event loop.
#include "play/Transport.h"

#include "RenderedSound.h"
#include "SoundServer.h"
#include "TestFiles.h"
#include "format/ImageReader.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

constexpr double kHeard = 100; // the demo's level is far above it
constexpr int kSilence = 2;
constexpr int kLoadMilliseconds = 20000; // a sound set loads within this
constexpr int kStartMilliseconds = 5000; // a sound server takes the first buffers within this

using TState = Transport::TState;
using TStatusKind = TransportStatus::TKind;

// The calls a loading thread hands over, made when the test's "event loop" turns.
class PostedCalls
{
public:
    Transport::TPoster Poster()
    {
        return [this](std::function<void()> call) {
            const std::lock_guard lock(FMutex);
            FCalls.push_back(std::move(call));
        };
    }
    void Run()
    {
        std::vector<std::function<void()>> calls;
        {
            const std::lock_guard lock(FMutex);
            calls.swap(FCalls);
        }
        for (auto &call : calls)
            call();
    }

private:
    std::mutex FMutex;
    std::vector<std::function<void()>> FCalls;
};

struct Song
{
    std::array<std::uint8_t, seqfile::kImageSize> Image {};
    int Length = 0;
};

Song Read(const std::string &path)
{
    Song song;
    const seqfile::ImageRead read = seqfile::ReadImage(path, song.Image);
    EXPECT_FALSE(read.Error) << path;
    song.Length = read.Length;
    return song;
}

class TransportPlay : public ::testing::Test
{
public:
    void SetUp() override { ASSERT_TRUE(server.Running()) << server.Log(); }

    // The demo: 24 ticks per quarter note at 120 beats a minute, its last event at tick 368.
    TransportListing Demo(std::uint32_t load = 1, int track = 1) const
    {
        return {demo.Image.data(), demo.Length, load, track, {}};
    }

    // Turns the event loop until `done` holds, or for `milliseconds` at most.
    template<typename Done>
    bool WaitFor(Done done, int milliseconds)
    {
        const auto until
            = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            posted.Run();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The sound set loaded and the song's clock moving: the server takes the buffers.
    bool WaitPlaying()
    {
        return WaitFor([&] { return transport.State() == TState::Playing; }, kLoadMilliseconds)
            && WaitMovingFrom(transport.Tick());
    }
    bool WaitMovingFrom(std::int64_t tick)
    {
        return WaitFor([&] { return transport.Tick() > tick; }, kStartMilliseconds);
    }

    SoundServer server; // before the transport: its player reaches this server
    Song demo = Read(KESTRO_EXAMPLES "/demo.seq");
    PostedCalls posted;
    Transport transport {posted.Poster()};
    int stateChanges = 0;
    int statusChanges = 0;
};

TEST_F(TransportPlay, PlayLoadsThenPlaysAndStopKeepsThePlace)
{
    std::vector<std::pair<TState, TStatusKind>> seen;
    transport.SetObserver({[&] { seen.emplace_back(transport.State(), transport.Status().Kind); },
        [&] { ++statusChanges; }});
    transport.SetListing(Demo());
    EXPECT_EQ(transport.PositionText(0), "bar 1 \u00B7 0:00.0 / 0:07.6");
    transport.Play();
    EXPECT_EQ(transport.State(), TState::Loading);
    EXPECT_EQ(transport.Status().Kind, TStatusKind::Loading);
    ASSERT_TRUE(WaitPlaying()) << int(transport.Status().Kind);
    // Loading, told with its status; then playing, the status cleared.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::pair(TState::Loading, TStatusKind::Loading));
    EXPECT_EQ(seen[1], std::pair(TState::Playing, TStatusKind::None));
    EXPECT_GT(RmsOf(server.Record(600)), kHeard);

    const std::int64_t reached = transport.Tick();
    transport.Stop();
    EXPECT_EQ(transport.State(), TState::Stopped);
    EXPECT_LE(PeakOf(server.Record(400)), kSilence);
    EXPECT_GE(transport.Start(), reached);
    EXPECT_EQ(transport.Tick(), transport.Start());

    // The sounds stay loaded: the next Play starts at once, from where the last one stopped.
    const std::int64_t stopped = transport.Start();
    transport.Play();
    EXPECT_EQ(transport.State(), TState::Playing);
    // The player's clock reads 0 until the audio thread's first buffer, which starts at the place.
    ASSERT_TRUE(WaitFor([&] { return transport.Tick() > 0; }, kStartMilliseconds));
    EXPECT_GE(transport.Tick(), stopped);
    EXPECT_EQ(seen.size(), 4u);
    transport.Stop();
}

// After the end the start goes back to where that Play began; a start past the end plays from the
// beginning.
TEST_F(TransportPlay, TheEndBringsTheStartBack)
{
    transport.SetListing(Demo());
    const std::int64_t end = transport.Sound().EndTick;
    ASSERT_EQ(end, 368);
    transport.SetStart(end - 24); // half a second before the last event
    transport.Play();
    ASSERT_TRUE(WaitPlaying());
    EXPECT_FALSE(transport.StopAtEnd());
    ASSERT_TRUE(WaitFor([&] { return transport.StopAtEnd(); }, 10000));
    EXPECT_EQ(transport.State(), TState::Stopped);
    EXPECT_EQ(transport.Start(), end - 24);

    transport.SetStart(end + 10);
    EXPECT_EQ(transport.Start(), end + 10);
    transport.Play();
    EXPECT_EQ(transport.Start(), 0);
    EXPECT_EQ(transport.State(), TState::Playing);
    EXPECT_LT(transport.Tick(), 24);
    transport.Stop();
}

// A click on the ruler while playing moves the sound there, even before the sound server has
// taken the first buffer; Home goes back to the beginning.
TEST_F(TransportPlay, TheRulerAndHomeSeek)
{
    transport.SetListing(Demo());
    transport.Play();
    ASSERT_TRUE(WaitPlaying());
    transport.Stop();

    transport.SetStart(0);
    transport.Play();
    ASSERT_EQ(transport.State(), TState::Playing); // loaded: started at once
    transport.SetStart(200);
    ASSERT_TRUE(WaitMovingFrom(200)) << transport.Tick();
    EXPECT_EQ(transport.State(), TState::Playing);

    transport.SetStart(-5); // left of the first tick
    EXPECT_EQ(transport.Start(), 0);
    transport.SetStart(250);
    EXPECT_TRUE(WaitFor([&] { return transport.Tick() >= 250; }, kStartMilliseconds));
    transport.Home();
    EXPECT_EQ(transport.Start(), 0);
    EXPECT_TRUE(WaitFor([&] { return transport.Tick() < 100; }, kStartMilliseconds))
        << transport.Tick();
    // Stop keeps the place reached after Home.
    transport.Stop();
    EXPECT_LT(transport.Start(), 200);

    // While stopped, the start moves and nothing plays.
    transport.SetStart(96);
    EXPECT_EQ(transport.State(), TState::Stopped);
    EXPECT_EQ(transport.Tick(), 96);
    EXPECT_EQ(transport.PositionText(transport.Start()), "bar 2 \u00B7 0:02.0 / 0:07.6");
}

// Solo plays the listed track alone, another listed track is the one heard, and neither stops the
// sound; without Solo another track changes nothing heard.
TEST_F(TransportPlay, SoloAndTheListedTrack)
{
    const auto smfOf = [&](int track) { return SoundOfImage(demo.Image, demo.Length, track).Smf; };
    transport.SetListing(Demo(1, 1));
    transport.SetSolo(true);
    transport.SetSolo(false); // while stopped: nothing plays yet
    EXPECT_EQ(transport.State(), TState::Stopped);
    transport.Play();
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(transport.Sound().Smf, smfOf(0));

    transport.SetListing(Demo(1, 2));
    EXPECT_EQ(transport.State(), TState::Playing);
    EXPECT_EQ(transport.Sound().Smf, smfOf(0));

    const std::int64_t before = transport.Tick();
    transport.SetSolo(true);
    EXPECT_EQ(transport.State(), TState::Playing);
    EXPECT_EQ(transport.Sound().Smf, smfOf(2));
    ASSERT_TRUE(WaitFor([&] { return transport.Tick() > 0; }, kStartMilliseconds));
    EXPECT_GE(transport.Tick(), before); // on from where it was

    transport.SetListing(Demo(1, 1));
    EXPECT_EQ(transport.State(), TState::Playing);
    EXPECT_EQ(transport.Sound().Smf, smfOf(1));
    EXPECT_TRUE(WaitMovingFrom(transport.Tick()));

    transport.SetSolo(false);
    EXPECT_EQ(transport.Sound().Smf, smfOf(0));
    transport.Stop();

    // Solo chosen while stopped holds for the next Play.
    transport.SetSolo(true);
    transport.Play();
    EXPECT_EQ(transport.Sound().Smf, smfOf(1));
    transport.Stop();
}

// A load (a reload of the same file too) and closing the roll stop the sound, and the next Play
// starts at the beginning.
TEST_F(TransportPlay, ALoadAndClosingStopTheSound)
{
    const struct
    {
        const char *name;
        std::function<void(Transport &, const TransportListing &)> act;
    } rows[] = {
        {"another file",
            [](Transport &t, const TransportListing &) {
                t.SetListing({nullptr, 0, 2, 0, {}});
            }},
        {"the same file read again",
            [](Transport &t, const TransportListing &listing) {
                TransportListing again = listing;
                again.Load += 1;
                t.SetListing(again);
            }},
        {"closing the roll", [](Transport &t, const TransportListing &) { t.Close(); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        transport.SetListing(Demo(1, 1));
        transport.Play();
        ASSERT_TRUE(WaitPlaying());
        ASSERT_GT(transport.Tick(), 0);
        row.act(transport, Demo(1, 1));
        EXPECT_EQ(transport.State(), TState::Stopped);
        EXPECT_LE(PeakOf(server.Record(300)), kSilence);
        transport.SetListing(Demo(1, 1));
        EXPECT_EQ(transport.Start(), 0);
    }

    // With no file, nothing plays and there is no position.
    transport.SetListing({nullptr, 0, 5, 0, {}});
    EXPECT_FALSE(transport.HasSong());
    transport.Play();
    EXPECT_EQ(transport.State(), TState::Stopped);
    EXPECT_EQ(transport.PositionText(0), "");
}

// The set chosen replaces what plays from where it is; a missing default, a file that is no sound
// set and a sound server that cannot be reached each say why, and nothing plays.
TEST_F(TransportPlay, SoundSetsAndFailingLoads)
{
    const TempDir dir;
    transport.SetObserver({[&] { ++stateChanges; }, [&] { ++statusChanges; }});
    transport.SetListing(Demo());
    const std::string missing = (dir.Path() / "no-such/default-GM.sf2").string();
    transport.SetDefaultSoundSet(missing);
    EXPECT_EQ(transport.SoundSetFile(), missing);
    transport.Play();
    ASSERT_TRUE(WaitFor([&] { return transport.State() == TState::Stopped; }, kLoadMilliseconds));
    ASSERT_EQ(transport.Status().Kind, TStatusKind::Failed);
    EXPECT_EQ(transport.Status().Error->Kind, PlayError::TKind::NoSoundSet);
    EXPECT_EQ(transport.Status().Error->Name, missing);

    const std::string notSounds = dir.Write("notes.sf2", Bytes {'n', 'o', 't', 'e', 's'});
    transport.ChooseSoundSet(notSounds);
    EXPECT_EQ(transport.Status(), (TransportStatus {TStatusKind::Chosen, std::nullopt, notSounds}));
    EXPECT_EQ(transport.SoundSetFile(), notSounds);
    EXPECT_EQ(transport.State(), TState::Stopped); // nothing played: nothing restarts
    transport.Play();
    ASSERT_TRUE(WaitFor([&] { return transport.State() == TState::Stopped; }, kLoadMilliseconds));
    ASSERT_EQ(transport.Status().Kind, TStatusKind::Failed);
    EXPECT_EQ(transport.Status().Error,
        (PlayError {PlayError::TKind::SoundSet, notSounds, "not a SoundFont file"}));

    // The default again: plays; a set chosen while playing goes on from the tick reached.
    transport.SetSoundSet({});
    transport.SetDefaultSoundSet(kDefaultSoundSet);
    transport.Play();
    ASSERT_TRUE(WaitPlaying());
    ASSERT_TRUE(WaitMovingFrom(48));
    const std::int64_t reached = transport.Tick();
    // The same sounds by another name: loaded again.
    const std::string chosen = std::filesystem::canonical(kDefaultSoundSet).string();
    ASSERT_NE(chosen, kDefaultSoundSet);
    transport.ChooseSoundSet(chosen);
    EXPECT_EQ(transport.State(), TState::Loading);
    EXPECT_GE(transport.Start(), reached);
    ASSERT_TRUE(WaitPlaying());
    EXPECT_GE(transport.Tick(), reached);
    EXPECT_EQ(transport.Status().Kind, TStatusKind::None);
    transport.Stop();

    // No sound server: why the sound has nowhere to go.
    const std::string address = server.Address();
    setenv("PULSE_SERVER", ("unix:" + (dir.Path() / "none").string()).c_str(), 1);
    transport.Play();
    const TState state = transport.State();
    setenv("PULSE_SERVER", address.c_str(), 1);
    if (state == TState::Playing) {
        transport.Stop();
        GTEST_SKIP() << "an ALSA device took the sound";
    }
    EXPECT_EQ(state, TState::Stopped);
    ASSERT_EQ(transport.Status().Kind, TStatusKind::Failed);
    EXPECT_EQ(transport.Status().Error->Kind, PlayError::TKind::NoOutput);
    EXPECT_EQ(transport.Status().Error->Reason.rfind("PulseAudio: ", 0), 0u)
        << transport.Status().Error->Reason;
}

// A transport that goes while its sound set loads: the load's end, posted later, finds nothing to
// tell.
TEST_F(TransportPlay, GoneWhileLoading)
{
    PostedCalls later;
    {
        Transport gone(later.Poster());
        gone.SetListing(Demo());
        gone.Play();
        EXPECT_EQ(gone.State(), TState::Loading);
    } // waits for the load
    later.Run();
}

// The line of the listed track's last sounded event: measure marks are not sounded events.
TEST(TransportLine, TheListedTracksLastSoundedEvent)
{
    const auto event = [](std::int32_t tick, seqfile::TimedKind kind, int line) {
        seqfile::TimedEvent timed;
        timed.Tick = tick;
        timed.Kind = kind;
        timed.Line = line;
        return timed;
    };
    using K = seqfile::TimedKind;
    TransportListing listing {nullptr, 0, 1, 1, {}};
    listing.Timeline.Events = {event(0, K::Measure, 0), event(0, K::Note, 1), event(48, K::Note, 2),
        event(96, K::Measure, 3), event(96, K::ProgramChange, 4), event(96, K::Note, 5),
        event(192, K::Measure, 6)};
    PostedCalls posted;
    Transport transport(posted.Poster());
    EXPECT_EQ(transport.SoundedLine(0), -1); // nothing listed
    transport.SetListing(listing);
    const struct
    {
        std::int64_t tick;
        int line;
    } rows[] = {{0, 1}, {47, 1}, {48, 2}, {95, 2}, {96, 5}, {191, 5}, {192, 5}, {1000, 5}};
    for (const auto &row : rows)
        EXPECT_EQ(transport.SoundedLine(row.tick), row.line) << "tick " << row.tick;

    listing.Timeline.Events = {event(0, K::Measure, 0), event(10, K::Note, 1)};
    transport.SetListing(listing);
    EXPECT_EQ(transport.SoundedLine(5), -1); // only a bar line so far
    EXPECT_EQ(transport.SoundedLine(10), 1);
}

} // namespace
