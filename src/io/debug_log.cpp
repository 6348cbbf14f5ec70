/*
 * Appends time-stamped lines to a file that can be switched while the program runs. One DebugLog
 * holds the open flag, the file and its name; write_entry tests the flag before it takes the
 * mutex, so a line costs one atomic load while logging is off. set_debug_log opens the new file
 * first and swaps it in under that mutex, so an entry goes whole into the old file or the new one.
 */
#include "io/debug_log.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace {

struct DebugLog {
    std::atomic<bool> open{false}; // read without the lock, on every line
    std::mutex lock;               // the file and its name
    FILE* file = nullptr;
    char name[DEBUG_LOG_NAME_SIZE] = "";
};

DebugLog& the_log() {
    // Built on the first call, once even when two threads arrive together.
    static DebugLog log;
    return log;
}

// "2027-01-04 00:15:02.123 >> " into out; the length written.
size_t stamp(char* out, size_t size, const char* direction) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm t{};
    const std::tm* utc = std::gmtime(&seconds); // under the log's lock
    if (utc) t = *utc;
    const int n =
        std::snprintf(out, size, "%04d-%02d-%02d %02d:%02d:%02d.%03d %s ", t.tm_year + 1900,
                      t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, int(ms), direction);
    // snprintf returns the length it wanted, which may exceed the buffer; the result is held to
    // what was stored, as write_entry passes it to fwrite.
    return n < 0 ? 0 : size_t(n) < size ? size_t(n) : size - 1;
}

void write_entry(const char* direction, const char* text, size_t n) {
    DebugLog& log = the_log();
    if (!log.open.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> guard(log.lock);
    // The log may have been closed between the test of the flag and the lock, so the file is
    // looked at again.
    if (log.file == nullptr) return;
    char head[64];
    const size_t h = stamp(head, sizeof head, direction);
    std::fwrite(head, 1, h, log.file);
    std::fwrite(text, 1, n, log.file);
    std::fputc('\n', log.file);
    // Flushed at each entry, since end_process runs no exit handlers that would write out a
    // buffer.
    std::fflush(log.file);
}

} // namespace

bool set_debug_log(const char* path, char* why, size_t why_size) {
    DebugLog& log = the_log();
    if (why_size > 0) why[0] = '\0';
    FILE* file = nullptr;
    if (path[0] != '\0') {
        // A name of 511 characters fits with its terminator; a longer one would be cut in
        // log.name.
        if (std::strlen(path) >= DEBUG_LOG_NAME_SIZE) {
            std::snprintf(why, why_size, "the name is longer than %d characters",
                          int(DEBUG_LOG_NAME_SIZE - 1));
            return false;
        }
        file = std::fopen(path, "a");
        if (file == nullptr) {
            std::snprintf(why, why_size, "%s", std::strerror(errno));
            return false;
        }
    }
    std::lock_guard<std::mutex> guard(log.lock);
    if (log.file != nullptr) std::fclose(log.file);
    log.file = file;
    std::snprintf(log.name, sizeof log.name, "%s", path);
    log.open.store(file != nullptr, std::memory_order_release);
    return true;
}

void debug_log_name(char* out, size_t size) {
    DebugLog& log = the_log();
    std::lock_guard<std::mutex> guard(log.lock);
    std::snprintf(out, size, "%s", log.name);
}

void log_line_in(const char* text) {
    write_entry(">>", text, std::strlen(text));
}

void log_line_out(const char* text, size_t n) {
    write_entry("<<", text, n);
}

void log_end_of_input() {
    write_entry("--", "end of input", 12);
}
