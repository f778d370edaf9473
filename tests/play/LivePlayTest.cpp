// kestro-play through a real sound server, one of the test's own: the song is heard, Ctrl+C stops
// it at once and the program dies of it, and without a server it says why.
#include "BackgroundRun.h"
#include "ProcessGuards.h"
#include "ProgramRun.h"
#include "RenderedSound.h"
#include "SoundServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string kDemo = KESTRO_EXAMPLES "/demo.seq";

// A peak above this is heard (-40 dBFS): the demo's notes reach 800 to 2,800 in any second.
constexpr int kHeard = 300;
constexpr int kSilence = 2;

TEST(LivePlay, IsHeardAndCtrlCStopsItAtOnce)
{
    const HangGuard guard(60);
    const SoundServer server;
    ASSERT_TRUE(server.Running()) << server.Log();
    const TempDir dir;
    const std::string errors = (dir.Path() / "stderr").string();
    BackgroundRun play(KESTRO_PLAY, {kDemo}, errors);
    // Heard while it plays: the demo sounds from its start for seven seconds; a busy server may
    // take a second or two for its first buffers.
    int peak = 0;
    for (int second = 0; second < 4 && peak <= kHeard; ++second)
        peak = std::max(peak, PeakOf(server.Record(1000)));
    EXPECT_GT(peak, kHeard);

    play.Signal(SIGINT);
    const int status = play.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
    const std::vector<std::int16_t> after = server.Record(600);
    EXPECT_LE(PeakOf(after), kSilence);
    // Not a terminal: no position line, and nothing else either.
    EXPECT_EQ(ReadAll(errors), "");
}

TEST(LivePlay, PlaysToItsEndAndExits)
{
    const HangGuard guard(60);
    const SoundServer server;
    ASSERT_TRUE(server.Running()) << server.Log();
    // Track 1 of the demo, from bar 4: the last long note, then the end.
    const ProgramRun run = RunProgram(KESTRO_PLAY, {"--track", "1", "--from", "4", kDemo});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");

    // On a terminal (script gives it one): the position on one line, rewritten in place, and a
    // line break at the end. Track 1 alone ends at 6.8 s; bar 4 starts at 6.0 s.
    const ProgramRun shown = RunProgram("/usr/bin/script",
        {"-qfec", std::string(KESTRO_PLAY) + " --track 1 --from 4 '" + kDemo + "'", "/dev/null"});
    EXPECT_EQ(shown.Status, 0) << shown.Out;
    EXPECT_EQ(shown.Out.rfind("\rbar 4 \u00B7 0:06.0 / 0:06.8\033[K", 0), 0u) << shown.Out;
    EXPECT_NE(shown.Out.find("\rbar 4 \u00B7 0:06.8 / 0:06.8\033[K\r\n"), std::string::npos)
        << shown.Out;
    EXPECT_EQ(shown.Out.find('\n'), shown.Out.size() - 1) << "one line";
}

TEST(LivePlay, WithoutASoundServerSaysWhy)
{
    const HangGuard guard(60);
    const TempDir dir;
    // A server address where none answers; no ALSA device takes the sound either on a machine
    // without a sound card.
    setenv("PULSE_SERVER", ("unix:" + (dir.Path() / "none").string()).c_str(), 1);
    const ProgramRun run = RunProgram(KESTRO_PLAY, {kDemo});
    unsetenv("PULSE_SERVER");
    if (run.Status == 0)
        GTEST_SKIP() << "an ALSA device took the sound";
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.rfind("kestro-play: sound output: PulseAudio: ", 0), 0u) << run.Err;
    EXPECT_NE(run.Err.find("; ALSA: "), std::string::npos) << run.Err;
}

} // namespace
