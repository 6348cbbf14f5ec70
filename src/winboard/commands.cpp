// placeholder until this module is written
#include "winboard/commands.h"
const CommandRow xboard_commands[] = {{nullptr, 0, 0, 0, nullptr}};
int place_edit_piece(char**, int) { return 0; }
