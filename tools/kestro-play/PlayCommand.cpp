#include "PlayCommand.h"

#include "RenderBatch.h"
#include "export/OutputFile.h"
#include "format/ImageReader.h"
#include "play/LivePlayer.h"
#include "play/OfflineRender.h"
#include "play/PlayPosition.h"
#include "play/Synthesizer.h"
#include "play/WavFile.h"
#include "tools/common/ToolText.h"

#include <array>
#include <csignal>
#include <ctime>
#include <memory>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

constexpr int kMaxBar = 1'000'000;

void Report(std::FILE *err, const std::string &name, const std::string &reason)
{
    std::fprintf(err, "kestro-play: %s: %s\n", PrintableName(name).c_str(), reason.c_str());
}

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
    auto loaded = Synthesizer::Load(options.SoundSet);
    if (auto *error = std::get_if<PlayError>(&loaded)) {
        Report(err, *error);
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Synthesizer>>(loaded));
}

// Dies of `signal` as if it had not been caught: the shell sees an interrupted program.
[[noreturn]] void DieOf(int signal)
{
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);
}

} // namespace

bool ParsePlayArguments(int argc, const char *const *argv, PlayOptions &options, std::string &error)
{
    bool optionsEnded = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.Help = true;
        } else if (argument == "--version") {
            options.Version = true;
        } else if (IsOption(argument, "--soundfont")) {
            const auto value = OptionValue(argc, argv, i, "--soundfont");
            if (!value || value->empty()) {
                error = "--soundfont needs a file name";
                return false;
            }
            options.SoundSet = std::string(*value);
        } else if (IsOption(argument, "--track")) {
            const auto value = OptionValue(argc, argv, i, "--track");
            const auto track = value ? NumberIn(*value, 1, 8) : std::nullopt;
            if (!track) {
                error = "--track needs a number from 1 to 8";
                return false;
            }
            options.Track = *track;
        } else if (IsOption(argument, "--from")) {
            const auto value = OptionValue(argc, argv, i, "--from");
            const auto bar = value ? NumberIn(*value, 1, kMaxBar) : std::nullopt;
            if (!bar) {
                error = "--from needs a measure number from 1";
                return false;
            }
            options.FromBar = *bar;
        } else if (argument == "-d") {
            const auto value = OptionValue(argc, argv, i, "-d");
            if (!value || value->empty()) {
                error = "-d needs a folder name";
                return false;
            }
            options.Folder = std::string(*value);
        } else if (argument == "-o") {
            const auto value = OptionValue(argc, argv, i, "-o");
            if (!value || value->empty()) {
                error = "-o needs a file name";
                return false;
            }
            options.Output = std::string(*value);
        } else {
            error = "unknown option " + PrintableName(std::string(argument));
            return false;
        }
    }
    if (options.Help || options.Version)
        return true;
    return TakePlayFiles(std::move(files), options, error);
}

int RunRender(const PlayOptions &options, std::FILE *err)
{
    const std::optional<SongSound> sound = ReadSound(options, err);
    if (!sound)
        return 1;
    const std::unique_ptr<Synthesizer> synthesizer = LoadSynthesizer(options, err);
    if (!synthesizer)
        return 1;
    const std::int64_t from = BarStart(*sound, options.FromBar);
    // A start past the song's end renders nothing.
    const std::vector<std::uint8_t> wav = from <= sound->EndTick
        ? RenderWav(*synthesizer, *sound, {from, true})
        : WavHeader(0, kSampleRate, 2);
    const std::optional<WriteError> error = *options.Output == "-"
        ? WriteToStandardOutput(wav)
        : WriteFileInPlace(*options.Output, options.File, wav);
    if (error) {
        Report(err, error->Name, error->Reason);
        return 1;
    }
    return 0;
}

int RunPlay(const PlayOptions &options, std::FILE *err)
{
    const std::optional<SongSound> sound = ReadSound(options, err);
    if (!sound)
        return 1;
    const std::unique_ptr<Synthesizer> synthesizer = LoadSynthesizer(options, err);
    if (!synthesizer)
        return 1;
    const std::int64_t from = BarStart(*sound, options.FromBar);
    if (from > sound->EndTick)
        return 0; // nothing left to hear

    // The signals that end the program are taken here, by the main thread alone: the audio
    // thread, started below, inherits the mask.
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&ending, signal);
    sigprocmask(SIG_BLOCK, &ending, nullptr);

    LivePlayer player(*synthesizer);
    if (const std::optional<PlayError> error = player.Start(*sound, from)) {
        Report(err, *error);
        return 1;
    }
    const bool terminal = isatty(fileno(err)) == 1;
    const timespec wait {0, 50'000'000};
    std::string shown;
    while (!player.Quiet()) {
        if (const int signal = sigtimedwait(&ending, nullptr, &wait); signal > 0) {
            player.Stop();
            if (terminal)
                std::fputs("\n", err);
            std::fflush(err);
            DieOf(signal);
        }
        // The line is written again only when it changes: a tenth of a second at most.
        if (std::string text = PositionText(*sound, player.Tick()); terminal && text != shown) {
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
