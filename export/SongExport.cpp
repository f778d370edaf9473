#include "SongExport.h"

#include "SmfWriter.h"
#include "format/Header.h"
#include "format/TrackSplit.h"

#include <algorithm>
#include <array>
#include <memory>

SongExport ExportImage(std::span<const std::uint8_t, seqfile::kImageSize> image, int length,
    std::optional<int> ticksPerQuarter)
{
    const seqfile::SongHeader header = seqfile::DecodeHeader(image);
    const seqfile::TrackSplit split = seqfile::SplitTracks(seqfile::ByteView(image.data(), length));
    seqfile::SongTimeline song;
    seqfile::SongInTime(header, split, song);

    SongExport result;
    result.Resolution = seqfile::InferResolution(song, header.TimeSig);
    result.TimeSig = header.TimeSig;
    result.Division = ticksPerQuarter.value_or(result.Resolution.TicksPerQuarter);
    result.Smf = WriteSmf(header, song, result.Division);
    for (const seqfile::TrackTimeline &track : song.Tracks) {
        result.Tracks += track.Sounds() ? 1 : 0;
        result.Notes += track.Notes;
    }
    return result;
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
