#pragma once
// A bounded wait for the lock tests: a lock that lets a thread through too
// early, or never, fails the test instead of passing by luck or hanging.

#include <chrono>
#include <thread>

namespace locktest {

using namespace std::chrono_literals;

// True once `done` holds, false when `limit` passes first. A short limit
// gives another thread the chance to do what it must not; a long one bounds
// what it must do.
template <class Condition>
bool within(std::chrono::milliseconds limit, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace locktest
