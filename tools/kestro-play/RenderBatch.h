// kestro-play -d DIR FILE...: every song rendered to a WAV file in DIR on as many threads as the
// machine has cores, each render its own synthesizer, the sound set read once.
#pragma once

#include "PlayCommand.h"

#include <cstdio>
#include <string>
#include <vector>

// Renders every file of options.Files into options.Folder, each byte for byte as RunRender would
// alone, and reports to `err` in the order of the files, with a progress count when `err` is a
// terminal. Returns the exit status: 0 when every file was written, 1 when any failed or the sound
// set did not load, 2 (before anything is written) when two files would be written to one name.
int RunRenderBatch(const PlayOptions &options, std::FILE *err);
