// kestro-export as a user runs it: its options, where it writes, and the files it cannot read or
// the outputs it cannot write, each an error that leaves nothing behind.
#include "tools/kestro-export/ExportCommand.h"

#include "BadInputFiles.h"
#include "ExportOutputCases.h"
#include "ExportProcess.h"
#include "ProcessGuards.h"
#include "export/FileExport.h"
#include "options/PrintableName.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using ExportProcess::Export;
using ExportProcess::InDir;
using ExportProcess::Names;
using ExportProcess::NoteFile;
using ExportProcess::OutputCase;
using ExportProcess::ReadAll;
using ExportProcess::SystemOutputCases;

// The usage line that ends every usage error and begins the help text.
const std::string kUsage
    = "usage: kestro-export [--ppqn N] [--verbose] [-o OUT | -d DIR] FILE...\n";

// Each bad command line must exit with status 2, print nothing on standard output, and put
// "kestro-export: REASON" followed by the usage line on standard error.
TEST(ExportCommand, UsageErrors)
{
    struct Case
    {
        std::vector<std::string> Arguments;
        std::string Reason;
    };
    // The last row shows an option name passing through the same control-character filter as file
    // names: ESC becomes U+FFFD (EF BF BD) and "[2J" is kept. "--ppqn=12x" shows that the joined
    // form is rejected on trailing characters, not cut at the digits.
    const std::vector<Case> cases = {
        {{}, "no FILE given"},
        {{"-o", "x.mid", "a.seq", "b.seq"}, "-o goes with one FILE only"},
        {{"a.seq", "-o", "x.mid", "-d", "out"}, "-o and -d do not go together"},
        {{"a.seq", "-d"}, "-d needs a folder name"},
        {{"-d", "", "a.seq"}, "-d needs a folder name"},
        {{"-d", "out"}, "no FILE given"},
        {{"--ppqn", "0", "a.seq"}, "--ppqn needs a number from 1 to 32767"},
        {{"--ppqn", "32768", "a.seq"}, "--ppqn needs a number from 1 to 32767"},
        {{"--ppqn=12x", "a.seq"}, "--ppqn needs a number from 1 to 32767"},
        {{"a.seq", "--ppqn"}, "--ppqn needs a number from 1 to 32767"},
        {{"a.seq", "-o"}, "-o needs a file name"},
        {{"-o", "", "a.seq"}, "-o needs a file name"},
        {{"--track", "a.seq"}, "unknown option --track"},
        {{"-\x1B[2J", "a.seq"}, "unknown option -\xEF\xBF\xBD[2J"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.Reason);
        const ExportProcess::Run run = Export(row.Arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err, "kestro-export: " + row.Reason + "\n" + kUsage);
        EXPECT_EQ(run.Out, "");
    }
}

// Help and version both exit with status 0 and write to standard output. The help text is the
// usage line, a blank line, kExportAssumption, a blank line and then the option lines.
TEST(ExportCommand, HelpAndVersion)
{
    const ExportProcess::Run help = Export({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out,
        kUsage + "\n" + kExportAssumption + "\n\n"
            + "  -o OUT     write OUT (- for standard output); default: FILE with .mid for its "
              "extension\n"
              "  -d DIR     write each FILE's export into DIR under its name with .mid\n"
              "  --ppqn N   N ticks per quarter note (1 to 32767) instead of the inferred "
              "resolution\n"
              "  --verbose  print the resolution and how it was found on standard error\n"
              "  --help     print this help and exit\n"
              "  --version  print the program's name and version and exit\n");
    // Fails if kExportAssumption does not hold the word "Assumption", which the comparison above
    // alone would not catch.
    EXPECT_NE(help.Out.find("Assumption"), std::string::npos);
    const ExportProcess::Run version = Export({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, std::string("kestro-export ") + KESTRO_VERSION + "\n");
}

// Only the last extension of the final component is replaced, whatever its case ("song.SEQ" and
// "song.tar.seq"). A dot in a folder name ("dir.x/song") does not count, and neither does a
// leading dot (".hidden"); in those cases ".mid" is added.
TEST(ExportCommand, DefaultOutputReplacesOrAddsTheExtension)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"song.seq", "song.mid"},
        {"song", "song.mid"},
        {"song.tar.seq", "song.tar.mid"},
        {"dir.x/song", "dir.x/song.mid"},
        {".hidden", ".hidden.mid"},
        {"/abs/song.SEQ", "/abs/song.mid"},
    };
    for (const auto &[file, output] : cases)
        EXPECT_EQ(DefaultOutput(file), output) << file;
}

// ESC, DEL and TAB each become U+FFFD. The second call keeps the lone 0xC3 byte, so invalid UTF-8
// is not what is replaced.
TEST(ExportCommand, NamesWithoutControlCharacters)
{
    EXPECT_EQ(
        PrintableName("a\x1B[31mb\x7F\t.seq"), "a\xEF\xBF\xBD[31mb\xEF\xBF\xBD\xEF\xBF\xBD.seq");
    EXPECT_EQ(
        PrintableName("\xEF\xBE\x83\xC3 ok"), "\xEF\xBE\x83\xC3 ok"); // other bytes as they are
}

// The first run writes the default song.mid and the second writes to standard output; equal bytes
// show "-" gives the same export. The listing shows no file named "-" was made.
TEST(ExportCommand, DashWritesToStandardOutput)
{
    TempDir dir;
    const std::string file = dir.Write("song.seq", NoteFile());
    const ExportProcess::Run toFile = Export({file});
    const ExportProcess::Run toOut = Export({"-o", "-", file});
    EXPECT_EQ(toOut.Status, 0);
    EXPECT_EQ(toOut.Out, ReadAll(dir.Path() / "song.mid"));
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string> {"song.mid", "song.seq"}));
}

// The window's table of files that cannot be read: the same reason, and no output.
TEST(ExportCommand, FileThatCannotBeRead)
{
    // Rows without a reason, and the BetweenDialogAndRead rows, are left out of this loop.
    for (const BadInput::Case &row : BadInput::Cases()) {
        if (row.Reason.empty() || row.Name.find("BetweenDialogAndRead") != std::string::npos)
            continue;
        SCOPED_TRACE(row.Name);
        TempDir dir;
        const BadInput::Chosen chosen = row.Make(dir);
        // An AsNobody row cannot fail for a user who reads the file anyway, so it is skipped
        // rather than reported.
        if (row.AsNobody && ReadsWithoutPermission(chosen.Path))
            continue; // this user can read a file without read permission
        const std::vector<std::string> before = Names(dir.Path());
        const ExportProcess::Run run = Export({chosen.Path}, row.AsNobody);
        // Status 77 is what Export returns when running as "nobody" is not allowed.
        if (run.Status == 77)
            continue; // cannot drop root's privileges
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "kestro-export: " + chosen.Path + ": " + row.Reason + "\n");
        // Nothing is left behind: the folder listing is unchanged, and no default output exists
        // anywhere. The error_code form of exists keeps a failing check from throwing.
        EXPECT_EQ(Names(dir.Path()), before);
        std::error_code error;
        EXPECT_FALSE(std::filesystem::exists(DefaultOutput(chosen.Path), error));
    }
}

TEST(ExportCommand, OutputThatCannotBeWritten)
{
    // The rows every system has; each Make returns the arguments, and Named gives the path the
    // message must name.
    std::vector<OutputCase> cases = {
        {"IntoAMissingFolder",
            [](const TempDir &dir, const std::string &file) {
                return std::vector<std::string> {
                    "-o", (dir.Path() / "missing" / "out.mid").string(), file};
            },
            [](const TempDir &dir) { return (dir.Path() / "missing" / "out.mid").string(); },
            "No such file or directory"},
        {"OntoTheFile",
            [](const TempDir &, const std::string &file) {
                // The same path as input and as -o output.
                return std::vector<std::string> {"-o", file, file};
            },
            InDir("song.seq"), "Is the input file"},
        // An input named .mid is its own default output.
        {"DefaultOntoTheFile",
            [](const TempDir &dir, const std::string &file) {
                // After the rename, the default output of "song.mid" is the input itself.
                const std::string named = (dir.Path() / "song.mid").string();
                std::filesystem::rename(file, named);
                return std::vector<std::string> {named};
            },
            InDir("song.mid"), "Is the input file"},
        {"OntoAFolder",
            [](const TempDir &dir, const std::string &file) {
                // A folder named folder.mid takes the place of the output file.
                std::filesystem::create_directory(dir.Path() / "folder.mid");
                return std::vector<std::string> {"-o", (dir.Path() / "folder.mid").string(), file};
            },
            InDir("folder.mid"), "Is a directory"},
    };
    // The system's own rows are moved onto the end of the shared ones.
    for (OutputCase &row : SystemOutputCases())
        cases.push_back(std::move(row));
    for (const OutputCase &row : cases) {
        SCOPED_TRACE(row.Name);
        TempDir dir;
        const std::string file = dir.Write("song.seq", NoteFile());
        // Mode 0644, so a row run as "nobody" can still read the input and fails only on its
        // output.
        std::filesystem::permissions(file,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
        const std::vector<std::string> arguments = row.Make(dir, file);
        const std::vector<std::string> before = Names(dir.Path());
        // Checked after Make, since the check needs the folder as the row has set it up.
        if (row.AsNobody && WritesWithoutPermission(dir.Path().string()))
            continue; // this user can write into a folder without write permission
        const ExportProcess::Run run = Export(arguments, row.AsNobody);
        if (run.Status == 77)
            continue; // cannot drop root's privileges
        EXPECT_EQ(run.Status, 1);
        // The message names row.Named(dir), which need not match any argument, for example the
        // renamed input.
        EXPECT_EQ(run.Err, "kestro-export: " + row.Named(dir) + ": " + row.Reason + "\n");
        EXPECT_EQ(Names(dir.Path()), before);
        // The input, under whichever of its names, is as it was.
        const Bytes song = NoteFile();
        // Every regular file in the folder, under any name Make gave it, must still hold the
        // input's exact bytes.
        for (const std::string &name : before) {
            if (std::filesystem::is_regular_file(dir.Path() / name)) {
                EXPECT_EQ(ReadAll(dir.Path() / name), std::string(song.begin(), song.end()));
            }
        }
    }
}

} // namespace
