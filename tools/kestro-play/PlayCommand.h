// kestro-play: the command line, and the song of a file heard or rendered to a WAV file.
#pragma once

#include "tools/common/ToolText.h"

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
    ToolQuestions Questions;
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

// The usage, what the program does, and one line per option.
std::string PlayHelp();

// Reads the command line; returns the usage error, if any.
std::optional<std::string> ParsePlayArguments(
    int argc, const char *const *argv, PlayOptions &options);

// Renders options.File to options.Output and reports to `err`. Returns the exit status: 0, or 1
// when the file could not be read, no sound set loaded or the output could not be written.
int RunRender(const PlayOptions &options, std::FILE *err);

// Plays options.File to the sound output, showing the position on `err` when it is a terminal,
// until the song has died away or a signal ends it: then the sound stops at once and the program
// dies of that signal. Returns the exit status otherwise: 0, or 1 as RunRender, or when no sound
// output took the sound.
int RunPlay(const PlayOptions &options, std::FILE *err);
