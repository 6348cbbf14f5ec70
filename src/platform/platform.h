// Small operating-system layer: thread start, clocks, executable path,
// thread priority.
#pragma once

#include <cstddef>
#include <cstdint>

// Called once at process start, before any output (stream modes and the like).
void platform_init();
// Starts fn(arg) on a new thread that runs until the process ends (never joined).
bool start_thread(void (*fn)(void*), void* arg);
// Millisecond tick count from a monotonic clock, wrapping at 2^32.
uint32_t tick_count();

struct UtcTime {
    int hour, minute, second, millisecond;
};
UtcTime utc_time_now();

// Full path of the running executable into buffer; false when unknown.
bool executable_path(char* buffer, size_t size);
// True for a character that ends a directory name in a path.
constexpr bool is_path_separator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}
// Lowers the calling thread's priority one step below normal.
void lower_thread_priority();
// Flushes standard output and ends the process at once with status, whatever
// the other threads are doing; no destructors or exit handlers run.
[[noreturn]] void end_process(int status);
