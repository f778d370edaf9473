/*
 * Runs kestro-export through RunTool with ParseExportArguments; several files or a folder go to
 * RunExportBatch, a single file to RunExport, both reporting to stderr.
 */
#include "ExportBatch.h"
#include "ExportCommand.h"
#include "tools/common/ToolMain.h"

#include <cstdio>

int main(int argc, char **argv)
{
    return RunTool<ExportOptions>(argc, argv, {"kestro-export", kExportUsage, ExportHelp()},
        ParseExportArguments, [](const ExportOptions &options) {
            return options.Files.size() > 1 || options.Folder ? RunExportBatch(options, stderr)
                                                              : RunExport(options, stderr);
        });
}
