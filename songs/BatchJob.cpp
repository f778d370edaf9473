#include "BatchJob.h"

#include "export/FileExport.h"
#include "format/PathText.h"

#include <atomic>
#include <filesystem>
#include <map>

struct TBatchJob::TState
{
    TBatchJob::THandlers Handlers;
    std::atomic<bool> Cancelled = false;
    std::atomic<bool> Finished = false;
};

namespace {

namespace fs = std::filesystem;

using seqfile::PathOf;

// With '/' between the names on every system, as the catalogue gives its files.
std::string TextOf(const fs::path &path)
{
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

TBatchWork MidiExportWork()
{
    return [](const std::string &file, const std::string &output) -> std::optional<std::string> {
        const FileExport done = ExportFile(file, output);
        if (!done.Error)
            return std::nullopt;
        return done.Error->Name == file || done.Error->Name.empty()
            ? done.Error->Reason
            : done.Error->Name + ": " + done.Error->Reason;
    };
}

std::string BatchOutput(
    const std::string &file, const std::string &folder, const std::string &extension)
{
    fs::path name = PathOf(file).filename();
    name.replace_extension(PathOf(extension));
    return TextOf(PathOf(folder) / name);
}

std::string ProgressText(const TBatchProgress &progress)
{
    const std::string name = TextOf(PathOf(progress.Writing).filename());
    const int at = std::min(progress.Done + 1, progress.Total);
    return "Writing " + name + " (" + std::to_string(at) + " of " + std::to_string(progress.Total)
        + ")";
}

std::string BatchSummary(const TBatchResult &result)
{
    std::string text = std::to_string(result.Written) + " of " + std::to_string(result.Total)
        + (result.Total == 1 ? " file written" : " files written");
    text += result.Cancelled ? " (cancelled)." : ".";
    for (const TBatchFailure &failure : result.Failures)
        text += "\n" + failure.File + ": " + failure.Reason;
    return text;
}

TBatchJob::TBatchJob(TPostToView post)
    : FPost(std::move(post))
{ }

TBatchJob::~TBatchJob()
{
    Cancel();
    if (FThread.joinable())
        FThread.join();
}

void TBatchJob::Start(std::vector<std::string> files, const std::string &folder,
    const std::string &extension, TBatchWork work, THandlers handlers)
{
    Cancel();
    if (FThread.joinable())
        FThread.join();
    auto state = std::make_shared<TState>();
    state->Handlers = std::move(handlers);
    FState = state;
    FThread = std::thread(
        [state, post = FPost, files = std::move(files), folder, extension, work = std::move(work)] {
            TBatchResult result;
            result.Total = int(files.size());
            std::map<std::string, std::string> taken; // output, the song written there
            auto tell = [&](TBatchProgress progress) {
                post([state, progress] {
                    if (!state->Cancelled && state->Handlers.Progress)
                        state->Handlers.Progress(progress);
                });
            };
            int done = 0;
            for (const std::string &file : files) {
                if (state->Cancelled) {
                    result.Cancelled = true;
                    break;
                }
                const std::string output = BatchOutput(file, folder, extension);
                tell({done, result.Total, output});
                if (const auto first = taken.find(output); first != taken.end()) {
                    result.Failures.push_back({file, "the same name as " + first->second});
                } else {
                    taken.emplace(output, file);
                    if (const std::optional<std::string> error = work(file, output))
                        result.Failures.push_back({file, *error});
                    else
                        ++result.Written;
                }
                ++done;
            }
            if (state->Cancelled)
                result.Cancelled = done < result.Total;
            tell({done, result.Total, {}});
            state->Finished = true;
            // The result is told even after Cancel: the view shows what was written.
            post([state, result] {
                if (state->Handlers.Finished)
                    state->Handlers.Finished(result);
            });
        });
}

void TBatchJob::Cancel()
{
    if (FState)
        FState->Cancelled = true;
}

bool TBatchJob::Running() const
{
    return FState && !FState->Finished;
}
