// Sizes of the song record.
#pragma once

#include "format/ByteView.h"
#include "format/Limits.h"

#include <linux/limits.h>

using seqfile::ByteView;
using seqfile::kHeaderSize;
using seqfile::kImageSize;
using seqfile::kSlotSize;
using seqfile::kTrackCount;

inline constexpr int kNoTrack = 255; // no track button is checked
// The longest path the system opens, with its terminating NUL.
inline constexpr int kPathBufSize = PATH_MAX;
