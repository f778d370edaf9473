#include "TestFiles.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kestro-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    FPath = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::permissions(
        FPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(FPath, ignored);
}

std::string TempDir::Write(const std::string &name, const Bytes &bytes) const
{
    const std::filesystem::path path = FPath / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

Bytes DefaultHeader()
{
    Bytes header = {'T', 'E', 'S', 'T', 'S', 'O', 'N', 'G'};
    header.resize(34, 0);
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
    Bytes track = {0xF0, std::uint8_t(index)};
    track.insert(track.end(), events, event);
    track.push_back(0xF2);
    return track;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
