#include "ExportCommand.h"

#include <cstdio>

int main(int argc, char **argv)
{
    ExportOptions options;
    std::string error;
    if (!ParseExportArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "kestro-export: %s\n%s\n", error.c_str(), kExportUsage);
        return 2;
    }
    if (options.Help) {
        std::printf("%s\n\n%s\n", kExportUsage, kExportAssumption);
        return 0;
    }
    if (options.Version) {
        std::printf("kestro-export %s\n", KESTRO_VERSION);
        return 0;
    }
    return RunExport(options, stderr);
}
