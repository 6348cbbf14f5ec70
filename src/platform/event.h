// Auto-reset event: set releases exactly one waiter; a set with no waiter
// stays signalled until one wait consumes it.
#pragma once

#include <condition_variable>
#include <mutex>

class AutoResetEvent {
  public:
    void set();
    void wait();     // no time limit
    bool try_wait(); // zero time-out: true when the event was set (and is now consumed)

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
};
