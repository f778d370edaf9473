/*
 * Makes and removes per-test folders and builds song-file bytes for the tests. TempDir creates a
 * folder with a random name under the system's temporary directory and, on destruction, restores
 * owner rights before removing everything in it. The byte builders compose: HeaderWith edits
 * DefaultHeader, Track makes one track, Concat joins tracks into a track area, and SongFile puts a
 * header in front of it.
 */
#include "TestFiles.h"

#include "format/PathText.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>

TempDir::TempDir()
{
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "kestro-test-%08x", unsigned(random()));
        std::error_code error;
        // create_directory reports false when the name already exists, so a clash just draws
        // another name. After 100 clashes or errors the constructor throws.
        if (std::filesystem::create_directory(base / name, error)) {
            FPath = base / name;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // A test may have taken rights away from the folder or its files (a read-only file cannot be
    // removed on Windows); they are given back first.
    std::error_code ignored;
    const auto mine = std::filesystem::perms::owner_all;
    const auto add = std::filesystem::perm_options::add;
    // The folder itself gets its rights back first, so the iterator can enter it.
    std::filesystem::permissions(FPath, mine, add, ignored);
    for (auto entry = std::filesystem::recursive_directory_iterator(FPath, ignored);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
        // Symlinks are passed over so that rights are not changed on a target outside the folder.
        if (!entry->is_symlink(ignored))
            std::filesystem::permissions(entry->path(), mine, add, ignored);
    }
    std::filesystem::remove_all(FPath, ignored);
}

std::string TempDir::Write(const std::string &name, const Bytes &bytes) const
{
    const std::filesystem::path path = FPath / seqfile::PathOf(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    // Checking the stream after the write catches both a failed open and a short write.
    if (!out)
        throw std::runtime_error("cannot write " + seqfile::NameOf(path));
    return seqfile::NameOf(path);
}
Bytes DefaultHeader()
{
    Bytes header(34, 0);
    const std::string_view id = "TESTSONG";
    std::copy(id.begin(), id.end(), header.begin());
    // Bytes 0 to 7 hold the identifier; byte 8 stays zero.
    header[9] = 0x40;
    return header;
}

Bytes HeaderWith(std::initializer_list<std::pair<int, std::uint8_t>> bytes)
{
    Bytes header = DefaultHeader();
    for (auto [position, value] : bytes)
        header.at(std::size_t(position)) = value;
    return header;
}

Bytes SongFile(const Bytes &trackArea, const Bytes &header)
{
    Bytes file = header;
    file.insert(file.end(), trackArea.begin(), trackArea.end());
    return file;
}

Bytes Track(int index, std::size_t events, std::uint8_t event)
{
    // Three framing bytes plus the events: Track(2, 3) gives F0 02 F5 F5 F5 F2.
    Bytes track(events + 3, event);
    track.front() = 0xF0;
    track[1] = std::uint8_t(index);
    track.back() = 0xF2;
    return track;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
