// Sizes of the song record.
#pragma once

#include "format/ByteView.h"
#include "format/Limits.h"

using seqfile::ByteView;
using seqfile::kHeaderSize;
using seqfile::kImageSize;
using seqfile::kSlotSize;
using seqfile::kTrackCount;

inline constexpr int kNoTrack = 255; // no track button is checked
// The longest path the window opens, with its terminating NUL: Linux's PATH_MAX.
inline constexpr int kPathBufSize = 4096;
