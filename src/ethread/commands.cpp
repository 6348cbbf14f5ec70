// The engine thread's command table, searched in order by exact word.
#include "ethread/commands.h"

#include <climits>

#include "ethread/handlers.h"
#include "io/output.h"

const EngineCommandRow engine_commands[] = {
    {"setboard", 7, 7, cmd_setboard},
    {"think", 4, 5, cmd_think},
    {"move", 2, 2, cmd_move},
    {"remove", 1, 1, cmd_remove},
    {"abort", 1, 1, cmd_abort},
    {"hint", 1, 1, cmd_hint},
    {"bk", 1, 1, cmd_bk},
    {"analyze", 1, 2, cmd_analyze},
    {"post", 1, 1, cmd_post},
    {"nopost", 1, 1, cmd_nopost},
    {"level", 4, 4, cmd_level},
    {"movenow", 1, 1, cmd_movenow},
    {"draw", 1, 1, cmd_draw},
    {"undo", 1, 1, cmd_undo},
    {"ponder", 1, 1, cmd_ponder},
    {"noponder", 1, 1, cmd_noponder},
    {"result", 1, 256, cmd_abort},
    {"st", 2, 2, cmd_st},
    {"sd", 2, 2, cmd_sd},
    {"status", 1, 1, cmd_status},
    {"computer", 1, 1, cmd_computer},
    {"name", 2, 256, cmd_name},
    {"rating", 3, 3, cmd_rating},
    {"ics", 2, 2, cmd_ics},
    {"memory", 2, 2, cmd_memory},
    {"cores", 2, 2, cmd_cores},
    {"option", 2, 256, cmd_option},
    {"exclude", 2, 3, cmd_exclude},
    {"include", 2, 3, cmd_include},
    {"ping", 2, 2, cmd_ping},
    {nullptr, 0, 0, nullptr},
};

void check_word_count(int count, int min_words, int max_words, int source_line) {
    if (count < min_words || count > max_words) assert_failed("ethread", source_line);
}
