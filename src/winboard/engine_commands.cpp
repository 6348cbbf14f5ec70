// The engine thread's command table under xboard.
#include "winboard/engine_commands.h"

#include "ethread/commands.h"
#include "winboard/handlers.h"

// Pairs the command kinds that the xboard front end posts with the functions that carry them out
// on the engine thread. The array is declared elsewhere without a size, and only its last row,
// NEW_GAME, has a null handler; the front end's new posts a position and a zero DEPTH_LIMIT
// instead.
const EngineCommandRow xboard_engine_commands[] = {
    {Command::SET_POSITION, cmd_setboard},
    {Command::THINK, cmd_think},
    {Command::PLAY_MOVE, cmd_move},
    {Command::REMOVE, cmd_remove},
    {Command::ABORT, cmd_abort},
    {Command::HINT, cmd_hint},
    {Command::BOOK_MOVES, cmd_bk},
    {Command::ANALYSE, cmd_analyze},
    {Command::POST, cmd_post},
    {Command::LEVEL, cmd_level},
    {Command::MOVE_NOW, cmd_movenow},
    {Command::DRAW_OFFER, cmd_draw},
    {Command::UNDO, cmd_undo},
    {Command::PONDER, cmd_ponder},
    {Command::FIXED_TIME, cmd_st},
    {Command::DEPTH_LIMIT, cmd_sd},
    {Command::STATUS, cmd_status},
    {Command::REMARK, cmd_remark},
    {Command::EXCLUDE, cmd_exclude},
    {Command::INCLUDE, cmd_include},
    {Command::PING, cmd_ping},
    {Command::NEW_GAME, nullptr},
};
