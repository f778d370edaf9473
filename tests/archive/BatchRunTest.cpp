#include "archive/BatchRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Items that take longer the earlier they come, so that on several threads they end out of order.
void SlowerEarlier(std::size_t item, std::size_t count)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * (count - item)));
}

TEST(BatchRun, HandsBackEveryItemInOrderOnTheCallingThread)
{
    for (const unsigned threads : {1u, 2u, 4u, 9u}) {
        SCOPED_TRACE(threads);
        constexpr std::size_t kCount = 12;
        std::vector<int> made(kCount, -1);
        std::vector<std::size_t> handed;
        std::vector<std::size_t> progress;
        const std::thread::id caller = std::this_thread::get_id();
        BatchJob job;
        job.Count = kCount;
        job.Threads = threads;
        job.Work = [&](std::size_t item) {
            SlowerEarlier(item, kCount);
            made[item] = int(item) * 10;
        };
        job.Done = [&](std::size_t item) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            EXPECT_EQ(made[item], int(item) * 10); // the item's work is seen whole
            handed.push_back(item);
        };
        job.Progress = [&](std::size_t done, std::size_t total) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            EXPECT_EQ(total, kCount);
            progress.push_back(done);
        };
        EXPECT_EQ(RunBatch(job), kCount);
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < kCount; ++i)
            expected.push_back(i);
        EXPECT_EQ(handed, expected);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), kCount);
        for (std::size_t i = 1; i < progress.size(); ++i)
            EXPECT_LT(progress[i - 1], progress[i]);
    }
}

TEST(BatchRun, RunsItemsAtOnceOnTheThreadsItIsGiven)
{
    std::atomic<int> running = 0;
    std::atomic<int> most = 0;
    BatchJob job;
    job.Count = 8;
    job.Threads = 4;
    job.Work = [&](std::size_t) {
        const int now = ++running;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) { }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        --running;
    };
    RunBatch(job);
    EXPECT_GT(most.load(), 1);
    EXPECT_LE(most.load(), 4);
}

TEST(BatchRun, NothingToDoEndsAtOnce)
{
    bool called = false;
    BatchJob job;
    job.Work = [&](std::size_t) { called = true; };
    job.Done = [&](std::size_t) { called = true; };
    EXPECT_EQ(RunBatch(job), 0u);
    EXPECT_FALSE(called);
}

TEST(BatchRun, CancelStartsNoFurtherItemAndHandsBackThoseUnderWay)
{
    std::atomic<bool> cancel = false;
    std::vector<char> started(100, 0);
    std::vector<std::size_t> handed;
    BatchJob job;
    job.Count = 100;
    job.Threads = 2;
    job.Cancel = &cancel;
    job.Work = [&](std::size_t item) {
        started[item] = 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    job.Done = [&](std::size_t item) {
        handed.push_back(item);
        if (item == 3)
            cancel = true;
    };
    const std::size_t count = RunBatch(job);
    EXPECT_EQ(count, handed.size());
    EXPECT_GE(count, 4u);
    EXPECT_LT(count, 100u);
    // Every item started was handed back, in order, and none after them was started.
    for (std::size_t i = 0; i < handed.size(); ++i)
        EXPECT_EQ(handed[i], i);
    for (std::size_t i = count; i < started.size(); ++i)
        EXPECT_FALSE(started[i]) << i;
}

// A caller that hands its results on slowly holds the pool back: no item starts more than Ahead
// items past the last one handed back.
TEST(BatchRun, AheadBoundsTheItemsStartedPastTheLastHandedBack)
{
    std::mutex lock;
    std::size_t handed = 0;
    std::size_t furthest = 0;
    BatchJob job;
    job.Count = 60;
    job.Threads = 4;
    job.Ahead = 5;
    job.Work = [&](std::size_t item) {
        const std::lock_guard<std::mutex> guard(lock);
        EXPECT_LT(item, handed + 5) << "started with " << handed << " handed back";
        furthest = std::max(furthest, item);
    };
    job.Done = [&](std::size_t item) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::lock_guard<std::mutex> guard(lock);
        handed = item + 1;
    };
    EXPECT_EQ(RunBatch(job), 60u);
    EXPECT_EQ(furthest, 59u);
}

// A cancel while the pool waits for the caller ends the batch: nothing hangs.
TEST(BatchRun, CancelWhileHeldBack)
{
    std::atomic<bool> cancel = false;
    BatchJob job;
    job.Count = 1000;
    job.Threads = 3;
    job.Ahead = 2;
    job.Cancel = &cancel;
    job.Work = [&](std::size_t) {};
    job.Done = [&](std::size_t item) {
        if (item == 10)
            cancel = true;
    };
    const std::size_t count = RunBatch(job);
    EXPECT_GE(count, 11u);
    EXPECT_LE(count, 13u);
}

TEST(BatchRun, AnItemsExceptionReachesTheCaller)
{
    BatchJob job;
    job.Count = 50;
    job.Threads = 2;
    job.Work = [&](std::size_t item) {
        if (item == 5)
            throw std::runtime_error("item 5");
    };
    EXPECT_THROW(RunBatch(job), std::runtime_error);
}

} // namespace

namespace {

// An item held until the caller, having handed the one before it, has said it waits: what was
// handed must be able to go out while a later item runs (a catalogue's first lines before its last
// file is read).
TEST(BatchRun, WaitingComesBetweenWhatIsHandedAndWhatIsNotReadyYet)
{
    for (const unsigned threads : {1u, 2u}) {
        SCOPED_TRACE(threads);
        std::promise<void> waited;
        std::shared_future<void> waitedSeen = waited.get_future().share();
        std::atomic<bool> said = false;
        std::vector<std::string> steps;
        const std::thread::id caller = std::this_thread::get_id();
        BatchJob job;
        job.Count = 3;
        job.Threads = threads;
        job.Work = [&](std::size_t item) {
            if (item == 1) {
                ASSERT_EQ(waitedSeen.wait_for(std::chrono::seconds(20)), std::future_status::ready)
                    << "the caller never said it waits";
            }
        };
        job.Done = [&](std::size_t item) { steps.push_back("done " + std::to_string(item)); };
        job.Waiting = [&] {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            steps.push_back("waiting");
            const bool handed0 = std::find(steps.begin(), steps.end(), "done 0") != steps.end();
            if (handed0 && !said.exchange(true))
                waited.set_value();
        };
        EXPECT_EQ(RunBatch(job), 3u);
        // Item 0 may or may not be handed before the first wait; item 1 never is.
        const auto first = std::find(steps.begin(), steps.end(), "waiting");
        ASSERT_NE(first, steps.end());
        EXPECT_EQ(std::find(steps.begin(), first, "done 1"), first);
        const auto done0 = std::find(steps.begin(), steps.end(), "done 0");
        const auto done1 = std::find(steps.begin(), steps.end(), "done 1");
        ASSERT_NE(done0, steps.end());
        ASSERT_NE(done1, steps.end());
        // Once item 0 is handed, the caller says it waits before item 1 comes (else item 1 would
        // have waited in vain).
        EXPECT_NE(std::find(done0, done1, "waiting"), done1);
        EXPECT_EQ(steps.back(), "done 2");
    }
}

} // namespace
