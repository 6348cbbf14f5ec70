// The clock check run at the search's polls.
#include "platform/platform.h"
#include "search_fixture.h"

namespace {

struct ClockCase {
    const char* what;
    int32_t iteration;
    int32_t think_state;
    // Negative when the deadline has already passed.
    int32_t deadline_from_now; // ms
    // In the cases below, 0 goes with a resolved line, 1 with a fail high and 2 with a fail low.
    int32_t kind;
    int32_t score;
    bool stops;
};

TEST(CheckClock, WhenTheSearchStops) {
    const ClockCase cases[] = {
        {"first iteration", 1, THINK_TIMED, -5000, 0, 0, false},
        {"analysis", 2, THINK_ANALYSIS, -5000, 0, 0, false},
        {"pondering", 2, THINK_PONDER, -5000, 0, 0, false},
        {"before the deadline", 2, THINK_TIMED, 60000, 0, 0, false},
        {"at the deadline", 2, THINK_TIMED, 0, 0, 0, true},
        {"resolved line past the deadline", 5, THINK_TIMED, -5000, 0, 0, true},
        {"fail high far ahead", 5, THINK_TIMED, -1, 1, 550, true},
        {"fail low far behind", 5, THINK_TIMED, -1, 2, -321, true},
        {"fail high at the upper edge", 5, THINK_TIMED, -1, 1, 549, false},
        {"fail low at the lower edge", 5, THINK_TIMED, -1, 2, -320, false},
    };
    EngineContext& ctx = engine_at(INITIAL_FEN);
    for (const ClockCase& c : cases) {
        ctx.worker.search.iteration = c.iteration;
        ctx.clock.think_state = c.think_state;
        // The cast turns -5000 into a huge unsigned number whose addition wraps round to 5000 ms
        // before now. With 0 the check may still read the same tick, so a deadline just reached
        // must already stop the search.
        ctx.clock.deadline = tick_count() + uint32_t(c.deadline_from_now);
        // Refilled for each case, because a fail high past the deadline can spend from it.
        ctx.clock.reserve = 16200;
        ctx.worker.search.last_line_kind = c.kind;
        ctx.worker.search.last_score = c.score;
        ctx.worker.search.move_now = 0;
        check_clock(ctx.worker.search, ctx.clock);
        EXPECT_EQ(ctx.worker.search.move_now.load(), c.stops ? 1 : 0) << c.what;
    }
}

// An unresolved fail high found past the deadline buys half the reserve at
// each such poll, all of what is left once it is under a second, then stops.
TEST(CheckClock, ReserveIsSpentInHalves) {
    EngineContext& ctx = engine_at(INITIAL_FEN);
    ctx.worker.search.iteration = 3;
    ctx.clock.think_state = THINK_TIMED;
    ctx.worker.search.last_line_kind = 1;
    ctx.worker.search.last_score = 100;
    ctx.worker.search.move_now = 0;
    ctx.clock.reserve = 16200;
    // Halves round down: 2025 gives 1012 and leaves 1013, which gives 506 and leaves 507; that is
    // under 1000, so it goes whole.
    const uint32_t steps[] = {8100, 4050, 2025, 1012, 506, 507};
    for (uint32_t step : steps) {
        // One tick in the past, so the check finds the deadline gone. The step is measured from
        // this saved value because the time bought is added to the old deadline, not to the
        // current time.
        const uint32_t passed = tick_count() - 1;
        ctx.clock.deadline = passed;
        check_clock(ctx.worker.search, ctx.clock);
        EXPECT_EQ(ctx.clock.deadline - passed, step);
        EXPECT_EQ(ctx.worker.search.move_now.load(), 0);
    }
    EXPECT_EQ(ctx.clock.reserve, 0u);
    ctx.clock.deadline = tick_count() - 1;
    check_clock(ctx.worker.search, ctx.clock);
    EXPECT_EQ(ctx.worker.search.move_now.load(), 1);
}

} // namespace
