#include "PlayCommand.h"
#include "RenderBatch.h"
#include "tools/common/ToolText.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    PlayOptions options;
    std::string error;
    if (!ParsePlayArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "kestro-play: %s\n%s\n", error.c_str(), kPlayUsage);
        return 2;
    }
    if (options.Help) {
        return PrintAnswer("kestro-play",
            std::string(kPlayUsage) + "\n" + kPlayBatchUsage + "\n\n" + kPlayAbout + "\n\n"
                + kPlayOptions + "\n");
    }
    if (options.Version)
        return PrintAnswer("kestro-play", "kestro-play " KESTRO_VERSION "\n");
    if (options.Folder)
        return RunRenderBatch(options, stderr);
    return options.Output ? RunRender(options, stderr) : RunPlay(options, stderr);
}
