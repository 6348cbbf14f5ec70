// Auto-reset event: set releases exactly one waiter; a set with no waiter
// stays signalled until one wait consumes it.
#pragma once

#ifdef _WIN32
#include <atomic>
#include <cstdint>
#else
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
    // Sets made so far, and the count at the last look of try_wait: while they
    // agree, no set has come since and try_wait answers without a system call.
    std::atomic<uint32_t> sets_{0};
    std::atomic<uint32_t> seen_{0};
#else
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
#endif
};
