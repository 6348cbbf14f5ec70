// POSIX (Linux) implementation of the operating-system layer.
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/platform.h"

void platform_init() {}

namespace {

struct ThreadStart {
    void (*fn)(void*);
    void* arg;
};

// A detached thread's start record is its own to free.
void* detached_entry(void* p) {
    const ThreadStart start = *static_cast<ThreadStart*>(p);
    delete static_cast<ThreadStart*>(p);
    start.fn(start.arg);
    return nullptr;
}

void* joinable_entry(void* p) {
    auto* thread = static_cast<JoinableThread*>(p);
    thread->fn(thread->arg);
    return nullptr;
}

// The search recurses deeply with sizeable frames: every thread gets room.
bool create_thread(pthread_t& thread, bool detached, void* (*entry)(void*), void* arg) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    if (detached) pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attr, size_t(16) << 20);
    const int rc = pthread_create(&thread, &attr, entry, arg);
    pthread_attr_destroy(&attr);
    return rc == 0;
}

} // namespace

bool start_thread(void (*fn)(void*), void* arg) {
    auto* start = new (std::nothrow) ThreadStart{fn, arg};
    if (start == nullptr) return false;
    pthread_t thread;
    if (create_thread(thread, true, detached_entry, start)) return true;
    delete start;
    return false;
}

static_assert(sizeof(pthread_t) <= sizeof(uintptr_t));

bool start_joinable_thread(JoinableThread& thread, void (*fn)(void*), void* arg) {
    thread.fn = fn;
    thread.arg = arg;
    pthread_t system;
    if (!create_thread(system, false, joinable_entry, &thread)) return false;
    thread.system = uintptr_t(system);
    thread.running = true;
    return true;
}

void join_thread(JoinableThread& thread) {
    if (!thread.running) return;
    pthread_join(pthread_t(thread.system), nullptr);
    thread.running = false;
}

int32_t logical_core_count() {
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n < 1 ? 1 : n > 4096 ? 4096 : int32_t(n);
}

uint32_t tick_count() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
    return uint32_t(ms); // wraps at 2^32 like the Windows tick count
}

UtcTime utc_time_now() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    time_t seconds = tv.tv_sec;
    tm utc;
    gmtime_r(&seconds, &utc);
    return {utc.tm_hour, utc.tm_min, utc.tm_sec, int(tv.tv_usec / 1000)};
}

bool executable_path(char* buffer, size_t size) {
    if (size == 0) return false;
    buffer[0] = 0;
    // readlink resolves /proc/self/exe to the executable's real path.
    ssize_t n = readlink("/proc/self/exe", buffer, size - 1);
    if (n <= 0 || size_t(n) >= size - 1) {
        buffer[0] = 0;
        return false;
    }
    buffer[n] = 0;
    return true;
}

bool working_folder(char* buffer, size_t size) {
    if (size == 0) return false;
    if (getcwd(buffer, size) == nullptr) {
        buffer[0] = 0;
        return false;
    }
    return true;
}

bool file_exists(const char* path) {
    struct stat info;
    return path && stat(path, &info) == 0 && !S_ISDIR(info.st_mode);
}

bool is_disk_file(FILE* file) {
    struct stat info;
    return file && fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

bool user_config_dir(char* out, size_t size) {
    if (size == 0) return false;
    out[0] = 0;
    // An XDG folder must be absolute; any other value counts as unset.
    const char* xdg = getenv("XDG_CONFIG_HOME");
    int n;
    if (xdg && xdg[0] == '/') {
        n = snprintf(out, size, "%s", xdg);
    } else {
        const char* home = getenv("HOME");
        if (!home || home[0] == 0) return false;
        n = snprintf(out, size, "%s/.config", home);
    }
    if (n < 0 || size_t(n) >= size) {
        out[0] = 0;
        return false;
    }
    return true;
}

const char* system_config_dir() {
#ifdef TAVRIN_SYSCONFDIR
    return TAVRIN_SYSCONFDIR;
#else
    return "/etc";
#endif
}

void advise_large_pages(void* memory, size_t bytes) {
#ifdef MADV_HUGEPAGE
    madvise(memory, bytes, MADV_HUGEPAGE); // advice only: failure changes nothing
#else
    (void)memory;
    (void)bytes;
#endif
}

void lower_thread_priority() {
    // On Linux the nice value belongs to the thread (task) that asks. The
    // first call remembers the normal level; every call sets one step below
    // it, so repeated calls do not keep lowering the thread.
    static int normal_level = 100;
    pid_t tid = pid_t(syscall(SYS_gettid));
    if (normal_level == 100) {
        errno = 0;
        int now = getpriority(PRIO_PROCESS, id_t(tid));
        if (now == -1 && errno != 0) return;
        normal_level = now;
    }
    if (normal_level < 19) setpriority(PRIO_PROCESS, id_t(tid), normal_level + 1);
}

void end_process(int status) {
    fflush(stdout);
    _Exit(status);
}
