// The sizes of a sequence file and of what is made of it.
#pragma once

namespace seqfile {

inline constexpr int kImageSize = 65536; // the part of a file that is read
inline constexpr int kHeaderSize = 34; // the track area begins right after the header
inline constexpr int kTrackCount = 8;
inline constexpr int kSlotSize = 65536; // the longest track

} // namespace seqfile
