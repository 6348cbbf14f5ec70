// Clock settings, the deadline and reserve of a timed search, and the
// ponder hit. Times are milliseconds; tick counts are unsigned 32-bit.
#include "search/timeman.h"

#include <cstring>
#include <string_view>

#include "ethread/context.h"

namespace {

constexpr int64_t NO_RESERVE_BELOW = 20000;
constexpr int64_t LONG_SUDDEN_DEATH = 600000;
constexpr int64_t SHORT_SUDDEN_DEATH = 60000;
constexpr int64_t LEAST_KEPT_BACK = 30000;

// The move line must leave before the time is up, also on a loaded
// machine: the search stops a margin early, a twentieth of the time but at
// least 50 ms, for unwinding the search, writing the move, the pipe and the
// scheduler. A fixed time per move still gets at least half of itself.
constexpr int64_t MARGIN_DIVISOR = 20;
constexpr int64_t MARGIN_FLOOR = 50;

int64_t margin(int64_t ms) {
    return ms / MARGIN_DIVISOR > MARGIN_FLOOR ? ms / MARGIN_DIVISOR : MARGIN_FLOOR;
}

int64_t fixed_budget(int64_t per_move) {
    if (per_move <= 0) return 0;
    const int64_t budget = per_move - margin(per_move);
    return budget > per_move / 2 ? budget : per_move / 2;
}

// The longest plan p, reserve included, for which p and its margin fit in
// the time left: p + max(p / 20, 50) <= time_left.
int64_t longest_plan(int64_t time_left) {
    int64_t p = time_left * MARGIN_DIVISOR / (MARGIN_DIVISOR + 1);
    if (p > time_left - MARGIN_FLOOR) p = time_left - MARGIN_FLOOR;
    return p > 0 ? p : 0;
}

// Share of the clock for this move when a control spans a number of moves.
int64_t control_budget(const EngineContext& ctx, int64_t time_left) {
    const int64_t per_control = ctx.moves_per_control;
    int64_t done = ctx.game.move_count / 2 + ctx.game.start_move_number - 1;
    if (done >= per_control) done %= per_control; // moves made in the current control
    const int64_t left = per_control - done;
    return (4 * time_left) / (3 * left + 12);
}

// Share of the clock with an increment, or in sudden death without one.
int64_t incremental_budget(const EngineContext& ctx, int64_t time_left) {
    const int64_t inc = ctx.increment;
    if (inc <= 0) {
        if (time_left >= LONG_SUDDEN_DEATH) return time_left / 30;
        if (time_left > SHORT_SUDDEN_DEATH) return time_left / 40;
        return time_left / 60;
    }
    const int64_t kept_back = 6 * inc > inc + LEAST_KEPT_BACK ? 6 * inc : inc + LEAST_KEPT_BACK;
    const int64_t b = time_left >= kept_back ? (time_left - kept_back) / 20 + inc
                                             : inc - (kept_back - time_left) / 10;
    return b > inc / 2 ? b : inc / 2;
}

} // namespace

void set_clock(EngineContext& ctx, int32_t moves, int32_t base_ms, int32_t increment_ms) {
    ctx.clock_mode = moves == 0 ? CLOCK_INCREMENTAL : moves == 1 ? CLOCK_FIXED : CLOCK_CONTROL;
    ctx.moves_per_control = moves;
    ctx.base_time = base_ms;
    ctx.increment = increment_ms;
}

void allocate_time(EngineContext& ctx) {
    // A clock that has run out (the interface may send a negative time) leaves nothing.
    const int64_t time_left = ctx.my_time > 0 ? ctx.my_time : 0;
    if (ctx.clock_mode == CLOCK_FIXED) {
        // The GUI's clock for the engine, when it sends one, bounds the time
        // per move (time odds), and a time per move of 0 (what a GUI makes
        // of one below a second) is the clock's time for this move.
        int64_t budget = fixed_budget(ctx.base_time);
        if (ctx.clock_sent) {
            const int64_t plan = longest_plan(time_left);
            if (ctx.base_time <= 0 || budget > plan) budget = plan;
        }
        ctx.reserve = 0;
        ctx.deadline = ctx.search_start + uint32_t(budget);
        return;
    }
    if (ctx.clock_mode != CLOCK_CONTROL && ctx.clock_mode != CLOCK_INCREMENTAL) return;

    // A control of no moves or fewer is taken as a whole game with the increment.
    int64_t budget = ctx.clock_mode == CLOCK_CONTROL && ctx.moves_per_control > 0
                         ? control_budget(ctx, time_left)
                         : incremental_budget(ctx, time_left);

    const int64_t half = time_left / 2;
    if (budget > half) budget = half;
    int64_t reserve = 0;
    if (time_left >= NO_RESERVE_BELOW) {
        reserve = 3 * budget;
        if (budget + reserve > half) reserve = half - budget;
    }
    // Half the clock leaves room for the margin except on the last 100 ms.
    const int64_t plan = longest_plan(time_left);
    if (budget > plan) budget = plan;
    if (budget < 0) budget = 0;
    if (budget + reserve > plan) reserve = plan - budget;
    ctx.reserve = uint32_t(reserve);
    ctx.deadline = ctx.search_start + uint32_t(budget);
}

int ponder_hit(EngineContext& ctx, const char* move_text, int32_t my_ms, int32_t opp_ms) {
    if (ctx.think_state != THINK_PONDER) return 0;
    const std::string_view pondered(ctx.ponder_move,
                                    strnlen(ctx.ponder_move, sizeof ctx.ponder_move));
    if (pondered != std::string_view(move_text)) return 0;
    ctx.think_state = THINK_TIMED;
    ctx.my_time = my_ms;
    ctx.opp_time = opp_ms;
    allocate_time(ctx);
    return 1;
}
