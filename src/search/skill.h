// Playing weaker on purpose: a strength below the engine's full one, set as
// a skill level (0 ... 20) or as an Elo rating, turned into a plan for one
// search (a node and depth budget, a few root lines) and a choice among the
// lines it found (a random pick among the near-best, a blunder now and then).
// At full strength there is no plan and the search is the engine's own.
#pragma once

#include <cstdint>

#include "board/types.h"

struct RootFilter;
struct RootLines;
struct RootMoveList;
struct SearchWorker;
struct ThinkLimits;
struct ThinkResult;

constexpr int32_t SKILL_MIN = 0, SKILL_MAX = 20; // SKILL_MAX: full strength
// The Elo range the strength scale covers (UCI_Elo's spin).
constexpr int32_t ELO_MIN = 1350, ELO_MAX = 2075;

// The strength the GUI asked for: a skill level, or an Elo rating when
// limit_elo is on (UCI_LimitStrength), whichever is weaker.
struct StrengthSetting {
    int32_t skill_level = SKILL_MAX;
    int32_t limit_elo = 0;
    int32_t elo = ELO_MAX;
};

// The strength in hundredths of a skill level, 0 ... 2000 (2000: full).
int32_t strength_of(const StrengthSetting& setting);
// The strength that an Elo rating stands for, from the measured scale.
int32_t elo_strength(int32_t elo);

// What a weakened search does; active is false at full strength.
struct SkillPlan {
    bool active = false;
    int32_t depth_limit = 0; // iterations at most
    uint64_t node_limit = 0; // nodes at most (checked at each poll)
    int32_t lines = 1;       // root lines to choose from
    int32_t noise = 0;       // centipawns of random bonus on each line at most
    int32_t blunder = 0;     // per mille of moves played at random
};

SkillPlan skill_plan(int32_t strength);

// A small generator of its own, so that the weakening draws do not disturb
// the book's choices.
struct SkillRandom {
    uint64_t state = 0x9e3779b97f4a7c15ull;
    void seed(uint64_t s) { state = s ? s : 0x9e3779b97f4a7c15ull; }
    uint32_t next(uint32_t bound); // 0 ... bound - 1; bound > 0
};

// The move the weakened engine plays: with the plan's blunder rate any legal
// root move that filter leaves (null: every one), else the line whose score
// with a random bonus is highest, among the lines whose first move is one of
// the root's legal moves that the filter leaves (lines left from another
// search are passed over); best is the search's own move, played when no
// line serves. The expected reply is the chosen line's second move (NO_MOVE:
// none known).
struct SkillChoice {
    Move move;
    Move reply;
};
SkillChoice skill_choose(const SkillPlan& plan, const RootLines& lines, const RootMoveList& moves,
                         const RootFilter* filter, Move best, SkillRandom& random);

// A search of a player's own move under the plan: its depth and nodes held
// to the plan's (or the caller's, when less), its lines the plan's, and on
// one core. Nothing at full strength.
void weaken_limits(const SkillPlan& plan, ThinkLimits& limits);
// The move of a search made under weaken_limits: the result's best move and
// expected reply become skill_choose's among the worker's lines. Nothing at
// full strength or when the search was aborted.
void weaken_result(const SkillPlan& plan, const SearchWorker& worker, const ThinkLimits& limits,
                   ThinkResult& result, SkillRandom& random);
