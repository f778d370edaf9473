#include "SongExport.h"

#include "SmfWriter.h"
#include "format/Header.h"
#include "format/TrackSplit.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// The song in time, every track.
seqfile::SongTimeline TimedSong(const seqfile::SongHeader &header,
    std::span<const std::uint8_t, seqfile::kImageSize> image, int length)
{
    const seqfile::TrackSplit split = seqfile::SplitTracks(seqfile::ByteView(image.data(), length));
    seqfile::SongTimeline song;
    seqfile::SongInTime(header, split, song);
    return song;
}

// Everything the export tells beside the file's bytes, at the song's own ticks: the resolution
// from the whole song, the tracks and their end from `onlyTrack` (1..8) alone where one is given,
// which the song then keeps alone.
SongExport Summary(const seqfile::SongHeader &header, seqfile::SongTimeline &song,
    std::optional<int> ticksPerQuarter, int onlyTrack)
{
    SongExport result;
    result.Resolution = seqfile::InferResolution(song, header.TimeSig);
    result.TimeSig = header.TimeSig;
    result.Division = ticksPerQuarter.value_or(result.Resolution.TicksPerQuarter);
    result.QuarterMicroseconds = MicrosecondsPerQuarter(header.Tempo);
    if (onlyTrack >= 1 && onlyTrack <= seqfile::kTrackCount) {
        for (std::size_t index = 0; index < song.Tracks.size(); ++index) {
            if (int(index) + 1 != onlyTrack)
                song.Tracks[index] = {};
        }
    }
    for (const seqfile::TrackTimeline &track : song.Tracks) {
        if (!track.Sounds())
            continue; // not written
        ++result.Tracks;
        result.Notes += track.Notes;
        for (const seqfile::TimedEvent &event : track.Events) {
            const std::int64_t end = std::int64_t(event.Tick)
                + (event.Kind == seqfile::TimedKind::Note ? event.Length : 0);
            result.EndTick = std::max(result.EndTick, end);
        }
    }
    return result;
}

} // namespace

SongExport ExportImage(std::span<const std::uint8_t, seqfile::kImageSize> image, int length,
    std::optional<int> ticksPerQuarter, int onlyTrack, int tickScale)
{
    const seqfile::SongHeader header = seqfile::DecodeHeader(image);
    seqfile::SongTimeline song = TimedSong(header, image, length);
    SongExport result = Summary(header, song, ticksPerQuarter, onlyTrack);
    // The finer grid's ticks exist only as the writer's 64-bit sums: a track that is not written
    // may reach far past the song's end.
    const std::int64_t scale = std::max(tickScale, 1);
    const auto division = std::min<std::int64_t>(result.Division * scale, seqfile::kMaxResolution);
    result.Smf = WriteSmf(header, song, int(division), scale);
    if (scale > 1) {
        result.Division = int(division);
        result.EndTick *= scale;
    }
    return result;
}

SongExport SummariseImage(std::span<const std::uint8_t, seqfile::kImageSize> image, int length,
    std::optional<int> ticksPerQuarter, int onlyTrack)
{
    const seqfile::SongHeader header = seqfile::DecodeHeader(image);
    seqfile::SongTimeline song = TimedSong(header, image, length);
    return Summary(header, song, ticksPerQuarter, onlyTrack);
}

SongExport ExportSong(std::span<const std::uint8_t> file, std::optional<int> ticksPerQuarter)
{
    // The image as ReadImage leaves it: the file's first bytes, then 0xFF where it ended, zeros.
    const auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const int length = int(std::min<std::size_t>(file.size(), seqfile::kImageSize));
    std::copy_n(file.data(), length, image->data());
    if (length < seqfile::kImageSize)
        (*image)[std::size_t(length)] = 0xFF;
    return ExportImage(*image, length, ticksPerQuarter);
}
