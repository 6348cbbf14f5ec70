// The UCI player: the clock from go's words, the book, the search, and the
// one bestmove of each go.
#include "uci/player.h"

#include <array>
#include <cinttypes>
#include <cstdio>

#include "board/movegen.h"
#include "board/notation.h"
#include "book/book.h"
#include "engine/context.h"
#include "ethread/mailbox.h"
#include "ethread/player.h"
#include "config/cores.h"
#include "io/output.h"
#include "platform/platform.h"
#include "search/repetition.h"
#include "search/root_filter.h"
#include "search/think.h"
#include "search/timeman.h"
#include "search/search.h"
#include "search/worker.h"
#include "engine/command.h"
#include "uci/info.h"

namespace {

constexpr int32_t BOOK_MOVE_LIMIT = 40;

// The engine thread alone reads and writes it.
struct PlayerState {
    bool pondering;        // go ponder, no ponderhit yet
    bool infinite;         // go infinite
    bool stopped;          // stop came during the search
    bool timed;            // go gave a clock or a time per move
    bool bestmove_waiting; // the search ended by itself before stop or ponderhit
    char best[MOVE_TEXT_SIZE + 2];
    char ponder[MOVE_TEXT_SIZE + 2];
};
PlayerState player;
// The moves go searchmoves leaves out.
RootFilter search_moves_filter;

// Every POLL_NODES nodes: the waiting command, the node budget, the clock.
struct UciHook final : SearchHook {
    EngineContext& engine;
    uint64_t node_limit; // 0: none
    UciHook(EngineContext& e, uint64_t nodes) : engine(e), node_limit(nodes) {}
    void poll(SearchWorker& worker) override {
        poll_mailbox(engine);
        // A node budget ends the search as the clock does, once it has a move.
        if (node_limit != 0 && worker.search.iteration >= 2 && worker.search.nodes >= node_limit)
            worker.search.move_now = 1;
        check_clock(worker.search, engine.clock);
    }
};

// The root's lines as info lines; with several lines, each with its number.
struct UciReport final : ThinkReport {
    EngineContext& engine;
    int32_t lines;
    UciReport(EngineContext& e, int32_t n) : engine(e), lines(n) {}
    void line(SearchWorker& worker, int32_t depth, int32_t score, int32_t kind) override {
        print_info(worker, think_nodes(engine), engine.clock.search_start, depth, score, kind,
                   lines > 1 ? line_number(worker) : 0);
    }
    void iteration_done(SearchWorker&, int32_t, int32_t) override {}
    void result(SearchWorker&, const ThinkResult&) override {}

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

void send_bestmove(const char* best, const char* ponder) {
    if (ponder[0])
        send_line("bestmove %s ponder %s", best, ponder);
    else
        send_line("bestmove %s", best[0] ? best : "(none)");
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

// The filter of go searchmoves for the worker's root: every legal move left
// out but those named; null when go names none, or none of them is legal.
const RootFilter* search_moves(SearchWorker& worker, const SearchLimits& g) {
    if (g.search_move_count == 0) return nullptr;
    const RootMoveList& list = worker.search.root_moves;
    const HashKey position = worker.game.full_keys[worker.game.move_count];
    RootFilter& filter = search_moves_filter;
    clear_root_filter(filter);
    for (int32_t i = 0; i < list.count; ++i) exclude_root_move(filter, position, list.moves[i]);
    bool any = false;
    for (int32_t i = 0; i < g.search_move_count; ++i) {
        const Move* m = find_root_move(list, g.search_moves[i]);
        if (m && include_root_move(filter, position, *m)) any = true;
        if (!m) send_line("info string Not a legal move after searchmoves: %s", g.search_moves[i]);
    }
    if (any) return &filter;
    send_line("info string No legal move after searchmoves: all moves are searched");
    return nullptr;
}

// The best move and the expected reply of the search; the first root move
// it may play when it was stopped before it had one.
void take_result(const SearchWorker& worker, const ThinkResult& result, const RootFilter* filter) {
    player.best[0] = player.ponder[0] = '\0';
    if (result.best.from != -1) {
        uci_move_text(result.best, player.best, sizeof player.best);
        if (result.ponder.from != -1) uci_move_text(result.ponder, player.ponder, sizeof player.ponder);
        return;
    }
    const RootMoveList& list = worker.search.root_moves;
    for (int32_t i = 0; i < list.count; ++i) {
        if (filter && !root_move_allowed(*filter, list.moves[i])) continue;
        uci_move_text(list.moves[i], player.best, sizeof player.best);
        return;
    }
}

} // namespace

void uci_go(EngineContext& ctx, const SearchLimits& g) {
    uci_release_bestmove();
    if (ctx.options.lower_priority) lower_thread_priority();
    SearchWorker& worker = ctx.worker;
    UciHook hook(ctx, g.nodes);
    Clock& clock = ctx.clock;
    worker.search.abort_search = 0;
    worker.search.move_now = 0;
    player = PlayerState{};
    player.pondering = g.ponder;
    player.infinite = g.infinite;
    player.timed = set_go_clock(clock, g, ctx.ply[0].side);
    clock.search_start = tick_count();
    // Without a clock, and while pondering, the search runs until a limit or
    // stop ends it.
    clock.think_state = player.timed && !g.ponder ? THINK_TIMED : THINK_PONDER;
    if (clock.think_state == THINK_TIMED) allocate_time(clock, ctx.game);

    Move book_move;
    std::array<Move, MAX_PLY> candidates;
    int32_t count = 0;
    if (!g.ponder && !g.infinite && g.search_move_count == 0 && ctx.options.use_book &&
        ctx.game.move_count < BOOK_MOVE_LIMIT &&
        probe_book(ctx, ctx.tables.book, book_move, candidates.data(), count)) {
        char text[BOOK_LINE_TEXT_SIZE];
        book_candidates_text(ctx, candidates.data(), count, text);
        print_book_moves(text);
        uci_move_text(book_move, player.best, sizeof player.best);
    } else {
        set_up_worker(worker, ctx);
        worker.ply[0].pv_length = 0;
        fill_repetition_table(worker.search.repetition, worker.game);
        list_root_moves(worker, worker.search.root_moves);
        ThinkLimits limits;
        limits.depth_limit = g.depth;
        limits.lines = ctx.options.multipv;
        limits.exclusions = search_moves(worker, g);
        // The other cores search beside the worker.
        limits.helpers = &ctx.helpers;
        limits.helper_count = search_cores(ctx) - 1;
        UciReport report(ctx, limits.lines);
        worker.hook = &hook;
        const ThinkResult result = think_position(worker, limits, &report);
        worker.hook = nullptr;
        take_result(worker, result, limits.exclusions);
        const bool finished = !result.aborted;
        // The whole search's count on all cores, beside the last line's.
        const uint32_t elapsed = tick_count() - clock.search_start;
        const uint64_t nodes = result.nodes;
        send_line("info nodes %" PRIu64 " nps %" PRIu64 " time %lu", nodes,
                  elapsed > 0 ? nodes * 1000 / elapsed : 0, static_cast<unsigned long>(elapsed));
        if (finished && (player.pondering || player.infinite) && !player.stopped)
            player.bestmove_waiting = true;
    }
    clock.think_state = THINK_IDLE;
    if (!player.bestmove_waiting) send_bestmove(player.best, player.ponder);
}

void uci_stop(EngineContext& ctx, bool in_search) {
    if (!in_search) return uci_release_bestmove();
    player.stopped = true;
    ctx.worker.search.move_now = 1;
}

void uci_ponderhit(EngineContext& ctx, bool in_search) {
    if (!in_search) return uci_release_bestmove();
    if (!player.pondering) return;
    player.pondering = false;
    if (!player.timed || player.infinite) return;
    // The engine's clock runs from now: its time for the move counts from
    // here, while the lines go on counting from the start of the search.
    Clock& clock = ctx.clock;
    const uint32_t search_start = clock.search_start;
    clock.search_start = tick_count();
    clock.think_state = THINK_TIMED;
    allocate_time(clock, ctx.game);
    clock.search_start = search_start;
}

void uci_release_bestmove() {
    if (!player.bestmove_waiting) return;
    player.bestmove_waiting = false;
    send_bestmove(player.best, player.ponder);
}
