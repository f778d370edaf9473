// kestro-play: the command line, and the song of a file heard or rendered to a WAV file.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct PlayOptions
{
    std::string SoundSet; // --soundfont; empty for the default
    int Track = 0; // --track: 1..8, 0 for every track
    int FromBar = 1; // --from
    std::optional<std::string> Output; // -o; "-" is standard output
    std::optional<std::string> Folder; // -d: render each FILE into this folder
    bool Help = false;
    bool Version = false;
    std::string File; // the first of Files
    std::vector<std::string> Files;
};

inline constexpr const char *kPlayUsage
    = "usage: kestro-play [--soundfont SF] [--track N] [--from BAR] [-o OUT.wav] FILE";
// The batch's form, which --help shows under the usage.
inline constexpr const char *kPlayBatchUsage
    = "       kestro-play [--soundfont SF] [--track N] [--from BAR] -d DIR FILE...";

inline constexpr const char *kPlayAbout
    = "Plays the song of FILE through FluidSynth with a General MIDI sound set, or renders it to "
      "a 44.1 kHz 16-bit stereo WAV file. What plays is what kestro-export writes: the same "
      "events at the same times, tempo and channels.\n\nAssumption: the file does not say when "
      "its events sound; playback times them as kestro-export does (see kestro-export(1)).";

// One line per option, for --help.
inline constexpr const char *kPlayOptions
    = "  --soundfont SF  the sound set (.sf2 or .sf3); default: "
      "/usr/share/sounds/sf2/default-GM.sf2\n"
      "  --track N       play track N (1 to 8) alone\n"
      "  --from BAR      start at measure BAR (1 and up)\n"
      "  -o OUT.wav      render to OUT.wav as fast as possible (- for standard output) instead "
      "of playing\n"
      "  -d DIR          render each FILE to DIR/NAME.wav, NAME being FILE's name without its "
      "extension\n"
      "  --help          print this help and exit\n"
      "  --version       print the program's name and version and exit";

// Reads the command line; returns false with a reason on a usage error.
bool ParsePlayArguments(
    int argc, const char *const *argv, PlayOptions &options, std::string &error);

// Renders options.File to options.Output and reports to `err`. Returns the exit status: 0, or 1
// when the file could not be read, no sound set loaded or the output could not be written.
int RunRender(const PlayOptions &options, std::FILE *err);

// Plays options.File to the sound output, showing the position on `err` when it is a terminal,
// until the song has died away or a signal ends it: then the sound stops at once and the program
// dies of that signal. Returns the exit status otherwise: 0, or 1 as RunRender, or when no sound
// output took the sound.
int RunPlay(const PlayOptions &options, std::FILE *err);
