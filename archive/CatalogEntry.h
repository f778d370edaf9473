// What a catalogue of songs says of one file: the header's names and tempo as the window shows
// them, the tracks the file holds, how many notes they list and how long the song plays. Read from
// the file's first 64 KiB alone, as a load reads it.
#pragma once

#include "format/Limits.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct CatalogEntry
{
    std::string File; // as given, or as found below a folder
    std::string Error; // why the file could not be read; empty when it was
    std::string Identifier; // SeqType's text, UTF-8
    std::string Song; // SSONG's text, UTF-8
    int Tempo = 0;
    std::string TimeSignature; // the enabled time-signature button's caption; empty when none is
    std::vector<int> Tracks; // 1..8: the track slots the split fills
    std::int64_t Notes = 0; // note events of all listings, the four kinds of note
    double Seconds = 0; // the song's length as playback counts it, to the millisecond
};

// Reads the file at `path`: a file that cannot be read gives its reason in Error and nothing else.
CatalogEntry ReadCatalogEntry(const std::string &path);

// The same from an image as ReadImage leaves it, of which `length` bytes came from the file.
CatalogEntry CatalogOfImage(
    const std::string &file, std::span<const std::uint8_t, seqfile::kImageSize> image, int length);
