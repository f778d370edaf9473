// The viewer's command line: at most one file to open, or a question about the program. A view's
// main reads it before its toolkit starts, so that the questions are answered without a display.
#pragma once

#include <optional>
#include <ostream>
#include <string>

struct TCommandLine
{
    enum class TAction { OpenWindow, ShowHelp, ShowVersion, UsageError };

    TAction Action = TAction::OpenWindow;
    std::optional<std::string> File; // for OpenWindow: the file to load, as the argument has it
    std::string Error; // for UsageError: what was wrong
    std::string SoundSet = {}; // for OpenWindow: --soundfont's file; empty for the default
};

// Whether the view plays songs: only then is there a sound set to choose.
enum class TPlayback { Offered, None };

// `--help` and `--version` answer at once; where playback is offered, `--soundfont FILE` (or
// `--soundfont=FILE`) chooses the sound set; `--` makes the next argument the file whatever it
// looks like; any other argument beginning with '-' (but "-" itself) is an unknown option; a second
// file is one too many.
TCommandLine ParseCommandLine(int argc, const char *const argv[], TPlayback playback);

// Prints the answer to a question on `out`, or the usage error on `err`, and returns the exit
// status: 0 for an answer, 1 when it could not be written, 2 for a usage error. Nothing for
// OpenWindow.
int AnswerCommandLine(
    const TCommandLine &line, std::ostream &out, std::ostream &err, TPlayback playback);
