// The export on any bytes taken as a file: what it writes must be a well-formed Standard MIDI File
// (read back by a reader that shares nothing with the writer) with as many notes as the file's
// listings hold notes that sound.
#include "SmfCheck.h"
#include "export/SongExport.h"
#include "format/EventWalk.h"
#include "format/TrackSplit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace seqfile;

void Check(bool holds, const char *what, const std::string &detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "kestro-fuzz-export: property violated: %s %s\n", what, detail.c_str());
    std::abort();
}

// The notes of a track's listing that the export writes: the ones of a velocity above 0 (the notes
// 40 have none in the file and are written with 64).
int SoundingNotes(ByteView track, int index)
{
    EventWalk walk(track, index);
    Event event;
    int notes = 0;
    while (walk.Next(event)) {
        switch (event.Kind) {
        case EventKind::ShortNote40:
        case EventKind::LongNote40:
            ++notes;
            break;
        case EventKind::ShortNote:
        case EventKind::LongNote:
            notes += event.Velocity() > 0 ? 1 : 0;
            break;
        default:
            break;
        }
    }
    return notes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The input's last byte, when there is one, may override the resolution.
    std::optional<int> ticksPerQuarter;
    if (size > 0 && data[size - 1] % 4 == 0)
        ticksPerQuarter = 1 + data[size - 1] * 128;
    const SongExport exported = ExportSong({data, size}, ticksPerQuarter);

    static std::array<std::uint8_t, kImageSize> image;
    const int length = int(std::min<std::size_t>(size, kImageSize));
    std::memcpy(image.data(), data, std::size_t(length));
    const TrackSplit split = SplitTracks(ByteView(image.data(), length));
    int notes = 0;
    for (int t = 0; t < split.Count; ++t)
        notes += SoundingNotes(split.Tracks[std::size_t(t)].Bytes, t);

    const SmfCheck smf = CheckSmf(exported.Smf);
    Check(smf.WellFormed, "the export is not a well-formed MIDI file", smf.Problem);
    Check(smf.NoteOns == notes && exported.Notes == notes, "the export's notes",
        std::to_string(smf.NoteOns) + " written, " + std::to_string(notes) + " listed");
    Check(smf.Format == 1 && smf.Tracks == exported.Tracks + 1 && smf.Division == exported.Division,
        "the export's format, tracks or division");
    Check(
        !ticksPerQuarter || smf.Division == *ticksPerQuarter, "the resolution was not overridden");
    return 0;
}
