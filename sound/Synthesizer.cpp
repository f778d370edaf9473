#include "Synthesizer.h"

#include "FluidLog.h"
#include "system/AudioSystem.h"
#include "system/FileRead.h"
#include "system/SoundSetPlaces.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fluidsynth.h>
#include <mutex>

namespace {

// Why a sound set cannot be read, in the file reader's words, before FluidSynth tries: a FIFO or a
// device would block its read, a folder gives no useful message. Empty when it can be read;
// `missing` when nothing is under the name.
std::string Unreadable(const std::string &path, bool &missing)
{
    sys::FileReader file;
    std::string reason;
    missing = false;
    if (!file.Open(path, reason)) {
        missing = file.Missing();
        return reason;
    }
    // A sound set is a RIFF file (SoundFont 2 and 3, DLS): anything else is not tried, as the
    // loaders would only complain in their own words on standard error.
    std::uint8_t head[4] = {};
    std::size_t got = 0;
    if (!file.Read(head, sizeof head, got, reason))
        return reason;
    if (got != sizeof head || std::memcmp(head, "RIFF", 4) != 0)
        return "not a SoundFont file";
    return {};
}

} // namespace

Synthesizer::~Synthesizer()
{
    if (FSynth)
        delete_fluid_synth(FSynth);
    if (FSettings)
        delete_fluid_settings(FSettings);
}

namespace {

// The file a sound set is named by, or the first of the default's places that has one; `path` is
// set to it. The error says why it cannot be read (empty when it can); when no place has a file,
// it names every place looked at.
PlayError Refusal(const std::string &soundSet, const std::string &defaultSet, std::string &path)
{
    bool missing = false;
    if (!soundSet.empty()) {
        path = soundSet;
        const std::string why = Unreadable(path, missing);
        return PlayError {PlayError::TKind::SoundSet, why.empty() ? "" : path, why};
    }
    const std::vector<std::string> places = defaultSet == kDefaultSoundSet
        ? sys::SoundSetPlaces(defaultSet)
        : std::vector<std::string> {defaultSet};
    std::string tried;
    std::string why;
    for (const std::string &place : places) {
        path = place;
        why = Unreadable(place, missing);
        if (!missing)
            return PlayError {PlayError::TKind::SoundSet, why.empty() ? "" : path, why};
        tried += (tried.empty() ? "" : ", ") + place;
    }
    return PlayError {PlayError::TKind::NoSoundSet, tried, why};
}

// FluidSynth's loader reading a sound set from memory: the "file name" it is given is the
// address of the SoundSetFile, as its open callback takes nothing else.
struct MemoryRead
{
    const SoundSetFile *File = nullptr;
    fluid_long_long_t At = 0;
};

void *OpenMemory(const char *name)
{
    void *address = nullptr;
    if (std::sscanf(name, "kestro-memory:%p", &address) != 1 || !address)
        return nullptr;
    return new MemoryRead {static_cast<const SoundSetFile *>(address), 0};
}

int ReadMemory(void *buffer, fluid_long_long_t count, void *handle)
{
    auto *read = static_cast<MemoryRead *>(handle);
    const auto size = static_cast<fluid_long_long_t>(read->File->Bytes.size());
    if (count < 0 || read->At + count > size)
        return FLUID_FAILED;
    std::memcpy(buffer, read->File->Bytes.data() + read->At, static_cast<std::size_t>(count));
    read->At += count;
    return FLUID_OK;
}

int SeekMemory(void *handle, fluid_long_long_t offset, int origin)
{
    auto *read = static_cast<MemoryRead *>(handle);
    const auto size = static_cast<fluid_long_long_t>(read->File->Bytes.size());
    const fluid_long_long_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? read->At : size;
    if (base + offset < 0 || base + offset > size)
        return FLUID_FAILED;
    read->At = base + offset;
    return FLUID_OK;
}

fluid_long_long_t TellMemory(void *handle)
{
    return static_cast<MemoryRead *>(handle)->At;
}

int CloseMemory(void *handle)
{
    delete static_cast<MemoryRead *>(handle);
    return FLUID_OK;
}

} // namespace

std::variant<std::unique_ptr<Synthesizer>, PlayError> Synthesizer::Made(const std::string &path)
{
    KeepFluidLog();
    std::unique_ptr<Synthesizer> synthesizer(new Synthesizer);
    synthesizer->FSoundSet = path;
    // FluidSynth fills its shared tables when its first synthesizer is made, and lets a second
    // thread go on meanwhile: synthesizers are made one at a time (the sound sets load at once).
    static std::mutex making;
    const std::lock_guard<std::mutex> guard(making);
    fluid_settings_t *settings = new_fluid_settings();
    synthesizer->FSettings = settings;
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    // The player's clock is the sound rendered, live as offline: the position is what was heard
    // so far, and a render is the same however fast it runs.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    const sys::AudioBuffer buffer = sys::LiveAudioBuffer();
    fluid_settings_setint(settings, "audio.period-size", buffer.PeriodSize);
    fluid_settings_setint(settings, "audio.periods", buffer.Periods);
    TakeFluidLog();
    synthesizer->FSynth = new_fluid_synth(settings);
    if (!synthesizer->FSynth)
        return PlayError {PlayError::TKind::SoundSet, path, TakeFluidLog()};
    return synthesizer;
}

std::variant<std::unique_ptr<Synthesizer>, PlayError> Synthesizer::Load(
    const std::string &soundSet, const std::string &defaultSet)
{
    std::string path;
    if (PlayError refused = Refusal(soundSet, defaultSet, path); !refused.Name.empty())
        return refused;
    auto made = Made(path);
    if (std::holds_alternative<PlayError>(made))
        return made;
    auto &synthesizer = std::get<std::unique_ptr<Synthesizer>>(made);
    if (fluid_synth_sfload(synthesizer->FSynth, path.c_str(), 1) == FLUID_FAILED) {
        std::string why = TakeFluidLog();
        if (why.empty())
            why = "not a SoundFont file";
        return PlayError {PlayError::TKind::SoundSet, path, why};
    }
    TakeFluidLog();
    return made;
}

std::variant<std::shared_ptr<const SoundSetFile>, PlayError> Synthesizer::Read(
    const std::string &soundSet, const std::string &defaultSet)
{
    std::string path;
    if (PlayError refused = Refusal(soundSet, defaultSet, path); !refused.Name.empty())
        return refused;
    auto file = std::make_shared<SoundSetFile>();
    file->Path = path;
    sys::FileReader reader;
    std::string reason;
    if (!reader.Open(path, reason))
        return PlayError {PlayError::TKind::SoundSet, path, reason};
    constexpr std::size_t kPiece = 1 << 20;
    for (;;) {
        const std::size_t at = file->Bytes.size();
        file->Bytes.resize(at + kPiece);
        std::size_t got = 0;
        if (!reader.Read(
                reinterpret_cast<std::uint8_t *>(file->Bytes.data()) + at, kPiece, got, reason))
            return PlayError {PlayError::TKind::SoundSet, path, reason};
        file->Bytes.resize(at + got);
        if (got == 0)
            break;
    }
    return std::shared_ptr<const SoundSetFile>(std::move(file));
}

std::variant<std::unique_ptr<Synthesizer>, PlayError> Synthesizer::LoadFrom(
    const SoundSetFile &file)
{
    auto made = Made(file.Path);
    if (std::holds_alternative<PlayError>(made))
        return made;
    auto &synthesizer = std::get<std::unique_ptr<Synthesizer>>(made);
    // The default loader reads the file through these callbacks; put before the synthesizer's
    // own loader, it is the one tried first.
    fluid_sfloader_t *loader = new_fluid_defsfloader(synthesizer->FSettings);
    fluid_sfloader_set_callbacks(
        loader, OpenMemory, ReadMemory, SeekMemory, TellMemory, CloseMemory);
    fluid_synth_add_sfloader(synthesizer->FSynth, loader);
    char name[64];
    std::snprintf(name, sizeof name, "kestro-memory:%p", static_cast<const void *>(&file));
    if (fluid_synth_sfload(synthesizer->FSynth, name, 1) == FLUID_FAILED) {
        std::string why = TakeFluidLog();
        if (why.empty())
            why = "not a SoundFont file";
        return PlayError {PlayError::TKind::SoundSet, file.Path, why};
    }
    TakeFluidLog();
    return made;
}

void Synthesizer::Reset()
{
    fluid_synth_all_sounds_off(FSynth, -1);
    fluid_synth_system_reset(FSynth);
}
