#include "RenderWork.h"

#include "play/SoundEngine.h"

#include <memory>
#include <optional>
#include <variant>

TBatchWork WavRenderWork(const std::string &soundSet)
{
    // The sound set is read once, when the first song needs it; each song then gets a synthesizer
    // of its own loaded from it (one that has played a song before does not render the next one
    // to the same bytes as kestro-play -o, even after its reset). The sound's module is opened
    // then too.
    auto read = std::make_shared<
        std::optional<std::variant<std::shared_ptr<const SoundSetRenders>, PlayError>>>();
    return [soundSet, read](
               const std::string &file, const std::string &output) -> std::optional<std::string> {
        if (!*read) {
            auto engine = TheSoundEngine();
            if (auto *error = std::get_if<PlayError>(&engine))
                *read = std::move(*error);
            else
                *read = std::get<const SoundEngine *>(engine)->Renders(soundSet);
        }
        if (const auto *error = std::get_if<PlayError>(&**read))
            return error->Name.empty() || error->Kind == PlayError::TKind::NoSound
                ? error->Reason
                : error->Name + ": " + error->Reason;
        const SoundSetRenders &sounds = *std::get<std::shared_ptr<const SoundSetRenders>>(**read);
        if (const std::optional<WriteError> error = sounds.Render({file, output, 0, 1}))
            return error->Name == output ? error->Reason : error->Name + ": " + error->Reason;
        return std::nullopt;
    };
}
