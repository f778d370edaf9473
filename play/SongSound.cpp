#include "SongSound.h"

#include "export/SongExport.h"
#include "format/Header.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFinestTickMicroseconds = 1000;
constexpr std::int64_t kMaxPlayerTick = 1 << 30;

} // namespace

SongSound TimingOfImage(
    std::span<const std::uint8_t, seqfile::kImageSize> image, int length, int onlyTrack)
{
    const SongExport song = SummariseImage(image, length, std::nullopt, onlyTrack);
    SongSound sound;
    sound.Division = song.Division;
    const double tickMicroseconds = double(song.QuarterMicroseconds > 0 ? song.QuarterMicroseconds
                                                                        : sound.QuarterMicroseconds)
        / song.Division;
    // As fine as a millisecond, within what a file's division (15 bits) and FluidSynth's ticks (a
    // signed 32-bit number) hold.
    const std::int64_t fine = std::int64_t(std::ceil(tickMicroseconds / kFinestTickMicroseconds));
    const std::int64_t finest = std::max<std::int64_t>(1,
        std::min<std::int64_t>(seqfile::kMaxResolution / song.Division,
            kMaxPlayerTick / std::max<std::int64_t>(song.EndTick, 1)));
    sound.TickScale = int(std::clamp<std::int64_t>(fine, 1, finest));
    if (song.QuarterMicroseconds > 0)
        sound.QuarterMicroseconds = song.QuarterMicroseconds;
    sound.EndTick = song.EndTick;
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

SongSound SoundOfImage(
    std::span<const std::uint8_t, seqfile::kImageSize> image, int length, int onlyTrack)
{
    SongSound sound = TimingOfImage(image, length, onlyTrack);
    sound.Smf = ExportImage(image, length, std::nullopt, onlyTrack, sound.TickScale).Smf;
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
