#include "RenderWork.h"

#include "export/OutputFile.h"
#include "format/ImageReader.h"
#include "play/OfflineRender.h"
#include "play/Synthesizer.h"

#include <array>
#include <memory>
#include <variant>

TBatchWork WavRenderWork(const std::string &soundSet)
{
    // One synthesizer for the job: the songs are rendered one after another.
    auto synthesizer
        = std::make_shared<std::variant<std::monostate, std::unique_ptr<Synthesizer>, PlayError>>();
    return [soundSet, synthesizer](
               const std::string &file, const std::string &output) -> std::optional<std::string> {
        if (std::holds_alternative<std::monostate>(*synthesizer)) {
            auto loaded = Synthesizer::Load(soundSet);
            if (auto *error = std::get_if<PlayError>(&loaded))
                *synthesizer = *error;
            else
                *synthesizer = std::move(std::get<std::unique_ptr<Synthesizer>>(loaded));
        }
        if (const auto *error = std::get_if<PlayError>(synthesizer.get()))
            return error->Name.empty() ? error->Reason : error->Name + ": " + error->Reason;

        const auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
        const seqfile::ImageRead read = seqfile::ReadImage(file, *image);
        if (read.Error)
            return read.Error->Reason;
        const SongSound sound = SoundOfImage(*image, read.Length);
        const std::vector<std::uint8_t> wav
            = RenderWav(*std::get<std::unique_ptr<Synthesizer>>(*synthesizer), sound, {0, true});
        if (const std::optional<WriteError> error = WriteFileInPlace(output, file, wav))
            return error->Name == output ? error->Reason : error->Name + ": " + error->Reason;
        return std::nullopt;
    };
}
