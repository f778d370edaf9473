// The engine over FluidSynth that the sound's module hands out, for the programs that link it
// directly too.
#pragma once

#include "play/SoundEngine.h"

const SoundEngine &FluidEngine();
