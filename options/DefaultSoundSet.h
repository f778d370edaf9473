// The sound set that playback loads when none is chosen, and that the programs' help names.
#pragma once

// Where Debian's General MIDI sound sets (timgm6mb-soundfont, fluid-soundfont-gm) put the chosen
// one.
inline constexpr const char *kDefaultSoundSet = "/usr/share/sounds/sf2/default-GM.sf2";
