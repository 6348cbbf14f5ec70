// Program output: every line goes out here, each in one call.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "io/debug_log.h"
#include "io/output.h"
#include "platform/platform.h"

void send_line(const char* format, ...) {
    char buffer[OUTPUT_LINE_SIZE + 1];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buffer, OUTPUT_LINE_SIZE, format, args);
    va_end(args);
    if (n < 0) n = 0;
    if (n > OUTPUT_LINE_SIZE - 1) n = OUTPUT_LINE_SIZE - 1; // cut, never overrun
    log_line_out(buffer, size_t(n));
    buffer[n] = '\n';
    // One call writes the whole line, so lines of the two threads never mix.
    fwrite(buffer, 1, size_t(n) + 1, stdout);
    fflush(stdout);
}

void send_text_line(const char* text) {
    log_line_out(text, strlen(text));
    // One call, as in send_line, and nothing cut.
    fprintf(stdout, "%s\n", text);
    fflush(stdout);
}

// Writes PREFIX and the formatted text, the text cut to size - 1 characters.
static void send_prefixed(const char* prefix, size_t size, const char* format, va_list args) {
    char buffer[OUTPUT_LINE_SIZE];
    vsnprintf(buffer, size < sizeof buffer ? size : sizeof buffer, format, args);
    send_line("%s%s", prefix, buffer);
}

namespace {

constexpr MessageForms XBOARD_FORMS = {"# ", "", "tellusererror "};
std::atomic<const MessageForms*> forms{&XBOARD_FORMS};

} // namespace

void set_message_forms(const MessageForms& chosen) {
    forms.store(&chosen);
}

void send_comment(const char* format, ...) {
    va_list args;
    va_start(args, format);
    send_prefixed(forms.load()->comment, COMMENT_SIZE, format, args);
    va_end(args);
}

void send_error(const char* kind, const char* text) {
    send_line("%sError (%s): %s", forms.load()->error, kind, text);
}

void send_user_error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    send_prefixed(forms.load()->user_error, OUTPUT_LINE_SIZE, format, args);
    va_end(args);
}

void assert_failed(const char* module, int line) {
    send_line("Assert Failed: %s+%d", module, line);
    end_process(1);
}
