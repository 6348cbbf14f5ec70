// Front end: state, the input loop and engine start. It builds on the
// output routines (io/output.h), the flags shared with the engine thread
// (io/flags.h) and the command-word readers (io/words.h).
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/name.h"
#include "io/flags.h"
#include "io/output.h"
#include "io/words.h"

constexpr int32_t INPUT_LINE_SIZE = 1024;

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

void play_user_move(char** words, int count);
// Asks the engine to think on the front end's clocks; move (may be null) is
// the opponent's move, played first.
void post_think(const char* move);
// Sets up the position of fen (empty: one that cannot be held) as a new
// game, the tables emptied.
void post_position(const char* fen);
// Sets the engine up with the flags and starts its thread with xboard's
// commands; a profile run ends the process here. 0 when set-up failed or the
// thread cannot be started.
int start_xboard_engine(int argc, char** argv);
// Starts the engine thread unless it runs already; 0 when it cannot be started.
int ensure_engine();
// An error reply of the front end, once the engine has answered the commands
// posted before the line it is about.
void front_end_error(const char* kind, const char* text);

// The start values of the front end's state.
void init_front_end();
// The front end's state at start; with flags (argc > 1) the engine starts at
// once. 0 when it cannot.
int start_front_end(int argc, char** argv);
// The refusal of a line too long to be carried out.
void refuse_long_line(const char* line);
// The xboard session on in: first_line (null: none), then every line read
// until the end of input or a handler ends it. Returns the exit status (1).
int xboard_session(FILE* in, char* first_line);
// xboard_session without a first line.
int input_loop(FILE* in);
