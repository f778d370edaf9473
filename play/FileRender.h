// One file's song rendered to a WAV file by a synthesizer of its own, from a sound set read once:
// what a batch runs on each of its threads, byte for byte what kestro-play -o writes for the file.
#pragma once

#include "SongSound.h"
#include "Synthesizer.h"
#include "export/OutputFile.h"

#include <cstdint>
#include <optional>
#include <string>

struct FileRenderRequest
{
    std::string File;
    std::string Output; // the WAV file, written as WriteFileInPlace writes
    int Track = 0; // 1..8: that track alone (beside the tempo); 0 for every track
    int FromBar = 1;
};

// Renders `sound` from `fromTick` into the WAV file `output` as it is made, written as
// WriteFileInPlace writes (never over `input`, the song's file; standard output for "-"). A render
// that could pass a WAV file's 4 GiB is refused before anything is written, named by `input`.
std::optional<WriteError> RenderToWav(Synthesizer &synthesizer, const SongSound &sound,
    std::int64_t fromTick, const std::string &output, const std::string &input);

// Reads the file, loads a synthesizer from `soundSet`, renders and writes. The error names the
// file, the sound set or the output, with the reason; none when the WAV file was written.
std::optional<WriteError> RenderFile(
    const SoundSetFile &soundSet, const FileRenderRequest &request);
