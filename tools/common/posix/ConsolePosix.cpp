// The terminal on Linux: the arguments and the streams are bytes already. This file holds POSIX
// code only.
#include "tools/common/Console.h"

std::vector<std::string> ToolArguments(int argc, char **argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void PrepareStandardStreams() { }
