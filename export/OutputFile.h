// Writing the export's bytes so that a name never holds a half-written file.
#pragma once

#include "system/FileWrite.h"

#include <cstdint>
#include <cstdio>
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

// An output too long to be held in memory, written piece by piece under the same rules as
// WriteFileInPlace (or to standard output for "-"), whose first bytes may be written again before
// the end (a header whose sizes are known only then). A new file is written under its hidden name
// and takes its name at Finish; standard output and what a name holds already (a device, a FIFO)
// take every byte once and in order, so their bytes wait in an unnamed temporary file until
// Finish. Without a Finish nothing takes the name.
class OutputStream
{
public:
    OutputStream() = default;
    ~OutputStream();
    OutputStream(const OutputStream &) = delete;
    OutputStream &operator=(const OutputStream &) = delete;

    std::optional<WriteError> Open(const std::string &path, const std::string &input);
    std::optional<WriteError> Write(std::span<const std::uint8_t> bytes);
    // Over bytes written already, at `offset` from the start.
    std::optional<WriteError> Rewrite(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    std::optional<WriteError> Finish();

private:
    std::optional<WriteError> Failed(const std::string &reason) const;

    std::string FPath; // as given, for errors
    std::string FName; // the file written: FPath's, or where its links lead
    sys::HiddenFile FFile;
    std::FILE *FSpool = nullptr; // for standard output, a device or a FIFO
};
