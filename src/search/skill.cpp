#include "search/skill.h"

#include "search/lines.h"
#include "search/root_filter.h"
#include "search/think.h"
#include "search/worker.h"

namespace {

constexpr int32_t FULL = SKILL_MAX * 100;

// The measured scale: the strength that scored the rating's performance
// against Fairy-Stockfish at each point (doc/using.md has the games), in
// rising order. Between two points the strength is interpolated; outside
// them it is held at the end.
struct EloPoint {
    int32_t elo;
    int32_t strength;
};
constexpr EloPoint ELO_SCALE[] = {
    {1355, 733}, {1556, 988}, {1678, 1300}, {1845, 1541}, {1978, 1883}, {ELO_MAX, FULL},
};

int32_t interpolate(int32_t x, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    return y0 + int32_t(int64_t(y1 - y0) * (x - x0) / (x1 - x0));
}

// base times 2 to the power e / 100, for e >= 0, to within a percent.
uint64_t times_power_of_two(uint64_t base, int32_t e) {
    const uint64_t whole = base << (e / 100);
    // 2^(f/100) for f in 0 ... 99, from a table of tenths.
    constexpr int32_t TENTHS[11] = {1000, 1072, 1149, 1231, 1320, 1414,
                                    1516, 1625, 1741, 1866, 2000};
    const int32_t f = e % 100;
    const int32_t t = f / 10;
    const int32_t part = interpolate(f, t * 10, t * 10 + 10, TENTHS[t], TENTHS[t + 1]);
    return whole * uint64_t(part) / 1000;
}

bool same_move(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to && a.flags == b.flags;
}

bool playable(const Move& m, const RootMoveList& moves, const RootFilter* filter) {
    if (filter != nullptr && !root_move_allowed(*filter, m)) return false;
    for (int32_t i = 0; i < moves.count; ++i)
        if (same_move(moves.moves[i], m)) return true;
    return false;
}

} // namespace

int32_t elo_strength(int32_t elo) {
    constexpr int32_t n = int32_t(sizeof ELO_SCALE / sizeof ELO_SCALE[0]);
    if (elo <= ELO_SCALE[0].elo) return ELO_SCALE[0].strength;
    for (int32_t i = 1; i < n; ++i)
        if (elo <= ELO_SCALE[i].elo)
            return interpolate(elo, ELO_SCALE[i - 1].elo, ELO_SCALE[i].elo,
                               ELO_SCALE[i - 1].strength, ELO_SCALE[i].strength);
    return ELO_SCALE[n - 1].strength;
}

int32_t strength_of(const StrengthSetting& setting) {
    int32_t s = setting.skill_level * 100;
    if (s < 0) s = 0;
    if (s > FULL) s = FULL;
    if (setting.limit_elo) {
        const int32_t e = elo_strength(setting.elo);
        if (e < s) s = e;
    }
    return s;
}

SkillPlan skill_plan(int32_t strength) {
    SkillPlan plan;
    if (strength >= FULL) return plan;
    if (strength < 0) strength = 0;
    const int32_t weakness = FULL - strength; // hundredths of a level below full
    plan.active = true;
    // The node budget doubles every 1.67 levels: 1000 nodes at level 0,
    // some 2.7 million at level 19.
    plan.node_limit = times_power_of_two(1000, strength * 60 / 100);
    // Below level 10 the depth is held too: one ply at level 0, seven at 9.
    plan.depth_limit = strength < 1000 ? 1 + strength * 7 / 1000 : 0;
    plan.lines = 4;
    // The bonus grows with the square of the weakness: some 8 centipawns one
    // level below full, 130 at level 10, 360 at level 0.
    plan.noise = weakness * 8 / 100 + weakness * weakness / 20000;
    // A move at random: 12% of the moves at level 0, none from level 10.
    plan.blunder = strength < 1000 ? (1000 - strength) * 12 / 100 : 0;
    return plan;
}

uint32_t SkillRandom::next(uint32_t bound) {
    // xorshift64*
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    const uint64_t r = state * 0x2545f4914f6cdd1dull;
    return uint32_t((r >> 32) % bound);
}

SkillChoice skill_choose(const SkillPlan& plan, const RootLines& lines, const RootMoveList& moves,
                         const RootFilter* filter, Move best, SkillRandom& random) {
    if (moves.count == 0) return {best, NO_MOVE};
    if (plan.blunder > 0 && random.next(1000) < uint32_t(plan.blunder)) {
        Move allowed[MAX_ROOT_MOVES];
        int32_t n = 0;
        for (int32_t i = 0; i < moves.count; ++i)
            if (filter == nullptr || root_move_allowed(*filter, moves.moves[i]))
                allowed[n++] = moves.moves[i];
        if (n > 0) return {allowed[random.next(uint32_t(n))], NO_MOVE};
    }
    const RootLine* chosen = nullptr;
    int64_t chosen_value = 0;
    for (int32_t j = 0; j < lines.count; ++j) {
        const RootLine& line = lines.line[j];
        // Only a line of this root, of a move it may play.
        if (line.length < 1 || !playable(line.pv[0], moves, filter)) continue;
        const int64_t value =
            int64_t(line.score) + (plan.noise > 0 ? random.next(uint32_t(plan.noise) + 1) : 0);
        if (chosen == nullptr || value > chosen_value) {
            chosen = &line;
            chosen_value = value;
        }
    }
    if (chosen == nullptr) return {best, NO_MOVE};
    return {chosen->pv[0], chosen->length >= 2 ? chosen->pv[1] : NO_MOVE};
}

void weaken_limits(const SkillPlan& plan, ThinkLimits& limits) {
    if (!plan.active) return;
    limits.lines = plan.lines;
    if (plan.depth_limit > 0 && (limits.depth_limit == 0 || plan.depth_limit < limits.depth_limit))
        limits.depth_limit = plan.depth_limit;
    if (limits.node_limit == 0 || plan.node_limit < limits.node_limit)
        limits.node_limit = plan.node_limit;
    limits.helper_count = 0; // the other cores would only make it stronger
}

void weaken_result(const SkillPlan& plan, const SearchWorker& worker, const ThinkLimits& limits,
                   ThinkResult& result, SkillRandom& random) {
    if (!plan.active || result.aborted || result.all_left_out) return;
    const SkillChoice choice = skill_choose(plan, worker.search.lines, worker.search.root_moves,
                                            limits.exclusions, result.best, random);
    if (choice.move.from == -1 || same_move(choice.move, result.best)) return;
    result.best = choice.move;
    result.ponder = choice.reply;
}
