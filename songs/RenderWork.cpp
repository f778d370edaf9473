#include "RenderWork.h"

#include "play/SoundEngine.h"

#include <memory>
#include <mutex>
#include <optional>
#include <variant>

namespace {

// The sound set, read by the first song that needs it while the others wait for it; then shared
// by every render, which only reads it.
struct TSharedSoundSet
{
    std::once_flag Once;
    std::variant<std::shared_ptr<const SoundSetRenders>, PlayError> Read;
};

} // namespace

TBatchWork WavRenderWork(const std::string &soundSet)
{
    // Each song gets a synthesizer of its own loaded from the one reading (one that has played a
    // song before does not render the next one to the same bytes as kestro-play -o, even after
    // its reset). The sound's module is opened with the first reading.
    auto shared = std::make_shared<TSharedSoundSet>();
    return [soundSet, shared](
               const std::string &file, const std::string &output) -> std::optional<std::string> {
        std::call_once(shared->Once, [&] {
            auto engine = TheSoundEngine();
            if (auto *error = std::get_if<PlayError>(&engine))
                shared->Read = std::move(*error);
            else
                shared->Read = std::get<const SoundEngine *>(engine)->Renders(soundSet);
        });
        if (const auto *error = std::get_if<PlayError>(&shared->Read))
            return error->Name.empty() || error->Kind == PlayError::TKind::NoSound
                ? error->Reason
                : error->Name + ": " + error->Reason;
        const SoundSetRenders &sounds
            = *std::get<std::shared_ptr<const SoundSetRenders>>(shared->Read);
        if (const std::optional<WriteError> error = sounds.Render({file, output, 0, 1}))
            return error->Name == output ? error->Reason : error->Name + ": " + error->Reason;
        return std::nullopt;
    };
}
