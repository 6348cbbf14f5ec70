// placeholder until this module is written
#include "ethread/commands.h"
const EngineCommandRow engine_commands[] = {{nullptr, 0, 0, nullptr}};
