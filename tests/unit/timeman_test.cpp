// Clock settings, deadline and reserve for the three clock modes, and the ponder hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "board/types.h"
#include "search/timeman.h"

namespace {

class TimeTest : public ::testing::Test {
  protected:
    Clock clock{};
    std::unique_ptr<GameRecord> game = std::make_unique<GameRecord>();
};

TEST_F(TimeTest, SetClockChoosesTheMode) {
    struct Case {
        int32_t moves, mode;
    };
    const Case cases[] = {{0, CLOCK_INCREMENTAL},
                          {1, CLOCK_FIXED},
                          {40, CLOCK_CONTROL},
                          {2, CLOCK_CONTROL},
                          {-3, CLOCK_CONTROL}};
    for (const Case& c : cases) {
        set_clock(clock, c.moves, 123000, 4000);
        EXPECT_EQ(clock.clock_mode, c.mode) << c.moves;
        EXPECT_EQ(clock.moves_per_control, c.moves);
        EXPECT_EQ(clock.base_time, 123000);
        EXPECT_EQ(clock.increment, 4000);
    }
}

TEST_F(TimeTest, BudgetAndReserve) {
    struct Case {
        int32_t moves, base, increment, my_time, move_count, start_move;
        uint32_t budget, reserve;
        bool clock_sent = false; // my_time came from the GUI
        int32_t moves_to_go = 0; // UCI's movestogo: a control of that many moves from here
    };
    const Case cases[] = {
        // 40 moves in 5 minutes
        {40, 300000, 0, 300000, 0, 1, 9090, 27270}, // left 40: 1200000 / 132
        // the last move before the control takes all but the margin: the
        // control renews the clock (4t/15 left 66 s unused)
        {40, 300000, 0, 90000, 79, 1, 85714, 0},
        {40, 300000, 0, 300000, 160, 1, 9090, 27270}, // 80 moves done wraps to 0
        // the moves made count from the start of the game, not from the
        // move number of a set-up position: still 40 left
        {40, 300000, 0, 300000, 0, 30, 9090, 27270},
        {40, 60000, 0, 60000, 0, 40, 1818, 5454},   // level 40 1 0 after setboard ... 0 40
        {40, 300000, 0, 90000, 79, 30, 85714, 0},   // 39 made, whatever the number
        {40, 300000, 0, 300000, 1, 1, 9090, 27270}, // Black to move: none made yet
        {40, 20000, 0, 20000, 0, 1, 606, 1818},     // 40 moves in 20 s
        // level 40 1 0 at the 40th move with 30 s: it took 8 s, 22 s unused
        {40, 60000, 0, 30000, 78, 1, 28571, 0},
        // ... and at the 36th with 10 s, the clock spread over the last
        // five, each keeping 200 ms: 1481 by 4 / (3 left + 12)
        {40, 60000, 0, 10000, 70, 1, 1800, 0},
        // UCI's movestogo: the last move spends the clock but its margin,
        // with or without an increment, which only comes after it (it was 266)
        {0, 1000, 0, 1000, 0, 1, 800, 0, true, 1},
        {0, 1000, 1000, 1000, 0, 1, 800, 0, true, 1},
        // two to go with an increment: the increment before the control
        // counts, the half kept for the next move caps it
        {0, 1000, 1000, 1000, 0, 1, 500, 0, true, 2},
        {0, 60000, 0, 60000, 0, 1, 5800, 17400, true, 10}, // was 5714 by 4 / (3 left + 12)
        {0, 300000, 2000, 300000, 0, 1, 11454, 34362, true,
         40}, // increments count: 4 (t + 39 i) / 132
        // sudden death
        {0, 300000, 0, 600000, 0, 1, 20000, 60000},
        {0, 300000, 0, 599999, 0, 1, 14999, 44997},
        {0, 300000, 0, 60001, 0, 1, 1500, 4500},
        {0, 300000, 0, 60000, 0, 1, 1000, 3000},
        {0, 300000, 0, 20000, 0, 1, 333, 999}, // reserve from 20000 on
        {0, 300000, 0, 19999, 0, 1, 333, 0},
        {0, 300000, 0, -500, 0, 1, 0, 0}, // a flag already fallen
        // with an increment, on a clock that holds the time kept back: a
        // twentieth of the rest and the increment
        {0, 300000, 2000, 100000, 0, 1, 5400, 16200},   // kept back 32000
        {0, 300000, 2000, 32000, 0, 1, 2558, 7674},     // all of it kept back: the spread rules
        {0, 300000, 10000, 100000, 0, 1, 12000, 36000}, // kept back 6 x 10000
        {0, 120000, 1000, 120000, 0, 1, 5450, 16350},   // 2 min + 1 s at the start
        {0, 30000, 500, 30500, 0, 1, 1383, 4149},       // kept back 30500: the spread rules
        // level 0 1 1: less clock never thinks longer (31.1 s thought 1.00 s, 30.9 s 1.77 s)
        {0, 60000, 1000, 31100, 0, 1, 1778, 5334},
        {0, 60000, 1000, 30900, 0, 1, 1771, 5313},
        // a smaller clock is spent over the game: a thirtieth of what is
        // above 250 ms and three quarters of the increment
        {0, 300000, 2000, 10000, 0, 1, 1825, 0},    // was half the increment
        {0, 120000, 1000, 30000, 0, 1, 1741, 5223}, // 2 min + 1 s with 30 s left
        {0, 30000, 500, 30000, 0, 1, 1366, 4098},   // 30 s + 0.5 s at the start
        {0, 30000, 500, 3750, 0, 1, 491, 0},        // ... seven and a half increments left
        {0, 10000, 100, 10000, 0, 1, 400, 0},       // 10 s + 0.1 s: was 50
        {0, 10000, 100, 2000, 0, 1, 133, 0},
        {0, 10000, 100, 750, 0, 1, 91, 0}, // spends less than it gains
        {0, 1000, 10, 1000, 0, 1, 32, 0},  // 1 s + 0.01 s: was 5
        {0, 1000, 10, 300, 0, 1, 8, 0},
        {0, 1000, 10, 250, 0, 1, 7, 0}, // at the floor three quarters
        {0, 1000, 10, 200, 0, 1, 4, 0}, // below it less: the clock grows back
        {0, 1000, 10, 125, 0, 1, 2, 0}, // at half the floor only 125 / 60 without
        {0, 1000, 10, 120, 0, 1, 2, 0},
        {0, 1000, 10, 20, 0, 1, 0, 0},
        {0, 1000, 1, 400, 0, 1, 6, 0},             // never below no increment: 400 / 60
        {0, 300000, 60000, 50000, 0, 1, 25000, 0}, // capped at half the clock
        {0, 300000, 60000, 300, 0, 1, 150, 0},     // and by the margin
        // the last 100 ms: below half the floor the increment builds the
        // clock up again, and the plan leaves 50 ms for the move line
        {0, 300000, 1000, 80, 0, 1, 1, 0},
        {0, 300000, 1000, 50, 0, 1, 0, 0},
        // a fixed time per move stops a margin early: a twentieth, at least
        // 50 ms, but never below half the time; without a clock from the
        // GUI it ignores the start value of the clock
        {1, 5000, 0, 300000, 0, 1, 4750, 0},
        {1, 5000, 0, 1000, 7, 1, 4750, 0},
        {1, 1000, 0, 300000, 0, 1, 950, 0},
        {1, 2000, 0, 300000, 0, 1, 1900, 0},
        {1, 60000, 0, 300000, 0, 1, 57000, 0},
        {1, 100, 0, 300000, 0, 1, 50, 0},
        {1, 60, 0, 300000, 0, 1, 30, 0},
        {1, 0, 0, 300000, 0, 1, 0, 0},
        // a clock from the GUI bounds a fixed time with the clock modes' margin
        {1, 5000, 0, 1000, 7, 1, 950, 0, true},
        {1, 5000, 0, 5000, 0, 1, 4750, 0, true},
        {1, 5000, 0, 300000, 0, 1, 4750, 0, true},
        {1, 1000, 0, 500, 0, 1, 450, 0, true},
        {1, 5000, 0, 80, 0, 1, 30, 0, true},
        {1, 5000, 0, 50, 0, 1, 0, 0, true},
        {1, 5000, 0, 0, 0, 1, 0, 0, true},
        {1, 5000, 0, -500, 0, 1, 0, 0, true}, // a flag already fallen
        // and a time per move of 0 takes the clock as this move's time
        {1, 0, 0, 500, 0, 1, 450, 0, true},
        {1, 0, 0, 3000, 0, 1, 2857, 0, true},
        {1, 0, 0, 300000, 0, 1, 285714, 0, true},
        {1, 0, 0, 50, 0, 1, 0, 0, true},
        {1, 0, 0, -500, 0, 1, 0, 0, true},
        // a negative move count is played like sudden death
        {-5, 300000, 0, 600000, 0, 1, 20000, 60000},
    };
    for (const uint32_t start : {1000u, 0xFFFFF000u}) { // also across the tick-count wrap
        for (const Case& c : cases) {
            set_clock(clock, c.moves, c.base, c.increment);
            clock.moves_to_go = c.moves_to_go;
            if (c.moves_to_go > 0) { // as the UCI player sets it
                clock.clock_mode = CLOCK_CONTROL;
                clock.moves_per_control = c.moves_to_go;
            }
            clock.my_time = c.my_time;
            clock.clock_sent = c.clock_sent;
            game->move_count = c.move_count;
            game->start_move_number = c.start_move;
            clock.search_start = start;
            clock.reserve = 12345;
            allocate_time(clock, *game);
            EXPECT_EQ(clock.deadline - start, c.budget)
                << c.moves << "/" << c.base << "+" << c.increment << " t " << c.my_time;
            EXPECT_EQ(clock.reserve, c.reserve)
                << c.moves << "/" << c.base << "+" << c.increment << " t " << c.my_time;
        }
    }
}

// Whatever the clock, a think on it plans no more than the time left less
// the margin of a fixed time per move (a twentieth of the plan, at least
// 50 ms), the whole reserve included: the move line leaves in time. So does
// a fixed time per move once the GUI sends the clock.
TEST_F(TimeTest, ClockModesLeaveTheMargin) {
    struct Control {
        int32_t moves, base, increment, move_count;
    };
    const Control controls[] = {
        {40, 300000, 0, 0},  {40, 300000, 0, 79}, {2, 60000, 0, 1},      {0, 300000, 0, 0},
        {0, 60000, 2000, 0}, {0, 1000, 60000, 0}, {0, 10000, 100000, 0}, {0, 1000, 10, 0},
        {0, 10000, 100, 0},  {0, 30000, 500, 0},  {1, 5000, 0, 0},       {1, 0, 0, 0},
    };
    for (const Control& c : controls) {
        for (int32_t t = -10; t < 400000; t = t < 1000 ? t + 7 : t * 11 / 10) {
            set_clock(clock, c.moves, c.base, c.increment);
            clock.my_time = t;
            clock.clock_sent = 1;
            game->move_count = c.move_count;
            game->start_move_number = 1;
            clock.search_start = 1000;
            allocate_time(clock, *game);
            const int64_t plan = int64_t(clock.deadline - 1000) + clock.reserve;
            const int64_t margin = plan / 20 > 50 ? plan / 20 : 50;
            if (t <= 50) {
                EXPECT_EQ(plan, 0) << c.moves << "/" << c.increment << " t " << t;
            } else {
                EXPECT_LE(plan + margin, t) << c.moves << "/" << c.increment << " t " << t;
            }
        }
    }
}

// The increment never makes the engine think less than the same clock
// without one; on a clock that holds the time kept back the budget is at
// least a twentieth of the rest and the increment.
TEST_F(TimeTest, IncrementAndTheSameClockWithout) {
    for (const int32_t inc : {1, 10, 100, 500, 1000, 2000, 10000, 60000}) {
        const int64_t kept_back = std::max<int64_t>(6 * inc, inc + 30000);
        for (int32_t t = 0; t < 700000; t = t < 1000 ? t + 7 : t * 21 / 20) {
            game->move_count = 0;
            clock.search_start = 1000;
            clock.my_time = t;
            set_clock(clock, 0, 60000, 0);
            allocate_time(clock, *game);
            const uint32_t without = clock.deadline - 1000;
            set_clock(clock, 0, 60000, inc);
            allocate_time(clock, *game);
            const uint32_t with = clock.deadline - 1000;
            EXPECT_GE(with, without) << inc << " t " << t;
            if (t >= kept_back) {
                const int64_t b = std::min<int64_t>((t - kept_back) / 20 + inc, t / 2);
                EXPECT_GE(with, uint32_t(b)) << inc << " t " << t;
            }
        }
    }
}

// Less clock never thinks longer, with the same increment and moves to go
// (or moves made in a control): not across the time kept back, nor the
// floor, nor the sudden-death bands, nor on the last moves of a control.
TEST_F(TimeTest, LessClockNeverThinksLonger) {
    struct Control {
        int32_t moves, increment, move_count, moves_to_go;
    };
    const Control controls[] = {
        {0, 0, 0, 0},    {0, 10, 0, 0},    {0, 100, 0, 0}, {0, 1000, 0, 0},
        {0, 2000, 0, 0}, {0, 60000, 0, 0}, {40, 0, 0, 0},  {40, 0, 70, 0},
        {40, 0, 76, 0},  {40, 0, 78, 0},   {40, 0, 79, 0}, {0, 0, 0, 1},
        {0, 1000, 0, 1}, {0, 1000, 0, 2},  {0, 10, 0, 5},  {0, 500, 0, 40},
    };
    for (const Control& c : controls) {
        uint32_t last = 0;
        for (int32_t t = -10; t < 700000; t = t < 2000 ? t + 3 : t * 101 / 100) {
            set_clock(clock, c.moves, 60000, c.increment);
            clock.moves_to_go = c.moves_to_go;
            if (c.moves_to_go > 0) {
                clock.clock_mode = CLOCK_CONTROL;
                clock.moves_per_control = c.moves_to_go;
            }
            clock.my_time = t;
            game->move_count = c.move_count;
            clock.search_start = 1000;
            allocate_time(clock, *game);
            const uint32_t budget = clock.deadline - 1000;
            EXPECT_GE(budget, last) << c.moves << "/" << c.increment << " moves " << c.move_count
                                    << " to go " << c.moves_to_go << " t " << t;
            last = budget;
        }
    }
}

// A game at a short control with an increment, each move using its whole
// budget: the base is spent over the game, never all of it, and the clock
// stays above the margin of a move.
TEST_F(TimeTest, ShortControlsSpendTheBase) {
    struct Control {
        int32_t base, increment, after_60; // at most half the base is left after 60 moves
    };
    const Control controls[] = {{1000, 10, 500}, {10000, 100, 5000}, {30000, 500, 15000}};
    for (const Control& c : controls) {
        set_clock(clock, 0, c.base, c.increment);
        int64_t t = c.base, lowest = t;
        for (int move = 0; move < 300; move++) {
            clock.my_time = int32_t(t);
            clock.search_start = 1000;
            game->move_count = 2 * move;
            allocate_time(clock, *game);
            t -= clock.deadline - 1000;
            lowest = std::min(lowest, t);
            t += c.increment;
            if (move == 59) {
                EXPECT_LE(t, c.after_60) << c.base << "+" << c.increment;
            }
        }
        EXPECT_GE(lowest, 200) << c.base << "+" << c.increment;
    }
}

// A think counts from the arrival of its command, when it is known and not
// later than now (tick counts wrap), and only the think it came with.
TEST_F(TimeTest, ThinkStartsWhenItsCommandArrived) {
    struct Case {
        int32_t known;
        uint32_t arrival, now, start;
    };
    const Case cases[] = {
        {1, 1000, 1007, 1000},
        {1, 1007, 1007, 1007},
        {1, 1008, 1007, 1007},
        {0, 1000, 1007, 1007},
        {1, 0xFFFFFFF0u, 5, 0xFFFFFFF0u},
        {1, 5, 0xFFFFFFF0u, 0xFFFFFFF0u},
    };
    for (const Case& c : cases) {
        clock.command_arrival = c.arrival;
        clock.arrival_known = c.known;
        EXPECT_EQ(think_start(clock, c.now), c.start) << c.arrival << " " << c.now;
        EXPECT_EQ(think_start(clock, c.now + 3), c.now + 3) << "a second think";
    }
}

// A search of a few milliseconds on the clock goes without helpers; with a
// reserve, or not on the clock, it is not short.
TEST_F(TimeTest, ShortSearch) {
    struct Case {
        int32_t state;
        uint32_t budget, reserve;
        bool is_short;
    };
    const Case cases[] = {
        {THINK_TIMED, 0, 0, true},    {THINK_TIMED, 19, 0, true},  {THINK_TIMED, 20, 0, false},
        {THINK_TIMED, 10, 10, false}, {THINK_PONDER, 5, 0, false}, {THINK_ANALYSIS, 5, 0, false},
    };
    for (const uint32_t start : {1000u, 0xFFFFFFF8u}) {
        for (const Case& c : cases) {
            clock.think_state = c.state;
            clock.search_start = start;
            clock.deadline = start + c.budget;
            clock.reserve = c.reserve;
            EXPECT_EQ(short_search(clock), c.is_short) << c.state << " " << c.budget;
        }
    }
}

// After a ponder hit the share counts from the start of the pondering, but
// on the last move before a control from the hit.
TEST_F(TimeTest, PonderHitAtTheControl) {
    struct Case {
        int32_t moves, move_count, moves_to_go;
        uint32_t deadline;
    };
    const Case cases[] = {
        {40, 0, 0, 1000 + 1818},   // 40 to go: 4 x 60000 / 132 from the start
        {40, 76, 0, 1000 + 29800}, // 2 to go: the clock less 200 ms each, halved, from the start
        {40, 78, 0, 9000 + 57142}, // the last: from the hit
        {0, 0, 1, 9000 + 57142},   // UCI's movestogo 1
        {0, 0, 0, 1000 + 1000},    // no control: a sixtieth from the start
    };
    for (const Case& c : cases) {
        set_clock(clock, c.moves, 60000, 0);
        clock.moves_to_go = c.moves_to_go;
        if (c.moves_to_go > 0) {
            clock.clock_mode = CLOCK_CONTROL;
            clock.moves_per_control = c.moves_to_go;
        }
        clock.my_time = 60000;
        game->move_count = c.move_count;
        clock.search_start = 1000; // when pondering began
        clock.think_state = THINK_PONDER;
        time_ponder_hit(clock, *game, 9000);
        EXPECT_EQ(clock.think_state, THINK_TIMED);
        EXPECT_EQ(clock.deadline, c.deadline) << c.moves << " " << c.move_count;
    }
}

TEST_F(TimeTest, UnknownModeLeavesTheDeadline) {
    clock.clock_mode = 7;
    clock.deadline = 42;
    clock.reserve = 43;
    clock.my_time = 100000;
    allocate_time(clock, *game);
    EXPECT_EQ(clock.deadline, 42u);
    EXPECT_EQ(clock.reserve, 43u);
}

TEST_F(TimeTest, PonderHit) {
    struct Case {
        int32_t state;
        const char* move;
        int hit;
    };
    const Case cases[] = {
        {THINK_PONDER, "e7e5", 1},   {THINK_PONDER, "e7e6", 0}, {THINK_PONDER, "E7E5", 0},
        {THINK_PONDER, "e7e5q", 0},  {THINK_PONDER, "e7e", 0},  {THINK_TIMED, "e7e5", 0},
        {THINK_ANALYSIS, "e7e5", 0}, {THINK_IDLE, "e7e5", 0},
    };
    for (const Case& c : cases) {
        set_clock(clock, 0, 300000, 0);
        std::strcpy(clock.ponder_move, "e7e5");
        clock.think_state = c.state;
        clock.search_start = 5000; // when pondering began
        clock.deadline = 1;
        clock.my_time = 1;
        clock.opp_time = 2;
        EXPECT_EQ(ponder_hit(clock, *game, c.move, 600000, 250000), c.hit)
            << c.state << " " << c.move;
        if (c.hit) {
            EXPECT_EQ(clock.think_state, THINK_TIMED);
            EXPECT_EQ(clock.my_time, 600000);
            EXPECT_EQ(clock.opp_time, 250000);
            EXPECT_EQ(clock.deadline, 5000u + 20000u); // the pondering time counts
            EXPECT_EQ(clock.reserve, 60000u);
        } else {
            EXPECT_EQ(clock.think_state, c.state);
            EXPECT_EQ(clock.my_time, 1);
            EXPECT_EQ(clock.deadline, 1u);
        }
    }
}

} // namespace

// The move overhead comes off the clock the budget is planned from and then
// off the budget itself, never below nothing; a fixed time per move loses it
// once. 0 is the allocation without it.
TEST(MoveOverhead, KeptBackFromTheClockAndTheMove) {
    struct Case {
        int32_t moves, base, increment, my_time, overhead;
    };
    const Case cases[] = {
        {0, 300000, 0, 60000, 100}, {0, 10000, 100, 8000, 300}, {40, 60000, 0, 30000, 1000},
        {0, 2000, 20, 900, 600},    {0, 2000, 20, 500, 5000},   {40, 300000, 0, 300000, 50},
    };
    const auto game = std::make_unique<GameRecord>();
    game->start_move_number = 1;
    auto budget = [&](int32_t moves, int32_t base, int32_t increment, int32_t my_time,
                      int32_t overhead) {
        Clock clock{};
        set_clock(clock, moves, base, increment);
        clock.my_time = my_time;
        clock.clock_sent = 1;
        clock.overhead_ms = overhead;
        clock.search_start = 1000;
        allocate_time(clock, *game);
        return int64_t(clock.deadline) - 1000;
    };
    for (const Case& c : cases) {
        const int64_t without = budget(c.moves, c.base, c.increment, c.my_time - c.overhead, 0);
        const int64_t want = std::max<int64_t>(0, without - c.overhead);
        EXPECT_EQ(budget(c.moves, c.base, c.increment, c.my_time, c.overhead),
                  c.my_time > c.overhead ? want : 0)
            << c.moves << " " << c.base << " " << c.my_time << " " << c.overhead;
    }
    // A fixed time per move: 1000 ms is 950 without an overhead.
    EXPECT_EQ(budget(1, 1000, 0, 100000, 0), 950);
    EXPECT_EQ(budget(1, 1000, 0, 100000, 300), 650);
    EXPECT_EQ(budget(1, 1000, 0, 100000, 5000), 0);
}
