#include "BatchJob.h"

#include "archive/BatchRun.h"
#include "export/FileExport.h"
#include "format/PathText.h"

#include <atomic>
#include <exception>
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

TBatchJob::TBatchJob(TPostToView post, unsigned threads)
    : FPost(std::move(post))
    , FThreads(threads)
{ }

TBatchJob::~TBatchJob()
{
    Cancel();
    if (FThread.joinable())
        FThread.join();
}

namespace {

// The whole batch, on the job's own thread: the pool does the songs, this thread takes their
// results in order and tells the view.
void RunJob(const std::shared_ptr<TBatchJob::TState> &state, const TPostToView &post,
    const std::vector<std::string> &files, const std::vector<std::string> &outputs,
    const TBatchWork &work, unsigned threads)
{
    const std::size_t count = files.size();
    TBatchResult result;
    result.Total = int(count);
    const auto tell = [&](TBatchProgress progress) {
        post([state, progress] {
            if (!state->Cancelled && state->Handlers.Progress)
                state->Handlers.Progress(progress);
        });
    };

    // Two songs of one name: the later is refused before anything is written, so that which of
    // them ends up in the folder never depends on which thread was first.
    std::vector<std::optional<std::string>> errors(count);
    std::vector<char> refused(count, 0);
    std::map<std::string, std::size_t> taken; // an output, the song written there
    for (std::size_t i = 0; i < count; ++i) {
        const auto [first, added] = taken.emplace(outputs[i], i);
        if (!added) {
            refused[i] = 1;
            errors[i] = "the same name as " + files[first->second];
        }
    }

    std::atomic<int> done = 0;
    BatchJob job;
    job.Count = count;
    job.Threads = threads;
    job.Cancel = &state->Cancelled;
    job.Work = [&](std::size_t i) {
        if (refused[i])
            return;
        tell({done.load(), result.Total, outputs[i]});
        try {
            errors[i] = work(files[i], outputs[i]);
        } catch (const std::exception &error) {
            errors[i] = error.what();
        }
    };
    job.Done = [&](std::size_t i) {
        if (errors[i])
            result.Failures.push_back({files[i], *errors[i]});
        else
            ++result.Written;
    };
    job.Progress = [&](std::size_t ended, std::size_t) {
        done = int(ended);
        tell({int(ended), result.Total, {}});
    };
    const std::size_t handed = RunBatch(job);
    result.Cancelled = handed < count;
    tell({int(handed), result.Total, {}});
    state->Finished = true;
    // The result is told even after Cancel: the view shows what was written.
    post([state, result] {
        if (state->Handlers.Finished)
            state->Handlers.Finished(result);
    });
}

} // namespace

void TBatchJob::Start(std::vector<std::string> files, const std::string &folder,
    const std::string &extension, TBatchWork work, THandlers handlers)
{
    Cancel();
    if (FThread.joinable())
        FThread.join();
    auto state = std::make_shared<TState>();
    state->Handlers = std::move(handlers);
    FState = state;
    std::vector<std::string> outputs;
    outputs.reserve(files.size());
    // Named with '/' between the names on every system, as the catalogue names the songs.
    for (const std::string &file : files)
        outputs.push_back(TextOf(PathOf(BatchOutput(file, folder, extension))));
    FThread
        = std::thread([state, post = FPost, files = std::move(files), outputs = std::move(outputs),
                          work = std::move(work), threads = FThreads] {
              RunJob(state, post, files, outputs, work, threads);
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
