#include "TrackSplit.h"

#include <cstring>

namespace seqfile {

TrackSplit SplitTracks(ByteView data)
{
    TrackSplit split;
    int position = kHeaderSize;
    while (split.Count < kTrackCount) {
        if (!data.Holds(position) || data[position] == 0xF9)
            break;
        // The track runs to its end mark, or to the end of the data.
        const int available = data.Length - position;
        const auto *start = data.Data + position;
        const auto *mark
            = static_cast<const std::uint8_t *>(std::memchr(start, 0xF2, std::size_t(available)));
        const int length = mark ? int(mark - start) + 1 : available;
        split.Tracks[std::size_t(split.Count++)] = {ByteView(start, length), mark == nullptr};
        position += length;
    }
    return split;
}

} // namespace seqfile
