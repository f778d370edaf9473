// The catalogue of a folder read on a thread of its own: the rows are handed over through the
// view's event loop as they come, the first as soon as it is read and the rest in batches while the
// view is busy, so that the window never waits for the disk. A new folder cancels the reading
// before it; nothing of a cancelled reading is handed over afterwards.
#pragma once

#include "archive/CatalogEntry.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Runs a function on the view's own thread, later (Qt's queued call, a posted window message).
using TPostToView = std::function<void(std::function<void()>)>;

class TFolderReading
{
public:
    struct THandlers
    {
        std::function<void(std::vector<CatalogEntry>)> Rows; // on the view's thread
        std::function<void()> Done; // once the folder is read through, on the view's thread
    };

    explicit TFolderReading(TPostToView post);
    // Cancels and waits for the reading thread, which ends after the file it reads.
    ~TFolderReading();
    TFolderReading(const TFolderReading &) = delete;
    TFolderReading &operator=(const TFolderReading &) = delete;

    void Start(const std::string &folder, THandlers handlers);
    void Cancel();
    bool Reading() const; // started, neither done nor cancelled

    struct TState;

private:
    TPostToView FPost;
    std::shared_ptr<TState> FState;
    std::vector<std::thread> FThreads;
    std::vector<std::shared_ptr<TState>> FThreadStates;
};
