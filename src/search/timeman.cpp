// Clock settings, the deadline and reserve of a timed search, and the
// ponder hit. Times are milliseconds; tick counts are unsigned 32-bit.
#include "search/timeman.h"

#include <cstring>
#include <string_view>

#include "board/types.h"
#include "platform/platform.h"

namespace {

constexpr int64_t NO_RESERVE_BELOW = 20000;
constexpr int64_t LONG_SUDDEN_DEATH = 600000;
constexpr int64_t SHORT_SUDDEN_DEATH = 60000;
constexpr int64_t LEAST_KEPT_BACK = 30000;

// A clock is spent over the coming moves (spread_budget).
constexpr int64_t CLOCK_FLOOR = 250; // ms; below it the clock grows back
constexpr int64_t SPREAD_MOVES = 30; // a thirtieth of the clock above the floor a move
constexpr int64_t INC_SPENT = 3;     // and three quarters of the increment
constexpr int64_t INC_PARTS = 4;

// On the last moves before a control each keeps 200 ms for its way out:
// more than a move overran its budget on a machine loaded three times over.
constexpr int64_t CONTROL_SAFETY = 200;

// A search shorter than this gains less from helpers than they cost.
constexpr int64_t SHORT_SEARCH = 20;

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

// The moves to the control, this one included; 0 without a control of moves.
int64_t moves_to_control(const Clock& clock, const GameRecord& game) {
    const int64_t per_control = clock.moves_per_control;
    if (clock.clock_mode != CLOCK_CONTROL || per_control <= 0) return 0;
    int64_t done = game.move_count / 2;
    if (done >= per_control) done %= per_control; // moves made in the current control
    return clock.moves_to_go > 0 ? clock.moves_to_go : per_control - done;
}

// Share of the clock for this move when a control spans a number of moves;
// left takes the moves to the control, this one included. The moves made
// count from the start of the game record (the last `new` or `setboard`),
// as xboard and cutechess-cli count them for their clocks, whatever move
// number a set-up position carries: the side to move has made half the
// moves of the record, rounded down, whichever side began. The time for
// those moves is the clock and the increments that come before the
// control. Far from the control a move gets 4 / (3 left + 12) of it; on the
// last moves before it, where that would leave much of the clock unused at
// the control, the time is spread evenly over them, each keeping 200 ms.
int64_t control_budget(const Clock& clock, const GameRecord& game, int64_t time_left,
                       int64_t& left) {
    left = moves_to_control(clock, game);
    const int64_t inc = clock.increment > 0 ? clock.increment : 0;
    const int64_t coming = time_left + (left - 1) * inc;
    const int64_t share = (4 * coming) / (3 * left + 12);
    const int64_t even = (coming - left * CONTROL_SAFETY) / left;
    return share > even ? share : even;
}

// Share of the clock in sudden death: the same clock with no increment.
int64_t sudden_death_budget(int64_t time_left) {
    if (time_left >= LONG_SUDDEN_DEATH) return time_left / 30;
    if (time_left > SHORT_SUDDEN_DEATH) return time_left / 40;
    return time_left / 60;
}

// A clock spent over the coming moves: a thirtieth of what is above a floor
// of 250 ms and three quarters of the increment a move. The base is used
// over the game and the clock sinks towards seven and a half increments;
// the quarter of the increment kept pays for the pipe and the GUI's reading
// of the move. Below the floor the share of the increment shrinks with the
// clock, to nothing at half the floor, so that a move that costs more than
// its budget (a loaded machine, a slow GUI) leaves a clock that grows back
// instead of one that sinks on: a clock settles where the budget and what a
// move costs beyond it make the increment, well above half the floor while
// that cost is below the increment.
int64_t spread_budget(int64_t time_left, int64_t inc) {
    const int64_t share = inc * INC_SPENT / INC_PARTS;
    if (time_left > CLOCK_FLOOR) return (time_left - CLOCK_FLOOR) / SPREAD_MOVES + share;
    const int64_t above_half = time_left - CLOCK_FLOOR / 2;
    return above_half > 0 ? share * above_half / (CLOCK_FLOOR / 2) : 0;
}

// Share of the clock with an increment, or in sudden death without one. A
// clock that holds the time kept back (six increments, and at least the
// increment and 30 s) gets a twentieth of what is above it and the
// increment; any clock gets at least the spread of the clock over the coming
// moves (spread_budget), and at least what the same clock with no increment
// would get. Each of the three grows with the clock, so the budget never
// grows when the clock shrinks: with 1 min + 1 s, 31.1 s left thinks no
// less than 30.9 s. Far above the time kept back, the twentieth rules.
int64_t incremental_budget(const Clock& clock, int64_t time_left) {
    const int64_t inc = clock.increment;
    if (inc <= 0) return sudden_death_budget(time_left);
    const int64_t kept_back = 6 * inc > inc + LEAST_KEPT_BACK ? 6 * inc : inc + LEAST_KEPT_BACK;
    int64_t b = spread_budget(time_left, inc);
    if (time_left >= kept_back && (time_left - kept_back) / 20 + inc > b)
        b = (time_left - kept_back) / 20 + inc;
    const int64_t without = sudden_death_budget(time_left);
    return b > without ? b : without;
}

// The budget less the move overhead, not below 0.
int64_t less_overhead(const Clock& clock, int64_t budget) {
    const int64_t overhead = clock.overhead_ms > 0 ? clock.overhead_ms : 0;
    return budget > overhead ? budget - overhead : 0;
}

} // namespace

void set_clock(Clock& clock, int32_t moves, int32_t base_ms, int32_t increment_ms) {
    clock.clock_mode = moves == 0 ? CLOCK_INCREMENTAL : moves == 1 ? CLOCK_FIXED : CLOCK_CONTROL;
    clock.moves_per_control = moves;
    clock.base_time = base_ms;
    clock.increment = increment_ms;
}

void allocate_time(Clock& clock, const GameRecord& game) {
    // A clock that has run out (the interface may send a negative time)
    // leaves nothing; the move overhead is kept back from what is left.
    const int64_t time_left = less_overhead(clock, clock.my_time > 0 ? clock.my_time : 0);
    if (clock.clock_mode == CLOCK_FIXED) {
        // The GUI's clock for the engine, when it sends one, bounds the time
        // per move (time odds), and a time per move of 0 (what a GUI makes
        // of one below a second) is the clock's time for this move.
        int64_t budget = fixed_budget(clock.base_time);
        if (clock.clock_sent) {
            const int64_t plan = longest_plan(time_left);
            if (clock.base_time <= 0 || budget > plan) budget = plan;
        }
        clock.reserve = 0;
        clock.deadline = clock.search_start + uint32_t(less_overhead(clock, budget));
        return;
    }
    if (clock.clock_mode != CLOCK_CONTROL && clock.clock_mode != CLOCK_INCREMENTAL) return;

    // A control of no moves or fewer is taken as a whole game with the increment.
    int64_t left = 0; // moves to the control, this one included; 0: no control
    int64_t budget = clock.clock_mode == CLOCK_CONTROL && clock.moves_per_control > 0
                         ? control_budget(clock, game, time_left, left)
                         : incremental_budget(clock, time_left);

    // A move keeps half the clock for the moves after it, and may take up
    // to three times its budget more while the root's score is unresolved;
    // the last move before a control, after which the clock is renewed,
    // takes all it may but the margin, and nothing more.
    const int64_t half = time_left / 2;
    int64_t reserve = 0;
    if (left != 1) {
        if (budget > half) budget = half;
        if (time_left >= NO_RESERVE_BELOW) {
            reserve = 3 * budget;
            if (budget + reserve > half) reserve = half - budget;
        }
    }
    // Half the clock leaves room for the margin except on the last 100 ms.
    const int64_t plan = longest_plan(time_left);
    if (budget > plan) budget = plan;
    if (budget < 0) budget = 0;
    if (budget + reserve > plan) reserve = plan - budget;
    clock.reserve = uint32_t(reserve);
    clock.deadline = clock.search_start + uint32_t(less_overhead(clock, budget));
}

uint32_t think_start(Clock& clock, uint32_t now) {
    const bool known = clock.arrival_known != 0;
    clock.arrival_known = 0;
    // Tick counts wrap: an arrival up to 2^31 ms before now is before it.
    if (known && now - clock.command_arrival < 0x80000000u) return clock.command_arrival;
    return now;
}

bool short_search(const Clock& clock) {
    return clock.think_state == THINK_TIMED &&
           int64_t(clock.deadline - clock.search_start) + clock.reserve < SHORT_SEARCH;
}

int ponder_hit(Clock& clock, const GameRecord& game, const char* move_text, int32_t my_ms,
               int32_t opp_ms) {
    if (clock.think_state != THINK_PONDER) return 0;
    const std::string_view pondered(clock.ponder_move,
                                    strnlen(clock.ponder_move, sizeof clock.ponder_move));
    if (pondered != std::string_view(move_text)) return 0;
    clock.my_time = my_ms;
    clock.opp_time = opp_ms;
    time_ponder_hit(clock, game, tick_count());
    return 1;
}

void time_ponder_hit(Clock& clock, const GameRecord& game, uint32_t now) {
    clock.think_state = THINK_TIMED;
    allocate_time(clock, game);
    if (moves_to_control(clock, game) == 1)
        clock.deadline = now + (clock.deadline - clock.search_start);
}
