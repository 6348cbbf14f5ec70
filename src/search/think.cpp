// Iterative deepening with an aspiration window over the root search.
#include "search/think.h"

#include "eval/pawns.h"
#include "search/helpers.h"
#include "search/lines.h"
#include "search/root_filter.h"
#include "search/search.h"
#include "search/thinking.h"
#include "search/tt.h"

namespace {

// The previous iteration's variation guides the next one, ply by ply.
void set_follow_moves(SearchWorker& ctx) {
    Position& root = ctx.ply[0];
    int32_t n = root.pv_length;
    if (n < 0) n = 0;
    if (n > MAX_PLY) n = MAX_PLY;
    for (int32_t j = 0; j < n; ++j) ctx.ply[j].follow_move = root.pv[j];
    for (int32_t j = n; j < MAX_PLY; ++j) ctx.ply[j].follow_move = NO_MOVE;
}

// Iterative deepening from depth 0. Each iteration is searched in an
// aspiration window around the last score, and once more in the full window
// when its score falls outside. v holds the last score; false when the
// search was aborted. With a pace, the engine's worker sets it to the depth
// of each iteration, and a helper (follows) skips to it when it falls behind.
bool deepen(SearchWorker& ctx, int32_t depth_limit, ThinkReport* report, int32_t& v,
            SearchPace* pace = nullptr, bool follows = false) {
    if (!follows) advance_table_generation(*ctx.table);
    ctx.search.nodes = 0;
    ctx.search.next_poll = POLL_NODES;

    int32_t alpha = -FULL_WINDOW, beta = FULL_WINDOW;
    bool aborted = false;
    for (int32_t d = 0;;) {
        if (pace != nullptr && !follows) pace->depth.store(d, std::memory_order_relaxed);
        if (pace != nullptr && follows) {
            const int32_t ahead = pace->depth.load(std::memory_order_relaxed);
            if (ahead > d) d = ahead < MAX_ITERATIONS ? ahead : MAX_ITERATIONS - 1;
        }
        const int32_t depth = d;
        d += 1;
        ctx.search.iteration = d;
        v = search_root_window(ctx, alpha, beta, depth);
        if (ctx.search.abort_search) {
            aborted = true;
            break;
        }
        if (ctx.search.move_now) break;
        if (v <= alpha || v >= beta) {
            if (v <= alpha) report_line(ctx, ctx.search.iteration, v, LINE_FAIL_LOW);
            v = search_root_window(ctx, -FULL_WINDOW, FULL_WINDOW, depth);
            if (ctx.search.abort_search) {
                aborted = true;
                break;
            }
            if (ctx.search.move_now) break;
        }
        ctx.search.last_line_kind = LINE_NEW_BEST;
        ctx.search.last_score = v;
        if (report != nullptr) report->iteration_done(ctx, ctx.search.iteration, v);
        if (v == -MATE_SCORE || v == MATE_SCORE - 1) break;
        if (depth_limit > 0 && ctx.search.iteration >= depth_limit) break;
        alpha = v - ASPIRATION_MARGIN;
        beta = v + ASPIRATION_MARGIN;
        if (d >= MAX_ITERATIONS) break;
    }
    return !aborted;
}

} // namespace

void deepen_helper(SearchWorker& helper, SearchPace& pace) {
    int32_t v = 0;
    deepen(helper, 0, nullptr, v, &pace, true);
}

int32_t search_root_window(SearchWorker& ctx, int32_t alpha, int32_t beta, int32_t depth) {
    Position& root = ctx.ply[0];
    root.alpha = alpha;
    root.beta = beta;
    root.depth = depth;
    set_follow_moves(ctx);
    return search_node(ctx, root);
}

ThinkResult think_position(SearchWorker& worker, const ThinkLimits& limits, ThinkReport* report) {
    ThinkResult result;
    // Kept for the commands that name a root move while the search runs.
    list_root_moves(worker, worker.search.root_moves);
    const RootFilter* exclusions = limits.exclusions;
    const int32_t allowed = exclusions ? allowed_move_count(*exclusions, worker.search.root_moves)
                                       : worker.search.root_moves.count;
    if (exclusions && allowed == 0) {
        result.all_left_out = true;
        return result;
    }
    SearchReport* const previous = worker.report;
    worker.report = report;
    // The other cores' helpers search beside the worker while it deepens.
    HelperThreads* const helpers = limits.helper_count > 0 ? limits.helpers : nullptr;
    const int32_t started =
        helpers != nullptr ? start_helpers(*helpers, worker, *worker.table, limits.helper_count,
                                           uint32_t(pawn_hash_bytes(worker.pawns)))
                           : 0;
    if (started > 0) worker.busy = &helpers->busy;
    if (limits.lines > 1 && allowed > 0) {
        result.aborted = !deepen_lines(worker, limits.lines, allowed, exclusions,
                                       limits.depth_limit, result.score);
    } else {
        worker.search.root_filter = exclusions;
        result.aborted = !deepen(worker, limits.depth_limit, report, result.score,
                                 helpers != nullptr ? &helpers->pace : nullptr);
        worker.search.root_filter = nullptr;
    }
    if (helpers != nullptr) {
        if (limits.join_helpers_later)
            tell_helpers_to_stop(*helpers);
        else
            stop_helpers(*helpers);
    }
    worker.busy = nullptr;
    // A helper leaves its count when it returns, and at every poll before.
    result.nodes = worker.search.nodes;
    for (int32_t i = 0; i < started; ++i)
        result.nodes += helpers->workers[i]->shared_nodes.load(std::memory_order_relaxed);
    result.stopped = worker.search.move_now != 0;
    const Position& root = worker.ply[0];
    if (root.pv_length >= 1) result.best = root.pv[0];
    if (root.pv_length >= 2) result.ponder = root.pv[1];
    if (report != nullptr) report->result(worker, result);
    worker.report = previous;
    return result;
}
