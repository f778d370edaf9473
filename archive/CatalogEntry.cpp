/*
 * Fills a catalogue entry from a song image. The names and tempo come from the decoded header. The
 * track slots and the note total come from the track split and an event walk over each track. The
 * playing length comes from the export summary's end tick and tempo. ReadCatalogEntry reads the
 * file into a heap image. It then returns the read error alone, or passes the image and the number
 * of bytes read on to CatalogOfImage.
 */
#include "CatalogEntry.h"

#include "export/SongExport.h"
#include "format/ByteView.h"
#include "format/Cp932.h"
#include "format/EventWalk.h"
#include "format/Header.h"
#include "format/ImageReader.h"
#include "format/TrackSplit.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

// 120 beats a minute, as playback plays a song that writes no tempo.
constexpr double kDefaultQuarterMicroseconds = 500'000;

// Counts the events of the four note kinds in one track's bytes. Every other event kind is walked
// past without counting.
std::int64_t NotesOf(const seqfile::TrackView &track, int index)
{
    using seqfile::EventKind;
    std::int64_t notes = 0;
    seqfile::EventWalk walk(track.Bytes, index);
    seqfile::Event event;
    while (walk.Next(event)) {
        switch (event.Kind) {
        case EventKind::ShortNote:
        case EventKind::ShortNote40:
        case EventKind::LongNote:
        case EventKind::LongNote40:
            ++notes;
            break;
        default:
            break;
        }
    }
    return notes;
}

} // namespace

CatalogEntry CatalogOfImage(
    const std::string &file, std::span<const std::uint8_t, seqfile::kImageSize> image, int length)
{
    CatalogEntry entry;
    entry.File = file;
    const seqfile::SongHeader header = seqfile::DecodeHeader(image);
    entry.Identifier = Cp932ToUtf8(seqfile::NameText(header.SeqType));
    entry.Song = Cp932ToUtf8(seqfile::NameText(header.SongName));
    entry.Tempo = header.Tempo;
    if (const auto caption = seqfile::TimeSignatureCaption(header.TimeSig))
        entry.TimeSignature = std::string(*caption);

    // Only the first `length` bytes are split, so the filler past the file's end is not read as
    // events.
    const seqfile::TrackSplit split = seqfile::SplitTracks(seqfile::ByteView(image.data(), length));
    // Slots are numbered from 1, so a split of three tracks gives Tracks 1, 2, 3, and Notes sums
    // all of them.
    for (int slot = 0; slot < split.Count; ++slot) {
        entry.Tracks.push_back(slot + 1);
        entry.Notes += NotesOf(split.Tracks[std::size_t(slot)], slot);
    }

    const SongExport song = SummariseImage(image, length);
    // A tempo of zero or less falls back to the default of 120 beats a minute.
    const double quarter = song.QuarterMicroseconds > 0 ? double(song.QuarterMicroseconds)
                                                        : kDefaultQuarterMicroseconds;
    // Ticks become quarters, then microseconds, then seconds. For example, EndTick 1920, Division
    // 480 and a quarter of 500,000 µs give 2 seconds.
    const double seconds = double(song.EndTick) * quarter / song.Division / 1e6;
    // Rounded to the millisecond, so 92.49951 is stored as 92.5.
    entry.Seconds = std::round(seconds * 1000) / 1000;
    return entry;
}

CatalogEntry ReadCatalogEntry(const std::string &path)
{
    // 64 KiB: off the stack of a reader thread, and not cleared first, as ReadImage fills every
    // byte past the file's end itself.
    auto image = std::make_unique_for_overwrite<std::array<std::uint8_t, seqfile::kImageSize>>();
    const seqfile::ImageRead read = seqfile::ReadImage(path, *image);
    // On a failed read, only File and Error are set, and the other fields keep their defaults.
    if (read.Error) {
        CatalogEntry entry;
        entry.File = path;
        entry.Error = read.Error->Reason;
        return entry;
    }
    return CatalogOfImage(path, *image, read.Length);
}
