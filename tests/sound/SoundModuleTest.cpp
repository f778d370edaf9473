// The sound's module as a program finds it: beside the program in the build, in the library folder
// once installed; FluidSynth enters the process only with Play; and a module or library that is
// missing or does not load leaves the program running and says on Play which file it is. Each case
// lays out a real folder and runs the probe program, which plays as the window's transport does.
#include "ProgramRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char *kSong = KESTRO_EXAMPLES "/demo.seq";
constexpr const char *kModuleName = "kestro-sound.so";

// The probe copied to `folder`, run with a sound set that does not exist: when the module loads,
// the module's synthesizer refuses the set, by name.
ProgramRun RunProbeIn(const fs::path &folder, const std::vector<std::string> &sounds)
{
    fs::create_directories(folder);
    const fs::path probe = folder / "kestro_sound_probe";
    fs::copy_file(KESTRO_SOUND_PROBE, probe, fs::copy_options::overwrite_existing);
    std::vector<std::string> arguments {kSong};
    arguments.insert(arguments.end(), sounds.begin(), sounds.end());
    return RunProgram(probe.string(), arguments);
}

void PlaceModule(const fs::path &folder)
{
    fs::create_directories(folder);
    fs::copy_file(KESTRO_SOUND_MODULE_FILE, folder / kModuleName);
}

struct ModulePlace
{
    const char *Case;
    const char *Program; // the probe's folder in the test's
    const char *Module; // the module's folder in the test's; null for none
};

class FoundModule : public ::testing::TestWithParam<ModulePlace>
{
};

TEST_P(FoundModule, FluidSynthArrivesWithPlay)
{
    const ModulePlace &place = GetParam();
    TempDir dir;
    PlaceModule(dir.Path() / place.Module);
    const std::string soundSet = (dir.Path() / "absent.sf2").string();
    const ProgramRun run = RunProbeIn(dir.Path() / place.Program, {soundSet});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out,
        "before Play: no FluidSynth\n"
        "after Play: FluidSynth\n"
        "kind 1\n"
            + soundSet + ": No such file or directory\n");
}

INSTANTIATE_TEST_SUITE_P(Places, FoundModule,
    ::testing::Values(ModulePlace {"BesideTheProgram", "build/qt", "build/qt"},
        ModulePlace {"Installed", "usr/bin", "usr/" KESTRO_SOUND_INSTALLED}),
    [](const auto &info) { return std::string(info.param.Case); });

TEST(SoundModule, MissingSaysWhereItWasLookedFor)
{
    TempDir dir;
    const ProgramRun run = RunProbeIn(dir.Path() / "usr/bin", {"absent.sf2"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string installed
        = (dir.Path() / "usr/bin" / ".." / KESTRO_SOUND_INSTALLED / kModuleName).string();
    EXPECT_EQ(run.Out,
        "before Play: no FluidSynth\n"
        "after Play: no FluidSynth\n"
        "kind 5\n"
        "Playback is not available: "
            + installed + ": No such file or directory\n");
}

// A file of the name that is no library, beside the program or in place of FluidSynth's.
TEST(SoundModule, UnloadableNamesTheFile)
{
    struct Case
    {
        const char *Name;
        const char *Broken; // the file written empty
        bool Module; // the real module placed beside the program
    };
    for (const Case &broken : {Case {"module", kModuleName, false},
             Case {"FluidSynth", "hidden/libfluidsynth.so.3", true}}) {
        SCOPED_TRACE(broken.Name);
        TempDir dir;
        if (broken.Module)
            PlaceModule(dir.Path() / "bin");
        const fs::path empty = dir.Path() / (broken.Module ? "" : "bin") / broken.Broken;
        fs::create_directories(empty.parent_path());
        dir.Write(fs::relative(empty, dir.Path()).string(), {});
        // The folder with the empty library comes before the system's.
        setenv("LD_LIBRARY_PATH", (dir.Path() / "hidden").c_str(), 1);
        const ProgramRun run = RunProbeIn(dir.Path() / "bin", {"absent.sf2"});
        unsetenv("LD_LIBRARY_PATH");
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_NE(run.Out.find("kind 5\nPlayback is not available: "), std::string::npos)
            << run.Out;
        EXPECT_NE(
            run.Out.find(fs::path(broken.Broken).filename().string() + ": "), std::string::npos)
            << run.Out;
    }
}

// Installed as the package installs it, on a system without a sound set, or without a sound server
// or device: the program runs, and Play says what is missing.
TEST(SoundModule, InstalledWithoutSoundSetOrServerSaysSoOnPlay)
{
    struct Case
    {
        const char *Name;
        std::vector<std::string> Sounds; // the probe's sound set and default
        std::vector<std::pair<const char *, std::string>> Environment; // set for the probe
        std::string Says;
    };
    const std::string absent = "/nonexistent/sounds/sf2/default-GM.sf2";
    TempDir dir;
    const Case cases[] = {
        {"no sound set", {"", absent}, {}, "kind 0\n" + absent + ": No such file or directory\n"},
        // No server where PulseAudio is told to look (so it starts none of its own), and no
        // device that ALSA's configuration names.
        {"no sound server", {"", KESTRO_SOUND_SET},
            {{"PULSE_SERVER", "unix:" + (dir.Path() / "no-server").string()},
                {"ALSA_CONFIG_PATH", (dir.Path() / "no-alsa.conf").string()}},
            "kind 2\nsound output: PulseAudio: "},
    };
    PlaceModule(dir.Path() / "usr" / KESTRO_SOUND_INSTALLED);
    for (const Case &missing : cases) {
        SCOPED_TRACE(missing.Name);
        for (const auto &[name, value] : missing.Environment)
            setenv(name, value.c_str(), 1);
        const ProgramRun run = RunProbeIn(dir.Path() / "usr/bin", missing.Sounds);
        for (const auto &[name, value] : missing.Environment)
            unsetenv(name);
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(
            run.Out.rfind("before Play: no FluidSynth\nafter Play: FluidSynth\n" + missing.Says, 0),
            0u)
            << run.Out;
    }
}

#ifdef KESTRO_READ
// The viewer itself needs none of FluidSynth's libraries to start.
TEST(SoundModule, ViewerStartsWithoutFluidSynthsLibraries)
{
    const ProgramRun run = RunProgram("/usr/bin/ldd", {KESTRO_READ});
    ASSERT_EQ(run.Status, 0) << run.Err;
    ASSERT_NE(run.Out.find("libQt6Widgets"), std::string::npos) << run.Out;
    for (const char *library : {"libfluidsynth", "libpulse", "libjack", "libSDL2", "libsndfile",
             "libinstpatch", "libreadline", "libasound", "libgobject", "libgmodule"})
        EXPECT_EQ(run.Out.find(library), std::string::npos) << library;
}
#endif

} // namespace
