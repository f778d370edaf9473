/*
 * Renders one request end to end: read the image, build its sound for the track, load a fresh
 * synthesizer, render from the bar, then write. Each failure returns early as a WriteError naming
 * the file or sound set.
 */
#include "FileRender.h"

#include "OfflineRender.h"
#include "PlayPosition.h"
#include "SongSound.h"
#include "WavFile.h"
#include "format/ImageReader.h"

#include <array>
#include <memory>

std::optional<WriteError> RenderFile(const SoundSetFile &soundSet, const FileRenderRequest &request)
{
    const auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const seqfile::ImageRead read = seqfile::ReadImage(request.File, *image);
    if (read.Error)
        return WriteError {request.File, read.Error->Reason};
    const SongSound sound = SoundOfImage(*image, read.Length, request.Track);

    auto loaded = Synthesizer::LoadFrom(soundSet);
    if (const auto *error = std::get_if<PlayError>(&loaded))
        return WriteError {error->Name, error->Reason};
    Synthesizer &synthesizer = *std::get<std::unique_ptr<Synthesizer>>(loaded);

    // Bar 1 starts at tick 0. If the start is past EndTick, the output is a header-only WAV with
    // zero data bytes.
    const std::int64_t from = BarStart(sound, request.FromBar);
    // A start past the song's end renders nothing.
    const std::vector<std::uint8_t> wav = from <= sound.EndTick
        ? RenderWav(synthesizer, sound, {from, true})
        : WavHeader(0, kSampleRate, 2);
    return WriteFileInPlace(request.Output, request.File, wav);
}
