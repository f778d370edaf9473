#include "ExportCommand.h"
#include "tools/common/Console.h"
#include "tools/common/ToolText.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    PrepareStandardStreams();
    const std::vector<std::string> arguments = ToolArguments(argc, argv);
    const std::vector<const char *> pointers = ArgumentPointers(arguments);
    ExportOptions options;
    std::string error;
    if (!ParseExportArguments(int(pointers.size()), pointers.data(), options, error))
        return ReportUsageError("kestro-export", error, kExportUsage);
    if (options.Help) {
        return PrintAnswer("kestro-export",
            std::string(kExportUsage) + "\n\n" + kExportAssumption + "\n\n" + kExportOptions
                + "\n");
    }
    if (options.Version)
        return PrintAnswer("kestro-export", "kestro-export " KESTRO_VERSION "\n");
    return RunExport(options, stderr);
}
