// kestro-dump.exe and kestro-export.exe under Wine against the Linux programs: the same bytes on
// standard output and standard error, the same exit status and the same files written, over the
// fuzz seeds, the demo and a few hundred songs made here. Run by the Windows build's tests, which
// name the Windows programs (KESTRO_WINDOWS_TOOLS) and their Wine prefix (WINEPREFIX).
#include "ProgramRun.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// A song of random events: a header of random bytes (its time signature mostly in range), then
// up to eight tracks drawn from every kind of event, some ending early, some cut by the end of the
// file, some with stray bytes; sizes from a few bytes to past the 64 KiB that are read.
Bytes RandomSong(std::mt19937 &random)
{
    auto byte = [&random](int low = 0, int high = 255) {
        return std::uint8_t(std::uniform_int_distribution<int>(low, high)(random));
    };
    Bytes song(34);
    for (std::uint8_t &b : song)
        b = byte();
    song[9] = byte(0, 3) == 0 ? byte() : byte(0, 27);
    const int tracks = byte(0, 9);
    const int events = std::uniform_int_distribution<int>(0, byte(0, 4) == 0 ? 9000 : 200)(random);
    for (int track = 0; track < tracks; ++track) {
        song.push_back(0xF0);
        song.push_back(std::uint8_t(track));
        for (int i = 0; i < events; ++i) {
            switch (byte(0, 11)) {
            case 0: // short and long times
                song.push_back(byte(0, 0x7F));
                song.push_back(byte());
                break;
            case 1: // short notes, both forms
                song.insert(song.end(), {byte(0x80, 0xBF), byte(), byte()});
                break;
            case 2: // long notes, both forms
                song.insert(song.end(), {byte(0xC0, 0xEF), byte(), byte(), byte()});
                break;
            case 3:
                song.push_back(0xF5);
                break;
            case 4:
                song.insert(song.end(), {0xFA, byte(), byte()});
                break;
            case 5:
                song.insert(song.end(), {0xFB, byte(), byte()});
                break;
            case 6:
                song.insert(song.end(), {0xFC, byte()});
                break;
            case 7:
                song.insert(song.end(), {0xFD, byte()});
                break;
            case 8:
                song.insert(song.end(), {0xFE, byte(), byte()});
                break;
            case 9:
                song.push_back(0xF8);
                break;
            default:
                song.push_back(byte()); // whatever it starts
                break;
            }
        }
        if (byte(0, 7) != 0)
            song.push_back(0xF2);
    }
    if (byte(0, 3) != 0)
        song.push_back(0xF9);
    if (byte(0, 9) == 0)
        song.resize(std::size_t(byte(0, 60)));
    return song;
}

// A folder of every input, named as the programs are given them.
class Inputs
{
public:
    Inputs()
    {
        std::size_t count = 0;
        for (const auto &entry : std::filesystem::directory_iterator(KESTRO_FORMAT_CORPUS)) {
            Add("seed-" + entry.path().filename().string(), ReadAll(entry.path()));
            ++count;
        }
        Add("demo.seq", ReadAll(KESTRO_EXAMPLES "/demo.seq"));
        std::mt19937 random(18);
        for (int i = 0; i < 300; ++i) {
            const Bytes song = RandomSong(random);
            // Some names beyond ASCII: "曲" and half-width katakana.
            const std::string name = (i % 25 == 0          ? "\xE6\x9B\xB2-"
                                             : i % 25 == 1 ? "\xEF\xBE\x83-"
                                                           : "song-")
                + std::to_string(i) + ".seq";
            Add(name, std::string(song.begin(), song.end()));
        }
    }

    const std::filesystem::path &Folder() const { return FDir.Path(); }
    const std::vector<std::string> &Names() const { return FNames; }

private:
    void Add(const std::string &name, const std::string &bytes)
    {
        FDir.Write(name, Bytes(bytes.begin(), bytes.end()));
        FNames.push_back(name);
    }

    TempDir FDir;
    std::vector<std::string> FNames;
};

std::string WindowsTool(const char *name)
{
    const char *tools = std::getenv("KESTRO_WINDOWS_TOOLS");
    return tools ? std::string(tools) + "/" + name : std::string();
}

// The run of the Linux program and of the Windows one under Wine, in the inputs' folder.
void ExpectSameRun(const std::string &onLinux, const std::string &windows,
    const Arguments &arguments, const std::filesystem::path &folder, const std::string &what,
    RunOptions options = {})
{
    options.Directory = folder;
    const ProgramRun expected = RunProgram(onLinux, arguments, options);
    Arguments wine = {windows};
    wine.insert(wine.end(), arguments.begin(), arguments.end());
    ProgramRun run = RunProgram(KESTRO_WINE_RUN, wine, options);
    // Wine now and then fails to start a program on a loaded machine: a failure and not a byte
    // on either stream. Such a run is tried again; what the program says is compared as it is.
    for (int retry = 0;
         retry < 2 && run.Status != expected.Status && run.Out.empty() && run.Err.empty();
         ++retry) {
        std::fprintf(
            stderr, "%s: Wine gave status %d and no output; run again\n", what.c_str(), run.Status);
        run = RunProgram(KESTRO_WINE_RUN, wine, options);
    }
    EXPECT_EQ(run.Status, expected.Status) << what;
    EXPECT_TRUE(run.Out == expected.Out) << what << ": standard output differs (" << run.Out.size()
                                         << " bytes against " << expected.Out.size() << ")";
    EXPECT_EQ(run.Err, expected.Err) << what;
}

class SameBytes : public testing::Test
{
protected:
    void SetUp() override
    {
        if (WindowsTool("").empty())
            GTEST_SKIP() << "KESTRO_WINDOWS_TOOLS names no Windows build";
    }
    static inline std::unique_ptr<Inputs> Files;
    static void SetUpTestSuite() { Files = std::make_unique<Inputs>(); }
    static void TearDownTestSuite() { Files.reset(); }
};

// Every file at once, in each form the dump prints; a missing file among them.
TEST_F(SameBytes, Dump)
{
    Arguments files = Files->Names();
    files.insert(files.begin() + 3, "missing.seq");
    const Arguments options[] = {{}, {"--json"}, {"--bytes"}, {"--json", "--bytes"},
        {"--track", "1"}, {"--track", "3", "--bytes"}, {"--track", "8", "--json"},
        {"--track", "2", "--json", "--bytes"}};
    for (const Arguments &option : options) {
        Arguments arguments = option;
        arguments.insert(arguments.end(), files.begin(), files.end());
        ExpectSameRun(KESTRO_DUMP, WindowsTool("kestro-dump.exe"), arguments, Files->Folder(),
            "kestro-dump " + testing::PrintToString(option));
    }
    for (const Arguments &arguments : {Arguments {"--help"}, Arguments {"--version"},
             Arguments {"--track", "9", "x"}, Arguments {}}) {
        ExpectSameRun(KESTRO_DUMP, WindowsTool("kestro-dump.exe"), arguments, Files->Folder(),
            "kestro-dump " + testing::PrintToString(arguments));
    }
    ExpectSameRun(KESTRO_DUMP, WindowsTool("kestro-dump.exe"), {"-"}, Files->Folder(),
        "kestro-dump - < demo.seq", {.InputFile = "demo.seq"});
}

// Each file's MIDI on standard output, with the resolution on standard error.
TEST_F(SameBytes, Export)
{
    int index = 0;
    for (const std::string &name : Files->Names()) {
        Arguments arguments = {"--verbose", "-o", "-", name};
        if (index++ % 7 == 0)
            arguments.insert(arguments.begin(), {"--ppqn", "96"});
        ExpectSameRun(KESTRO_EXPORT, WindowsTool("kestro-export.exe"), arguments, Files->Folder(),
            "kestro-export " + testing::PrintToString(arguments));
    }
    for (const Arguments &arguments : {Arguments {"--help"}, Arguments {"missing.seq"},
             Arguments {"--ppqn", "0", "demo.seq"}, Arguments {"-o", "demo.seq", "demo.seq"}}) {
        ExpectSameRun(KESTRO_EXPORT, WindowsTool("kestro-export.exe"), arguments, Files->Folder(),
            "kestro-export " + testing::PrintToString(arguments));
    }
}

// The file written beside the song under its default name.
TEST_F(SameBytes, ExportedFile)
{
    const std::filesystem::path folder = Files->Folder();
    ExpectSameRun(KESTRO_EXPORT, WindowsTool("kestro-export.exe"), {"demo.seq"}, folder,
        "kestro-export demo.seq");
    const std::string onLinux = ReadAll(folder / "demo.mid");
    std::filesystem::remove(folder / "demo.mid");
    RunOptions options;
    options.Directory = folder;
    const ProgramRun run
        = RunProgram(KESTRO_WINE_RUN, {WindowsTool("kestro-export.exe"), "demo.seq"}, options);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(ReadAll(folder / "demo.mid") == onLinux) << "the written files differ";
    std::filesystem::remove(folder / "demo.mid");
}

} // namespace
