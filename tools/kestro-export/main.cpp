#include "ExportCommand.h"
#include "tools/common/ToolText.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    ExportOptions options;
    std::string error;
    if (!ParseExportArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "kestro-export: %s\n%s\n", error.c_str(), kExportUsage);
        return 2;
    }
    if (options.Help) {
        return PrintAnswer("kestro-export",
            std::string(kExportUsage) + "\n\n" + kExportAssumption + "\n\n" + kExportOptions
                + "\n");
    }
    if (options.Version)
        return PrintAnswer("kestro-export", "kestro-export " KESTRO_VERSION "\n");
    return RunExport(options, stderr);
}
