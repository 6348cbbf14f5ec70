// The engine command handlers behind engine_commands (one per row).
#pragma once

#include <cstdint>

#include "io/words.h"

struct EngineContext;

#define ENGINE_HANDLER(name)                                                                       \
    int name(EngineContext& ctx, const char* line, char** words, int count, int in_search)

// Game and search control (game_commands.cpp).
ENGINE_HANDLER(cmd_setboard);
ENGINE_HANDLER(cmd_think);
ENGINE_HANDLER(cmd_move);
ENGINE_HANDLER(cmd_remove);
ENGINE_HANDLER(cmd_abort);
ENGINE_HANDLER(cmd_analyze);
ENGINE_HANDLER(cmd_undo);

// Root moves left out of the analysis (exclude_commands.cpp).
ENGINE_HANDLER(cmd_exclude);
ENGINE_HANDLER(cmd_include);

// Options served inside a search too (option_commands.cpp).
ENGINE_HANDLER(cmd_post);
ENGINE_HANDLER(cmd_nopost);
ENGINE_HANDLER(cmd_movenow);
ENGINE_HANDLER(cmd_draw);
ENGINE_HANDLER(cmd_ponder);
ENGINE_HANDLER(cmd_noponder);
ENGINE_HANDLER(cmd_level);
ENGINE_HANDLER(cmd_st);
ENGINE_HANDLER(cmd_sd);
ENGINE_HANDLER(cmd_memory);
ENGINE_HANDLER(cmd_cores);
ENGINE_HANDLER(cmd_option);

// Information in and out (info_commands.cpp).
ENGINE_HANDLER(cmd_ping);
ENGINE_HANDLER(cmd_hint);
ENGINE_HANDLER(cmd_bk);
ENGINE_HANDLER(cmd_status);
ENGINE_HANDLER(cmd_computer);
ENGINE_HANDLER(cmd_name);
ENGINE_HANDLER(cmd_rating);
ENGINE_HANDLER(cmd_ics);

#undef ENGINE_HANDLER

// Guards a handler's word count once more; the table's bounds make it
// unreachable from the dispatcher.
void check_word_count(int count, int min_words, int max_words, int source_line);
