/*
 * Reads kestro-play's command line into PlayOptions and handles one file, either rendered to WAV
 * or played live. Both paths first call Prepare, which reads the song and only then loads the
 * synthesizer, stopping at the first failure once it is reported. RunRender passes the pair to
 * RenderToWav from the chosen bar's start tick. RunPlay starts a LivePlayer and polls until it is
 * quiet, ending at once on a request and redrawing the position line only when its text changes.
 */
#include "PlayCommand.h"

#include "RenderBatch.h"
#include "export/OutputFile.h"
#include "format/ImageReader.h"
#include "options/DefaultSoundSet.h"
#include "options/PrintableName.h"
#include "options/SoundSetOption.h"
#include "play/PlayPosition.h"
#include "sound/FileRender.h"
#include "sound/LivePlayer.h"
#include "sound/OfflineRender.h"
#include "sound/Synthesizer.h"
#include "sound/WavFile.h"
#include "system/PlayEnding.h"
#include "tools/common/OutputsLine.h"
#include "tools/common/ToolText.h"

#include <array>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace {

// Upper bound the parser accepts for --from, so BarStart receives a bar in 1..kMaxBar.
constexpr int kMaxBar = 1'000'000;

// One line per option, for --help.
std::string OptionLines()
{
    return std::string("  --soundfont SF  the sound set (.sf2 or .sf3); default: ")
        + kDefaultSoundSet
        + "\n"
          "  --track N       play track N (1 to 8) alone\n"
          "  --from BAR      start at measure BAR (1 and up)\n"
          "  -o OUT.wav      render to OUT.wav as fast as possible (- for standard output) instead "
          "of playing\n"
          "  -d DIR          render each FILE to DIR/NAME.wav, NAME being FILE's name without its "
          "extension\n"
          "  --help          print this help and exit\n"
          "  --version       print the program's name and version and exit";
}

// Every message reads 'kestro-play: NAME: REASON', with NAME passed through PrintableName first.
void Report(std::FILE *err, const std::string &name, const std::string &reason)
{
    std::fprintf(err, "kestro-play: %s: %s\n", PrintableName(name).c_str(), reason.c_str());
}

// A missing sound set is reported with kNoSoundSetText followed by the option name, so the message
// points at --soundfont; other errors carry their own reason.
void Report(std::FILE *err, const PlayError &error)
{
    if (error.Kind == PlayError::TKind::NoSoundSet)
        Report(err, error.Name, std::string(kNoSoundSetText) + "--soundfont");
    else
        Report(err, error.Name, error.Reason);
}

// The song of the file, or nothing after the error is reported.
std::optional<SongSound> ReadSound(const PlayOptions &options, std::FILE *err)
{
    // The buffer holds seqfile::kImageSize bytes on the heap; only the first read.Length of them
    // are taken as the file.
    const auto image = std::make_unique<std::array<std::uint8_t, seqfile::kImageSize>>();
    const seqfile::ImageRead read = seqfile::ReadImage(options.File, *image);
    if (read.Error) {
        Report(err, options.File, read.Error->Reason);
        return std::nullopt;
    }
    return SoundOfImage(*image, read.Length, options.Track);
}

std::unique_ptr<Synthesizer> LoadSynthesizer(const PlayOptions &options, std::FILE *err)
{
    // Load yields either a PlayError or the synthesizer; the error is reported here, so callers
    // only test for null.
    auto loaded = Synthesizer::Load(options.SoundSet);
    if (auto *error = std::get_if<PlayError>(&loaded)) {
        Report(err, *error);
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Synthesizer>>(loaded));
}

} // namespace

std::optional<std::string> ParsePlayArguments(
    int argc, const char *const *argv, PlayOptions &options)
{
    return ParseOutputsLine(argc, argv,
        {
            SoundSetOption(options.SoundSet),
            NumberOption("--track", 1, 8, options.Track, "--track needs a number from 1 to 8"),
            NumberOption(
                "--from", 1, kMaxBar, options.FromBar, "--from needs a measure number from 1"),
        },
        options, TManyFiles::IntoFolderOnly);
}

std::string PlayHelp()
{
    return std::string(kPlayUsage) + "\n" + kPlayBatchUsage + "\n\n" + kPlayAbout + "\n\n"
        + OptionLines() + "\n";
}

namespace {

// The song of options.File and a synthesizer with the sound set: both, or neither once `err` has
// been told why.
struct TPrepared
{
    SongSound Sound;
    std::unique_ptr<Synthesizer> Synth;
};

// The file is read before the sound set is loaded, so a bad file is reported without loading a
// synthesizer, and only the first failure is ever reported.
std::optional<TPrepared> Prepare(const PlayOptions &options, std::FILE *err)
{
    std::optional<SongSound> sound = ReadSound(options, err);
    if (!sound)
        return std::nullopt;
    std::unique_ptr<Synthesizer> synthesizer = LoadSynthesizer(options, err);
    if (!synthesizer)
        return std::nullopt;
    return TPrepared {std::move(*sound), std::move(synthesizer)};
}

} // namespace

int RunRender(const PlayOptions &options, std::FILE *err)
{
    const std::optional<TPrepared> prepared = Prepare(options, err);
    if (!prepared)
        return 1;
    const SongSound *sound = &prepared->Sound;
    Synthesizer *synthesizer = prepared->Synth.get();
    const std::optional<WriteError> error = RenderToWav(
        *synthesizer, *sound, BarStart(*sound, options.FromBar), *options.Output, options.File);
    if (error) {
        Report(err, error->Name, error->Reason);
        return 1;
    }
    return 0;
}

int RunPlay(const PlayOptions &options, std::FILE *err)
{
    const std::optional<TPrepared> prepared = Prepare(options, err);
    if (!prepared)
        return 1;
    const SongSound *sound = &prepared->Sound;
    Synthesizer *synthesizer = prepared->Synth.get();
    // from is a tick: a bar that starts after the song's end leaves nothing to hear, so the player
    // is never started and the exit status is 0.
    const std::int64_t from = BarStart(*sound, options.FromBar);
    if (from > sound->EndTick)
        return 0; // nothing left to hear

    // What ends the program is taken here, by the main thread alone, before the audio thread
    // starts.
    sys::TakeEndingRequests();

    LivePlayer player(*synthesizer);
    // Start returns an error when no sound output took the sound, which makes the exit status 1.
    if (const std::optional<PlayError> error = player.Start(*sound, from)) {
        Report(err, *error);
        return 1;
    }
    const bool terminal = sys::ShowsPositionLine(err);
    std::string shown;
    while (!player.Quiet()) {
        // A nonzero request stops the sound first, ends the position line and flushes err, because
        // EndAsRequested ends the program instead of returning here.
        if (const int request = sys::WaitForEnding(50); request != 0) {
            player.Stop();
            if (terminal)
                std::fputs("\n", err);
            std::fflush(err);
            sys::EndAsRequested(request);
        }
        // The line is written again only when it changes: a tenth of a second at most.
        if (std::string text = PositionText(*sound, player.Tick()); terminal && text != shown) {
            // The carriage return goes back to the line's start and ESC[K erases whatever a longer
            // earlier text left after it.
            std::fprintf(err, "\r%s\033[K", text.c_str());
            std::fflush(err);
            shown = std::move(text);
        }
    }
    player.Stop();
    if (terminal)
        std::fprintf(err, "\r%s\033[K\n", PositionText(*sound, sound->EndTick).c_str());
    return 0;
}
