#pragma once
// Producer/consumer lock with a count of units: the Transaction Manager's
// queue lock. Producers add one unit per queued item; the consumer waits for
// units and consumes them. The same mutex guards whatever the two share.

#include <condition_variable>
#include <cstdint>
#include <mutex>

class KqrPCLock {
public:
    KqrPCLock();
    ~KqrPCLock();
    KqrPCLock(const KqrPCLock&) = delete;
    KqrPCLock& operator=(const KqrPCLock&) = delete;

    void claimProducerLock();
    // Adds the units (0 only wakes the consumer), signals and unlocks.
    void releaseProducerLock(uint32_t units);
    // Locks once at least `units` units are available (0: just locks).
    void claimConsumerLock(uint32_t units);
    // Consumes the units and unlocks.
    void releaseConsumerLock(uint32_t units);
    // Unlocks without consuming or signalling.
    void releaseLockNoSignal();
    // Called holding the consumer lock: waits for the next producer signal
    // (unlocked meanwhile) and holds the lock again. Lets a consumer that has
    // units but nothing it may take sleep instead of spinning.
    void waitForSignal();

    uint32_t units() const;  // for callers holding the lock

private:
    std::mutex mutex_;
    std::condition_variable signal_;
    uint32_t units_ = 0;
    uint64_t signals_ = 0;
};
