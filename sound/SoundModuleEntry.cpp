// The sound's module's one exported function; everything else in the module stays its own.
#include "FluidEngine.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) const SoundEngine *KestroSoundEngine()
{
    return &FluidEngine();
}

static_assert(std::is_same_v<decltype(KestroSoundEngine), SoundEngineFunction>,
    "the function the loader looks up");
