// Cutting the track area into tracks.
//
// From byte 34 on the image holds tracks one after another, each ended by its track end mark
// 0xF2. A 0xF9 where a track would begin ends the list; inside a track 0xF9 is data. The end of the
// file's bytes ends the list too, or cuts the track it falls in. A ninth track is ignored.
#pragma once

#include "ByteView.h"
#include "Limits.h"

#include <array>

namespace seqfile {

struct TrackView
{
    ByteView Bytes; // from the track start mark to the end mark, or to the end of the data
    bool Cut = false; // the end of the data fell inside the track: it has no end mark
};

struct TrackSplit
{
    std::array<TrackView, kTrackCount> Tracks {}; // tracks Count.. are empty
    int Count = 0;
};

// The tracks of the file's data: `data` is the image's bytes that came from the file.
TrackSplit SplitTracks(ByteView data);

} // namespace seqfile
