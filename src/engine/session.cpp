// One search on the engine's game, the same for both protocols.
#include "engine/session.h"

#include <array>

#include "book/book.h"
#include "engine/command.h"
#include "engine/context.h"
#include "engine/cores.h"
#include "search/repetition.h"
#include "search/root_filter.h"
#include "search/skill.h"
#include "search/worker.h"

namespace {

// The book is asked for the first moves of a game only.
constexpr int32_t BOOK_MOVE_LIMIT = 40;

bool book_move(EngineContext& ctx, SessionReport& report, Move& move) {
    if (!ctx.options.use_book || ctx.game.move_count >= BOOK_MOVE_LIMIT) return false;
    std::array<Move, MAX_PLY> candidates;
    int32_t count = 0;
    if (!probe_book(ctx, ctx.tables.book, move, candidates.data(), count)) return false;
    char text[BOOK_LINE_TEXT_SIZE];
    book_candidates_text(ctx, candidates.data(), count, text);
    report.book_moves(text);
    return true;
}

// The filter of the moves named to search for the worker's root: every legal
// move left out but those named; null when none is named, or none of them is
// legal.
const RootFilter* named_moves(EngineContext& ctx, const SearchLimits& limits,
                              SessionReport& report) {
    if (limits.search_move_count == 0) return nullptr;
    SearchWorker& worker = ctx.worker;
    const RootMoveList& list = worker.search.root_moves;
    const HashKey position = worker.game.full_keys[worker.game.move_count];
    RootFilter& filter = ctx.named_moves;
    clear_root_filter(filter);
    for (int32_t i = 0; i < list.count; ++i) exclude_root_move(filter, position, list.moves[i]);
    bool any = false;
    for (int32_t i = 0; i < limits.search_move_count; ++i) {
        const Move* m = find_root_move(list, limits.search_moves[i]);
        if (m && include_root_move(filter, position, *m)) any = true;
        if (!m) report.root_move_refused(limits.search_moves[i]);
    }
    if (any) return &filter;
    report.no_root_move_left();
    return nullptr;
}

// The first root move the filter (null: none) allows; NO_MOVE when none.
Move first_allowed_move(const SearchWorker& worker, const RootFilter* filter) {
    const RootMoveList& list = worker.search.root_moves;
    for (int32_t i = 0; i < list.count; ++i)
        if (!filter || root_move_allowed(*filter, list.moves[i])) return list.moves[i];
    return NO_MOVE;
}

} // namespace

uint64_t think_nodes(const EngineContext& ctx) {
    return ctx.worker.search.nodes + helper_nodes(ctx.helpers);
}

SessionResult run_session(EngineContext& ctx, const SessionPlan& plan, SearchHook& hook,
                          SessionReport& report) {
    SessionResult result;
    if (plan.book && book_move(ctx, report, result.think.best)) {
        result.from_book = true;
        return result;
    }
    SearchWorker& worker = ctx.worker;
    set_up_worker(worker, ctx);
    worker.ply[0].pv_length = 0;
    fill_repetition_table(worker.search.repetition, worker.game);
    list_root_moves(worker, worker.search.root_moves);

    ThinkLimits limits;
    limits.depth_limit = plan.depth_limit;
    limits.node_limit = plan.node_limit;
    limits.lines = plan.lines;
    limits.exclusions = plan.exclusions;
    if (plan.root_moves != nullptr) limits.exclusions = named_moves(ctx, *plan.root_moves, report);
    // The other cores search beside the worker.
    limits.helpers = &ctx.helpers;
    // A search of a few milliseconds on the clock is the engine worker's alone.
    limits.helper_count = short_search(ctx.clock) ? 0 : search_cores(ctx) - 1;
    limits.join_helpers_later = plan.join_helpers_later;
    const SkillPlan skill =
        plan.weakened ? skill_plan(strength_of(ctx.options.strength)) : SkillPlan{};
    weaken_limits(skill, limits);

    SearchHook* const previous = worker.hook;
    worker.hook = &hook;
    result.think = think_position(worker, limits, &report);
    worker.hook = previous;
    weaken_result(skill, worker, limits, result.think, ctx.options.skill_random);
    if (result.think.best.from == -1 && !result.think.all_left_out)
        result.think.best = first_allowed_move(worker, limits.exclusions);
    return result;
}
