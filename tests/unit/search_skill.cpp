// The weakening: the plan of each strength, the Elo scale, and the choice
// of the move among the search's lines.
#include "search/skill.h"

#include <gtest/gtest.h>

#include "board/types.h"
#include "search/lines.h"
#include "search/root_filter.h"

namespace {

constexpr int32_t FULL = SKILL_MAX * 100;

// A plan's budget as a number to compare: no limit counts as the most.
uint64_t depth_of(const SkillPlan& p) {
    return p.depth_limit == 0 ? UINT64_MAX : uint64_t(p.depth_limit);
}

TEST(Skill, FullStrengthHasNoPlan) {
    EXPECT_FALSE(skill_plan(FULL).active);
    EXPECT_EQ(strength_of(StrengthSetting{}), FULL);
    // The top of the Elo scale is the engine's full strength too.
    EXPECT_FALSE(skill_plan(strength_of({SKILL_MAX, 1, ELO_MAX})).active);
    EXPECT_TRUE(skill_plan(FULL - 1).active);
}

TEST(Skill, EveryStepOfStrengthSearchesAtLeastAsMuchAndErrsNoMore) {
    SkillPlan below = skill_plan(0);
    EXPECT_TRUE(below.active);
    EXPECT_GT(below.blunder, 0);
    EXPECT_GT(below.noise, 0);
    for (int32_t s = 1; s < FULL; ++s) {
        const SkillPlan p = skill_plan(s);
        ASSERT_TRUE(p.active) << s;
        EXPECT_GE(p.node_limit, below.node_limit) << s;
        EXPECT_GE(depth_of(p), depth_of(below)) << s;
        EXPECT_LE(p.noise, below.noise) << s;
        EXPECT_LE(p.blunder, below.blunder) << s;
        EXPECT_GE(p.lines, 2) << s;
        below = p;
    }
    // Each whole level searches more nodes and adds less noise than the one below.
    for (int32_t level = 1; level < SKILL_MAX; ++level) {
        const SkillPlan lower = skill_plan((level - 1) * 100), upper = skill_plan(level * 100);
        EXPECT_GT(upper.node_limit, lower.node_limit) << level;
        EXPECT_LT(upper.noise, lower.noise) << level;
    }
}

TEST(Skill, TheEloScaleRisesAndTheWeakerSettingWins) {
    EXPECT_EQ(elo_strength(ELO_MIN - 500), elo_strength(ELO_MIN));
    EXPECT_EQ(elo_strength(ELO_MAX), FULL);
    EXPECT_EQ(elo_strength(ELO_MAX + 500), FULL);
    for (int32_t e = ELO_MIN; e < ELO_MAX; ++e)
        ASSERT_LE(elo_strength(e), elo_strength(e + 1)) << e;
    EXPECT_LT(elo_strength(ELO_MIN), FULL / 2);

    const int32_t low = elo_strength(ELO_MIN);
    struct Case {
        StrengthSetting setting;
        int32_t strength;
    } cases[] = {
        {{SKILL_MAX, 0, ELO_MIN}, FULL}, // the rating counts only when limited
        {{SKILL_MAX, 1, ELO_MIN}, low},  // limited by the rating
        {{0, 1, ELO_MAX}, 0},            // the level is weaker
        {{7, 0, ELO_MIN}, 700},
        {{-3, 0, ELO_MAX}, 0}, // out of range: held at the ends
        {{25, 0, ELO_MAX}, FULL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strength_of(c.setting), c.strength)
            << c.setting.skill_level << " " << c.setting.limit_elo << " " << c.setting.elo;
}

Move move(int32_t from, int32_t to) {
    return Move{from, to, 0, 0};
}

bool same(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to && a.flags == b.flags;
}

struct Fixture {
    RootLines lines{};
    RootMoveList moves{};
    Fixture() {
        for (int32_t i = 0; i < 5; ++i) moves.moves[moves.count++] = move(i, i + 16);
        // Lines of the first three moves, the second the best.
        const int32_t scores[3] = {10, 50, -200};
        for (int32_t j = 0; j < 3; ++j) {
            RootLine& l = lines.line[lines.count++];
            l.score = scores[j];
            l.length = 2;
            l.pv[0] = moves.moves[j];
            l.pv[1] = move(100 + j, 80 + j);
        }
    }
};

TEST(Skill, ChoosesAmongTheLinesTheNoiseReaches) {
    Fixture f;
    SkillRandom random;
    random.seed(12345);
    SkillPlan plan = skill_plan(1500);
    plan.blunder = 0;
    plan.noise = 0; // no noise: the best line and its reply
    const SkillChoice best = skill_choose(plan, f.lines, f.moves, nullptr, NO_MOVE, random);
    EXPECT_TRUE(same(best.move, f.moves.moves[1]));
    EXPECT_TRUE(same(best.reply, move(101, 81)));

    // With 100 centipawns of noise the first line (40 below) is chosen now
    // and then, the third (250 below) never.
    plan.noise = 100;
    int32_t chosen[3] = {0, 0, 0};
    for (int32_t i = 0; i < 2000; ++i) {
        const SkillChoice c = skill_choose(plan, f.lines, f.moves, nullptr, NO_MOVE, random);
        for (int32_t j = 0; j < 3; ++j) chosen[j] += same(c.move, f.moves.moves[j]);
    }
    EXPECT_GT(chosen[0], 100);
    EXPECT_GT(chosen[1], chosen[0]);
    EXPECT_EQ(chosen[2], 0);
    EXPECT_EQ(chosen[0] + chosen[1], 2000);

    // Lines of another root (their moves are not among its moves) are
    // passed over: the search's own move.
    RootMoveList other{};
    other.moves[other.count++] = move(40, 56);
    for (int32_t i = 0; i < 50; ++i) {
        const SkillChoice c = skill_choose(plan, f.lines, other, nullptr, other.moves[0], random);
        EXPECT_TRUE(same(c.move, other.moves[0]));
    }
    RootMoveList empty{};
    EXPECT_EQ(skill_choose(plan, f.lines, empty, nullptr, NO_MOVE, random).move.from, -1)
        << "no legal move: none";

    // No line known: the search's own move.
    RootLines none{};
    const SkillChoice own = skill_choose(plan, none, f.moves, nullptr, f.moves.moves[4], random);
    EXPECT_TRUE(same(own.move, f.moves.moves[4]));
    EXPECT_EQ(own.reply.from, -1);
}

TEST(Skill, ABlunderIsAnyMoveTheFilterLeaves) {
    Fixture f;
    SkillRandom random;
    random.seed(99);
    SkillPlan plan = skill_plan(0);
    plan.blunder = 1000; // every move at random
    RootFilter filter{};
    exclude_root_move(filter, HashKey{}, f.moves.moves[0]);
    exclude_root_move(filter, HashKey{}, f.moves.moves[3]);
    int32_t chosen[5] = {0, 0, 0, 0, 0};
    for (int32_t i = 0; i < 3000; ++i) {
        const SkillChoice c = skill_choose(plan, f.lines, f.moves, &filter, NO_MOVE, random);
        int32_t found = -1;
        for (int32_t j = 0; j < 5; ++j)
            if (same(c.move, f.moves.moves[j])) found = j;
        ASSERT_GE(found, 0) << "not a root move";
        ++chosen[found];
        EXPECT_EQ(c.reply.from, -1);
    }
    EXPECT_EQ(chosen[0], 0);
    EXPECT_EQ(chosen[3], 0);
    for (int32_t j : {1, 2, 4}) EXPECT_GT(chosen[j], 800) << j;
}

TEST(Skill, TheGeneratorStaysInItsBoundAndDependsOnTheSeed) {
    SkillRandom a, b;
    a.seed(1);
    b.seed(2);
    int32_t differ = 0;
    for (int32_t i = 0; i < 1000; ++i) {
        const uint32_t x = a.next(7), y = b.next(7);
        ASSERT_LT(x, 7u);
        ASSERT_LT(y, 7u);
        differ += x != y;
    }
    EXPECT_GT(differ, 500);
    SkillRandom zero;
    zero.seed(0); // a zero state would stay zero
    EXPECT_NE(zero.state, 0u);
}

} // namespace
