// A song in time as a Standard MIDI File of format 1: a conductor track with the song's name,
// tempo and time signature, then one track per track that sounds.
#pragma once

#include "format/Header.h"
#include "format/Timeline.h"

#include <cstdint>
#include <vector>

// The largest delta time a file can hold (four bytes of seven bits). A longer silence is bridged
// by empty text events, the one meta event that means nothing.
inline constexpr std::int32_t kMaxDelta = 0x0FFFFFFF;

// The file's bytes, `division` ticks per quarter note (1..32767), every tick and length of `song`
// taken `tickScale` times: a finer grid for the same times. The file's ticks are 64-bit sums and
// any silence is bridged, so no song's ticks overflow however far they reach.
std::vector<std::uint8_t> WriteSmf(const seqfile::SongHeader &header,
    const seqfile::SongTimeline &song, int division, std::int64_t tickScale = 1);

// Microseconds per quarter note of a tempo in beats per minute: rounded, at most 0xFFFFFF; 0 for a
// tempo of 0, which has no set-tempo event.
std::uint32_t MicrosecondsPerQuarter(int tempo);
