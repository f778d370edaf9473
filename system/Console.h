// The system's terminal as the programs meet it: their arguments, and standard input, output and
// error as bytes. One source per system (posix/, windows/).
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// The command line's arguments, the program's name first: the file system's bytes on Linux, UTF-8
// on Windows (whatever the code page), so that any file name reaches the program whole. Windows
// reads them from its wide command line and takes `argv` only when that cannot be had: a program
// entered at wWinMain, which has no narrow arguments, gives 0 and nullptr.
std::vector<std::string> ToolArguments(int argc, char **argv);

// The option that an argument standing where an option may stand spells in the system's own way:
// "/?" is "--help" on Windows, as its users type it. Every other argument, and every argument on
// Linux, spells itself.
std::string_view OptionSpelling(std::string_view argument);

// Standard input, output and error carry bytes as they are: no line ends of their own, no end of
// file at Ctrl+Z. A Windows console shows the UTF-8 the programs print (Japanese names too) until
// the program ends. Nothing to do on Linux.
void PrepareStandardStreams();

// Writes `size` bytes to `stream` as they are, after what the stream holds already. The system's
// words for a failure; none when every byte was written.
std::optional<std::string> WriteBytes(std::FILE *stream, const char *data, std::size_t size);

} // namespace sys
