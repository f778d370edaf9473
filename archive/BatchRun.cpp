#include "BatchRun.h"

#include <algorithm>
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
    std::mutex lock;
    std::condition_variable changed;
    std::vector<char> ended(job.Count, 0);
    std::size_t next = 0; // the next item to start
    std::size_t released = 0; // the items handed back so far, as the pool sees it
    std::size_t endedCount = 0;
    std::size_t running = 0;
    std::exception_ptr failure;

    const auto stopping
        = [&] { return failure || (job.Cancel && job.Cancel->load(std::memory_order_relaxed)); };
    const auto worker = [&] {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            changed.wait(held, [&] {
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
            if (thrown && !failure)
                failure = thrown;
            ended[item] = 1;
            ++endedCount;
            changed.notify_all();
        }
        changed.notify_all();
    };

    const unsigned threads = std::max<std::size_t>(
        1, std::min<std::size_t>(job.Threads ? job.Threads : BatchThreads(), job.Count));
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned i = 0; i < threads && job.Count > 0; ++i)
        pool.emplace_back(worker);

    std::size_t handed = 0;
    std::size_t reported = 0;
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
        changed.wait(held, [&] {
            return (handed < job.Count && ended[handed]) || endedCount != reported
                || (running == 0 && (next >= job.Count || stopping()));
        });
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
        reported = endedNow;
        held.lock();
        if (finished)
            break;
        if (released != handed) {
            released = handed;
            changed.notify_all();
        }
    }
    changed.notify_all(); // a thread held back by Ahead sees that the batch has stopped
    held.unlock();
    for (std::thread &thread : pool)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
    return handed;
}
