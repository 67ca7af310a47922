#pragma once
// A monitor: lock, wait for a notify or a time-out, unlock. Waits may return
// early, so callers test their own condition after every return.

#include <condition_variable>
#include <cstdint>
#include <mutex>

class KqrWaitNotify {
public:
    KqrWaitNotify();
    ~KqrWaitNotify();
    void lock();
    void unlock();
    // Between lock() and unlock(): sleeps until notify() or until timeoutMs
    // milliseconds passed (< 0: no limit), and holds the lock again.
    void wait(int32_t timeoutMs);
    void notify();

private:
    std::mutex mutex_;
    std::condition_variable condition_;
};
