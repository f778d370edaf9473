#include "FolderReading.h"

#include "archive/CatalogFiles.h"

#include <atomic>
#include <mutex>

struct TFolderReading::TState
{
    TFolderReading::THandlers Handlers;
    std::atomic<bool> Cancelled = false;
    std::atomic<bool> Finished = false; // the thread has ended
    std::mutex Lock;
    std::vector<CatalogEntry> Pending;
    bool Posted = false; // a hand-over is on its way to the view
    bool Done = false; // the last file has been read
    bool DoneTold = false;
};

namespace {

// On the view's thread: everything read since the last hand-over, in one batch.
void HandOver(const std::shared_ptr<TFolderReading::TState> &state)
{
    std::vector<CatalogEntry> batch;
    bool done = false;
    {
        std::lock_guard lock(state->Lock);
        batch.swap(state->Pending);
        state->Posted = false;
        done = state->Done;
    }
    if (state->Cancelled)
        return;
    if (!batch.empty() && state->Handlers.Rows)
        state->Handlers.Rows(std::move(batch));
    if (done && !state->DoneTold && !state->Cancelled) {
        state->DoneTold = true;
        if (state->Handlers.Done)
            state->Handlers.Done();
    }
}

// One hand-over at a time is on its way: what comes meanwhile joins it.
void Offer(const std::shared_ptr<TFolderReading::TState> &state, const TPostToView &post,
    CatalogEntry *entry, bool done)
{
    bool postNow = false;
    {
        std::lock_guard lock(state->Lock);
        if (entry)
            state->Pending.push_back(std::move(*entry));
        if (done)
            state->Done = true;
        postNow = !state->Posted;
        state->Posted = true;
    }
    if (postNow)
        post([state] { HandOver(state); });
}

void Read(std::shared_ptr<TFolderReading::TState> state, TPostToView post, std::string folder)
{
    ForEachCatalogFile({folder}, [&](const CatalogFile &file) {
        if (state->Cancelled)
            return false;
        CatalogEntry entry;
        if (file.Error.empty()) {
            entry = ReadCatalogEntry(file.Path);
        } else {
            entry.File = file.Path;
            entry.Error = file.Error;
        }
        Offer(state, post, &entry, false);
        return !state->Cancelled;
    });
    if (!state->Cancelled)
        Offer(state, post, nullptr, true);
    state->Finished = true;
}

} // namespace

TFolderReading::TFolderReading(TPostToView post)
    : FPost(std::move(post))
{ }

TFolderReading::~TFolderReading()
{
    Cancel();
    for (std::thread &thread : FThreads)
        thread.join();
}

void TFolderReading::Start(const std::string &folder, THandlers handlers)
{
    Cancel();
    // Threads of earlier readings that have ended are joined now; one still in a file ends soon
    // and is joined later, so that the view never waits for it.
    for (std::size_t i = 0; i < FThreads.size();) {
        if (FThreadStates[i]->Finished) {
            FThreads[i].join();
            FThreads.erase(FThreads.begin() + std::ptrdiff_t(i));
            FThreadStates.erase(FThreadStates.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    FState = std::make_shared<TState>();
    FState->Handlers = std::move(handlers);
    FThreadStates.push_back(FState);
    FThreads.emplace_back(Read, FState, FPost, folder);
}

void TFolderReading::Cancel()
{
    if (FState)
        FState->Cancelled = true;
    FState.reset();
}

bool TFolderReading::Reading() const
{
    return FState && !FState->DoneTold;
}
