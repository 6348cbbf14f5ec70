// Auto-reset event: set releases exactly one waiter; a set with no waiter
// stays signalled until one wait consumes it.
#pragma once

#ifndef _WIN32
#include <condition_variable>
#include <mutex>
#endif

class AutoResetEvent {
  public:
#ifdef _WIN32
    AutoResetEvent();
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;
#endif
    void set();
    void wait();     // no time limit
    bool try_wait(); // zero time-out: true when the event was set (and is now consumed)

  private:
#ifdef _WIN32
    void* handle_; // the kernel event, kept until the process ends
#else
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
#endif
};
