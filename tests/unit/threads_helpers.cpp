// The helpers of a search on several cores: threads started once, parked
// between searches, woken for each one and stopped however early.
#include <gtest/gtest.h>

#include <thread>

#include "search/helpers.h"
#include "search/lines.h"
#include "search/think.h"
#include "search_fixture.h"

namespace {

constexpr const char* MIDDLE = "r3k1nr/1pn2p2/p1pbbq2/3pp2p/4P3/3PBPPN/PPP2K2/RN1Q1BR1 b kq - 4 13";

class Helpers : public ::testing::Test {
  protected:
    SearchWorker& worker = worker_at(MIDDLE);
    uint32_t pawn_bytes = uint32_t(pawn_hash_bytes(worker.pawns));

    int32_t start(HelperThreads& helpers, int32_t count) {
        return start_helpers(helpers, worker, *worker.table, count, pawn_bytes, Deepening{},
                             deepen_helper);
    }
};

// Each search wakes the same parked threads, which search until stopped and
// leave their node counts; a search on fewer cores wakes fewer of them.
TEST_F(Helpers, TheSameThreadsSearchEachTime) {
    HelperThreads helpers;
    for (int round = 0; round < 20; ++round) {
        const int32_t count = round % 4 == 3 ? 1 : 3;
        ASSERT_EQ(start(helpers, count), count);
        EXPECT_EQ(helpers.made, 3);
        // Every helper passes a poll, whatever it searches.
        while (helper_nodes(helpers) < uint64_t(count) * POLL_NODES) std::this_thread::yield();
        stop_helpers(helpers);
        EXPECT_EQ(helper_nodes(helpers), 0u);
        EXPECT_GE(helper_nodes(helpers, count), uint64_t(count) * POLL_NODES);
    }
}

// A search stopped at once, before its helpers have woken, or only told to
// stop and then followed by the next: every start and stop returns, with the
// same threads.
TEST_F(Helpers, StoppedBeforeTheyBegin) {
    HelperThreads helpers;
    for (int round = 0; round < 200; ++round) {
        ASSERT_EQ(start(helpers, 3), 3);
        if (round % 2 == 0)
            stop_helpers(helpers);
        else
            tell_helpers_to_stop(helpers); // the next start waits for them
    }
    stop_helpers(helpers);
    EXPECT_EQ(helpers.made, 3);
}

} // namespace
