// placeholder until this module is written
#include "winboard/winboard.h"
FrontEndState front_end;
int split_words(char*, char**) { return 0; }
void play_user_move(char**, int) {}
int front_end_main(int, char**) { return 1; }
