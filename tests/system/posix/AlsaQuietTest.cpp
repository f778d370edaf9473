// ALSA's own messages kept off standard error without linking ALSA: found where a module loaded
// it on its own (as FluidSynth's library brings it), and never loaded by the system layer itself.
#include "system/AudioSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr const char *kAlsa = "libasound.so.2";

// What `open` of a PCM device that does not exist writes on standard error.
std::string StandardErrorOfBadOpen(void *alsa)
{
    using OpenPcm = int (*)(void **, const char *, int, int);
    const auto open = reinterpret_cast<OpenPcm>(dlsym(alsa, "snd_pcm_open"));
    if (!open)
        return "no snd_pcm_open";
    char name[] = "/tmp/alsa-quiet-XXXXXX";
    const int file = mkstemp(name);
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(file, 2);
    void *pcm = nullptr;
    open(&pcm, "kestro_no_such_device", 0, 0);
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string text;
    char buffer[512];
    lseek(file, 0, SEEK_SET);
    for (ssize_t got; (got = read(file, buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(got));
    close(file);
    unlink(name);
    return text;
}

TEST(AlsaQuiet, LoadsNothingWhenAlsaIsNotLoaded)
{
    if (void *loaded = dlopen(kAlsa, RTLD_LAZY | RTLD_NOLOAD)) {
        dlclose(loaded);
        GTEST_SKIP() << "ALSA's library is loaded already";
    }
    sys::QuietSystemAudio();
    void *after = dlopen(kAlsa, RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_EQ(after, nullptr) << "the system layer loaded ALSA's library";
    if (after)
        dlclose(after);
}

TEST(AlsaQuiet, SilencesAlsaLoadedLocallyByAnotherLibrary)
{
    void *alsa = dlopen(kAlsa, RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        GTEST_SKIP() << "no ALSA library on this machine";
    // Loud before, so that the silence after says something.
    ASSERT_NE(StandardErrorOfBadOpen(alsa), "");
    sys::QuietSystemAudio();
    EXPECT_EQ(StandardErrorOfBadOpen(alsa), "");
    // Not closed: ALSA keeps its configuration in its own globals, which a closed library would
    // leave unreachable, as a leak to the sanitizer.
}

} // namespace
