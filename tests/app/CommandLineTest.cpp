// The viewer's command line where the view plays no songs (the Windows program): no sound set to
// choose, so --soundfont is an option it does not know and its help does not offer.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

TEST(CommandLineWithoutPlayback, KnowsNoSoundSet)
{
    const std::vector<const char *> argv {"kestro-read", "--soundfont", "a.sf2", "song.seq"};
    const TCommandLine line = ParseCommandLine(int(argv.size()), argv.data(), TPlayback::None);
    EXPECT_EQ(line.Action, TCommandLine::TAction::UsageError);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(AnswerCommandLine(line, out, err, TPlayback::None), 2);
    EXPECT_EQ(
        err.str(), "kestro-read: unknown option --soundfont\nusage: kestro-read [--] [FILE]\n");

    const std::vector<const char *> help {"kestro-read", "--help"};
    std::ostringstream answer;
    EXPECT_EQ(AnswerCommandLine(ParseCommandLine(int(help.size()), help.data(), TPlayback::None),
                  answer, err, TPlayback::None),
        0);
    EXPECT_EQ(answer.str(),
        "usage: kestro-read [--] [FILE]\n"
        "Show the song header and the track events of a sequencer data file in a window.\n"
        "\n"
        "  --help     print this help and exit\n"
        "  --version  print the program's name and version and exit\n"
        "  --         take the next argument as FILE, even when it begins with '-'\n");
}

} // namespace
