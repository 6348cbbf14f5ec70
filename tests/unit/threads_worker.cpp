// A search worker stopped from another thread, as a helper's would be.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "search_fixture.h"

namespace {

// A worker without a hook (a helper) polls nothing: it reads its stop flags
// at the same cadence, and another thread may set them while it searches.
TEST(SearchWorker, WithoutHookStopsOnItsFlagFromAnotherThread) {
    SearchWorker& ctx = worker_at("4k3/q7/8/8/8/8/PPP5/4K3 w - - 0 1");
    ASSERT_EQ(ctx.hook, nullptr);
    fill_repetition_table(ctx.search.repetition, ctx.game);
    const RepetitionTable before = ctx.search.repetition;
    ctx.search.move_now = 0;
    ctx.shared_nodes = 0;
    std::atomic<bool> done{false};
    // Stops the search once it has passed a poll, whatever it searches.
    std::thread stopper([&] {
        while (ctx.shared_nodes.load() == 0 && !done.load()) std::this_thread::yield();
        ctx.search.abort_search = 1;
    });
    search_root(ctx, 30);
    done = true;
    stopper.join();
    EXPECT_EQ(ctx.search.abort_search.load(), 1);
    EXPECT_GE(ctx.shared_nodes.load(), POLL_NODES);
    EXPECT_EQ(std::memcmp(&ctx.search.repetition, &before, sizeof before), 0);
    ctx.search.abort_search = 0;
}

} // namespace
