/*
 * Renders one song to a WAV file: RenderFile reads the song's file into an image, loads a
 * synthesizer of its own from the sound set and passes both to RenderToWav. RenderToWav checks the
 * length, opens the output and streams the render through WavStream, which adapts OutputStream to
 * the WavOutput the renderer writes to and keeps the latest write's error.
 */
#include "FileRender.h"

#include "OfflineRender.h"
#include "WavFile.h"
#include "format/ImageReader.h"
#include "play/PlayPosition.h"
#include "play/SongSound.h"

#include <array>
#include <memory>

namespace {

// The render's WAV file through the safe writing of an output.
class WavStream : public WavOutput
{
public:
    explicit WavStream(OutputStream &stream)
        : FStream(stream)
    { }

    bool Write(std::span<const std::uint8_t> bytes) override
    {
        FError = FStream.Write(bytes);
        return !FError;
    }
    bool Rewrite(std::uint64_t offset, std::span<const std::uint8_t> bytes) override
    {
        FError = FStream.Rewrite(offset, bytes);
        return !FError;
    }

    // Holds the result of the latest Write or Rewrite; RenderToWav reads it once the render
    // returns.
    std::optional<WriteError> FError;

private:
    OutputStream &FStream;
};

} // namespace

std::optional<WriteError> RenderToWav(Synthesizer &synthesizer, const SongSound &sound,
    std::int64_t fromTick, const std::string &output, const std::string &input)
{
    const RenderRequest request {fromTick, true};
    // Refused before the output is opened: nothing is written, no file is left behind.
    if (fromTick <= sound.EndTick && LongestFrames(sound, request) > kMaxWavFrames) {
        const PlayError tooLong = TooLongError(sound, request, input);
        return WriteError {tooLong.Name, tooLong.Reason};
    }
    OutputStream stream;
    std::optional<WriteError> error = stream.Open(output, input);
    WavStream wav(stream);
    if (!error) {
        // A start past the song's end renders nothing.
        if (fromTick > sound.EndTick)
            wav.Write(WavHeader(0, kSampleRate, 2));
        else
            RenderWav(synthesizer, sound, request, wav);
        error = wav.FError;
    }
    // Finish runs only when the open and every write went well.
    if (!error)
        error = stream.Finish();
    return error;
}

std::optional<WriteError> RenderFile(const SoundSetFile &soundSet, const FileRenderRequest &request)
{
    const auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const seqfile::ImageRead read = seqfile::ReadImage(request.File, *image);
    if (read.Error)
        return WriteError {request.File, read.Error->Reason};
    const SongSound sound = SoundOfImage(*image, read.Length, request.Track);

    // Each call loads its own synthesizer, so renders on several threads share only the read sound
    // set.
    auto loaded = Synthesizer::LoadFrom(soundSet);
    if (const auto *error = std::get_if<PlayError>(&loaded))
        return WriteError {error->Name, error->Reason};
    Synthesizer &synthesizer = *std::get<std::unique_ptr<Synthesizer>>(loaded);

    return RenderToWav(
        synthesizer, sound, BarStart(sound, request.FromBar), request.Output, request.File);
}
