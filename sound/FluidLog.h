// FluidSynth's messages: kept instead of printed, so that an error can say why, and so that the
// programs' standard error holds their own messages only (ALSA's library is kept quiet too).
#pragma once

#include <string>

// Installs the keeper once; any thread may log.
void KeepFluidLog();

// The errors and warnings logged since the last call, joined by "; " without FluidSynth's own
// prefixes; empty when there were none.
std::string TakeFluidLog();
