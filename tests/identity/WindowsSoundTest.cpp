// kestro-play.exe under Wine, as a Windows user runs it: the WAV it renders is the sound of the
// vendored FluidSynth's own command line (fluidsynth.exe, built from the same tree) on the MIDI
// file played, and has the same notes at the same times as the Linux render; played live, it is
// heard through Wine's PulseAudio driver on a server of the test's own, and Ctrl+C stops it at
// once; without a server it names every driver it tried. Run by the Windows build's tests, which
// name the Windows programs (KESTRO_WINDOWS_TOOLS), FluidSynth's program
// (KESTRO_WINDOWS_FLUIDSYNTH) and their Wine prefix (WINEPREFIX).
#include "BackgroundRun.h"
#include "ProcessGuards.h"
#include "ProgramRun.h"
#include "RenderedSound.h"
#include "SoundServer.h"
#include "TestFiles.h"
#include "format/ImageReader.h"
#include "play/SongSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Arguments = std::vector<std::string>;

const std::string kDemo = KESTRO_EXAMPLES "/demo.seq";
// The sound set of Debian's timgm6mb-soundfont, the one the Windows ZIP carries.
const std::string kSoundSet = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kHeard = 300; // -40 dBFS: the demo's notes reach 800 to 2,800 in any second
constexpr int kSilence = 2;

std::string FromEnvironment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// A file of this machine as a Windows program names it: through Wine's drive for the root.
std::string OnWine(const std::string &path)
{
    return "Z:" + path;
}

std::string WindowsPlay()
{
    const std::string tools = FromEnvironment("KESTRO_WINDOWS_TOOLS");
    return tools.empty() ? "" : tools + "/kestro-play.exe";
}

// A Windows program under Wine; a start that Wine fails without a byte of output is tried again.
ProgramRun RunOnWine(const std::string &program, const Arguments &arguments, int expected = 0,
    const RunOptions &options = {})
{
    Arguments wine = {program};
    wine.insert(wine.end(), arguments.begin(), arguments.end());
    ProgramRun run = RunProgram(KESTRO_WINE_RUN, wine, options);
    for (int retry = 0; retry < 2 && run.Status != expected && run.Out.empty() && run.Err.empty();
         ++retry)
        run = RunProgram(KESTRO_WINE_RUN, wine, options);
    return run;
}

std::vector<std::int16_t> RawSamples(const std::string &bytes)
{
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

SongSound SoundOf(const std::string &path)
{
    const auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const seqfile::ImageRead read = seqfile::ReadImage(path, *image);
    return SoundOfImage(*image, read.Length);
}

// Notes far apart, each sounding alone: a ShortNote of 24 ticks (0x98) on C4 at velocity 100,
// then a wait of 120 ticks (0x78); tempo 120, 48 ticks a quarter: one note every 1.25 s from 0.5 s,
// on channel 1.
Bytes NotesApart()
{
    Bytes track {0xF0, 0x00, 0x30};
    for (int note = 0; note < 4; ++note)
        track.insert(track.end(), {0x98, std::uint8_t(0x3C + 4 * note), 0x64, 0x78});
    track.push_back(0xF2);
    track.push_back(0xF9);
    return SongFile(track, HeaderWith({{10, 0}, {11, 120}, {20, 0}}));
}
constexpr double kNotesApart[] = {0.5, 1.75, 3.0, 4.25};

class WindowsSound : public testing::Test
{
protected:
    void SetUp() override
    {
        if (WindowsPlay().empty())
            GTEST_SKIP() << "KESTRO_WINDOWS_TOOLS names no Windows build";
    }
    TempDir dir;
};

// The same answers, usage errors and failures as the Linux program, run in the same folder with
// the same names: status, standard output and standard error, byte for byte.
TEST_F(WindowsSound, SaysWhatLinuxSays)
{
    const HangGuard guard(300);
    const std::string demo = ReadAll(kDemo);
    dir.Write("song.seq", Bytes(demo.begin(), demo.end()));
    std::filesystem::create_directory(dir.Path() / "folder");
    const Arguments rows[] = {
        {"--version"},
        {"--help"},
        {},
        {"a.seq", "b.seq"},
        {"--track", "9", "a.seq"},
        {"--from", "0", "a.seq"},
        {"--soundfont"},
        {"-o"},
        {"--loud", "a.seq"},
        {"--soundfont", kSoundSet, "-o", "out.wav", "none.seq"},
        {"--soundfont", "none.sf2", "-o", "out.wav", "song.seq"},
        {"--soundfont", "folder", "-o", "out.wav", "song.seq"},
        {"--soundfont", kSoundSet, "-o", "folder", "song.seq"},
        {"--soundfont", kSoundSet, "-o", "song.seq", "song.seq"},
        {"-d"},
        {"-d", "batch"},
        {"-d", "batch", "-o", "out.wav", "song.seq"},
        {"--soundfont", kSoundSet, "-d", "batch", "none.seq"},
        {"--soundfont", kSoundSet, "-d", "batch", "song.seq", "song.seq"},
    };
    const RunOptions here {dir.Path()};
    for (const Arguments &arguments : rows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        Arguments windows = arguments;
        for (std::string &argument : windows) {
            if (argument == kSoundSet)
                argument = OnWine(kSoundSet);
        }
        const ProgramRun expected = RunProgram(KESTRO_PLAY, arguments, here);
        const ProgramRun run = RunOnWine(WindowsPlay(), windows, expected.Status, here);
        EXPECT_EQ(run.Status, expected.Status);
        EXPECT_EQ(run.Out, expected.Out);
        EXPECT_EQ(run.Err, expected.Err);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.wav"));
}

// Each sample within two steps of 16 bits of fluidsynth.exe's (which dithers its 16-bit output),
// over the length both have; the longer one silent after it.
TEST_F(WindowsSound, RenderIsTheVendoredFluidSynthsOwn)
{
    const HangGuard guard(300);
    const std::string fluidsynth = FromEnvironment("KESTRO_WINDOWS_FLUIDSYNTH");
    ASSERT_FALSE(fluidsynth.empty()) << "KESTRO_WINDOWS_FLUIDSYNTH names no program";
    const std::string notes = dir.Write("notes.seq", NotesApart());
    for (const std::string &song : {kDemo, notes}) {
        SCOPED_TRACE(song);
        const std::string ours = (dir.Path() / "ours.wav").string();
        const ProgramRun play = RunOnWine(
            WindowsPlay(), {"--soundfont", OnWine(kSoundSet), "-o", OnWine(ours), OnWine(song)});
        ASSERT_EQ(play.Status, 0) << play.Err;
        EXPECT_EQ(play.Err, "");
        const WavSound sound = ReadWav(ReadAll(ours));
        ASSERT_TRUE(sound.Valid);
        EXPECT_EQ(sound.Channels, 2);
        EXPECT_EQ(sound.Rate, 44100);
        EXPECT_EQ(sound.Bits, 16);

        const std::string midi = dir.Write("played.mid", SoundOf(song).Smf);
        const std::string raw = (dir.Path() / "theirs.raw").string();
        const ProgramRun fluid = RunOnWine(
            fluidsynth, {"-ni", "-F", OnWine(raw), "-r", "44100", OnWine(kSoundSet), OnWine(midi)});
        ASSERT_EQ(fluid.Status, 0) << fluid.Err;
        const std::vector<std::int16_t> theirs = RawSamples(ReadAll(raw));
        ASSERT_GT(theirs.size(), 44100u);

        const std::vector<std::int16_t> &samples = sound.Samples;
        const std::size_t shared = std::min(samples.size(), theirs.size());
        int largest = 0;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shared; ++i) {
            const int difference = std::abs(int(samples[i]) - int(theirs[i]));
            largest = std::max(largest, difference);
            differing += difference > 2 ? 1 : 0;
        }
        EXPECT_LE(largest, 2) << differing << " of " << shared << " samples differ by more";
        EXPECT_GT(PeakOf(samples), kHeard);
        const auto &longer = samples.size() > shared ? samples : theirs;
        EXPECT_LE(PeakOf(std::vector<std::int16_t>(
                      longer.begin() + std::ptrdiff_t(shared), longer.end())),
            4);
    }
}

// The same notes at the same times as the Linux program renders them, to 2 ms: the two
// FluidSynth versions differ in their chorus, so the sound itself is not compared.
TEST_F(WindowsSound, RenderHasTheLinuxRendersNotesAtTheirTimes)
{
    const HangGuard guard(120);
    const std::string song = dir.Write("notes.seq", NotesApart());
    const std::string windows = (dir.Path() / "windows.wav").string();
    const std::string linux = (dir.Path() / "linux.wav").string();
    const ProgramRun onWine = RunOnWine(
        WindowsPlay(), {"--soundfont", OnWine(kSoundSet), "-o", OnWine(windows), OnWine(song)});
    ASSERT_EQ(onWine.Status, 0) << onWine.Err;
    const ProgramRun onLinux
        = RunProgram(KESTRO_PLAY, {"--soundfont", kSoundSet, "-o", linux, song});
    ASSERT_EQ(onLinux.Status, 0) << onLinux.Err;
    const WavSound a = ReadWav(ReadAll(windows));
    const WavSound b = ReadWav(ReadAll(linux));
    ASSERT_TRUE(a.Valid && b.Valid);
    constexpr int kOnset = 100; // well above what a note leaves 1.25 s after its end
    for (const double at : kNotesApart) {
        SCOPED_TRACE(at);
        const std::optional<double> heard
            = FirstAbove(Between(a.Samples, at - 0.4, at + 0.4), kOnset);
        const std::optional<double> expected
            = FirstAbove(Between(b.Samples, at - 0.4, at + 0.4), kOnset);
        ASSERT_TRUE(heard && expected);
        EXPECT_NEAR(*heard, *expected, 0.002);
        // The sound set's attack takes a few milliseconds to reach the level.
        EXPECT_NEAR(*heard, 0.4, 0.02) << "the note starts at its time";
    }
    // Nothing before the first note, in either.
    EXPECT_LE(PeakOf(Between(a.Samples, 0, 0.45)), kSilence);
}

// -d DIR FILE...: each song rendered into the folder (which is there) under its own name with .wav,
// the same bytes as -o of that song alone; a file that cannot be read named, the others still
// written.
TEST_F(WindowsSound, BatchRenderWritesWhatEachRenderWrites)
{
    const HangGuard guard(300);
    const std::string notes = dir.Write("notes.seq", NotesApart());
    const std::string demo = ReadAll(kDemo);
    dir.Write("demo.seq", Bytes(demo.begin(), demo.end()));
    const std::string alone = (dir.Path() / "alone.wav").string();
    ASSERT_EQ(RunOnWine(WindowsPlay(),
                  {"--soundfont", OnWine(kSoundSet), "-o", OnWine(alone), OnWine(notes)})
                  .Status,
        0);

    std::filesystem::create_directory(dir.Path() / "out");
    const RunOptions here {dir.Path()};
    const ProgramRun batch = RunOnWine(WindowsPlay(),
        {"--soundfont", OnWine(kSoundSet), "-d", "out", "notes.seq", "none.seq", "demo.seq"}, 1,
        here);
    EXPECT_EQ(batch.Status, 1);
    EXPECT_EQ(batch.Out, "");
    EXPECT_NE(batch.Err.find("none.seq"), std::string::npos) << batch.Err;
    EXPECT_TRUE(ReadAll((dir.Path() / "out" / "notes.wav").string()) == ReadAll(alone));
    const WavSound other = ReadWav(ReadAll((dir.Path() / "out" / "demo.wav").string()));
    ASSERT_TRUE(other.Valid);
    EXPECT_GT(PeakOf(other.Samples), kHeard);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out" / "none.wav"));
}

// The WAV on standard output, bytes and all: the same as the file written.
TEST_F(WindowsSound, RenderToStandardOutputIsBinary)
{
    const HangGuard guard(120);
    const std::string song = dir.Write("notes.seq", NotesApart());
    const std::string file = (dir.Path() / "file.wav").string();
    ASSERT_EQ(RunOnWine(WindowsPlay(),
                  {"--soundfont", OnWine(kSoundSet), "-o", OnWine(file), OnWine(song)})
                  .Status,
        0);
    const ProgramRun piped
        = RunOnWine(WindowsPlay(), {"--soundfont", OnWine(kSoundSet), "-o", "-", OnWine(song)});
    ASSERT_EQ(piped.Status, 0) << piped.Err;
    EXPECT_TRUE(piped.Out == ReadAll(file)) << piped.Out.size() << " bytes";
}

// Heard through winepulse on the test's server; Ctrl+C (Wine hands the console's handler a
// SIGINT) stops the sound at once, and the program ends as Windows ends a program interrupted so.
TEST_F(WindowsSound, PlayIsHeardAndCtrlCStopsItAtOnce)
{
    const HangGuard guard(180);
    const SoundServer server;
    ASSERT_TRUE(server.Running()) << server.Log();
    const std::string errors = (dir.Path() / "stderr").string();
    BackgroundRun play(
        KESTRO_WINE_RUN, {WindowsPlay(), "--soundfont", OnWine(kSoundSet), OnWine(kDemo)}, errors);
    // Wine takes many seconds to start and to open the output on a busy machine; the request is
    // taken from before the sound starts (before, Wine would end the program with status 0).
    int peak = 0;
    for (int second = 0; second < 60 && peak <= kHeard; ++second)
        peak = std::max(peak, PeakOf(server.Record(1000)));
    ASSERT_GT(peak, kHeard) << ReadAll(errors);

    play.Signal(SIGINT);
    const int status = play.Wait();
    // STATUS_CONTROL_C_EXIT (0xC000013A), of which the exit status keeps the low byte.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0x3A) << "status " << status;
    EXPECT_LE(PeakOf(server.Record(600)), kSilence);
    EXPECT_EQ(ReadAll(errors), "");
}

// Without a server: status 1 and every driver tried, by name, with FluidSynth's word on each.
TEST_F(WindowsSound, WithoutASoundServerNamesTheDriversTried)
{
    const HangGuard guard(120);
    setenv("PULSE_SERVER", ("unix:" + (dir.Path() / "none").string()).c_str(), 1);
    const ProgramRun run
        = RunOnWine(WindowsPlay(), {"--soundfont", OnWine(kSoundSet), OnWine(kDemo)}, 1);
    unsetenv("PULSE_SERVER");
    if (run.Status == 0)
        GTEST_SKIP() << "an ALSA device took the sound";
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.rfind("kestro-play: sound output: waveOut: ", 0), 0u) << run.Err;
    EXPECT_NE(run.Err.find("; WASAPI: "), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("; DirectSound: "), std::string::npos) << run.Err;
}

// The window's own test program (win32_test.exe), whose NativeRollSound cases play the roll of
// kestro-read.exe's window and wait for this side to have listened.
std::string WindowsWindowTest()
{
    return FromEnvironment("KESTRO_WINDOWS_WIN32_TEST");
}

// The two sides tell each other through files in one folder: the window's test leaves one when it
// has done its part (playing, stopped...), this side one when it has listened.
bool Await(const std::filesystem::path &file, int seconds = 120)
{
    for (int tenth = 0; tenth < seconds * 10 && !std::filesystem::exists(file); ++tenth)
        usleep(100000);
    return std::filesystem::exists(file);
}

void Tell(const std::filesystem::path &file)
{
    std::ofstream(file) << file.filename().string();
}

// One step of the window's test: the file it leaves when it has done its part, and whether the
// sound is then heard or silent. This side answers with the same name and " listened".
struct ListenStep
{
    const char *Told;
    bool Heard;
};

// Runs the window's test cases of `filter` on a sound server of this test's own and listens at
// each step they tell of.
void ListenToWindowTest(
    const TempDir &dir, const std::string &filter, std::initializer_list<ListenStep> steps)
{
    const SoundServer server;
    ASSERT_TRUE(server.Running()) << server.Log();
    const std::filesystem::path talk = dir.Path() / "talk";
    std::filesystem::create_directories(talk);
    const std::string errors = (dir.Path() / "stderr").string();
    setenv("KESTRO_ROLL_SOUND", OnWine(talk.string()).c_str(), 1);
    setenv("KESTRO_ROLL_SOUND_SET", OnWine(kSoundSet).c_str(), 1);
    BackgroundRun window(
        KESTRO_WINE_RUN, {WindowsWindowTest(), "--gtest_filter=" + filter}, errors);
    unsetenv("KESTRO_ROLL_SOUND");
    unsetenv("KESTRO_ROLL_SOUND_SET");
    for (const ListenStep &step : steps) {
        EXPECT_TRUE(Await(talk / step.Told)) << step.Told;
        if (step.Heard) {
            int peak = 0;
            for (int second = 0; second < 30 && peak <= kHeard; ++second)
                peak = std::max(peak, PeakOf(server.Record(1000)));
            EXPECT_GT(peak, kHeard) << step.Told;
        } else {
            EXPECT_LE(PeakOf(server.Record(600)), kSilence) << step.Told;
        }
        Tell(talk / (std::string(step.Told) + " listened"));
    }
    const int status = window.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << ReadAll(errors);
}

// The roll's Play is heard through winepulse; Stop and a new load of the song silence it.
TEST_F(WindowsSound, TheRollsPlayIsHeardStopAndANewLoadSilenceIt)
{
    if (WindowsWindowTest().empty())
        GTEST_SKIP() << "KESTRO_WINDOWS_WIN32_TEST names no window test";
    const HangGuard guard(600);
    ListenToWindowTest(dir, "NativeRollSound.PlayIsHeard*",
        {{"playing", true}, {"stopped", false}, {"playing again", true}, {"loaded", false}});
}

// Space in the Songs window plays the row's song through the roll, and Space again stops it.
TEST_F(WindowsSound, TheSongsWindowsSpaceIsHeardAndSpaceAgainStops)
{
    if (WindowsWindowTest().empty())
        GTEST_SKIP() << "KESTRO_WINDOWS_WIN32_TEST names no window test";
    const HangGuard guard(600);
    ListenToWindowTest(
        dir, "NativeRollSound.SpaceInTheSongs*", {{"playing", true}, {"stopped", false}});
}

// With no server to answer, the roll's status line says there is no sound output.
TEST_F(WindowsSound, TheRollWithoutASoundServerSaysSo)
{
    if (WindowsWindowTest().empty())
        GTEST_SKIP() << "KESTRO_WINDOWS_WIN32_TEST names no window test";
    const HangGuard guard(180);
    setenv("PULSE_SERVER", ("unix:" + (dir.Path() / "none").string()).c_str(), 1);
    setenv("KESTRO_ROLL_SOUND", OnWine(dir.Path().string()).c_str(), 1);
    setenv("KESTRO_ROLL_SOUND_SET", OnWine(kSoundSet).c_str(), 1);
    const ProgramRun run
        = RunOnWine(WindowsWindowTest(), {"--gtest_filter=NativeRollSound.WithoutAServer*"});
    unsetenv("PULSE_SERVER");
    unsetenv("KESTRO_ROLL_SOUND");
    unsetenv("KESTRO_ROLL_SOUND_SET");
    if (run.Out.find("[  SKIPPED ]") != std::string::npos)
        GTEST_SKIP() << "a device took the sound";
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("[  PASSED  ] 1 test"), std::string::npos) << run.Out;
}

// No sound set beside the program nor in the two soundfonts folders: every place looked at is
// named, with the way to choose one.
TEST_F(WindowsSound, WithoutASoundSetNamesThePlacesLookedAt)
{
    const HangGuard guard(120);
    const ProgramRun run = RunOnWine(WindowsPlay(), {"-o", "-", OnWine(kDemo)}, 1);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    for (const char *place : {"\\TimGM6mb.sf2, ", "\\soundfonts\\TimGM6mb.sf2, ",
             "\\soundfonts\\TimGM6mb.sf2: No General MIDI sound set: "})
        EXPECT_NE(run.Err.find(place), std::string::npos) << place << " in " << run.Err;
    EXPECT_NE(run.Err.find("choose one with --soundfont\n"), std::string::npos) << run.Err;
}

} // namespace
