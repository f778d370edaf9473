/*
 * Puts the SoundEngine interface over Synthesizer: Live loads a synthesizer and wraps it with a
 * LivePlayer for playback, and Renders reads a sound set once and hands back a FluidRenders whose
 * every Render goes through RenderFile with that file. Both return the load's PlayError when it
 * fails. FluidEngine gives one instance for the whole program.
 */
#include "FluidEngine.h"

#include "FileRender.h"
#include "LivePlayer.h"
#include "Synthesizer.h"

namespace {

class FluidLiveSound final : public LiveSound
{
public:
    explicit FluidLiveSound(std::unique_ptr<Synthesizer> synthesizer)
        : FSynthesizer(std::move(synthesizer))
        , FPlayer(*FSynthesizer)
    { }

    std::optional<PlayError> Start(const SongSound &sound, std::int64_t fromTick) override
    {
        return FPlayer.Start(sound, fromTick);
    }
    void Stop() override { FPlayer.Stop(); }
    bool Seek(std::int64_t tick) override { return FPlayer.Seek(tick); }
    bool Quiet() const override { return FPlayer.Quiet(); }
    std::int64_t Tick() const override { return FPlayer.Tick(); }

private:
    std::unique_ptr<Synthesizer> FSynthesizer;
    // Declared after FSynthesizer, so it is built once the synthesizer exists and destroyed before
    // it.
    LivePlayer FPlayer; // stops before the synthesizer goes
};

class FluidRenders final : public SoundSetRenders
{
public:
    explicit FluidRenders(std::shared_ptr<const SoundSetFile> file)
        : FFile(std::move(file))
    { }

    std::optional<WriteError> Render(const FileRenderRequest &request) const override
    {
        return RenderFile(*FFile, request);
    }

private:
    std::shared_ptr<const SoundSetFile> FFile;
};

class Fluid final : public SoundEngine
{
public:
    std::variant<std::unique_ptr<LiveSound>, PlayError> Live(
        const std::string &soundSet, const std::string &defaultSet) const override
    {
        auto loaded = Synthesizer::Load(soundSet, defaultSet);
        if (auto *error = std::get_if<PlayError>(&loaded))
            return std::move(*error);
        return std::make_unique<FluidLiveSound>(
            std::move(std::get<std::unique_ptr<Synthesizer>>(loaded)));
    }

    std::variant<std::shared_ptr<const SoundSetRenders>, PlayError> Renders(
        const std::string &soundSet) const override
    {
        auto read = Synthesizer::Read(soundSet);
        if (auto *error = std::get_if<PlayError>(&read))
            return std::move(*error);
        return std::make_shared<const FluidRenders>(
            std::move(std::get<std::shared_ptr<const SoundSetFile>>(read)));
    }
};

} // namespace

const SoundEngine &FluidEngine()
{
    // Built once, on the first call, even when several threads call at the same time, and kept
    // until the program ends.
    static const Fluid engine;
    return engine;
}
