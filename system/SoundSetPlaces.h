// Where the usual General MIDI sound set is looked for on this system. One source per system
// (posix/, windows/).
#pragma once

#include <string>
#include <vector>

namespace sys {

// The places of the usual default sound set, the first looked at first: `usual` itself on Linux
// (the distribution's package puts it there); on Windows, where nothing installs one,
// TimGM6mb.sf2 beside the program, then in %ProgramData%'s and the user's `soundfonts` folder.
// Names are the file system's bytes on Linux, UTF-8 on Windows.
std::vector<std::string> SoundSetPlaces(const std::string &usual);

} // namespace sys
