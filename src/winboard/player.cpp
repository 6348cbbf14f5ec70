// The xboard player above the search: each pass sets the search worker up
// from the game and deepens it; on the engine's own clock it then plays the
// move, answers a draw offer or resigns, announces the game's end and
// ponders on the expected reply.
#include "winboard/player.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "board/game.h"
#include "board/movegen.h"
#include "board/notation.h"
#include "board/position.h"
#include "board/tables.h"
#include "book/book.h"
#include "engine/context.h"
#include "engine/cores.h"
#include "engine/runtime.h"
#include "engine/session.h"
#include "engine/setup.h"
#include "ethread/engine_thread.h"
#include "ethread/mailbox.h"
#include "io/flags.h"
#include "io/output.h"
#include "platform/platform.h"
#include "search/helpers.h"
#include "search/repetition.h"
#include "search/root_filter.h"
#include "search/search.h"
#include "search/think.h"
#include "search/timeman.h"
#include "search/worker.h"
#include "winboard/results.h"
#include "winboard/thinking.h"

namespace {

constexpr int32_t DRAW_SCORE_LIMIT = 100;

// The engine's hook into its worker's search: every POLL_NODES nodes it
// serves the waiting command, if any, then checks the clock.
struct EngineHook final : SearchHook {
    EngineContext& engine;
    explicit EngineHook(EngineContext& e) : engine(e) {}
    void poll(SearchWorker& worker) override {
        poll_mailbox(engine);
        check_clock(worker.search, engine.clock);
    }
};

// The thinking lines, while the GUI has asked for them.
struct ThinkingLines final : SessionReport {
    EngineContext& engine;
    explicit ThinkingLines(EngineContext& e) : engine(e) {}
    void line(SearchWorker& worker, int32_t depth, int32_t score, int32_t kind) override {
        if (!engine.options.post) return;
        const Clock& clock = engine.clock;
        print_thinking(worker, think_nodes(engine), clock.search_start, depth, score, kind,
                       clock.think_state == THINK_PONDER ? clock.ponder_san : nullptr);
    }
    void iteration_done(SearchWorker&, int32_t, int32_t) override {}
    void result(SearchWorker&, const ThinkResult&) override {}
    // The book's candidates as a thinking line.
    void book_moves(const char* text) override {
        if (engine.options.post) print_thinking_line(0, 0, 0, 0, text, 0);
    }
    // xboard names no moves to search.
    void root_move_refused(const char*) override {}
    void no_root_move_left() override {}
};

// The engine announces only moves it has recorded: once the game record is
// full it tells the user and plays on no further.
bool record_full(const EngineContext& ctx) {
    if (ctx.game.move_count < MAX_GAME_MOVES) return false;
    send_user_error("Game record full (%d half-moves): the engine plays no further move",
                    MAX_GAME_MOVES);
    return true;
}

// Where the engine's own move has left the game, and the reply it expects
// there (none when reply.from is -1).
void remember_expected_reply(EngineContext& ctx, const Move& reply) {
    ctx.clock.expected_reply[0] = 0;
    if (reply.from != -1) move_to_text(reply, ctx.clock.expected_reply);
    ctx.clock.expected_key = ctx.game.full_keys[ctx.game.move_count];
}

// The reply the book expects after the engine's book move: the first of
// the opponent's book moves, in the generator's order; none (from -1) when
// the book has none there.
Move book_reply(EngineContext& ctx) {
    std::array<Move, MAX_PLY> moves;
    if (find_book_moves(ctx, ctx.tables.book, moves.data(), false) == 0) return Move{-1, -1, 0, 0};
    return moves[0];
}

// One search of the pass: analysis searches the moves the user has not
// left out, in as many lines as asked for; a think on the clock searches
// every move for one line, whose move it plays, the book first. v takes the
// search's score; false when the search was aborted.
bool search_once(EngineContext& ctx, EngineHook& hook, ThinkingLines& report, int32_t depth_limit,
                 bool book, SessionResult& result, int32_t& v) {
    const bool analysis = ctx.clock.think_state == THINK_ANALYSIS;
    SessionPlan plan;
    plan.book = book;
    plan.depth_limit = depth_limit;
    plan.lines = analysis ? ctx.options.multipv : 1;
    plan.exclusions =
        analysis && root_filter_active(ctx.exclusions, ctx.game.full_keys[ctx.game.move_count])
            ? &ctx.exclusions
            : nullptr;
    // A move of the engine's own goes out before the helpers are waited for.
    plan.join_helpers_later = !analysis;
    // A strength below the full one plays every move but an analysis's weaker.
    plan.weakened = !analysis;
    result = run_session(ctx, plan, hook, report);
    if (result.from_book) return true;
    if (result.think.all_left_out) {
        print_thinking_line(0, 0, 0, 0, "all moves excluded", LINE_NEW_BEST);
        return true;
    }
    v = result.think.score;
    return !result.think.aborted;
}

// The pass's search, begun again from the first iteration when the number
// of lines or the moves left out change during an analysis.
bool search_pass(EngineContext& ctx, EngineHook& hook, ThinkingLines& report, int32_t depth_limit,
                 bool book, SessionResult& result, int32_t& v) {
    SearchState& search = ctx.worker.search;
    search.restart_analysis = 0; // left over from an analysis that was stopped
    for (;;) {
        const bool searched = search_once(ctx, hook, report, depth_limit, book, result, v);
        if (!searched || !search.restart_analysis) return searched;
        search.restart_analysis = 0;
        search.move_now = 0;
        ctx.clock.search_start = tick_count();
    }
}

// Plays the best move on the engine's own clock, with its policy: mate or
// stalemate when there is no move, the answer to a draw offer or
// resignation, then the move line and the game-end lines after it. Returns
// whether a ponder move (ponder_text, taken from the variation before the
// move is played) follows.
bool play_own_move(EngineContext& ctx, const ThinkResult& result,
                   char (&ponder_text)[MOVE_TEXT_SIZE]) {
    const SearchState& search = ctx.worker.search;
    Position& root = ctx.ply[0];
    char best_text[MOVE_TEXT_SIZE] = "";
    if (result.best.from != -1) move_to_text(result.best, best_text);
    if (result.ponder.from != -1 && ctx.options.ponder) move_to_text(result.ponder, ponder_text);
    if (best_text[0] == 0) {
        if (!result.stopped && search.last_score == -MATE_SCORE)
            announce_mate(root.side ^ 1);
        else
            announce_stalemate();
        return false;
    }
    if (record_full(ctx) || !play_move_text(ctx, best_text)) return false;
    // The reply this search expects, for the hint command, with or without
    // pondering on it.
    remember_expected_reply(ctx, result.ponder);
    if (ctx.options.draw_offered) {
        if (accept_draw(root, search.last_score, ctx.clock.opp_time)) print_offer_draw();
        ctx.options.draw_offered = 0;
    } else if (ctx.options.resign && consider_resign(root, search.last_score, ctx.clock.opp_time,
                                                     ctx.options.resign_threshold)) {
        // The move is not sent: the engine's board stays the GUI's.
        take_back_move(ctx);
        return false;
    }
    print_move_line(best_text);
    if (announce_game_end(ctx)) return false; // mate or stalemate: nothing to ponder
    return ponder_text[0] != 0;
}

// Plays the expected reply and turns the think into a ponder pass, with the
// reply posted as the hint. False when the reply cannot be played.
bool enter_ponder(EngineContext& ctx, const Move& ponder, const char* ponder_text) {
    // A reply the record could not follow with the engine's own move is not
    // pondered on.
    if (ctx.game.move_count + 2 > MAX_GAME_MOVES) return false;
    Position& root = ctx.ply[0];
    generate_moves(ctx, root, false);
    char san[SAN_TEXT_SIZE];
    move_to_san(ctx, root, ponder, san);
    std::snprintf(ctx.clock.ponder_move, sizeof ctx.clock.ponder_move, "%s", ponder_text);
    gui_san_text(san, ctx.clock.ponder_san, sizeof ctx.clock.ponder_san);
    if (!play_move_text(ctx, ponder_text)) return false;
    if (ctx.options.post) print_hint(ctx.clock.ponder_san);
    ctx.clock.think_state = THINK_PONDER;
    return true;
}

} // namespace

bool accept_draw(const Position& p, int32_t last_score, int32_t opp_time) {
    const int32_t mine = p.piece_material[1], theirs = p.piece_material[0];
    if (mine == 0 && p.pawn_material[1] == 0) return true;
    if (p.pawn_material[0] != 0 || p.pawn_material[1] != 0) return false;
    if (last_score >= DRAW_SCORE_LIMIT) return false;
    if (opp_time < SAFE_OPPONENT_TIME) return false; // a clock below zero is none left
    if (mine == theirs && mine <= QUEEN_VALUE) return true;
    if (mine == MINOR_VALUE && theirs == ROOK_VALUE) return true;
    if (mine == ROOK_VALUE && theirs == ROOK_VALUE + MINOR_VALUE) return true;
    return false;
}

void print_move_line(const char* move_text) {
    engine_moves_sent.fetch_add(1);
    char text[MOVE_TEXT_SIZE];
    gui_move_text(move_text, text, sizeof text);
    send_line("%s %s", shared_flags.protocol_version.load() < 2 ? "1. ..." : "move", text);
    shared_flags.side_to_move.fetch_xor(1);
}

void hold_ping(EngineContext& ctx, const char* text) {
    std::snprintf(ctx.held_ping, sizeof ctx.held_ping, "%s", text);
}

void answer_held_ping(EngineContext& ctx) {
    if (ctx.held_ping[0] == 0) return;
    send_line("pong %s", ctx.held_ping);
    ctx.held_ping[0] = 0;
    set_engine_ready();
}

void print_offer_draw() {
    send_line("offer draw");
}

int32_t think_loop(EngineContext& ctx, int32_t my_time, int32_t opp_time) {
    if (ctx.options.lower_priority) lower_thread_priority();
    SearchWorker& worker = ctx.worker;
    EngineHook hook(ctx);
    ThinkingLines lines(ctx);
    ctx.clock.my_time = my_time;
    ctx.clock.opp_time = opp_time;
    worker.search.abort_search = 0;
    ctx.clock.think_state = my_time == -1 ? THINK_ANALYSIS : THINK_TIMED;
    int32_t v = 0;

    for (;;) { // one pass; a ponder pass starts here again
        worker.search.move_now = 0;
        // A depth limit set while this pass runs applies from the next one;
        // analysis has none.
        const int32_t depth_limit =
            ctx.clock.think_state == THINK_ANALYSIS ? 0 : ctx.options.depth_limit;
        ctx.clock.search_start = think_start(ctx.clock, tick_count());
        const bool timed = ctx.clock.think_state == THINK_TIMED;
        if (timed) {
            allocate_time(ctx.clock, ctx.game);
            ctx.clock.expected_reply[0] = 0; // until this think plays a move that expects one
            if (record_full(ctx)) break;
            check_draw(ctx);
        }

        SessionResult session;
        if (!search_pass(ctx, hook, lines, depth_limit, timed, session, v) ||
            ctx.clock.think_state != THINK_TIMED) {
            stop_helpers(ctx.helpers);
            break;
        }
        if (session.from_book) {
            char text[MOVE_TEXT_SIZE];
            move_to_text(session.think.best, text);
            play_move_text(ctx, text);
            remember_expected_reply(ctx, book_reply(ctx));
            print_move_line(text);
            announce_game_end(ctx); // a book move may end the game too
            break;
        }

        // A ponder pass the GUI's move has hit: the line pondered is now the
        // line of the move played, once more without the move pondered on
        // in front.
        const SearchState& s = worker.search;
        if (!timed && ctx.options.post && s.last_line_depth > 0)
            print_thinking(worker, think_nodes(ctx), ctx.clock.search_start, s.last_line_depth,
                           s.last_score, s.last_line_kind);

        // Play the move on the engine's own clock.
        const ThinkResult& result = session.think;
        char ponder_text[MOVE_TEXT_SIZE] = "";
        const bool ponders = play_own_move(ctx, result, ponder_text);
        stop_helpers(ctx.helpers);
        // A ping that came during this think is answered once the move is out.
        answer_held_ping(ctx);
        if (!ponders || !enter_ponder(ctx, result.ponder, ponder_text)) break;
        // Pondering and its hits may go on for many moves in this one think:
        // what the GUI changed during the last search applies from here.
        apply_pending_settings(ctx);
    }

    if (ctx.clock.think_state == THINK_PONDER) take_back_move(ctx);
    ctx.clock.think_state = THINK_IDLE;
    answer_held_ping(ctx);
    return v;
}

void analyse(EngineContext& ctx) {
    SearchState& search = ctx.worker.search;
    for (;;) {
        think_loop(ctx, -1, -1);
        // A command that cannot be served in a search ended it; it runs next.
        if (search.abort_search) return;
        ctx.clock.think_state = THINK_ANALYSIS;
        search.restart_analysis = 0;
        while (!search.abort_search && !search.restart_analysis) {
            wait_in_search(ctx);
            apply_pending_settings(ctx); // no search runs: memory and cores may change
        }
        ctx.clock.think_state = THINK_IDLE;
        if (search.abort_search) return;
    }
}

void run_profile(EngineContext& ctx) {
    const SetupOptions& options = ctx.setup;
    if (!new_position(ctx, options.profile_fen)) {
        send_comment("Can't initialize profile FEN.");
        std::exit(1);
    }
    set_clock(ctx.clock, 1, options.profile_ms, 0);
    ctx.options.post = 0;
    ctx.options.ponder = 0;
    send_comment("Profile for %ld sec", static_cast<long>(options.profile_ms / 1000));
    think_loop(ctx, options.profile_ms, 0);
    std::exit(1);
}
