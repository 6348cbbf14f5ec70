// Input lines as both front ends read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

enum class LineRead { LINE, TOO_LONG, END };

// One input line without its line end, a line feed or a CR and a line feed
// (Windows front ends write both); a CR anywhere else is kept. A line of more
// than size - 1 characters is TOO_LONG: its start is in line and the rest has
// been read and dropped, so that none of it runs as a command. The text ends
// at a NUL byte, which cannot hide the line's length: what follows it on the
// line is dropped with it.
LineRead read_input_line(FILE* in, char* line, size_t size);
// The tick count when the last line read began to be read: a think's clock
// runs from the arrival of its command. The reading thread's own.
uint32_t last_line_tick();
