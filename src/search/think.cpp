// Iterative deepening with an aspiration window over the root search.
#include "search/think.h"

#include "eval/pawns.h"
#include "search/helpers.h"
#include "search/lines.h"
#include "search/root_filter.h"
#include "search/search.h"
#include "search/tt.h"

#include <cstring>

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

// Iterative deepening from depth 0, in the lines how asks for. With one
// line each iteration is searched in an aspiration window around the last
// score, and once more in the full window when its score falls outside (a
// fail low reported first); it ends on a mate score. With several, each
// iteration searches the best line, then the best of the moves not yet
// shown, each in a window around its line's score of the last iteration,
// whose moves it tries first; the lines are reported together once the
// iteration ends, best first, and the deepening ends once every line mates
// at once. v holds the best line's score; false when the search was aborted.
// With a pace, the engine's worker sets it to the depth of each iteration,
// and a helper (follows) skips to it when it falls behind; a helper repeats
// the last iteration of a depth limit until it is stopped.
bool deepen(SearchWorker& ctx, const Deepening& how, ThinkReport* report, int32_t& v,
            SearchPace* pace = nullptr, bool follows = false) {
    SearchState& s = ctx.search;
    RootLines& r = s.lines;
    Position& root = ctx.ply[0];
    if (!follows) advance_table_generation(*ctx.table);
    s.nodes = 0;
    s.next_poll = POLL_NODES;
    const bool several = how.lines > 1 && how.allowed > 0;
    const int32_t wanted = !several ? 1 : how.lines < how.allowed ? how.lines : how.allowed;
    const HashKey position = ctx.game.full_keys[ctx.game.move_count];
    // Several lines report together once their iteration ends.
    s.hold_root_lines = several ? 1 : 0;
    s.root_filter = several ? &r.shown : how.exclusions;
    r.count = 0;

    int32_t alpha = -FULL_WINDOW, beta = FULL_WINDOW;
    bool aborted = false, stopped = false;
    for (int32_t d = 0; !stopped;) {
        if (pace != nullptr && !follows) pace->depth.store(d, std::memory_order_relaxed);
        if (pace != nullptr && follows) {
            const int32_t ahead = pace->depth.load(std::memory_order_relaxed);
            if (ahead > d) d = ahead < MAX_ITERATIONS ? ahead : MAX_ITERATIONS - 1;
        }
        const int32_t depth = d;
        d += 1;
        s.iteration = d;
        s.deepest = &root;
        if (several) {
            if (how.exclusions)
                std::memcpy(&r.shown, how.exclusions, sizeof r.shown);
            else
                r.shown.count = 0;
            r.shown.position = position;
        }

        int32_t found = 0;
        for (int32_t j = 0; j < wanted; ++j) {
            RootLine& line = r.line[j];
            if (several) {
                // Last iteration's line j seeds the search: its moves are
                // tried first, its score centres the window.
                const bool known = j < r.count;
                root.pv_length = known ? line.length : 0;
                if (known) std::memcpy(root.pv, line.pv, sizeof(Move) * size_t(line.length));
                alpha = known ? line.score - ASPIRATION_MARGIN : -FULL_WINDOW;
                beta = known ? line.score + ASPIRATION_MARGIN : FULL_WINDOW;
            }
            int32_t score = search_root_window(ctx, alpha, beta, depth);
            if (!search_stopped(s) && (score <= alpha || score >= beta)) {
                if (!several && score <= alpha) report_line(ctx, s.iteration, score, LINE_FAIL_LOW);
                score = search_root_window(ctx, -FULL_WINDOW, FULL_WINDOW, depth);
            }
            if (!several) v = score;
            if (search_stopped(s)) {
                aborted = s.abort_search != 0;
                stopped = true;
                // Stopped in a later line: the best line is this
                // iteration's first.
                if (j > 0) restore_line(root, r.line[0]);
                break;
            }
            if (!several) break;
            if (root.pv_length < 1) break;
            copy_line(line, root, score);
            exclude_root_move(r.shown, position, root.pv[0]);
            found = j + 1;
        }
        if (stopped) break;
        if (several) {
            r.count = found;
            if (found == 0) break;
            sort_lines(r);
            for (int32_t j = 0; j < r.count; ++j) {
                restore_line(root, r.line[j]);
                if (ctx.report != nullptr)
                    ctx.report->line(ctx, s.iteration, r.line[j].score, LINE_NEW_BEST);
            }
            v = r.line[0].score;
        }
        s.last_line_kind = LINE_NEW_BEST;
        s.last_score = v;
        if (report != nullptr) report->iteration_done(ctx, s.iteration, v);
        if (several) {
            // A mate in one cannot get better: the search ends once every
            // line is one (the other lines deepen on meanwhile).
            bool all_mate = true;
            for (int32_t j = 0; j < r.count; ++j) all_mate &= r.line[j].score == MATE_SCORE - 1;
            if (all_mate) break;
        } else if (v == -MATE_SCORE || v == MATE_SCORE - 1) {
            break;
        }
        if (how.depth_limit > 0 && s.iteration >= how.depth_limit) {
            if (!follows) break;
            // A helper that has finished the last iteration before the engine
            // worker searches it again: with the table full of its results it
            // soon reaches the moves the worker is still on, and shares them.
            d = how.depth_limit - 1;
        }
        alpha = v - ASPIRATION_MARGIN;
        beta = v + ASPIRATION_MARGIN;
        if (d >= MAX_ITERATIONS) break;
    }
    s.hold_root_lines = 0;
    s.root_filter = nullptr;
    if (several && !stopped && r.count > 0) restore_line(root, r.line[0]);
    return !aborted;
}

} // namespace

void deepen_helper(SearchWorker& helper, const Deepening& how, SearchPace& pace) {
    int32_t v = 0;
    deepen(helper, how, nullptr, v, &pace, true);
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
    // The root move being searched is this search's own from here on: none
    // yet, and none at all in a position without a move.
    worker.search.root_move = NO_MOVE;
    worker.search.root_move_index = 0;
    worker.search.root_move_count = 0;
    const RootFilter* exclusions = limits.exclusions;
    const int32_t allowed = exclusions ? allowed_move_count(*exclusions, worker.search.root_moves)
                                       : worker.search.root_moves.count;
    if (exclusions && allowed == 0) {
        result.all_left_out = true;
        return result;
    }
    SearchReport* const previous = worker.report;
    worker.report = report;
    Deepening how;
    how.depth_limit = limits.depth_limit;
    how.lines = limits.lines;
    how.allowed = allowed;
    how.exclusions = exclusions;
    // The other cores' helpers search beside the worker while it deepens,
    // under the same limits, lines and root moves.
    HelperThreads* const helpers = limits.helper_count > 0 ? limits.helpers : nullptr;
    const int32_t started =
        helpers != nullptr
            ? start_helpers(*helpers, worker, *worker.table, limits.helper_count,
                            uint32_t(pawn_hash_bytes(worker.pawns)), how, deepen_helper)
            : 0;
    if (started > 0) worker.busy = &helpers->busy;
    worker.search.node_limit = limits.node_limit;
    result.aborted =
        !deepen(worker, how, report, result.score, helpers != nullptr ? &helpers->pace : nullptr);
    if (helpers != nullptr) {
        if (limits.join_helpers_later)
            tell_helpers_to_stop(*helpers);
        else
            stop_helpers(*helpers);
    }
    worker.busy = nullptr;
    worker.search.node_limit = 0;
    // A helper leaves its count when it returns, and at every poll before.
    result.nodes = worker.search.nodes + (started > 0 ? helper_nodes(*helpers, started) : 0);
    result.stopped = worker.search.move_now != 0;
    const Position& root = worker.ply[0];
    if (root.pv_length >= 1) result.best = root.pv[0];
    if (root.pv_length >= 2) result.ponder = root.pv[1];
    if (report != nullptr) report->result(worker, result);
    worker.report = previous;
    return result;
}
