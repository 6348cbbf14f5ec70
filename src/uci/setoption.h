// UCI's options: announced in answer to uci, set with setoption.
#pragma once

// The option lines, from the set-up values (the engine is set up).
void print_uci_options();
// "setoption name NAME [value VALUE]", rest the text after the command
// word. Names are read in any case. An unknown name or a bad value gets an
// info string naming it and changes nothing.
void uci_setoption(const char* rest);
