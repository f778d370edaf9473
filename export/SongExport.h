// The export's core: a sequence file's bytes in, a Standard MIDI File's bytes out. Reads the bytes
// exactly as the window does, so any input gives a file.
#pragma once

#include "format/ImageReader.h"
#include "format/Timeline.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct SongExport
{
    std::vector<std::uint8_t> Smf;
    seqfile::Resolution Resolution; // as inferred, whether or not it was overridden
    int Division = seqfile::kDefaultResolution; // the one written
    std::uint8_t TimeSig = 0; // the file's time-signature index
    int Tracks = 0; // the tracks written, the conductor not counted
    int Notes = 0; // the notes written
    std::int64_t EndTick = 0; // the tick of the last event written, a note's end included
    std::uint32_t QuarterMicroseconds = 0; // the tempo written; 0 when none is (120 beats a minute)
};

// A file's bytes; only the first 64 KiB count. `ticksPerQuarter` (1..32767) overrides the
// inferred resolution.
SongExport ExportSong(std::span<const std::uint8_t> file, std::optional<int> ticksPerQuarter = {});

// The same from an image that ReadImage filled, of which `length` bytes came from the file. With
// `onlyTrack` (1..8) the file holds that track alone beside the conductor, at the resolution of the
// whole song: what playback's solo plays. With `tickScale` above 1 every tick and length is that
// many ticks of the file, and the division that many times finer: the same times on a finer grid
// (Division and EndTick are then the file's).
SongExport ExportImage(std::span<const std::uint8_t, seqfile::kImageSize> image, int length,
    std::optional<int> ticksPerQuarter = {}, int onlyTrack = 0, int tickScale = 1);

// What ExportImage tells beside the bytes (Smf left empty), at the song's own ticks, without
// writing the file: for a view that shows the song's length before anything plays.
SongExport SummariseImage(std::span<const std::uint8_t, seqfile::kImageSize> image, int length,
    std::optional<int> ticksPerQuarter = {}, int onlyTrack = 0);
