// What plays: the song's Standard MIDI File as the export makes it, in memory, with what a
// position needs. The times are the export's: its ticks, resolution and tempo. FluidSynth's player
// starts an event up to half a tick early, which at the song's own resolution can be a large part
// of a second: the file played has the same events at the same times on a grid of TickScale
// ticks per song tick, one tick at most a millisecond. Ticks outside the playback library are the
// song's.
#pragma once

#include "format/Limits.h"

#include <cstdint>
#include <span>
#include <vector>

struct SongSound
{
    std::vector<std::uint8_t> Smf; // at TickScale ticks of the file per tick of the song
    int TickScale = 1;
    int Division = 48; // ticks of the song per quarter note, as kestro-export writes them
    std::uint32_t QuarterMicroseconds = 500'000; // the tempo as played: 120 when the file has none
    std::int64_t EndTick = 0; // the song's last event's tick, a note's end included
    double MeasureTicks = 192; // from the time signature written (4/4 when none)
};

// The song of an image as ReadImage leaves it, of which `length` bytes came from the file; with
// `onlyTrack` (1..8) that track alone beside the conductor, at the same resolution.
SongSound SoundOfImage(
    std::span<const std::uint8_t, seqfile::kImageSize> image, int length, int onlyTrack = 0);
// The same without the file (Smf empty): the song's length, resolution, tempo and measures, for a
// position shown before anything plays.
SongSound TimingOfImage(
    std::span<const std::uint8_t, seqfile::kImageSize> image, int length, int onlyTrack = 0);

// The seconds from tick 0 to `tick`.
double SecondsAt(const SongSound &sound, std::int64_t tick);
// The tick heard after `seconds`, rounded down.
std::int64_t TickAt(const SongSound &sound, double seconds);
// The measure a tick is in, from 1; and the first tick of measure `bar` (1 and up).
int BarAt(const SongSound &sound, std::int64_t tick);
std::int64_t BarStart(const SongSound &sound, int bar);
