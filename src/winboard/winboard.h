// Front end: state, the input loop and engine start. It builds on the
// output routines (io/output.h), the flags shared with the engine thread
// (io/flags.h) and the command-word readers (io/words.h).
#pragma once

#include <cstdint>
#include <cstdio>

#include "io/flags.h"
#include "io/output.h"
#include "io/words.h"

constexpr int32_t INPUT_LINE_SIZE = 1024;

inline constexpr const char* ENGINE_NAME = "TavrinKM, Release 02 QX";

struct EditSquare {
    uint8_t kind;  // 0..5 as in "PNBRQK", 6 empty
    uint8_t owner; // 0 white, 1 black, 2 none
};

// The flags it shares with the engine thread are shared_flags (io/flags.h).
struct FrontEndState {
    int32_t mode; // 1 play, 0 analysis
    int32_t force_mode;
    int32_t engine_started;
    int32_t own_clock;
    int32_t opponent_clock;
    // 1 once the GUI has sent the engine's clock (time): until then own_clock
    // is the start value.
    int32_t clock_sent;
    int32_t edit_mode;
    int32_t edit_colour;
    EditSquare edit_board[64];
};

extern FrontEndState front_end;

// A front end of another protocol, which runs the rest of the session on
// the input (its first command read) when the program's first command word
// is its word, and returns the session's exit status; none while word is
// null. The program's entry sets it.
struct OtherProtocol {
    const char* word;
    int (*run)(FILE* in);
};
extern OtherProtocol other_protocol;

void play_user_move(char** words, int count);
// Asks the engine to think on the front end's clocks; move (may be null) is
// the opponent's move, played first.
void post_think(const char* move);
// Sets up the position of fen (empty: one that cannot be held) as a new
// game, the tables emptied.
void post_position(const char* fen);
// Starts the engine thread unless it runs already; 0 when it cannot be started.
int ensure_engine();
// An error reply of the front end, once the engine has answered the commands
// posted before the line it is about.
void front_end_error(const char* kind, const char* text);

// The start values of the front end's state.
void init_front_end();
// Reads and carries out lines until the end of input or a handler ends it;
// returns the exit status: 1 for an xboard session, the other protocol's own.
int input_loop(FILE* in);
// The program's entry: banner, input loop; returns the exit status.
int front_end_main(int argc, char** argv);
