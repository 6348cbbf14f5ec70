// Operating-system layer for Windows.
#include "platform/platform.h"

#include <fcntl.h>
#include <io.h>
#include <new>
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include <atomic>

#include "platform/threads_win32.h"

// Protocol lines end in a plain line feed: the C runtime's text mode would
// write CR LF. Input from a pipe (a GUI) is read byte for byte as well, so a
// stray Ctrl-Z or CR in it is an ordinary character, as on other systems;
// input typed at the console stays in text mode, where Enter's CR LF arrives
// as a line feed and Ctrl-Z ends the input.
void platform_init() {
    _setmode(_fileno(stdout), _O_BINARY);
    if (!_isatty(_fileno(stdin))) _setmode(_fileno(stdin), _O_BINARY);
}

namespace {

struct ThreadStart {
    void (*fn)(void*);
    void* arg;
};

DWORD WINAPI thread_entry(LPVOID param) {
    ThreadStart start = *static_cast<ThreadStart*>(param);
    delete static_cast<ThreadStart*>(param);
    start.fn(start.arg);
    return 0;
}

// The threads started so far, kept for the process end; threads past the
// last slot run as well but are left to the system then.
constexpr int MAX_THREADS = 16;
struct StartedThread {
    HANDLE handle;
    DWORD id;
};
StartedThread started[MAX_THREADS];
std::atomic<int> started_count{0};

} // namespace

bool start_thread(void (*fn)(void*), void* arg) {
    // The start record is the new thread's to free; threads start only at set-up.
    ThreadStart* start = new (std::nothrow) ThreadStart{fn, arg};
    if (start == nullptr) return false;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, thread_entry, start, 0, &id);
    if (thread == nullptr) {
        delete start;
        return false;
    }
    int slot = started_count.load();
    if (slot < MAX_THREADS) {
        started[slot] = {thread, id};
        started_count.store(slot + 1);
        if (slot == 0) atexit(finish_started_threads);
    } else {
        CloseHandle(thread);
    }
    return true;
}

void finish_started_threads() {
    release_event_waiters();
    DWORD deadline = GetTickCount() + 1000;
    int n = started_count.load();
    for (int i = 0; i < n; i++) {
        if (started[i].id == GetCurrentThreadId()) continue;
        DWORD left = deadline - GetTickCount();
        if (left > 1000) left = 0; // past the deadline
        WaitForSingleObject(started[i].handle, left);
    }
}

uint32_t tick_count() {
    return GetTickCount();
}

UtcTime utc_time_now() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

bool executable_path(char* buffer, size_t size) {
    if (size == 0) return false;
    DWORD capacity = size < MAXDWORD ? static_cast<DWORD>(size) : MAXDWORD;
    DWORD length = GetModuleFileNameA(GetModuleHandleA(nullptr), buffer, capacity);
    // Zero is failure; a full buffer means the path was cut.
    if (length == 0 || length >= capacity) {
        buffer[0] = 0;
        return false;
    }
    return true;
}

bool working_folder(char* buffer, size_t size) {
    if (size == 0) return false;
    DWORD capacity = size < MAXDWORD ? static_cast<DWORD>(size) : MAXDWORD;
    DWORD length = GetCurrentDirectoryA(capacity, buffer);
    // Zero is failure; a length beyond the buffer is the size it would need.
    if (length == 0 || length >= capacity) {
        buffer[0] = 0;
        return false;
    }
    return true;
}

bool file_exists(const char* path) {
    if (path == nullptr) return false;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool is_disk_file(FILE* file) {
    if (file == nullptr) return false;
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK;
}

bool user_config_dir(char* out, size_t size) {
    if (size > 0) out[0] = 0;
    return false;
}

const char* system_config_dir() {
    return nullptr;
}

// Large pages on Windows need a privilege that users do not hold.
void advise_large_pages(void*, size_t) {}

void lower_thread_priority() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

void end_process(int status) {
    fflush(stdout);
    finish_started_threads();
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
    _exit(status); // not reached
}
