/*
 * Sends FluidSynth's panic, error and warning messages into one string guarded by a mutex, drops
 * info and debug messages, and lets TakeFluidLog empty that string.
 */
#include "FluidLog.h"

#include "system/AudioSystem.h"

#include <fluidsynth.h>
#include <mutex>

namespace {

std::mutex &LogLock()
{
    static std::mutex lock;
    return lock;
}

std::string &Kept()
{
    static std::string kept;
    return kept;
}

void Keep(int, const char *message, void *)
{
    const std::lock_guard<std::mutex> guard(LogLock());
    std::string &kept = Kept();
    // Stops growing once past 4096 characters.
    if (kept.size() > 4096)
        return; // a flood says nothing more
    if (!kept.empty())
        kept += "; ";
    kept += message ? message : "";
    // Trailing newlines and full stops are cut, so "a.\n" then "b" are kept as "a; b".
    while (!kept.empty() && (kept.back() == '\n' || kept.back() == '.'))
        kept.pop_back();
}

void Drop(int, const char *, void *) { }

} // namespace

void KeepFluidLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, Keep, nullptr);
        fluid_set_log_function(FLUID_ERR, Keep, nullptr);
        fluid_set_log_function(FLUID_WARN, Keep, nullptr);
        fluid_set_log_function(FLUID_INFO, Drop, nullptr);
        fluid_set_log_function(FLUID_DBG, Drop, nullptr);
        sys::QuietSystemAudio(); // FluidSynth says what failed
    });
}

std::string TakeFluidLog()
{
    const std::lock_guard<std::mutex> guard(LogLock());
    std::string taken;
    taken.swap(Kept());
    return taken;
}
