// Program output: every line to the GUI goes through send_line.
#pragma once

#include <cstdint>

constexpr int32_t OUTPUT_LINE_SIZE = 1024; // a longer line is cut
constexpr int32_t COMMENT_SIZE = 256;

// How comments, errors and the user's dialog lines begin: the front end in
// charge chooses ("# ", "", "tellusererror " unless it says otherwise).
struct MessageForms {
    const char* comment;
    const char* error;
    const char* user_error;
};
// forms must live as long as the program.
void set_message_forms(const MessageForms& forms);

void send_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Text already laid out, as one line, whole: send_line cuts a line at
// OUTPUT_LINE_SIZE, and a line of the book dumps may be longer.
void send_text_line(const char* text);
void send_comment(const char* format, ...) __attribute__((format(printf, 1, 2)));
void send_error(const char* kind, const char* text);
// A message the GUI shows the user in a dialog ("tellusererror TEXT").
void send_user_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void assert_failed(const char* module, int line);
