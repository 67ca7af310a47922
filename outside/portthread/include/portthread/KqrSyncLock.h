#pragma once
// An event: signal() lets one wait() through (the signal is kept until a
// waiter takes it). The Transaction Manager signals one when its loop ends.

#include <condition_variable>
#include <cstdint>
#include <mutex>

class KqrSyncLock {
public:
    static KqrSyncLock* create();
    ~KqrSyncLock();

    // 0 once signalled, kKqrTimedOut after timeoutMs milliseconds (< 0: no limit).
    uint32_t wait(int32_t timeoutMs);
    void signal();

private:
    KqrSyncLock() = default;
    std::mutex mutex_;
    std::condition_variable signalled_;
    bool signalled_flag_ = false;
};
