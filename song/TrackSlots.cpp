// Cutting the track area into the eight track slots.
#include "app/Unit1.h"
#include "format/TrackSplit.h"

#include <cstring>

void TForm1::SplitTracks()
{
    // Each load starts clean: what earlier tracks left in the slots is wiped.
    for (int slot = 0; slot < kTrackCount; ++slot) {
        std::memset(TrackData[slot], 0, std::size_t(TrackLength[slot]));
        TrackLength[slot] = 0;
    }
    ++SplitCount;

    const seqfile::TrackSplit split = seqfile::SplitTracks(ByteView(FileImage, ImageLength));
    for (int slot = 0; slot < split.Count; ++slot) {
        const ByteView track = split.Tracks[std::size_t(slot)].Bytes;
        std::memcpy(TrackData[slot], track.Data, std::size_t(track.Length));
        TrackLength[slot] = track.Length;
    }
}
