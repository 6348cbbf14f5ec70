// The engine command handlers behind xboard_engine_commands (one per row).
#pragma once

#include "engine/command.h"

struct EngineContext;

#define ENGINE_HANDLER(name)                                                                       \
    int name(EngineContext& ctx, const EngineCommand& command, int in_search)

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
ENGINE_HANDLER(cmd_movenow);
ENGINE_HANDLER(cmd_draw);
ENGINE_HANDLER(cmd_ponder);
ENGINE_HANDLER(cmd_level);
ENGINE_HANDLER(cmd_st);
ENGINE_HANDLER(cmd_sd);

// Information in and out (info_commands.cpp).
ENGINE_HANDLER(cmd_ping);
ENGINE_HANDLER(cmd_hint);
ENGINE_HANDLER(cmd_bk);
ENGINE_HANDLER(cmd_status);
ENGINE_HANDLER(cmd_remark);

#undef ENGINE_HANDLER
