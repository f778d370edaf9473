#include "Dump.h"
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
    DumpOptions options;
    std::string error;
    if (!ParseDumpArguments(int(pointers.size()), pointers.data(), options, error))
        return ReportUsageError("kestro-dump", error, kDumpUsage);
    if (options.Help)
        return PrintAnswer("kestro-dump", kDumpHelp);
    if (options.Version)
        return PrintAnswer("kestro-dump", "kestro-dump " KESTRO_VERSION "\n");
    return RunDump(options, stdout, stderr);
}
