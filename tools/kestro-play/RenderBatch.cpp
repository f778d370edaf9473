/*
 * Renders several songs into one folder: output names are derived and checked for clashes first,
 * the sound set is read once and shared, and RunBatch runs each render through job.Work while
 * job.Done reports results in file order.
 */
#include "RenderBatch.h"

#include "archive/BatchNames.h"
#include "archive/BatchRun.h"
#include "options/PrintableName.h"
#include "sound/FileRender.h"
#include "system/Terminal.h"
#include "tools/common/BatchProgress.h"
#include "tools/common/ToolText.h"

#include <variant>

int RunRenderBatch(const PlayOptions &options, std::FILE *err)
{
    const std::vector<std::string> &files = options.Files;
    std::vector<std::string> outputs;
    for (const std::string &file : files)
        outputs.push_back(BatchOutput(file, *options.Folder, ".wav"));
    // For example a/song.seq and b/song.seq would both become DIR/song.wav; that stops the run
    // with status 2 and the usage before the sound set is read.
    if (const auto clash = FindOutputClash(outputs)) {
        std::fprintf(err, "kestro-play: %s and %s would both be written to %s\n%s\n",
            PrintableName(files[clash->First]).c_str(), PrintableName(files[clash->Second]).c_str(),
            PrintableName(outputs[clash->Second]).c_str(), kPlayUsage);
        return 2;
    }

    auto read = Synthesizer::Read(options.SoundSet);
    if (const auto *error = std::get_if<PlayError>(&read)) {
        const std::string reason = error->Kind == PlayError::TKind::NoSoundSet
            ? std::string(kNoSoundSetText) + "--soundfont"
            : error->Reason;
        std::fprintf(
            err, "kestro-play: %s: %s\n", PrintableName(error->Name).c_str(), reason.c_str());
        return 1;
    }
    const SoundSetFile &soundSet = *std::get<std::shared_ptr<const SoundSetFile>>(read);

    // One slot per file, so each Work call writes only its own element and Done reads it
    // afterwards.
    std::vector<std::optional<WriteError>> errors(files.size());
    BatchProgress progress(err, sys::IsTerminal(err));
    bool failed = false;
    BatchJob job;
    job.Count = files.size();
    job.Work = [&](std::size_t i) {
        errors[i] = RenderFile(soundSet, {files[i], outputs[i], options.Track, options.FromBar});
    };
    job.Done = [&](std::size_t i) {
        if (const std::optional<WriteError> &error = errors[i]) {
            progress.Say(
                "kestro-play: " + PrintableName(error->Name) + ": " + error->Reason + "\n");
            // A failure only sets the exit status to 1; Done does not stop the remaining files.
            failed = true;
        }
    };
    job.Progress = [&](std::size_t done, std::size_t total) { progress.Show(done, total); };
    RunBatch(job);
    progress.End();
    return failed ? 1 : 0;
}
