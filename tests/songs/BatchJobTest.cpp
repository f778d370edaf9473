/*
 * Tests the batch export: TBatchJob runs a TBatchWork for each song on worker threads, and sends
 * each TBatchProgress and the one final TBatchResult to handlers. Those handlers are posted
 * through a TestLoop and run on the test's own thread when RunUntil drains the queue. The checks
 * cover output naming, the view's texts, that each file matches a single export, that failures
 * stay in song order whatever thread finishes first, and that a cancel finishes only the files
 * already under way.
 */
#include "songs/BatchJob.h"

#include "TestFiles.h"
#include "TestLoop.h"
#include "archive/BatchRun.h"
#include "export/FileExport.h"
#include "format/PathText.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

namespace {

namespace fs = std::filesystem;

// A song whose track repeats a two-byte pair `notes` times between a fixed head and tail, so songs
// of different counts export to different files.
Bytes Song(int notes)
{
    Bytes track = {0xF0, 0x00};
    for (int i = 0; i < notes; ++i) {
        track.push_back(0x80);
        track.push_back(0xBC);
    }
    track.push_back(0xF2);
    return SongFile(track);
}

Bytes Read(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // If the file cannot be opened, the stream fails at once and the result is empty Bytes.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// What kestro-export -o writes for the song, for comparing.
Bytes Exported(const std::string &song, const TempDir &scratch)
{
    const std::string out = seqfile::NameOf(scratch.Path() / "expected.mid");
    // EXPECT and not ASSERT, because gtest's ASSERT macros only compile in functions that return
    // void.
    EXPECT_FALSE(ExportFile(song, out).Error);
    return Read(out);
}

// As the batch names its outputs: UTF-8, '/' between the names on every system.
std::string Generic(const fs::path &path)
{
    // generic_u8string puts '/' between the names; its char8_t text is copied into std::string so
    // it can be compared with TBatchProgress::Writing.
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

std::vector<std::string> Listed(const fs::path &folder)
{
    std::vector<std::string> names;
    // Sorted below because directory_iterator gives no particular order.
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(seqfile::NameOf(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// Gathers every progress report in the order it arrived; Result stays empty until the finished
// handler runs, which is what RunUntil waits for.
struct JobRun
{
    std::vector<TBatchProgress> Progress;
    std::optional<TBatchResult> Result;
};

TBatchJob::THandlers Recording(JobRun &run)
{
    // Both lambdas hold `run` by reference, so `run` must outlive everything the job posts.
    return {[&run](const TBatchProgress &progress) { run.Progress.push_back(progress); },
        [&run](const TBatchResult &result) { run.Result = result; }};
}

TEST(BatchJob, OutputNames)
{
    const struct
    {
        const char *File;
        const char *Extension;
        const char *Output;
    } cases[] = {
        {"/in/SONG0012.SEQ", ".mid", "/out/SONG0012.mid"},
        {"/in/曲 一.seq", ".wav", "/out/曲 一.wav"},
        {"/in/noextension", ".mid", "/out/noextension.mid"},
        {"/in/two.dots.seq", ".mid", "/out/two.dots.mid"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.File);
        // The stem is kept and only the last extension is replaced; with no extension, one is
        // appended; non-ASCII names pass through unchanged.
        EXPECT_EQ(BatchOutput(row.File, "/out", row.Extension), row.Output);
    }
}

TEST(BatchJob, TextsForTheView)
{
    // Done counts files already finished, so Done 2 names the third file: "3 of 12".
    EXPECT_EQ(ProgressText({2, 12, "/out/SONG0003.mid"}), "Writing SONG0003.mid (3 of 12)");
    // Fields in order: Written, Total, Cancelled, Failures.
    TBatchResult all {3, 3, false, {}};
    EXPECT_EQ(BatchSummary(all), "3 of 3 files written.");
    // Each failure follows the summary on its own line, as "file: reason".
    TBatchResult some {1, 4, true, {{"/in/bad.seq", "Permission denied"}}};
    EXPECT_EQ(
        BatchSummary(some), "1 of 4 files written (cancelled).\n/in/bad.seq: Permission denied");
}

// Each song exported as kestro-export writes it alone; a song that cannot be read is named with
// its reason and the rest go on; two songs of one name: the second is refused, naming the first.
TEST(BatchJob, ExportsEachSongIntoTheFolder)
{
    TempDir in;
    TempDir out;
    TempDir scratch;
    fs::create_directory(in.Path() / "sub");
    const std::string one = in.Write("SONG0001.SEQ", Song(3));
    const std::string two = in.Write("曲 二.seq", Song(7));
    // Outputs all go into one flat folder, so sub/SONG0001.SEQ maps to the same SONG0001.mid as
    // `one`.
    const std::string same = in.Write("sub/SONG0001.SEQ", Song(1));
    const std::string missing = seqfile::NameOf(in.Path() / "gone.seq");

    TestLoop loop;
    JobRun run;
    TBatchJob job(loop.Poster());
    // Songs are given as one, missing, two, same, so the failures come back as missing, then same.
    job.Start({one, missing, two, same}, seqfile::NameOf(out.Path()), ".mid", MidiExportWork(),
        Recording(run));
    // ASSERT, because Result is dereferenced below.
    ASSERT_TRUE(loop.RunUntil([&] { return run.Result.has_value(); }));
    EXPECT_FALSE(job.Running());

    EXPECT_EQ(run.Result->Total, 4);
    // Only `one` and `two` are written.
    EXPECT_EQ(run.Result->Written, 2);
    EXPECT_FALSE(run.Result->Cancelled);
    ASSERT_EQ(run.Result->Failures.size(), 2u);
    EXPECT_EQ(run.Result->Failures[0].File, missing);
    EXPECT_EQ(run.Result->Failures[0].Reason, "No such file or directory");
    EXPECT_EQ(run.Result->Failures[1].File, same);
    // The refusal names the path of the earlier song that took the name.
    EXPECT_EQ(run.Result->Failures[1].Reason, "the same name as " + one);

    EXPECT_EQ(Listed(out.Path()), (std::vector<std::string> {"SONG0001.mid", "曲 二.mid"}));
    EXPECT_EQ(Read(out.Path() / "SONG0001.mid"), Exported(one, scratch));
    EXPECT_EQ(Read(out.Path() / seqfile::PathOf("曲 二.mid")), Exported(two, scratch));

    // Each file written is named as it is begun, with n of N; the count never exceeds N and
    // ends at all done.
    ASSERT_FALSE(run.Progress.empty());
    EXPECT_EQ(run.Progress.front().Done, 0);
    std::set<std::string> named;
    for (const TBatchProgress &progress : run.Progress) {
        EXPECT_EQ(progress.Total, 4);
        EXPECT_LE(progress.Done, 4);
        if (!progress.Writing.empty())
            named.insert(progress.Writing);
    }
    EXPECT_TRUE(named.count(Generic(out.Path() / "SONG0001.mid")));
    EXPECT_TRUE(named.count(Generic(out.Path() / seqfile::PathOf("曲 二.mid"))));
    // Done also counts failed songs: two written plus two failed make 4.
    EXPECT_EQ(run.Progress.back().Done, 4);
    // The last report names no file.
    EXPECT_EQ(run.Progress.back().Writing, "");
}

// The songs are written on several threads at once, and the failures still come in the order of
// the songs whichever thread ended first.
TEST(BatchJob, WritesOnSeveralThreadsWithResultsInOrder)
{
    TempDir in;
    TempDir out;
    std::vector<std::string> songs;
    // None of these six files exists, so every song fails, and the Failures list shows the order
    // in which results are reported.
    for (int i = 0; i < 6; ++i)
        songs.push_back(seqfile::NameOf(in.Path() / ("gone" + std::to_string(i) + ".seq")));

    std::mutex lock;
    std::condition_variable changed;
    int inside = 0;
    // `inside` counts work calls running at the same moment; `most` keeps its peak.
    int most = 0;
    bool secondEnded = false;
    // The second song waits until the first is under way too, and the first until the second has
    // ended: the results come back out of order.
    TBatchWork overlapping = [&](const std::string &file, const std::string &output) {
        std::unique_lock hold(lock);
        most = std::max(most, ++inside);
        changed.notify_all();
        // The 10-second waits keep a one-at-a-time job from hanging the test; in that case `most`
        // stays 1 and the check below fails.
        if (file == songs[0])
            changed.wait_for(hold, std::chrono::seconds(10), [&] { return secondEnded; });
        else if (file == songs[1])
            changed.wait_for(hold, std::chrono::seconds(10), [&] { return inside == 2; });
        // The lock is released during the export so the other thread can get in and update
        // `inside`.
        hold.unlock();
        std::optional<std::string> error = MidiExportWork()(file, output);
        hold.lock();
        --inside;
        if (file == songs[1])
            secondEnded = true;
        changed.notify_all();
        return error;
    };

    TestLoop loop;
    JobRun run;
    TBatchJob job(loop.Poster(), 2);
    job.Start(songs, seqfile::NameOf(out.Path()), ".mid", overlapping, Recording(run));
    ASSERT_TRUE(loop.RunUntil([&] { return run.Result.has_value(); }));
    // A peak of 2 shows that two songs really ran at once on the job's two threads.
    EXPECT_EQ(most, 2);
    EXPECT_TRUE(secondEnded);
    ASSERT_EQ(run.Result->Failures.size(), songs.size());
    // Song 1 ended before song 0, but the failures still list song 0 first.
    for (std::size_t i = 0; i < songs.size(); ++i)
        EXPECT_EQ(run.Result->Failures[i].File, songs[i]);
}

// Cancel while files are written: those under way are finished whole, no other is begun, and
// nothing half-written or hidden is left in the folder.
TEST(BatchJob, CancelFinishesTheFilesUnderWayOnly)
{
    const struct
    {
        const char *Name;
        unsigned Threads;
    } cases[] = {{"one thread", 1}, {"two threads", 2}, {"as many as cores", 0}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.Name);
        TempDir in;
        TempDir out;
        TempDir scratch;
        // 0 is resolved here the same way, so the test knows how many songs will be in hand.
        const unsigned threads = row.Threads ? row.Threads : BatchThreads();
        std::vector<std::string> songs; // more than the threads: some are never begun
        // Three more songs than threads; Song(i + 1) makes each output distinct, so each file can
        // be checked against its own song.
        for (unsigned i = 0; i < threads + 3; ++i)
            songs.push_back(in.Write("S" + std::to_string(i) + ".SEQ", Song(int(i) + 1)));
        const int inHand = int(threads);

        std::mutex lock;
        std::condition_variable changed;
        int started = 0;
        bool release = false;
        // Every work call blocks until `release`; `started` counts the calls that have begun.
        TBatchWork gated = [&](const std::string &file, const std::string &output) {
            {
                std::unique_lock hold(lock);
                ++started;
                changed.notify_all();
                changed.wait(hold, [&] { return release; });
            }
            return MidiExportWork()(file, output);
        };

        TestLoop loop;
        JobRun run;
        TBatchJob job(loop.Poster(), row.Threads);
        job.Start(songs, seqfile::NameOf(out.Path()), ".mid", gated, Recording(run));
        {
            std::unique_lock hold(lock);
            // Wait until every thread holds a song, so exactly `inHand` are under way when Cancel
            // is called.
            changed.wait(hold, [&] { return started == inHand; });
        }
        // Cancel comes before release, so no thread is free to take another song before the job
        // knows it is cancelled.
        job.Cancel();
        {
            std::lock_guard hold(lock);
            release = true;
        }
        changed.notify_all();
        ASSERT_TRUE(loop.RunUntil([&] { return run.Result.has_value(); }));
        // No song began after the cancel.
        EXPECT_EQ(started, inHand);
        EXPECT_TRUE(run.Result->Cancelled);
        EXPECT_EQ(run.Result->Written, inHand);
        // Songs never begun are not counted as failures.
        EXPECT_TRUE(run.Result->Failures.empty());
        std::vector<std::string> expected;
        for (int i = 0; i < inHand; ++i)
            expected.push_back("S" + std::to_string(i) + ".mid");
        for (int i = 0; i < inHand; ++i)
            EXPECT_EQ(Read(out.Path() / expected[std::size_t(i)]),
                Exported(songs[std::size_t(i)], scratch));
        // Listed sorts by text, so with 12 threads "S10.mid" comes before "S2.mid".
        std::sort(expected.begin(), expected.end());
        // An exact listing shows that no temporary or partial file was left behind.
        EXPECT_EQ(Listed(out.Path()), expected);
    }
}

TEST(BatchJob, UnwritableFolderFailsEachFileWithItsReason)
{
    TempDir in;
    const std::string song = in.Write("A.SEQ", Song(1));
    TestLoop loop;
    JobRun run;
    TBatchJob job(loop.Poster());
    job.Start(
        {song}, seqfile::NameOf(in.Path() / "no folder"), ".mid", MidiExportWork(), Recording(run));
    ASSERT_TRUE(loop.RunUntil([&] { return run.Result.has_value(); }));
    EXPECT_EQ(run.Result->Written, 0);
    ASSERT_EQ(run.Result->Failures.size(), 1u);
    // find, not equality, because the reason may carry more than the system's message.
    EXPECT_NE(run.Result->Failures[0].Reason.find("No such file or directory"), std::string::npos);
}

} // namespace
