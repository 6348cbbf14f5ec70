// Small operating-system layer: thread start, clocks, executable path,
// settings folders, thread priority.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Called once at process start, before any output (stream modes and the like).
void platform_init();
// Starts fn(arg) on a new thread that runs until the process ends (never joined).
bool start_thread(void (*fn)(void*), void* arg);
// A thread its starter joins. The record holds the start values, so it must
// stay in place until join_thread has returned; any number may run at once.
struct JoinableThread {
    void (*fn)(void*) = nullptr;
    void* arg = nullptr;
    uintptr_t system = 0; // the system's handle of the thread
    bool running = false; // started and not yet joined
};
// Starts fn(arg) on a new thread of the record; false when the system refuses.
bool start_joinable_thread(JoinableThread& thread, void (*fn)(void*), void* arg);
// Waits until the record's thread has returned; nothing when none was started.
void join_thread(JoinableThread& thread);
// The machine's logical cores (hardware threads), at least 1.
int32_t logical_core_count();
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
// True for a path that is read from the working folder: not from the root,
// and on Windows without a drive letter either.
constexpr bool is_relative_path(const char* path) {
    if (path == nullptr || path[0] == 0 || is_path_separator(path[0])) return false;
#ifdef _WIN32
    const char c = path[0];
    if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && path[1] == ':') return false;
#endif
    return true;
}
// The working folder's full path into buffer; false when unknown or when it
// does not fit.
bool working_folder(char* buffer, size_t size);
// True where '/' begins an absolute path rather than a flag, so that a flag's
// value given as its own argument may begin with it (-bf /home/me/book.opn).
constexpr bool SLASH_BEGINS_PATH =
#ifdef _WIN32
    false;
#else
    true;
#endif
// True where the engine ships in one folder with readme.txt beside it
// (Windows); elsewhere it is installed with a manual page and the README.
constexpr bool SHIPS_README_TXT =
#ifdef _WIN32
    true;
#else
    false;
#endif
// True when path names an existing file (not a directory).
bool file_exists(const char* path);
// True when an open stream reads a file kept on disk, not a folder, a device
// or a pipe, whose reading might never end or might wait for input.
bool is_disk_file(FILE* file);
// The user's folder for settings into out: $XDG_CONFIG_HOME, or ~/.config
// when that is unset, empty or not an absolute path. False when there is none
// or it does not fit; always false on Windows, where settings stay beside the
// executable.
bool user_config_dir(char* out, size_t size);
// The system's folder for settings that this build was made for (/etc for a
// package), or null where there is none (Windows).
const char* system_config_dir();
// Size of the large memory pages the system may back a big table with, to
// which such a table is aligned; and the request to do so, where the system
// takes one (Linux: transparent huge pages). With one page table entry for
// many small pages, lookups into a table of megabytes miss the address cache
// less often.
constexpr size_t LARGE_PAGE_BYTES = size_t(2) << 20;
void advise_large_pages(void* memory, size_t bytes);
// Lowers the calling thread's priority one step below normal.
void lower_thread_priority();
// Flushes standard output and ends the process at once with status, whatever
// the other threads are doing; no destructors or exit handlers run.
[[noreturn]] void end_process(int status);
