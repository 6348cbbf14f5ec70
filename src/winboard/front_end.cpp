// The xboard front end's state, the engine's start, and what the front end
// asks of the engine.
#include <cstdio>

#include "engine/context.h"
#include "engine/setup.h"
#include "ethread/engine_thread.h"
#include "ethread/mailbox.h"
#include "io/lines.h"
#include "winboard/engine_commands.h"
#include "winboard/player.h"
#include "winboard/winboard.h"

FrontEndState front_end;

namespace {

// Program name for a lazy engine start, which passes no flags.
const char* program_name = "tavrinkm";

} // namespace

void front_end_error(const char* kind, const char* text) {
    // After the replies of the commands before it, as a GUI reads them.
    if (front_end.engine_started) wait_for_engine();
    send_error(kind, text);
}

int start_xboard_engine(int argc, char** argv) {
    EngineContext* ctx = engine_setup(argc, argv);
    if (!ctx) return 0;
    if (ctx->setup.profile_fen[0] != '\0') run_profile(*ctx);
    engine_command_table = xboard_engine_commands;
    if (!start_engine_thread(ctx)) return 0;
    front_end.engine_started = 1;
    return 1;
}

int ensure_engine() {
    if (front_end.engine_started) return 1;
    char* argv[] = {const_cast<char*>(program_name), nullptr};
    return start_xboard_engine(1, argv);
}

void play_user_move(char** words, int count) {
    if (count < 1) assert_failed("winboard", __LINE__);
    shared_flags.side_to_move ^= 1;
    if (front_end.force_mode == 1)
        post_command(Command::PLAY_MOVE, words[0]);
    else if (front_end.mode == 0)
        post_command(Command::ANALYSE, words[0]);
    else
        post_think(words[0]);
}

void post_think(const char* move) {
    EngineCommand command = make_command(Command::THINK, move ? move : "");
    SearchLimits& limits = command.limits;
    limits.own_first = true;
    limits.time[0] = front_end.own_clock;
    limits.time[1] = front_end.opponent_clock;
    limits.has_time[0] = limits.has_time[1] = true;
    // Whether the clock is the GUI's goes with the clocks it qualifies: a
    // time line read after this one is for a later think.
    limits.clock_sent = front_end.clock_sent != 0;
    limits.has_received = true;
    limits.received = last_line_tick();
    post_command(command);
}

void post_position(const char* fen) {
    EngineCommand command = make_command(Command::SET_POSITION);
    snprintf(command.position.fen, sizeof command.position.fen, "%s", fen);
    command.position.new_game = true;
    post_command(command);
}

void init_front_end() {
    front_end.mode = 1;
    front_end.edit_mode = 0;
    front_end.force_mode = 0;
    front_end.engine_started = 0;
    front_end.own_clock = 2000;
    front_end.opponent_clock = 2000;
    shared_flags.protocol_version = 1;
    front_end.clock_sent = 0;
}

int start_front_end(int argc, char** argv) {
    if (argc > 0 && argv[0]) program_name = argv[0];
    init_front_end();
    return argc > 1 ? start_xboard_engine(argc, argv) : 1;
}
