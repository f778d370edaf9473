// The sound's module's one exported function; everything else in the module stays its own.
#include "FluidEngine.h"

#include <type_traits>

// KESTRO_EXPORTED is the build's word for a function the module exports on this system.
extern "C" KESTRO_EXPORTED const SoundEngine *KestroSoundEngine()
{
    return &FluidEngine();
}

static_assert(std::is_same_v<decltype(KestroSoundEngine), SoundEngineFunction>,
    "the function the loader looks up");
