// The lock objects of the portability library, all on the standard library.
#include <portthread/KqrGateLock.h>
#include <portthread/KqrMutex.h>
#include <portthread/KqrPCLock.h>
#include <portthread/KqrSyncLock.h>
#include <portthread/KqrThreadManager.h>
#include <portthread/KqrWaitNotify.h>

#include <chrono>
#include <new>

namespace {

// Waits on `cv` until `ready` holds; false when timeoutMs (>= 0) ran out.
template <typename Ready>
bool waitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, int32_t timeoutMs,
             Ready ready) {
    // Both forms test `ready` before sleeping and after every wake-up, so a stray wake-up lets
    // nobody through and a time-out of 0 only asks for the present state.
    if (timeoutMs < 0) {
        cv.wait(lock, ready);
        return true;
    }
    return cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
}

}  // namespace

// ---- KqrPCLock

KqrPCLock::KqrPCLock() = default;
KqrPCLock::~KqrPCLock() = default;

void KqrPCLock::claimProducerLock() { mutex_.lock(); }

void KqrPCLock::releaseProducerLock(uint32_t units) {
    units_ += units;
    // Counted even when no units are added; waitForSignal() tells a real signal from a stray
    // wake-up by this number.
    ++signals_;
    signal_.notify_all();
    mutex_.unlock();
}

void KqrPCLock::claimConsumerLock(uint32_t units) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The consumer sleeps until enough units have piled up, with the mutex free for producers
    // meanwhile. With 0 the condition holds at once.
    signal_.wait(lock, [&] { return units_ >= units; });
    // release() gives up ownership without unlocking: the mutex stays locked for the caller until
    // releaseConsumerLock() or releaseLockNoSignal().
    lock.release();
}

void KqrPCLock::releaseConsumerLock(uint32_t units) {
    // Consuming more than there is stops at 0, as the unsigned count would otherwise wrap: 5 taken
    // from 1 leaves 0.
    units_ -= units < units_ ? units : units_;
    mutex_.unlock();
}

void KqrPCLock::releaseLockNoSignal() { mutex_.unlock(); }

void KqrPCLock::waitForSignal() {
    // The caller already holds the mutex, so it is adopted here; locking it again would deadlock.
    std::unique_lock<std::mutex> lock(mutex_, std::adopt_lock);
    // Read under the lock, so a signal given after this point changes the number and is not
    // missed, while earlier ones do not count.
    const uint64_t seen = signals_;
    signal_.wait(lock, [&] { return signals_ != seen; });
    lock.release();
}

uint32_t KqrPCLock::units() const { return units_; }

// ---- KqrGateLock

KqrGateLock* KqrGateLock::create() { return new (std::nothrow) KqrGateLock; }
KqrGateLock::~KqrGateLock() = default;

uint32_t KqrGateLock::wait(int32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Passing leaves open_ alone, so one open() serves waiters that are already there and those
    // that come later.
    return waitFor(opened_, lock, timeoutMs, [&] { return open_; }) ? 0 : kKqrTimedOut;
}

void KqrGateLock::open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    opened_.notify_all();
}

void KqrGateLock::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A waiter that has not passed yet tests open_ again under the mutex and goes on waiting.
    open_ = false;
}

// ---- KqrMutex

KqrMutex* KqrMutex::create() { return new (std::nothrow) KqrMutex; }
KqrMutex::~KqrMutex() = default;
void KqrMutex::lock() { mutex_.lock(); }
void KqrMutex::unlock() { mutex_.unlock(); }

// ---- KqrSyncLock

KqrSyncLock* KqrSyncLock::create() { return new (std::nothrow) KqrSyncLock; }
KqrSyncLock::~KqrSyncLock() = default;

uint32_t KqrSyncLock::wait(int32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!waitFor(signalled_, lock, timeoutMs, [&] { return signalled_flag_; })) return kKqrTimedOut;
    // Taken under the same lock as the test, so a signal lets exactly one waiter through. It is a
    // flag and not a count: two signals before a wait act as one.
    signalled_flag_ = false;
    return 0;
}

void KqrSyncLock::signal() {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_flag_ = true;
    signalled_.notify_one();
}

// ---- KqrWaitNotify

KqrWaitNotify::KqrWaitNotify() = default;
KqrWaitNotify::~KqrWaitNotify() = default;
void KqrWaitNotify::lock() { mutex_.lock(); }
void KqrWaitNotify::unlock() { mutex_.unlock(); }

void KqrWaitNotify::wait(int32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_, std::adopt_lock);
    if (timeoutMs < 0) {
        // No condition is tested here, so a stray wake-up returns to the caller as well.
        condition_.wait(lock);
    } else {
        condition_.wait_for(lock, std::chrono::milliseconds(timeoutMs));
    }
    // Leaves the mutex locked, since the caller's own unlock() has to follow.
    lock.release();
}

// Callers change their flag and notify while holding the lock, so a waiter
// that has just tested the flag cannot miss the notify.
void KqrWaitNotify::notify() { condition_.notify_all(); }
