// The engine's interface: what a front end asks of the engine, as typed
// records. A front end reads its protocol's text once and posts records
// through the mailbox; the engine thread carries them out.
#pragma once

#include <cstdint>

#include "board/types.h"

// The most moves a search may be limited to (go searchmoves).
constexpr int32_t MAX_SEARCH_MOVES = 100;
// Move text: "e7e8q" and the terminator.
constexpr int32_t COMMAND_MOVE_SIZE = 6;
// The text a command carries: a FEN, a name, an option's value, a ping's word.
constexpr int32_t COMMAND_TEXT_SIZE = 1024;

// The limits of one think or analysis. xboard gives the two clocks as the
// engine's own and its opponent's (own_first), UCI by colour, with the
// increments, moves to go and fixed time of its go.
struct SearchLimits {
    int32_t time[2];      // the clocks, ms (each given when has_time)
    int32_t increment[2]; // ms
    bool has_time[2];
    bool own_first;    // time[0] is the engine's own clock, time[1] its opponent's
    bool clock_sent;   // xboard: the own clock is the GUI's, not its start value
    bool has_received; // received holds the tick count when the command's line was read
    uint32_t received;
    int32_t moves_to_go; // 0: none given
    int32_t move_time;   // ms; 0: none given
    int32_t depth;       // 0: none
    uint64_t nodes;      // 0: none
    bool infinite;
    bool ponder;
    int32_t search_move_count; // 0: every move
    char search_moves[MAX_SEARCH_MOVES][COMMAND_MOVE_SIZE];
};

enum class Command : int32_t {
    // The game
    NEW_GAME,     // the start position, the tables emptied
    SET_POSITION, // position: a FEN and the moves played from it
    PLAY_MOVE,    // text: a move played on the game
    UNDO,         // one move back
    REMOVE,       // two moves back
    // Thinking
    THINK,      // on the engine's own clock (limits); text: the opponent's move, played first
    ANALYSE,    // without a clock; text: a move played first, if any
    GO,         // a search under the limits, its best move reported
    ABORT,      // a running search ends without a move
    STOP,       // a running search ends with its best move
    PONDER_HIT, // the move pondered on was played
    MOVE_NOW,   // the think on the engine's own clock ends with its best move
    // Settings
    LEVEL,       // number: moves per control, base ms, increment ms
    FIXED_TIME,  // number[0]: ms per move
    DEPTH_LIMIT, // number[0]: iterations at most; 0: none
    POST,        // number[0]: thinking lines on (1) or off (0)
    PONDER,      // number[0]: pondering on (1) or off (0)
    DRAW_OFFER,
    MEMORY,  // number[0]: megabytes for the hash tables
    CORES,   // number[0]: cores to search on
    OPTION,  // number[0]: the option (EngineOption), number[1] or text its value
    EXCLUDE, // text: a move (or "all") left out of the analysis; number[0]: analyse again;
             // number[1]: engine_moves_sent when posted
    INCLUDE, // text: a move (or "all") kept in again; number[0], number[1] as EXCLUDE
    // Information
    PING, // text: the word the pong answers with
    HINT,
    BOOK_MOVES,
    STATUS,
    READY,  // answered once everything before it is
    REMARK, // text: a comment line, sent unless the engine is searching
};

// One position: the FEN and the moves played from it (each the text the GUI
// sent). A new game's position empties the tables first.
struct PositionCommand {
    char fen[FEN_SIZE];
    bool new_game;
    int32_t move_count;
    char moves[MAX_GAME_MOVES][COMMAND_MOVE_SIZE];
};

struct EngineCommand {
    Command kind;
    int32_t number[3];
    char text[COMMAND_TEXT_SIZE]; // a move: the GUI's text, whatever its length
    SearchLimits limits;
    PositionCommand position;
};

// A command of kind with number[0] = value (the rest empty).
EngineCommand make_command(Command kind, int32_t value = 0);
// A command of kind carrying text (cut to fit).
EngineCommand make_command(Command kind, const char* text);
