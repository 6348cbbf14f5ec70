// Auto-reset event on a mutex and a condition variable.
#include "platform/event.h"

void AutoResetEvent::set() {
    // Notify under the lock: a waiter that returns may destroy the event at
    // once, so set must not touch it after the lock is released.
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = true;
    cv_.notify_one();
}

void AutoResetEvent::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait(lock, [this] { return signalled_; });
    signalled_ = false;
}

bool AutoResetEvent::try_wait() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!signalled_) return false;
    signalled_ = false;
    return true;
}
