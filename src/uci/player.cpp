// The UCI player: the clock from go's words, the book, the search, and the
// one bestmove of each go.
#include "uci/player.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>

#include "board/movegen.h"
#include "board/notation.h"
#include "book/book.h"
#include "engine/command.h"
#include "engine/context.h"
#include "engine/cores.h"
#include "engine/session.h"
#include "ethread/engine_thread.h"
#include "ethread/mailbox.h"
#include "io/output.h"
#include "platform/platform.h"
#include "search/helpers.h"
#include "search/repetition.h"
#include "search/root_filter.h"
#include "search/search.h"
#include "search/think.h"
#include "search/timeman.h"
#include "search/worker.h"
#include "uci/info.h"

namespace {

// After the first second of a search, the root move it searches is shown
// each time it changes.
constexpr uint32_t CURRENT_MOVE_AFTER_MS = 1000;

// Every POLL_NODES nodes: the waiting command, the clock, the root move
// searched now.
struct UciHook final : SearchHook {
    EngineContext& engine;
    int32_t shown_iteration = -1, shown_index = -1;
    explicit UciHook(EngineContext& e) : engine(e) {}
    void poll(SearchWorker& worker) override {
        poll_mailbox(engine);
        check_clock(worker.search, engine.clock);
        const SearchState& s = worker.search;
        if ((s.root_move_index != shown_index || s.iteration != shown_iteration) &&
            !search_stopped(s) &&
            tick_count() - engine.clock.search_start >= CURRENT_MOVE_AFTER_MS) {
            shown_index = s.root_move_index;
            shown_iteration = s.iteration;
            print_current_move(worker);
        }
    }
};

// The root's lines as info lines; with several lines (MultiPV, or the few a
// weaker strength chooses among), each with its number. The last best line
// is kept for the line of the move played.
struct UciReport final : SessionReport {
    EngineContext& engine;
    int32_t depth = 0, score = 0, kind = LINE_NEW_BEST, length = 0;
    std::array<Move, MAX_PLY> pv;
    explicit UciReport(EngineContext& e) : engine(e) {}
    void line(SearchWorker& worker, int32_t line_depth, int32_t line_score,
              int32_t line_kind) override {
        const int32_t number = worker.search.hold_root_lines ? line_number(worker) : 0;
        print_info(worker, think_nodes(engine), engine.clock.search_start, line_depth, line_score,
                   line_kind, number);
        if (number <= 1)
            keep(line_depth, line_score, line_kind, worker.ply[0].pv, worker.ply[0].pv_length);
    }
    // An iteration that ends without a new line has still deepened the best.
    void iteration_done(SearchWorker& worker, int32_t line_depth, int32_t line_score) override {
        const RootLines& r = worker.search.lines;
        if (worker.search.hold_root_lines && r.count > 0)
            keep(line_depth, r.line[0].score, LINE_NEW_BEST, r.line[0].pv, r.line[0].length);
        else
            keep(line_depth, line_score, LINE_NEW_BEST, worker.ply[0].pv, worker.ply[0].pv_length);
    }
    void keep(int32_t line_depth, int32_t line_score, int32_t line_kind, const Move* line_pv,
              int32_t line_length) {
        depth = line_depth;
        score = line_score;
        kind = line_kind;
        length = line_length;
        std::copy_n(line_pv, line_length, pv.begin());
    }
    void result(SearchWorker&, const ThinkResult&) override {}
    void book_moves(const char* text) override { print_book_moves(text); }
    void root_move_refused(const char* move) override {
        send_line("info string Not a legal move after searchmoves: %s", move);
    }
    void no_root_move_left() override {
        send_line("info string No legal move after searchmoves: all moves are searched");
    }

    // The iteration's lines come best first, each as the root's variation.
    static int32_t line_number(const SearchWorker& worker) {
        const RootLines& r = worker.search.lines;
        const Move& first = worker.ply[0].pv[0];
        for (int32_t j = 0; j < r.count; ++j) {
            const Move& m = r.line[j].pv[0];
            if (r.line[j].length > 0 && m.from == first.from && m.to == first.to &&
                m.flags == first.flags)
                return j + 1;
        }
        return 1;
    }
};

// The move; with the line, the line of the move played before it, as the
// bestmove that waited for stop or ponderhit needs: GUIs take the move's
// depth and score from the last line before it.
void send_bestmove(const GoState& player, bool with_line) {
    if (with_line && player.final_line[0]) send_line("%s", player.final_line);
    if (player.ponder[0])
        send_line("bestmove %s ponder %s", player.best, player.ponder);
    else
        send_line("bestmove %s", player.best[0] ? player.best : "(none)");
}

// The clock of go for the side to move; false when go gives no time.
bool set_go_clock(Clock& clock, const SearchLimits& g, int32_t side) {
    clock.moves_to_go = 0;
    clock.clock_sent = g.has_time[side] ? 1 : 0;
    clock.my_time = g.time[side];
    clock.opp_time = g.has_time[side ^ 1] ? g.time[side ^ 1] : g.time[side];
    if (g.move_time > 0) {
        set_clock(clock, 1, g.move_time, 0);
        return true;
    }
    if (!g.has_time[side]) return false;
    clock.increment = g.increment[side];
    clock.base_time = g.time[side];
    if (g.moves_to_go > 0) {
        clock.clock_mode = CLOCK_CONTROL;
        clock.moves_per_control = g.moves_to_go;
        clock.moves_to_go = g.moves_to_go;
    } else {
        clock.clock_mode = CLOCK_INCREMENTAL;
        clock.moves_per_control = 0;
    }
    return true;
}

bool same_move(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to && a.flags == b.flags;
}

// The info line of the move the search plays: its last best line, or the
// line of the iteration that chose it among several, or the move alone; for
// a position without a move, mate 0 when the side to move is mated, cp 0 at
// stalemate.
void final_line(const EngineContext& ctx, const UciReport& report, const ThinkResult& result,
                uint64_t nodes, char (&out)[OUTPUT_LINE_SIZE]) {
    const SearchWorker& worker = ctx.worker;
    out[0] = '\0';
    if (result.best.from == -1) {
        if (worker.search.root_moves.count == 0)
            std::snprintf(out, sizeof out, "info depth 0 score %s",
                          ctx.ply[0].in_check ? "mate 0" : "cp 0");
        return;
    }
    InfoLine info{report.depth, report.score, report.kind, 0, report.length, report.pv.data()};
    if (report.length == 0 || !same_move(report.pv[0], result.best))
        info = InfoLine{report.depth, result.score, LINE_NEW_BEST, 0, 1, &result.best};
    // With several lines, the line of the move with its number.
    const RootLines& lines = worker.search.lines;
    for (int32_t j = 0; lines.count > 1 && j < lines.count; ++j)
        if (lines.line[j].length > 0 && same_move(lines.line[j].pv[0], result.best)) {
            info = InfoLine{report.depth, lines.line[j].score,  LINE_NEW_BEST,
                            j + 1,        lines.line[j].length, lines.line[j].pv};
            break;
        }
    format_info(worker, nodes, ctx.clock.search_start, info, out);
}

// The best move and the expected reply of the search.
void take_result(GoState& player, const ThinkResult& result) {
    player.best[0] = player.ponder[0] = '\0';
    if (result.best.from == -1) return;
    uci_move_text(result.best, player.best, sizeof player.best);
    if (result.ponder.from != -1) uci_move_text(result.ponder, player.ponder, sizeof player.ponder);
}

} // namespace

void uci_go(EngineContext& ctx, const SearchLimits& g) {
    uci_release_bestmove(ctx);
    GoState& player = ctx.go;
    if (ctx.options.lower_priority) lower_thread_priority();
    SearchWorker& worker = ctx.worker;
    UciHook hook(ctx);
    Clock& clock = ctx.clock;
    worker.search.abort_search = 0;
    worker.search.move_now = 0;
    player = GoState{};
    player.pondering = g.ponder;
    player.infinite = g.infinite;
    player.timed = set_go_clock(clock, g, ctx.ply[0].side);
    // The GUI's clock has run since the go arrived.
    clock.command_arrival = g.received;
    clock.arrival_known = g.has_received;
    clock.search_start = think_start(clock, tick_count());
    // Without a clock, and while pondering, the search runs until a limit or
    // stop ends it.
    clock.think_state = player.timed && !g.ponder ? THINK_TIMED : THINK_PONDER;
    if (clock.think_state == THINK_TIMED) allocate_time(clock, ctx.game);

    SessionPlan plan;
    // Only a search on the clock, of every move, may play from the book.
    plan.book = !g.ponder && !g.infinite && g.search_move_count == 0;
    plan.depth_limit = g.depth;
    plan.node_limit = g.nodes;
    plan.lines = ctx.options.multipv;
    plan.root_moves = &g;
    // A strength below the full one plays every move but an analysis's weaker.
    plan.weakened = !g.infinite;
    // A bestmove that goes out at once does not wait for the helpers.
    plan.join_helpers_later = true;
    UciReport report(ctx);
    const SessionResult session = run_session(ctx, plan, hook, report);
    take_result(player, session.think);
    if (!session.from_book) {
        const ThinkResult& result = session.think;
        const bool finished = !result.aborted;
        // The whole search's count on all cores, beside the last line's.
        const uint32_t elapsed = tick_count() - clock.search_start;
        const uint64_t nodes = result.nodes;
        // The line of the move played, then the count of the whole search.
        final_line(ctx, report, result, nodes, player.final_line);
        if (player.final_line[0]) send_line("%s", player.final_line);
        send_line("info nodes %" PRIu64 " nps %" PRIu64 " time %lu", nodes,
                  elapsed > 0 ? nodes * 1000 / elapsed : 0, static_cast<unsigned long>(elapsed));
        if (finished && (player.pondering || player.infinite) && !player.stopped)
            player.bestmove_waiting = true;
    }
    clock.think_state = THINK_IDLE;
    if (!player.bestmove_waiting) send_bestmove(player, false);
    // No helper runs between searches.
    stop_helpers(ctx.helpers);
}

void uci_stop(EngineContext& ctx, bool in_search) {
    if (!in_search) return uci_release_bestmove(ctx);
    GoState& player = ctx.go;
    player.stopped = true;
    ctx.worker.search.move_now = 1;
}

void uci_ponderhit(EngineContext& ctx, bool in_search) {
    if (!in_search) return uci_release_bestmove(ctx);
    GoState& player = ctx.go;
    if (!player.pondering) return;
    player.pondering = false;
    if (!player.timed || player.infinite) return;
    // The engine's clock runs from now, but its share of the clock counts
    // from the start of the pondering, as on xboard: the time spent
    // pondering on the move that came is time spent on this move, and a
    // search that has already had its share plays at once.
    time_ponder_hit(ctx.clock, ctx.game, tick_count());
}

void uci_release_bestmove(EngineContext& ctx) {
    GoState& player = ctx.go;
    if (!player.bestmove_waiting) return;
    player.bestmove_waiting = false;
    send_bestmove(player, true);
}
