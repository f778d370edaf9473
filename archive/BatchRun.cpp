#include "BatchRun.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

unsigned BatchThreads()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t RunBatch(const BatchJob &job)
{
    // Two ways of waking: the workers when an item may start, the caller when it has something to
    // do. Each side is woken only when the other can act on it: a short item's end must not cost
    // every thread a switch (a catalogue's thousand files are a few tens of microseconds each).
    std::mutex lock;
    std::condition_variable mayStart; // the workers wait here
    std::condition_variable mayHand; // the caller waits here
    std::vector<char> ended(job.Count, 0);
    std::size_t next = 0; // the next item to start
    std::size_t released = 0; // the items handed back so far, as the pool sees it
    std::size_t endedCount = 0;
    std::size_t running = 0;
    std::size_t reported = 0; // the ended items the caller has counted
    bool callerWaits = false;
    std::exception_ptr failure;

    const auto stopping
        = [&] { return failure || (job.Cancel && job.Cancel->load(std::memory_order_relaxed)); };
    // Whether the caller, waiting, has something to do: the next item to hand back has ended, a
    // count to report, or the batch is over.
    const auto callerCanAct = [&] {
        return (released < job.Count && ended[released]) || (job.Progress && endedCount != reported)
            || (running == 0 && (next >= job.Count || stopping()));
    };
    const auto worker = [&] {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            mayStart.wait(held, [&] {
                return next >= job.Count || stopping() || job.Ahead == 0
                    || next < released + job.Ahead;
            });
            if (next >= job.Count || stopping())
                break;
            const std::size_t item = next++;
            ++running;
            held.unlock();
            std::exception_ptr thrown;
            try {
                job.Work(item);
            } catch (...) {
                thrown = std::current_exception();
            }
            held.lock();
            --running;
            if (thrown && !failure) {
                failure = thrown;
                mayStart.notify_all(); // the others stop starting items
            }
            ended[item] = 1;
            ++endedCount;
            if (callerWaits && callerCanAct())
                mayHand.notify_one();
        }
        if (callerWaits && callerCanAct())
            mayHand.notify_one();
    };

    const unsigned threads = std::max<std::size_t>(
        1, std::min<std::size_t>(job.Threads ? job.Threads : BatchThreads(), job.Count));
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned i = 0; i < threads && job.Count > 0; ++i)
        pool.emplace_back(worker);

    std::size_t handed = 0;
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
        if (!callerCanAct() && job.Waiting) {
            held.unlock();
            job.Waiting();
            held.lock();
            if (stopping())
                mayStart.notify_all();
        }
        callerWaits = true;
        // A cancel is set by another thread (or by Done) without the lock: look again now and then.
        while (!callerCanAct())
            mayHand.wait_for(held, std::chrono::milliseconds(50));
        callerWaits = false;
        const std::size_t endedNow = endedCount;
        std::size_t ready = handed;
        while (ready < job.Count && ended[ready])
            ++ready;
        const bool finished = running == 0 && (next >= job.Count || stopping()) && ready == next;
        const bool failed = failure != nullptr;
        held.unlock();
        // The caller's handlers run without the lock: the pool goes on meanwhile.
        for (; handed < ready; ++handed) {
            if (job.Done && !failed)
                job.Done(handed);
        }
        if (endedNow != reported && job.Progress)
            job.Progress(endedNow, job.Count);
        held.lock();
        reported = endedNow;
        if (finished)
            break;
        if (released != handed) {
            released = handed;
            if (job.Ahead != 0)
                mayStart.notify_all(); // room for more items past the last handed back
        }
        if (stopping())
            mayStart.notify_all();
    }
    mayStart.notify_all(); // a thread held back by Ahead sees that the batch has stopped
    held.unlock();
    for (std::thread &thread : pool)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
    return handed;
}
