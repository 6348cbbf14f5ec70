// Clock settings, deadline and reserve, and the ponder hit.
#pragma once

#include <cstdint>

#include "board/types.h"

struct GameRecord;

constexpr int32_t CLOCK_FIXED = 0, CLOCK_CONTROL = 1, CLOCK_INCREMENTAL = 2;
constexpr int32_t THINK_TIMED = 0, THINK_ANALYSIS = 1, THINK_PONDER = 2, THINK_IDLE = 3;

// The clock settings, the two sides' time and the current search's timing.
struct Clock {
    int32_t clock_mode;
    int32_t moves_per_control;
    int32_t base_time;
    int32_t increment;
    int32_t my_time;
    int32_t opp_time;
    int32_t clock_sent; // 1 when my_time is the GUI's clock, not a start value
    // Moves until the next control when the GUI says so (UCI's movestogo);
    // 0: counted from the game record and moves_per_control.
    int32_t moves_to_go;
    uint32_t search_start;
    // When the think command's line was read (arrival_known): the GUI's
    // clock has run since, so the think counts from there.
    uint32_t command_arrival;
    int32_t arrival_known;
    uint32_t deadline;
    uint32_t reserve;
    // Move Overhead: ms kept back on each move for the GUI's and the
    // network's lag, off the clock and off the move's budget; 0: none.
    int32_t overhead_ms;
    int32_t think_state; // THINK_TIMED, THINK_ANALYSIS, THINK_PONDER, THINK_IDLE
    char ponder_move[8];
    char ponder_san[16]; // the move pondered on in algebraic text, as the GUI writes it
    // The reply the last own move's search expects (coordinate text; empty
    // for none) and the full key of the position it answers: hint names it
    // while the game is there.
    char expected_reply[8];
    HashKey expected_key;
};

// The most Move Overhead takes, ms.
constexpr int32_t MAX_MOVE_OVERHEAD = 5000;

void set_clock(Clock& clock, int32_t moves, int32_t base_ms, int32_t increment_ms);
// The tick count a think on the clock starts from: when its command arrived,
// if that is known and not after now, else now. The arrival serves one think.
uint32_t think_start(Clock& clock, uint32_t now);
// The deadline and reserve of a search on the own clock; the game record
// tells how many moves of the control are made.
void allocate_time(Clock& clock, const GameRecord& game);
// A think on the clock whose budget and reserve are a few milliseconds.
bool short_search(const Clock& clock);
// A pondering search goes on on the own clock (the expected move came):
// its share of the clock counts from the start of the pondering, as the
// time spent pondering on this move is time spent on it; but the last move
// before a control, after which the clock is renewed, gets its share from
// now, so that the pondering leaves none of the clock unused at the control.
void time_ponder_hit(Clock& clock, const GameRecord& game, uint32_t now);
int ponder_hit(Clock& clock, const GameRecord& game, const char* move_text, int32_t my_ms,
               int32_t opp_ms);
