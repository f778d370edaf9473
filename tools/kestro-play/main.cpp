#include "PlayCommand.h"
#include "tools/common/ToolMain.h"

#include <cstdio>

int main(int argc, char **argv)
{
    return RunTool<PlayOptions>(argc, argv, {"kestro-play", kPlayUsage, PlayHelp()},
        ParsePlayArguments, [](const PlayOptions &options) {
            return options.Output ? RunRender(options, stderr) : RunPlay(options, stderr);
        });
}
