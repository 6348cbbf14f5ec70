// A search worker stopped from another thread, as a helper's would be.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "search/helpers.h"
#include "search/root_filter.h"
#include "search/think.h"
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

// A helper deepens under what the engine's worker does: the root moves left
// out and the lines wanted, here to a depth limit, whose last iteration it
// searches again, never deeper, until it is stopped (here by a hook, long
// after the first pass has ended).
TEST(SearchWorker, HelperDeepensUnderTheRootFilterAndLines) {
    struct StopLate final : SearchHook {
        int32_t deepest = 0;
        void poll(SearchWorker& worker) override {
            if (worker.search.iteration > deepest) deepest = worker.search.iteration;
            if (worker.search.nodes >= 50 * POLL_NODES) worker.search.abort_search = 1;
        }
    };
    struct Case {
        int32_t lines;
        int32_t count; // lines it ends with
    } cases[] = {{1, 0}, {3, 3}};
    for (const Case& c : cases) {
        SearchWorker& ctx = worker_at("4k3/q7/8/8/8/8/PPP5/4K3 w - - 0 1");
        fill_repetition_table(ctx.search.repetition, ctx.game);
        list_root_moves(ctx, ctx.search.root_moves);
        const RootMoveList& list = ctx.search.root_moves;
        ASSERT_GT(list.count, 4);
        // Every move left out but the last four.
        RootFilter filter{};
        const HashKey position = ctx.game.full_keys[ctx.game.move_count];
        for (int32_t i = 0; i + 4 < list.count; ++i)
            exclude_root_move(filter, position, list.moves[i]);
        Deepening how;
        how.depth_limit = 4;
        how.lines = c.lines;
        how.allowed = 4;
        how.exclusions = &filter;
        SearchPace pace;
        StopLate stop;
        ctx.hook = &stop;
        ctx.ply[0].pv_length = 0;
        deepen_helper(ctx, how, pace);
        ctx.hook = nullptr;
        ctx.search.abort_search = 0;
        EXPECT_EQ(stop.deepest, 4) << c.lines;
        EXPECT_GE(ctx.search.nodes, 50 * POLL_NODES) << c.lines;
        ASSERT_GE(ctx.ply[0].pv_length, 1) << c.lines;
        EXPECT_TRUE(root_move_allowed(filter, ctx.ply[0].pv[0])) << c.lines;
        if (c.count == 0) continue;
        EXPECT_EQ(ctx.search.lines.count, c.count);
        for (int32_t j = 0; j < ctx.search.lines.count; ++j)
            EXPECT_TRUE(root_move_allowed(filter, ctx.search.lines.line[j].pv[0])) << j;
    }
}

} // namespace
