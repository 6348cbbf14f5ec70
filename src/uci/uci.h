// The UCI front end, chosen when the first command word is uci.
#pragma once

#include <cstdio>

// The UCI session on in, its uci command read: starts the engine with the
// UCI player, answers uci, then reads and carries out lines until quit or
// the end of input. Returns the exit status: 0 after quit or at the end of
// input, 1 when the engine cannot be started.
int uci_main(FILE* in);
