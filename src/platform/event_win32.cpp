// Auto-reset event on a Windows kernel event object.
#include "platform/event.h"

#include <windows.h>

// Created not signalled, with automatic reset, no name and default security.
// The handle is never closed: the mailbox's events are waited on by the engine
// thread until the process ends, and closing a handle with a wait pending is
// undefined; the system releases it with the process.
AutoResetEvent::AutoResetEvent() : handle_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

void AutoResetEvent::set() {
    SetEvent(static_cast<HANDLE>(handle_));
}

void AutoResetEvent::wait() {
    WaitForSingleObject(static_cast<HANDLE>(handle_), INFINITE);
}

bool AutoResetEvent::try_wait() {
    return WaitForSingleObject(static_cast<HANDLE>(handle_), 0) == WAIT_OBJECT_0;
}
