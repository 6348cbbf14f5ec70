// Several root lines: one aspiration search per line and iteration, the
// moves of the lines already found left out of the next.
#include "search/lines.h"

#include <cstring>

#include "board/position.h"
#include "search/search.h"
#include "search/think.h"
#include "search/thinking.h"
#include "search/tt.h"
#include "search/worker.h"

namespace {

void copy_line(RootLine& line, const Position& root, int32_t score) {
    line.score = score;
    line.length = root.pv_length;
    std::memcpy(line.pv, root.pv, sizeof(Move) * size_t(root.pv_length));
}

void restore_line(Position& root, const RootLine& line) {
    root.pv_length = line.length;
    std::memcpy(root.pv, line.pv, sizeof(Move) * size_t(line.length));
}

void show_line(SearchWorker& ctx, const RootLine& line) {
    restore_line(ctx.ply[0], line);
    if (ctx.report != nullptr)
        ctx.report->line(ctx, ctx.search.iteration, line.score, LINE_NEW_BEST);
}

// A line that scored above the one before it moves up: the search of fewer
// moves, in another window, can see further through the table.
void sort_lines(RootLines& r) {
    for (int32_t j = 1; j < r.count; ++j) {
        for (int32_t k = j; k > 0 && r.line[k].score > r.line[k - 1].score; --k) {
            RootLine t;
            std::memcpy(&t, &r.line[k], sizeof t);
            std::memcpy(&r.line[k], &r.line[k - 1], sizeof t);
            std::memcpy(&r.line[k - 1], &t, sizeof t);
        }
    }
}

} // namespace

bool deepen_lines(SearchWorker& ctx, int32_t wanted, int32_t allowed,
                  const RootFilter* exclusions, int32_t depth_limit, int32_t& v) {
    SearchState& s = ctx.search;
    RootLines& r = s.lines;
    Position& root = ctx.ply[0];
    advance_table_generation(*ctx.table);
    s.nodes = 0;
    s.next_poll = POLL_NODES;
    s.hold_root_lines = 1;
    r.count = 0;
    const HashKey position = ctx.game.full_keys[ctx.game.move_count];
    if (wanted > allowed) wanted = allowed;

    bool aborted = false, stopped = false;
    for (int32_t d = 0; !stopped;) {
        const int32_t depth = d;
        d += 1;
        s.iteration = d;
        if (exclusions)
            std::memcpy(&r.shown, exclusions, sizeof r.shown);
        else
            r.shown.count = 0;
        r.shown.position = position;
        s.root_filter = &r.shown;

        int32_t found = 0;
        for (int32_t j = 0; j < wanted; ++j) {
            RootLine& line = r.line[j];
            // Last iteration's line j seeds the search: its moves are tried
            // first, its score centres the window.
            const bool known = j < r.count;
            root.pv_length = known ? line.length : 0;
            if (known) std::memcpy(root.pv, line.pv, sizeof(Move) * size_t(line.length));
            int32_t alpha = known ? line.score - ASPIRATION_MARGIN : -FULL_WINDOW;
            int32_t beta = known ? line.score + ASPIRATION_MARGIN : FULL_WINDOW;
            int32_t score = search_root_window(ctx, alpha, beta, depth);
            if (!search_stopped(s) && (score <= alpha || score >= beta))
                score = search_root_window(ctx, -FULL_WINDOW, FULL_WINDOW, depth);
            if (search_stopped(s)) {
                aborted = s.abort_search != 0;
                stopped = true;
                // Stopped in a later line: the best line is this
                // iteration's first.
                if (j > 0) restore_line(root, r.line[0]);
                break;
            }
            if (root.pv_length < 1) break;
            copy_line(line, root, score);
            exclude_root_move(r.shown, position, root.pv[0]);
            found = j + 1;
        }
        if (stopped) break;
        r.count = found;
        if (found == 0) break;
        sort_lines(r);
        for (int32_t j = 0; j < r.count; ++j) show_line(ctx, r.line[j]);
        v = r.line[0].score;
        s.last_line_kind = LINE_NEW_BEST;
        s.last_score = v;
        // A mate in one cannot get better: the search ends once every line
        // is one (the other lines deepen on meanwhile).
        bool all_mate = true;
        for (int32_t j = 0; j < r.count; ++j) all_mate &= r.line[j].score == MATE_SCORE - 1;
        if (all_mate) break;
        if (depth_limit > 0 && s.iteration >= depth_limit) break;
        if (d >= MAX_ITERATIONS) break;
    }
    s.hold_root_lines = 0;
    s.root_filter = nullptr;
    if (!stopped && r.count > 0) restore_line(root, r.line[0]);
    return !aborted;
}
