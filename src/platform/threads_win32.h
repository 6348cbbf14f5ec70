// How the Windows layer ends the threads it started. Under Wine, ending a
// process while one of its threads is still blocked in a wait crashes now
// and then; so at the end every started thread is woken and leaves through
// its next event wait, and the process ends only then.
#pragma once

// From now on, every AutoResetEvent wait or poll ends the calling thread;
// every event is set once so that its waiter wakes.
void release_event_waiters();
// Wakes the started threads (as above) and waits up to a second for them to
// end; the calling thread is left alone. Also runs at exit().
void finish_started_threads();
