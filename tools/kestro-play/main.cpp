#include "PlayCommand.h"
#include "tools/common/ToolText.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    PlayOptions options;
    std::string error;
    if (!ParsePlayArguments(argc, argv, options, error))
        return ReportUsageError("kestro-play", error, kPlayUsage);
    if (options.Help)
        return PrintAnswer("kestro-play", PlayHelp());
    if (options.Version)
        return PrintAnswer("kestro-play", "kestro-play " KESTRO_VERSION "\n");
    return options.Output ? RunRender(options, stderr) : RunPlay(options, stderr);
}
