// The debug log: while a file is named, every line the engine reads and
// writes is appended to it with the time (UTC, to the millisecond) and its
// direction, ">>" for a line read and "<<" for a line written, so that a
// user can send a GUI session with a bug report. Both threads write to it;
// each line goes in whole.
#pragma once

#include <cstddef>

constexpr size_t DEBUG_LOG_NAME_SIZE = 512; // 511 characters and the terminator

// Opens path for appending and logs to it from now on, closing the file
// logged to before; an empty path ends the logging. A file that cannot be
// opened changes nothing: false, with the system's reason in why.
bool set_debug_log(const char* path, char* why, size_t why_size);
// The file logged to; empty when there is none.
void debug_log_name(char* out, size_t size);

// A line read (without its line end) and a line written (text of length n,
// without the line feed). Nothing while no file is open.
void log_line_in(const char* text);
void log_line_out(const char* text, size_t n);
// The end of the input, as a line of its own.
void log_end_of_input();
