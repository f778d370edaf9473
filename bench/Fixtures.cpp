/*
 * Builds song images for the benchmarks as byte vectors on one 34-byte header, then writes them to
 * the temporary folder; each track opens with 0xF0 and its number, closes with 0xF2, and 0xF9 ends
 * the file.
 */
#include "Fixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// The header, in a buffer with room for a whole file.
Bytes Header(std::uint8_t timeSig)
{
    Bytes header;
    header.reserve(65536);
    header.resize(34, 0);
    const char identifier[] = "BENCHSEQ";
    std::copy(identifier, identifier + 8, header.begin());
    header[9] = timeSig;
    header[11] = 0x78;
    return header;
}

} // namespace

Bytes WorstCaseFile()
{
    Bytes file = Header(3);
    file.push_back(0xF0);
    file.push_back(0x00);
    // Padding stops two bytes short so the closing pair lands the file at exactly 65,536 bytes:
    // 65,498 filler bytes after the 36 already there.
    file.resize(65536 - 2, 0xF5);
    file.push_back(0xF2);
    file.push_back(0xF9);
    return file;
}

Bytes EightTrackFile()
{
    // A bar of mixed events: times, notes of all four forms, controls, after-touch, a measure.
    const Bytes bar = {0x05, 0x83, 0x3C, 0x40, 0x10, 0xF5, 0xFC, 0x12, 0x01, 0x30, 0xC1, 0x05, 0x3C,
        0x64, 0xC1, 0x05, 0xBC, 0xFA, 0x3C, 0x10, 0xFB, 0x07, 0x64, 0x9E, 0xC0, 0xFE, 0x01, 0x02,
        0xFD, 0x40, 0x20};
    Bytes file = Header(9);
    // 65,501 / 8 gives 8,187 bytes per track; the byte held back is the final 0xF9's, so the file
    // stays at most 34 + 8 × 8,187 + 1 = 65,531 bytes.
    const std::size_t perTrack = (65536 - 34 - 1) / 8;
    for (int track = 0; track < 8; ++track) {
        const std::size_t end = file.size() + perTrack;
        file.push_back(0xF0);
        file.push_back(std::uint8_t(track));
        // Only whole bars, none reaching `end`, so each track's 0xF2 still fits in its share.
        while (file.size() + bar.size() < end)
            file.insert(file.end(), bar.begin(), bar.end());
        file.push_back(0xF2);
    }
    file.push_back(0xF9);
    return file;
}

Bytes NotesFile(int notes)
{
    Bytes file = Header(3);
    file.insert(file.end(), {0xF0, 0x00});
    for (int i = 0; i < notes; ++i) {
        if (i % 8 == 0)
            file.push_back(0xF5);
        // Steps 0–23 rise from pitch 36 to 59, steps 24–47 fall from 60 to 37.
        const int step = i % 48;
        // ShortNote40: duration 0x18, the note with bit 7 set; then Short Time 12.
        file.insert(
            file.end(), {0x98, std::uint8_t(0x80 | (36 + (step < 24 ? step : 48 - step))), 0x0C});
    }
    file.insert(file.end(), {0xF2, 0xF9});
    return file;
}

std::string WriteTempFile(const std::string &name, const Bytes &bytes)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}
