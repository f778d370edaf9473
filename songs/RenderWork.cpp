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
    return [soundSet](
               const std::string &file, const std::string &output) -> std::optional<std::string> {
        const auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
        const seqfile::ImageRead read = seqfile::ReadImage(file, *image);
        if (read.Error)
            return read.Error->Reason;
        // A synthesizer of its own for each song: one that has played a song before does not
        // render the next one to the same bytes as kestro-play -o, even after its reset.
        auto loaded = Synthesizer::Load(soundSet);
        if (const auto *error = std::get_if<PlayError>(&loaded))
            return error->Name.empty() ? error->Reason : error->Name + ": " + error->Reason;
        const std::vector<std::uint8_t> wav
            = RenderWav(*std::get<std::unique_ptr<Synthesizer>>(loaded),
                SoundOfImage(*image, read.Length), {0, true});
        if (const std::optional<WriteError> error = WriteFileInPlace(output, file, wav))
            return error->Name == output ? error->Reason : error->Name + ": " + error->Reason;
        return std::nullopt;
    };
}
