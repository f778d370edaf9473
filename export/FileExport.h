// One export from a sequence file to a Standard MIDI File: read, made and written safely. The one
// road that kestro-export and the window's Export MIDI take.
#pragma once

#include "OutputFile.h"
#include "SongExport.h"

#include <optional>
#include <string>

struct FileExport
{
    std::optional<SongExport> Song; // the song made, once the file was read
    std::optional<WriteError> Error; // why nothing was written: the file or the output
};

// Reads `file` as the window does, makes its song and writes it to `output`, "-" meaning
// standard output, by the rules of WriteFileInPlace. `ticksPerQuarter` (1..32767) overrides the
// inferred resolution.
FileExport ExportFile(const std::string &file, const std::string &output,
    std::optional<int> ticksPerQuarter = std::nullopt);

// Where an export goes unless told: `file` with its extension replaced by .mid, or .mid added.
std::string DefaultOutput(const std::string &file);
