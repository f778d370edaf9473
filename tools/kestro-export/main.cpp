#include "ExportCommand.h"
#include "tools/common/ToolMain.h"

#include <cstdio>

int main(int argc, char **argv)
{
    return RunTool<ExportOptions>(argc, argv, {"kestro-export", kExportUsage, ExportHelp()},
        ParseExportArguments,
        [](const ExportOptions &options) { return RunExport(options, stderr); });
}
