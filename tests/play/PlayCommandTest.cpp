// kestro-play as a user runs it: its questions, its usage errors and its failures, each with its
// exit status and message; the WAV it writes safely, to a file or to standard output.
#include "ProgramRun.h"
#include "RenderedSound.h"
#include "TestFiles.h"
#include "sound/Synthesizer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string kUsage
    = "usage: kestro-play [--soundfont SF] [--track N] [--from BAR] [-o OUT.wav] FILE\n";
const std::string kDemo = KESTRO_EXAMPLES "/demo.seq";

// A song of one track at tempo 120 and 48 ticks per quarter note: a note, `longTimes` silences of
// 16383 ticks (170.7 s each), a note.
Bytes LongSong(int longTimes)
{
    Bytes track {0xF0, 0x00, 0x98, 0x3C, 0x64};
    for (int i = 0; i < longTimes; ++i)
        track.insert(track.end(), {0x7F, 0x7F});
    track.insert(track.end(), {0x98, 0x3C, 0x64, 0xF2, 0xF9});
    return SongFile(track, HeaderWith({{11, 120}}));
}

std::size_t FilesIn(const std::filesystem::path &folder)
{
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(PlayCommand, QuestionsAndUsageErrors)
{
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } rows[] = {
        {{"--version"}, 0, ""},
        {{"--help"}, 0, ""},
        {{}, 2, "kestro-play: no FILE given\n" + kUsage},
        {{"a.seq", "b.seq"}, 2, "kestro-play: one FILE only\n" + kUsage},
        {{"--track", "9", "a.seq"}, 2,
            "kestro-play: --track needs a number from 1 to 8\n" + kUsage},
        {{"--track=0", "a.seq"}, 2, "kestro-play: --track needs a number from 1 to 8\n" + kUsage},
        {{"--from", "0", "a.seq"}, 2,
            "kestro-play: --from needs a measure number from 1\n" + kUsage},
        {{"--from"}, 2, "kestro-play: --from needs a measure number from 1\n" + kUsage},
        {{"--soundfont"}, 2, "kestro-play: --soundfont needs a file name\n" + kUsage},
        {{"-o"}, 2, "kestro-play: -o needs a file name\n" + kUsage},
        {{"--loud", "a.seq"}, 2, "kestro-play: unknown option --loud\n" + kUsage},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        const ProgramRun run = RunProgram(KESTRO_PLAY, row.arguments);
        EXPECT_EQ(run.Status, row.status);
        EXPECT_EQ(run.Err, row.err);
    }
    EXPECT_EQ(RunProgram(KESTRO_PLAY, {"--version"}).Out, "kestro-play " KESTRO_VERSION "\n");
    const std::string help = RunProgram(KESTRO_PLAY, {"--help"}).Out;
    EXPECT_EQ(help.rfind(kUsage, 0), 0u) << help;
    for (const char *option : {"--soundfont SF", "--track N", "--from BAR", "-o OUT.wav", "--help",
             "--version", "Assumption", "/usr/share/sounds/sf2/default-GM.sf2"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// Every failure: exit status 1 and "kestro-play: NAME: reason", and no output file.
TEST(PlayCommand, FailuresSayWhatAndWhy)
{
    const TempDir dir;
    const std::string demo = ReadAll(kDemo);
    const std::string song = dir.Write("song.seq", Bytes(demo.begin(), demo.end()));
    const std::string notSounds = dir.Write("notes.sf2", {'n', 'o', 't', 'e', 's'});
    const std::string out = (dir.Path() / "out.wav").string();
    mkdir((dir.Path() / "folder").c_str(), 0700);
    const struct
    {
        const char *name;
        std::vector<std::string> arguments;
        std::string err;
    } rows[] = {
        {"a missing file", {"-o", out, (dir.Path() / "none.seq").string()},
            "kestro-play: " + (dir.Path() / "none.seq").string() + ": No such file or directory\n"},
        {"a missing sound set",
            {"--soundfont", (dir.Path() / "none.sf2").string(), "-o", out, song},
            "kestro-play: " + (dir.Path() / "none.sf2").string() + ": No such file or directory\n"},
        {"a folder as the sound set",
            {"--soundfont", (dir.Path() / "folder").string(), "-o", out, song},
            "kestro-play: " + (dir.Path() / "folder").string() + ": Is a directory\n"},
        {"an output in a missing folder", {"-o", (dir.Path() / "no/out.wav").string(), song},
            "kestro-play: " + (dir.Path() / "no/out.wav").string()
                + ": No such file or directory\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun run = RunProgram(KESTRO_PLAY, row.arguments);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, row.err);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // A file that is no sound set: its name, and FluidSynth's word on why.
    const ProgramRun run = RunProgram(KESTRO_PLAY, {"--soundfont", notSounds, "-o", out, song});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.rfind("kestro-play: " + notSounds + ": ", 0), 0u) << run.Err;
    EXPECT_GT(run.Err.size(), ("kestro-play: " + notSounds + ": \n").size()) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(out));
    // The output file holds nothing half-written: the failed write leaves no file at all.
    EXPECT_EQ(RunProgram(KESTRO_PLAY, {"-o", "/dev/full", song}).Status, 1);
}

// Without a sound set at the default place: the program says what to install. The place is
// hidden from the run by a mount of an empty folder over it, in a namespace of the run's own.
TEST(PlayCommand, NoSoundSetSaysWhatToInstall)
{
    const TempDir empty;
    const std::string folder = std::filesystem::path(kDefaultSoundSet).parent_path().string();
    const ProgramRun run = RunProgram("/usr/bin/unshare",
        {"-rm", "sh", "-c",
            "mount --bind \"$1\" \"$2\" || exit 99; exec \"$3\" -o /dev/null \"$4\"", "sh",
            empty.Path().string(), folder, KESTRO_PLAY, kDemo});
    if (run.Status == 99 || (run.Status == 1 && run.Err.find("unshare") == 0))
        GTEST_SKIP() << "no mount namespace here: " << run.Err;
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err,
        std::string("kestro-play: ") + kDefaultSoundSet
            + ": No General MIDI sound set: install timgm6mb-soundfont or fluid-soundfont-gm, or "
              "choose one with --soundfont\n");
}

TEST(PlayCommand, WritesTheWavToStandardOutputAndOneTrackAlone)
{
    const ProgramRun piped = RunProgram(KESTRO_PLAY, {"-o", "-", kDemo});
    ASSERT_EQ(piped.Status, 0) << piped.Err;
    const TempDir dir;
    const std::string file = (dir.Path() / "demo.wav").string();
    ASSERT_EQ(RunProgram(KESTRO_PLAY, {"-o", file, kDemo}).Status, 0);
    EXPECT_EQ(piped.Out, ReadAll(file));
    // Written under a hidden name and renamed: nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // Track 1 of the demo alone is less than the whole song, and more than nothing.
    const std::string one = (dir.Path() / "one.wav").string();
    ASSERT_EQ(RunProgram(KESTRO_PLAY, {"--track", "1", "-o", one, kDemo}).Status, 0);
    const WavSound whole = ReadWav(ReadAll(file));
    const WavSound alone = ReadWav(ReadAll(one));
    ASSERT_TRUE(whole.Valid && alone.Valid);
    EXPECT_NE(whole.Samples, alone.Samples);
    EXPECT_TRUE(FirstAbove(alone.Samples, 8).has_value());
    // A track without events plays nothing.
    const std::string none = (dir.Path() / "none.wav").string();
    ASSERT_EQ(RunProgram(KESTRO_PLAY, {"--track", "8", "-o", none, kDemo}).Status, 0);
    EXPECT_FALSE(FirstAbove(ReadWav(ReadAll(none)).Samples, 1).has_value());
}

// A WAV file's sizes are 32-bit numbers: 4 GiB, 6 h 45 min 47 s of 44.1 kHz 16-bit stereo. A song
// that may render longer, the last notes' minute to die away and a second's slack counted, is
// refused before anything is written.
TEST(PlayCommand, RefusesARenderLongerThanAWavFileHolds)
{
    const TempDir dir;
    // 990 silences: 16,219,194 ticks of 1/96 s, 46 h 55 min 49.9 s, then the 61 s.
    const std::string song = dir.Write("hours.seq", LongSong(990));
    ASSERT_EQ(std::filesystem::file_size(song), 2024u);
    const std::string reason = ": Too long for a WAV file: the render may last 46 h 56 min 50 s, "
                               "and a WAV file holds 6 h 45 min 47 s at most\n";
    for (const std::string &output : {(dir.Path() / "out.wav").string(), std::string("-")}) {
        SCOPED_TRACE(output);
        const ProgramRun run = RunProgram(KESTRO_PLAY, {"-o", output, song});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "kestro-play: " + song + reason);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(FilesIn(dir.Path()), 1u) << "a file left beside the song";
    }
    // From a measure near its end, what is left fits.
    const ProgramRun near = RunProgram(KESTRO_PLAY, {"--from", "84473", "-o", "-", song});
    EXPECT_EQ(near.Status, 0) << near.Err;
    EXPECT_TRUE(ReadWav(near.Out).Valid);
}

// The same bytes to standard output, to a new file and into what a name holds already (a FIFO),
// the demo, and a file that playback once found hard: a grid 350 times finer than the song's with a
// track far past the end.
TEST(PlayCommand, EveryOutputGetsTheSameBytes)
{
    const TempDir dir;
    Bytes farMark {0xF0, 0x00, 0x98, 0x3C, 0x64, 0xF2, 0xF0, 0x01};
    for (int i = 0; i < 400; ++i)
        farMark.insert(farMark.end(), {0x7F, 0x7F});
    farMark.insert(farMark.end(), {0xF5, 0xF2, 0xF9});
    const struct
    {
        const char *name;
        std::string song;
        std::vector<std::string> options;
    } rows[] = {
        {"the demo", kDemo, {}},
        {"the demo's track 2 from measure 2", kDemo, {"--track", "2", "--from", "2"}},
        {"a fine grid and a far track that is not written",
            dir.Write("far-mark.seq", SongFile(farMark, HeaderWith({{11, 1}}))), {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto run = [&](const std::string &output) {
            std::vector<std::string> arguments = row.options;
            arguments.insert(arguments.end(), {"-o", output, row.song});
            return RunProgram(KESTRO_PLAY, arguments);
        };
        const ProgramRun piped = run("-");
        ASSERT_EQ(piped.Status, 0) << piped.Err;
        const WavSound wav = ReadWav(piped.Out);
        ASSERT_TRUE(wav.Valid);
        EXPECT_EQ(wav.Samples.size() * 2 + 44, piped.Out.size());
        const std::string file = (dir.Path() / "out.wav").string();
        ASSERT_EQ(run(file).Status, 0);
        EXPECT_TRUE(ReadAll(file) == piped.Out);
        // A FIFO is written into, not replaced, while a reader takes what comes.
        const std::string fifo = (dir.Path() / "fifo").string();
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::string read;
        std::thread reader([&] { read = ReadAll(fifo); });
        const ProgramRun named = run(fifo);
        // A reader still waiting for a writer is let go.
        if (const int unblock = open(fifo.c_str(), O_WRONLY | O_NONBLOCK); unblock >= 0)
            close(unblock);
        reader.join();
        EXPECT_EQ(named.Status, 0) << named.Err;
        EXPECT_TRUE(read == piped.Out) << read.size() << " bytes read";
        std::filesystem::remove(fifo);
    }
}

// The render is written as it is made: a 6-minute song (a 60 MB WAV file) renders within 90 MB of
// address space, sound set and all (the program alone takes some 55 MB).
TEST(PlayCommand, ALongRenderStaysWithinBoundedMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit";
#endif
    const TempDir dir;
    const std::string song = dir.Write("long.seq", LongSong(2));
    const std::string out = (dir.Path() / "long.wav").string();
    const ProgramRun run = RunProgram("/bin/sh",
        {"-c", "ulimit -v 90000 && exec \"$0\" -o \"$1\" \"$2\"", KESTRO_PLAY, out, song});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // 2 x 16383 + 24 ticks of 1/96 s, and the tail.
    EXPECT_GT(std::filesystem::file_size(out), std::uintmax_t(341.5 * 44100 * 4));
    EXPECT_EQ(FilesIn(dir.Path()), 2u);
}

} // namespace
