#include "ExportCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    ExportOptions options;
    std::string error;
    if (!ParseExportArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "kestro-export: %s\n%s\n", error.c_str(), kExportUsage);
        return 2;
    }
    if (options.Help || options.Version) {
        if (options.Help)
            std::printf("%s\n\n%s\n\n%s\n", kExportUsage, kExportAssumption, kExportOptions);
        else
            std::printf("kestro-export %s\n", KESTRO_VERSION);
        if (std::fflush(stdout) != 0) {
            std::fprintf(stderr, "kestro-export: write error: %s\n", std::strerror(errno));
            return 1;
        }
        return 0;
    }
    return RunExport(options, stderr);
}
