// The limits of UCI's go command, read from its words.
#pragma once

#include <cstddef>

#include "engine/command.h"

// Reads the words after go into limits. A word that is no parameter, or a
// parameter without its number, is skipped and named in problem (the first
// one; empty when there is none); so is a word after searchmoves that is no
// move's text.
void read_go(char** words, int count, SearchLimits& limits, char* problem, size_t size);
