// Writing an output file whole: what a name holds already, a new file under a hidden name in the
// same folder that takes the name once it is complete, and writing straight into a device or to
// standard output. One source per system (posix/, windows/); the rules of what may be written
// where are the export's (export/OutputFile.cpp), the same on both.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sys {

enum class Holds { Nothing, RegularFile, Folder, Other };

struct Target
{
    Holds Kind = Holds::Nothing; // Nothing also when the name cannot be looked at
    bool IsInput = false; // the file `input`, under this name or another
};

// The name a file is written under when `path` names it through symbolic links: the last name of
// the chain that exists, so that writing replaces the file the link leads to and leaves the link
// a link. A name that is no link is its own.
std::string FinalName(const std::string &path);

// What `path` holds, and whether it is the file `input`.
Target LookAt(const std::string &path, const std::string &input);

// A new file in the folder of the name it is to take, under a hidden name of its own, removed
// again unless Commit gives it its name. Each step returns false with the system's words for
// what failed.
class HiddenFile
{
public:
    HiddenFile() = default;
    ~HiddenFile();
    HiddenFile(const HiddenFile &) = delete;
    HiddenFile &operator=(const HiddenFile &) = delete;

    bool Create(const std::string &path, std::string &reason);
    bool Write(std::span<const std::uint8_t> bytes, std::string &reason);
    // Writes `bytes` again at `offset` from the start, over bytes already written (a header whose
    // sizes are known at the end); the next Write goes on after the last byte written before.
    bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes, std::string &reason);
    // Closes the file and renames it to the path given to Create, replacing at once whatever file
    // stood there: no moment without a whole file under that name.
    bool Commit(std::string &reason);

private:
    std::intptr_t FHandle = -1; // a descriptor, or the system's handle
    std::string FPath;
    std::string FHidden;
    bool FCommitted = false;
};

// What a name holds already (a device, a FIFO), written into as it is, piece by piece.
class DirectFile
{
public:
    DirectFile() = default;
    ~DirectFile();
    DirectFile(const DirectFile &) = delete;
    DirectFile &operator=(const DirectFile &) = delete;

    bool Open(const std::string &path, std::string &reason);
    bool Write(std::span<const std::uint8_t> bytes, std::string &reason);
    bool Close(std::string &reason);

private:
    std::intptr_t FHandle = -1;
};

// Writes `bytes` into what the name holds already (a device, a FIFO), as it is.
std::optional<std::string> WriteDirectly(
    const std::string &path, std::span<const std::uint8_t> bytes);

// Writes `bytes` to standard output as they are.
std::optional<std::string> WriteStandardOutput(std::span<const std::uint8_t> bytes);

} // namespace sys
