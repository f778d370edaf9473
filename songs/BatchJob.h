// Writing many songs into one folder, as the Songs window's Export MIDI… and Render WAV… do: each
// song to FOLDER/NAME.EXT, NAME its file's name without its extension, on the batch pool that the
// terminal tools run on (as many threads as cores, the results taken in the order of the songs),
// driven from a thread of its own so that the view never waits. The view is told through its event
// loop which file was begun last and how many are done; Cancel lets the files under way finish and
// starts no other, and every file is written whole under a hidden name and moved into place, so
// none is left half-written. At the end, what was written and what failed and why.
#pragma once

#include "FolderReading.h"
#include "archive/BatchNames.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct TBatchProgress
{
    int Done = 0; // files finished, written or failed
    int Total = 0;
    std::string Writing; // the output begun last; empty when only a count is told
};

struct TBatchFailure
{
    std::string File; // the song
    std::string Reason;
};

struct TBatchResult
{
    int Written = 0;
    int Total = 0;
    bool Cancelled = false;
    std::vector<TBatchFailure> Failures;
};

// One song written to `output`: nothing when it was written, else why not. Called on several
// threads at once, each with a song of its own.
using TBatchWork
    = std::function<std::optional<std::string>(const std::string &file, const std::string &output)>;

// The Standard MIDI File of each song, as kestro-export writes it.
TBatchWork MidiExportWork();

// "Writing NAME (3 of 12)": the file being written and how far the job is.
std::string ProgressText(const TBatchProgress &progress);
// "11 of 12 files written.", then a line for each failure: "FILE: REASON".
std::string BatchSummary(const TBatchResult &result);

class TBatchJob
{
public:
    struct THandlers
    {
        std::function<void(const TBatchProgress &)> Progress; // on the view's thread
        std::function<void(const TBatchResult &)> Finished; // once, on the view's thread
    };

    // `threads`: the pool's size, 0 for as many as the machine has cores.
    explicit TBatchJob(TPostToView post, unsigned threads = 0);
    // Cancels, and waits for the files being written.
    ~TBatchJob();
    TBatchJob(const TBatchJob &) = delete;
    TBatchJob &operator=(const TBatchJob &) = delete;

    // Two songs that would be written to one name: the second fails, naming the first, and
    // neither overwrites the other.
    void Start(std::vector<std::string> files, const std::string &folder,
        const std::string &extension, TBatchWork work, THandlers handlers);
    void Cancel();
    bool Running() const;

    struct TState;

private:
    TPostToView FPost;
    unsigned FThreads;
    std::shared_ptr<TState> FState;
    std::thread FThread;
};
