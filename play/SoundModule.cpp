#include "SoundEngine.h"
#include "system/Executable.h"
#include "system/FileRead.h"
#include "system/Module.h"

#include <mutex>

// The module once opened, held for the program's life (never closed: its threads and FluidSynth's
// may run until the end). Of the whole program, so that the pointer is kept and the module stays
// reachable, not a leak, to a leak checker.
sys::Module *gOpenedSoundModule = nullptr;

namespace {

// The folder of the running program, with the separator that ends it; empty when unknown.
std::string ProgramFolder()
{
    const std::string program = sys::RunningExecutable();
    const std::size_t end = program.find_last_of(sys::FolderSeparators());
    return end == std::string::npos ? std::string() : program.substr(0, end + 1);
}

std::variant<const SoundEngine *, PlayError> OpenEngine()
{
    const std::string folder = ProgramFolder();
    const std::string name = sys::ModuleFileName(KESTRO_SOUND_MODULE);
    // Beside the program in the build, under the library folder once installed.
    const std::string places[] = {folder + name, folder + KESTRO_SOUND_MODULE_INSTALLED + name};
    const std::string *found = nullptr;
    for (const std::string &place : places) {
        sys::FileReader file;
        std::string reason;
        if (file.Open(place, reason) || !file.Missing()) {
            found = &place;
            break;
        }
    }
    const std::string &path = found ? *found : places[std::size(places) - 1];
    if (!found)
        return PlayError {PlayError::TKind::NoSound, path, path + ": No such file or directory"};
    // The module and FluidSynth stay loaded for the program's life: their threads may run until
    // its end.
    auto *module = new sys::Module;
    std::string reason;
    void *function = nullptr;
    if (module->Open(path, reason))
        function = module->Function(kSoundEngineFunction, reason);
    if (!function) {
        delete module;
        return PlayError {PlayError::TKind::NoSound, path, reason};
    }
    gOpenedSoundModule = module;
    return reinterpret_cast<SoundEngineFunction *>(function)();
}

} // namespace

std::variant<const SoundEngine *, PlayError> TheSoundEngine()
{
    // Opened once; a module that did not load is tried again on the next Play, so that a library
    // installed meanwhile is found.
    static std::mutex lock;
    static const SoundEngine *engine = nullptr;
    const std::lock_guard<std::mutex> guard(lock);
    if (engine)
        return engine;
    auto opened = OpenEngine();
    if (const auto *opening = std::get_if<const SoundEngine *>(&opened))
        engine = *opening;
    return opened;
}
