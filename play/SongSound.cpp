#include "SongSound.h"

#include "export/SongExport.h"
#include "format/Header.h"

#include <cmath>

SongSound SoundOfImage(
    std::span<const std::uint8_t, seqfile::kImageSize> image, int length, int onlyTrack)
{
    SongExport song = ExportImage(image, length, std::nullopt, onlyTrack);
    SongSound sound;
    sound.Smf = std::move(song.Smf);
    sound.Division = song.Division;
    if (song.QuarterMicroseconds > 0)
        sound.QuarterMicroseconds = song.QuarterMicroseconds;
    sound.EndTick = song.EndTick;
    sound.Tracks = song.Tracks;
    // A measure of the time signature the file is given, in quarter notes of the resolution.
    int numerator = 4;
    int denominator = 4;
    if (const auto signature = seqfile::TimeSignatureOf(song.TimeSig)) {
        numerator = signature->Numerator;
        denominator = signature->Denominator;
    }
    sound.MeasureTicks = double(song.Division) * 4 * numerator / denominator;
    return sound;
}

double SecondsAt(const SongSound &sound, std::int64_t tick)
{
    return double(tick) * sound.QuarterMicroseconds / sound.Division / 1e6;
}

std::int64_t TickAt(const SongSound &sound, double seconds)
{
    return std::int64_t(std::floor(seconds * 1e6 * sound.Division / sound.QuarterMicroseconds));
}

int BarAt(const SongSound &sound, std::int64_t tick)
{
    // A tick a hair below a bar line in floating point is still in that bar.
    return int(std::floor((double(tick) + 1e-6) / sound.MeasureTicks)) + 1;
}

std::int64_t BarStart(const SongSound &sound, int bar)
{
    return std::int64_t(std::ceil((bar - 1) * sound.MeasureTicks - 1e-6));
}
