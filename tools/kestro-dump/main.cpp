/*
 * kestro-dump's entry point: RunTool parses the line with ParseDumpArguments and, unless the line
 * holds an error or a question, runs the catalogue or the dump.
 */
#include "Catalog.h"
#include "Dump.h"
#include "tools/common/ToolMain.h"

#include <cstdio>

int main(int argc, char **argv)
{
    return RunTool<DumpOptions>(argc, argv, {"kestro-dump", kDumpUsage, kDumpHelp},
        ParseDumpArguments, [](const DumpOptions &options) {
            return options.Catalog ? RunCatalog(options, stdout, stderr)
                                   : RunDump(options, stdout, stderr);
        });
}
