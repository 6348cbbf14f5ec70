// Operating-system layer for Windows.
#include "platform/platform.h"

#include <fcntl.h>
#include <io.h>
#include <new>
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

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

DWORD WINAPI detached_entry(LPVOID param) {
    const ThreadStart start = *static_cast<ThreadStart*>(param);
    delete static_cast<ThreadStart*>(param);
    start.fn(start.arg);
    return 0;
}

DWORD WINAPI joinable_entry(LPVOID param) {
    auto* thread = static_cast<JoinableThread*>(param);
    thread->fn(thread->arg);
    return 0;
}

// The threads that run, kept for the process end: a detached thread stays in
// the list for good, a joinable one leaves it when it is joined.
struct StartedThread {
    HANDLE handle;
    DWORD id;
    bool joinable; // joined by its starter
    StartedThread* next;
};
SRWLOCK started_lock = SRWLOCK_INIT;
// At the process end: how long the threads get to leave.
constexpr DWORD FINISH_WAIT_MS = 1000;
constexpr DWORD JOINABLE_GRACE_MS = 50;
StartedThread* started = nullptr;
bool finish_registered = false;

// Creates the thread suspended, so that it is in the list before it runs.
StartedThread* create_thread(LPTHREAD_START_ROUTINE entry, void* param, bool joinable) {
    auto* node = new (std::nothrow) StartedThread{nullptr, 0, joinable, nullptr};
    if (node == nullptr) return nullptr;
    node->handle = CreateThread(nullptr, 0, entry, param, CREATE_SUSPENDED, &node->id);
    if (node->handle == nullptr) {
        delete node;
        return nullptr;
    }
    AcquireSRWLockExclusive(&started_lock);
    node->next = started;
    started = node;
    const bool first = !finish_registered;
    finish_registered = true;
    ReleaseSRWLockExclusive(&started_lock);
    if (first) atexit(finish_started_threads);
    ResumeThread(node->handle);
    return node;
}

} // namespace

bool start_thread(void (*fn)(void*), void* arg) {
    auto* start = new (std::nothrow) ThreadStart{fn, arg};
    if (start == nullptr) return false;
    if (create_thread(detached_entry, start, false) != nullptr) return true;
    delete start;
    return false;
}

bool start_joinable_thread(JoinableThread& thread, void (*fn)(void*), void* arg) {
    thread.fn = fn;
    thread.arg = arg;
    StartedThread* node = create_thread(joinable_entry, &thread, true);
    if (node == nullptr) return false;
    thread.system = reinterpret_cast<uintptr_t>(node);
    thread.running = true;
    return true;
}

void join_thread(JoinableThread& thread) {
    if (!thread.running) return;
    auto* node = reinterpret_cast<StartedThread*>(thread.system);
    WaitForSingleObject(node->handle, INFINITE);
    AcquireSRWLockExclusive(&started_lock);
    for (StartedThread** link = &started; *link != nullptr; link = &(*link)->next) {
        if (*link == node) {
            *link = node->next;
            break;
        }
    }
    ReleaseSRWLockExclusive(&started_lock);
    CloseHandle(node->handle);
    delete node;
    thread.running = false;
}

int32_t logical_core_count() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const DWORD n = info.dwNumberOfProcessors;
    return n < 1 ? 1 : n > 4096 ? 4096 : int32_t(n);
}

// Holds the list while it waits, so that no joiner frees a handle meanwhile.
// A joinable thread (a search's helper) leaves at once when it is parked on
// its event, but one still searching would never stop, since its starter
// may be ending now: those get a short grace only.
void finish_started_threads() {
    release_event_waiters();
    const DWORD start = GetTickCount();
    AcquireSRWLockExclusive(&started_lock);
    for (StartedThread* t = started; t != nullptr; t = t->next) {
        if (t->id == GetCurrentThreadId()) continue;
        const DWORD limit = t->joinable ? JOINABLE_GRACE_MS : FINISH_WAIT_MS;
        const DWORD spent = GetTickCount() - start;
        WaitForSingleObject(t->handle, spent < limit ? limit - spent : 0);
    }
    ReleaseSRWLockExclusive(&started_lock);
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
