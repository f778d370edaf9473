#include "Dump.h"
#include "tools/common/ToolText.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    DumpOptions options;
    std::string error;
    if (!ParseDumpArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "kestro-dump: %s\n%s\n", error.c_str(), kDumpUsage);
        return 2;
    }
    if (options.Help)
        return PrintAnswer("kestro-dump", kDumpHelp);
    if (options.Version)
        return PrintAnswer("kestro-dump", "kestro-dump " KESTRO_VERSION "\n");
    return RunDump(options, stdout, stderr);
}
