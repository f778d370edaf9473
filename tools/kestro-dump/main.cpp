#include "Catalog.h"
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
    std::vector<const char *> pointers;
    for (const std::string &argument : arguments)
        pointers.push_back(argument.c_str());

    DumpOptions options;
    std::string error;
    if (!ParseDumpArguments(int(pointers.size()), pointers.data(), options, error)) {
        std::fprintf(stderr, "kestro-dump: %s\n%s\n", error.c_str(), kDumpUsage);
        return 2;
    }
    if (options.Help)
        return PrintAnswer("kestro-dump", kDumpHelp);
    if (options.Version)
        return PrintAnswer("kestro-dump", "kestro-dump " KESTRO_VERSION "\n");
    if (options.Catalog)
        return RunCatalog(options, stdout, stderr);
    return RunDump(options, stdout, stderr);
}
