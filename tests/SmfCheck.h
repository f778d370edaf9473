// An independent reader of Standard MIDI Files that says whether a file is well formed, for the
// tests and the fuzz target: it shares nothing with the writer.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct SmfCheck
{
    bool WellFormed = false;
    std::string Problem; // why not, with the byte offset: "offset 22: data byte 0x90"
    int Format = 0;
    int Tracks = 0;
    int Division = 0;
    int NoteOns = 0; // note-ons of a velocity above 0, over all tracks
};

// Well formed: an MThd chunk of 6 bytes (format 0..2, a division that is not 0), as many MTrk
// chunks as it names (chunks of other types between them are skipped), nothing after the last;
// each track a series of delta times (at most four bytes) and complete events, running status
// allowed, ending with exactly one end-of-track meta event at the end of its chunk; and every
// note that a track begins ended in that track.
SmfCheck CheckSmf(std::span<const std::uint8_t> file);
