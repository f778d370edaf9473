// The view's event loop as a test has it: posted functions wait in a queue until the test's own
// thread runs them, as a window's thread would.
#pragma once

#include "songs/FolderReading.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class TestLoop
{
public:
    TPostToView Poster()
    {
        return [this](std::function<void()> call) {
            std::lock_guard lock(FLock);
            FQueue.push_back(std::move(call));
            FWake.notify_all();
        };
    }

    // Runs posted functions on this thread until `done` holds; false after `limit`.
    bool RunUntil(const std::function<bool()> &done,
        std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::function<void()> call;
            {
                std::unique_lock lock(FLock);
                if (!FWake.wait_until(lock, end, [this] { return !FQueue.empty(); }))
                    return false;
                call = std::move(FQueue.front());
                FQueue.pop_front();
            }
            call();
        }
        return true;
    }

    // Runs what has been posted so far and what it posts, for `time`.
    void RunFor(std::chrono::milliseconds time)
    {
        RunUntil([] { return false; }, time);
    }

private:
    std::mutex FLock;
    std::condition_variable FWake;
    std::deque<std::function<void()>> FQueue;
};
