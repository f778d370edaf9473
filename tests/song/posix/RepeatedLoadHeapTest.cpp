// The song record lies in the window object, so loading files again and again must not grow the
// heap: once every file has been loaded and listed once, the heap in use stays where it was.
#include "BadInputFiles.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <malloc.h>

namespace {

// Bytes handed out by malloc, small blocks and mapped ones alike.
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(RepeatedLoads, DoNotGrowTheHeap)
{
    TempDir dir;
    TestWindow window;
    if (HeapInUse() == 0)
        GTEST_SKIP() << "another allocator is in place (a sanitizer or valgrind)";

    const std::vector<std::string> files = {
        std::string(KESTRO_EXAMPLES) + "/demo.seq",
        dir.Write("measures.seq", BadInput::MeasureFile(70000)),
        dir.Write("good.seq", BadInput::GoodFile()),
        dir.Write("empty.seq", {}),
        (dir.Path() / "missing.seq").string(),
    };
    auto loadEveryFile = [&] {
        for (const std::string &file : files) {
            try {
                window.Load(file);
            } catch (const EFOpenError &) { }
            window->Trk2Sel->SetChecked(true);
            window->Trk1Sel->SetChecked(true);
        }
    };

    // A leak grows the heap in every round. Something made once on first use (by the runtime, the
    // test framework or the allocator's own bookkeeping, depending on what ran before in the same
    // process) grows it once: in the warm-up round, or in one of the two halves below, never in
    // both. So the heap must stay where it was in at least one half.
    loadEveryFile();
    auto growthIn50Rounds = [&] {
        const std::size_t before = HeapInUse();
        for (int round = 0; round < 50; ++round)
            loadEveryFile();
        const std::size_t after = HeapInUse();
        return after > before ? after - before : 0;
    };
    const std::size_t first = growthIn50Rounds();
    const std::size_t second = growthIn50Rounds();

    RecordProperty("HeapGrowthFirst250Loads", std::to_string(first));
    RecordProperty("HeapGrowthNext250Loads", std::to_string(second));
    EXPECT_TRUE(first == 0 || second == 0)
        << "the heap grew by " << first << " bytes in the first 250 loads and by " << second
        << " bytes in the next 250";
}

} // namespace
