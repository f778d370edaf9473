#include "ExportBatch.h"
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
    std::vector<const char *> pointers;
    for (const std::string &argument : arguments)
        pointers.push_back(argument.c_str());

    ExportOptions options;
    std::string error;
    if (!ParseExportArguments(int(pointers.size()), pointers.data(), options, error)) {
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
    if (options.Files.size() > 1 || options.Folder)
        return RunExportBatch(options, stderr);
    return RunExport(options, stderr);
}
