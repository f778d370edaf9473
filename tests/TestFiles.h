// Files for the tests of every layer: bytes, a temporary folder, and song files built from a header
// and a track area.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A folder of its own for one test, removed afterwards.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &Path() const { return FPath; }
    // Writes a file into the folder and returns its path.
    std::string Write(const std::string &name, const Bytes &bytes) const;

private:
    std::filesystem::path FPath;
};

// The default header of SongFile: identifier "TESTSONG", time signature index 0x40 (none), every
// other byte zero.
Bytes DefaultHeader();
// The default header with the given {position, value} bytes changed.
Bytes HeaderWith(std::initializer_list<std::pair<int, std::uint8_t>> bytes);
// A 34-byte header followed by the given track area.
Bytes SongFile(const Bytes &trackArea, const Bytes &header = DefaultHeader());
// Track `index` with `events` copies of `event`: F0 index, the events, F2.
Bytes Track(int index, std::size_t events, std::uint8_t event = 0xF5);
// The parts one after another.
Bytes Concat(std::initializer_list<Bytes> parts);
