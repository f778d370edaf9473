// Writing the export's bytes so that a name never holds a half-written file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct WriteError
{
    std::string Name; // the name the error is about
    std::string Reason; // as the system words it
};

// Writes `bytes` to standard output.
std::optional<WriteError> WriteToStandardOutput(std::span<const std::uint8_t> bytes);

// Writes `bytes` under the name `path`, never over the file `input`: into a new file of the same
// folder, renamed into place once complete, or removed on any failure. A name that holds
// something other than a regular file or a folder already (a device, a FIFO) is written to
// directly, as there is no file to replace.
std::optional<WriteError> WriteFileInPlace(
    const std::string &path, const std::string &input, std::span<const std::uint8_t> bytes);
