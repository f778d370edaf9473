// One file's song rendered to a WAV file by a synthesizer of its own, from a sound set read once:
// what a batch runs on each of its threads, byte for byte what kestro-play -o writes for the file.
#pragma once

#include "Synthesizer.h"
#include "export/OutputFile.h"
#include "play/SongSound.h"
#include "play/SoundEngine.h"

#include <cstdint>
#include <optional>
#include <string>

// Renders `sound` from `fromTick` into the WAV file `output` as it is made, written as
// WriteFileInPlace writes (never over `input`, the song's file; standard output for "-"). A render
// that could pass a WAV file's 4 GiB is refused before anything is written, named by `input`.
std::optional<WriteError> RenderToWav(Synthesizer &synthesizer, const SongSound &sound,
    std::int64_t fromTick, const std::string &output, const std::string &input);

// Reads the file, loads a synthesizer from `soundSet`, renders and writes. The error names the
// file, the sound set or the output, with the reason; none when the WAV file was written.
std::optional<WriteError> RenderFile(
    const SoundSetFile &soundSet, const FileRenderRequest &request);
