#include "Dump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    DumpOptions options;
    std::string error;
    if (!ParseDumpArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "kestro-dump: %s\n%s\n", error.c_str(), kDumpUsage);
        return 2;
    }
    if (options.Help || options.Version) {
        if (options.Help)
            std::fputs(kDumpHelp, stdout);
        else
            std::printf("kestro-dump %s\n", KESTRO_VERSION);
        if (std::fflush(stdout) != 0) {
            std::fprintf(stderr, "kestro-dump: write error: %s\n", std::strerror(errno));
            return 1;
        }
        return 0;
    }
    return RunDump(options, stdout, stderr);
}
