// Auto-reset event on a Windows kernel event object.
#include "platform/event.h"

#include <windows.h>

#include <atomic>
#include <new>

#include "platform/threads_win32.h"

namespace {

// Every event made, so that the process end can wake their waiters: a list
// that only grows, as the handles are never closed.
struct KnownEvent {
    HANDLE handle;
    KnownEvent* next;
};
std::atomic<KnownEvent*> all_events{nullptr};
std::atomic<bool> process_ending{false};

void leave_if_ending() {
    if (process_ending.load()) ExitThread(0);
}

} // namespace

// Created not signalled, with automatic reset, no name and default security.
// The handle is never closed: the mailbox's events are waited on by the engine
// thread until the process ends, and closing a handle with a wait pending is
// undefined; the system releases it with the process.
// An event whose list entry cannot be allocated works, but is not woken then.
AutoResetEvent::AutoResetEvent() : handle_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {
    auto* known = new (std::nothrow) KnownEvent{static_cast<HANDLE>(handle_), nullptr};
    if (known == nullptr) return;
    known->next = all_events.load();
    while (!all_events.compare_exchange_weak(known->next, known)) {
    }
}

// A set signals the kernel event first and counts itself after, so that a
// try_wait that sees the count sees the signal too.
void AutoResetEvent::set() {
    SetEvent(static_cast<HANDLE>(handle_));
    sets_.fetch_add(1);
}

void AutoResetEvent::wait() {
    WaitForSingleObject(static_cast<HANDLE>(handle_), INFINITE);
    leave_if_ending();
}

// The search polls every few thousand nodes, and under Wine every wait is a
// round trip to the Wine server that costs tens of microseconds; so the poll
// asks the kernel only when a set has been counted since its last look. Every
// set counted by then has signalled already: the wait below either consumes
// that signal or finds it consumed, and either way those sets are dealt with.
bool AutoResetEvent::try_wait() {
    leave_if_ending();
    uint32_t sets = sets_.load();
    if (sets == seen_.load()) return false;
    seen_.store(sets);
    return WaitForSingleObject(static_cast<HANDLE>(handle_), 0) == WAIT_OBJECT_0;
}

void release_event_waiters() {
    process_ending.store(true);
    for (KnownEvent* e = all_events.load(); e != nullptr; e = e->next) SetEvent(e->handle);
}
