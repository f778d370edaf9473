#include "Dump.h"
#include "system/Console.h"
#include "tools/common/ToolText.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    sys::PrepareStandardStreams();
    const std::vector<std::string> arguments = sys::ToolArguments(argc, argv);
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
    return RunDump(options, stdout, stderr);
}
