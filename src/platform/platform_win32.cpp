// Operating-system layer for Windows.
#include "platform/platform.h"

#include <fcntl.h>
#include <io.h>
#include <new>
#include <stdio.h>
#include <windows.h>

// Protocol lines end in a plain line feed: the C runtime's text mode would
// write CR LF on a pipe. Standard input stays in text mode, so a line typed
// at the console or sent as CR LF still arrives as text ending in a line feed.
void platform_init() {
    _setmode(_fileno(stdout), _O_BINARY);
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
    // The thread runs until the process ends; its handle is not needed.
    CloseHandle(thread);
    return true;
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

void lower_thread_priority() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}
