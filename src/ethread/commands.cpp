// The engine commands both protocols share: the hash size, the cores and
// the engine's options.
#include "ethread/commands.h"

#include "engine/context.h"
#include "engine/cores.h"
#include "engine/runtime.h"
#include "ethread/mailbox.h"

namespace {

// The hash size, the cores and the GUI's options, both protocols': checked
// by the front end, carried out once a running search has ended (the engine
// loop does it before the next command).
int cmd_memory(EngineContext& ctx, const EngineCommand& command, int in_search) {
    set_memory(ctx, command.number[0], command.text, in_search != 0);
    set_engine_ready();
    return 0;
}

int cmd_cores(EngineContext& ctx, const EngineCommand& command, int in_search) {
    set_cores(ctx, command.number[0], command.text[0] ? command.text : nullptr, in_search != 0);
    set_engine_ready();
    return 0;
}

int cmd_option(EngineContext& ctx, const EngineCommand& command, int in_search) {
    set_option(ctx, EngineOption(command.number[0]), OptionValue{command.number[1], command.text},
               in_search != 0);
    set_engine_ready();
    return 0;
}

} // namespace

const EngineCommandRow shared_engine_commands[] = {
    {Command::MEMORY, cmd_memory},
    {Command::CORES, cmd_cores},
    {Command::OPTION, cmd_option},
    {Command::NEW_GAME, nullptr},
};
