// A program that presses Play on a song as the window's transport does, and says what came of it:
// whether FluidSynth was in the process before Play and after, and the status line's error. The
// sound module tests run it from folders of their own making, with and without the module.
//
// usage: kestro_sound_probe SONG SOUNDSET [DEFAULT] (SOUNDSET empty for the default set, which is
// looked for at DEFAULT when given)
#include "format/ImageReader.h"
#include "play/Transport.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

bool FluidSynthLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libfluidsynth") != std::string::npos)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    std::array<std::uint8_t, seqfile::kImageSize> image {};
    const seqfile::ImageRead read = seqfile::ReadImage(argv[1], image);
    if (read.Error)
        return 2;
    std::mutex lock;
    std::vector<std::function<void()>> posted;
    Transport transport([&](std::function<void()> call) {
        const std::lock_guard guard(lock);
        posted.push_back(std::move(call));
    });
    transport.SetSoundSet(argv[2]);
    if (argc == 4)
        transport.SetDefaultSoundSet(argv[3]);
    transport.SetListing({image.data(), read.Length, 1, 1, {}});
    std::printf("before Play: %s\n", FluidSynthLoaded() ? "FluidSynth" : "no FluidSynth");
    transport.Play();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (transport.State() == Transport::TState::Loading
        && std::chrono::steady_clock::now() < until) {
        std::vector<std::function<void()>> calls;
        {
            const std::lock_guard guard(lock);
            calls.swap(posted);
        }
        for (auto &call : calls)
            call();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::printf("after Play: %s\n", FluidSynthLoaded() ? "FluidSynth" : "no FluidSynth");
    if (const auto &error = transport.Status().Error) {
        std::printf("kind %d\n", int(error->Kind));
        if (error->Kind == PlayError::TKind::NoSound)
            std::printf("%s%s\n", kNoSoundText, error->Reason.c_str());
        else
            std::printf("%s: %s\n", error->Name.c_str(), error->Reason.c_str());
    }
    return 0;
}
