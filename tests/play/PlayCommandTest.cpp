// kestro-play as a user runs it: its questions, its usage errors and its failures, each with its
// exit status and message; the WAV it writes safely, to a file or to standard output.
#include "ProgramRun.h"
#include "RenderedSound.h"
#include "TestFiles.h"
#include "play/Synthesizer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const std::string kUsage
    = "usage: kestro-play [--soundfont SF] [--track N] [--from BAR] [-o OUT.wav] FILE\n";
const std::string kDemo = KESTRO_EXAMPLES "/demo.seq";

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

} // namespace
