// Many files' work at once: a pool of as many threads as the machine has cores, each result handed
// back in the order of the files, a count of what is done, and a stop after the files under way.
// kestro-export, kestro-play and the Songs window's batch export run through it.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

struct BatchJob
{
    std::size_t Count = 0;
    // The work of item i, on a thread of the pool: what it makes it keeps in a slot of its own.
    std::function<void(std::size_t item)> Work;
    // On the calling thread, in the order of the items: item i once it and every item before it
    // are done. Never for an item that was not started.
    std::function<void(std::size_t item)> Done;
    // On the calling thread, before it waits for the pool: what Done handed on may go out now
    // (written in one piece rather than an item at a time).
    std::function<void()> Waiting;
    // On the calling thread, each time items have ended (in any order): how many of all.
    std::function<void(std::size_t done, std::size_t total)> Progress;
    // Once set, no further item starts; those under way end and are handed back.
    const std::atomic<bool> *Cancel = nullptr;
    unsigned Threads = 0; // 0: as many as the machine has cores
    // At most this many items start past the last one handed back (0: no bound), so that a
    // caller that hands its results on slowly (into a full pipe) holds the pool back.
    std::size_t Ahead = 0;
};

// The threads a batch runs on when not told: the machine's cores, at least one.
unsigned BatchThreads();

// Runs the job and returns how many items were handed to Done: Count unless cancelled. An
// exception thrown by Work stops the start of further items and is thrown again here.
std::size_t RunBatch(const BatchJob &job);
