// Reading a file: opening a regular file by its name without waiting, and reading what it holds.
// One source per system (posix/, windows/) implements it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sys {

class FileReader
{
public:
    FileReader() = default;
    ~FileReader(); // closes what Open opened
    FileReader(const FileReader &) = delete;
    FileReader &operator=(const FileReader &) = delete;

    // Opens the file at `path` for reading. Only a regular file is opened: a folder, a device, a
    // FIFO or a pipe is refused at once, never waited on. False with the system's words for why.
    // A name is the file system's bytes on Linux and UTF-8 on Windows, of any length the system
    // takes (no 260-character limit there).
    bool Open(const std::string &path, std::string &reason);
    // After a failed Open: nothing is under the name (the file, or a folder of its path, does not
    // exist), as against something there that cannot be read.
    bool Missing() const { return FMissing; }
    // Reads from a descriptor of the C library that is open already (standard input, say), of any
    // kind and in binary mode; it stays open afterwards.
    void Adopt(int descriptor);

    // Reads at most `size` bytes into `data` and sets `got`: 0 at the end of the file. False with
    // the system's words on an error.
    bool Read(std::uint8_t *data, std::size_t size, std::size_t &got, std::string &reason);

private:
    std::intptr_t FHandle = -1; // a descriptor, or the system's handle
    bool FOwned = false;
    bool FMissing = false;
};

} // namespace sys
