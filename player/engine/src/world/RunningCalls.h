#pragma once
// Calls to fetch parties made outside their owner's lock, noted per party and
// thread so that a party that goes away can wait until none of its calls is
// still running elsewhere before it is freed.

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class YpRunningCalls {
public:
    // A call of `party` begins on this thread. The caller notes it under the
    // same lock under which it read the party, so that a party taken away
    // after that is waited for.
    void enter(const void* party) {
        std::lock_guard<std::mutex> lock(mutex_);
        running_.emplace_back(party, std::this_thread::get_id());
    }
    void leave(const void* party) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const auto it = std::find(running_.begin(), running_.end(),
                                      Call(party, std::this_thread::get_id()));
            if (it != running_.end()) running_.erase(it);
        }
        ended_.notify_all();
    }
    // Returns once no call of `party` runs on another thread. Calls on this
    // thread are the caller's own (a party leaving from inside its call) and
    // are not waited for. The waiting thread holds no lock of ours, so a
    // party's call may use its list while it is waited for.
    void waitForOthers(const void* party) {
        const std::thread::id self = std::this_thread::get_id();
        std::unique_lock<std::mutex> lock(mutex_);
        ended_.wait(lock, [&] {
            return std::none_of(running_.begin(), running_.end(), [&](const Call& c) {
                return c.first == party && c.second != self;
            });
        });
    }

private:
    using Call = std::pair<const void*, std::thread::id>;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::vector<Call> running_;
};
