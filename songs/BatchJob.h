// Writing many songs into one folder, one file after another on a thread of its own, as the
// Songs window's Export MIDI… and Render WAV… do: each song to FOLDER/NAME.EXT, NAME its file's
// name without its extension. The view is told through its event loop which file is being written
// and how many are done; Cancel lets the file being written finish and starts no other, and every
// file is written whole under a hidden name and moved into place, so none is left half-written. At
// the end, what was written and what failed and why.
#pragma once

#include "FolderReading.h"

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
    std::string Writing; // the output being written now; empty between files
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

// One song written to `output`: nothing when it was written, else why not.
using TBatchWork
    = std::function<std::optional<std::string>(const std::string &file, const std::string &output)>;

// The Standard MIDI File of each song, as kestro-export writes it.
TBatchWork MidiExportWork();

// Where each file goes: `folder`/NAME`extension` (".mid").
std::string BatchOutput(
    const std::string &file, const std::string &folder, const std::string &extension);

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

    explicit TBatchJob(TPostToView post);
    // Cancels, and waits for the file being written.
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
    std::shared_ptr<TState> FState;
    std::thread FThread;
};
