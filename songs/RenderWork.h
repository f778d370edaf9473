// Render WAV… of the Songs window: each song as kestro-play -o renders it alone. Where playback is
// built (Linux).
#pragma once

#include "BatchJob.h"

#include <string>

// Each song gets a synthesizer of its own with the sound set (empty for the default), read once
// for the whole batch; a sound set that does not load fails every song with its reason.
TBatchWork WavRenderWork(const std::string &soundSet);
