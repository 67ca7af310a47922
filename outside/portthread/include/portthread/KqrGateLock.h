#pragma once
// A gate: closed when created, waiters pass once it is opened and until it is
// closed again. A transaction's gate opens when it has run or was aborted.

#include <condition_variable>
#include <cstdint>
#include <mutex>

class KqrGateLock {
public:
    static KqrGateLock* create();
    ~KqrGateLock();

    // Returns once the gate is open: 0, or kKqrTimedOut after timeoutMs
    // milliseconds (< 0: no limit).
    uint32_t wait(int32_t timeoutMs);
    void open();
    void close();

private:
    KqrGateLock() = default;
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};
