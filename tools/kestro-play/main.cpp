/*
 * Picks kestro-play's mode once RunTool has parsed the line: -d renders a batch, -o renders one
 * file, otherwise the file plays live.
 */
#include "PlayCommand.h"
#include "RenderBatch.h"
#include "tools/common/ToolMain.h"

#include <cstdio>

int main(int argc, char **argv)
{
    return RunTool<PlayOptions>(argc, argv, {"kestro-play", kPlayUsage, PlayHelp()},
        ParsePlayArguments, [](const PlayOptions &options) {
            if (options.Folder)
                return RunRenderBatch(options, stderr);
            return options.Output ? RunRender(options, stderr) : RunPlay(options, stderr);
        });
}
