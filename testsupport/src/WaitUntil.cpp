/*
 * Polls a condition on the calling thread with about a millisecond between tries, timed by the
 * steady clock so that changes to the system time do not matter.
 */
#include <testsupport/WaitUntil.h>

#include <thread>

namespace testsupport {

::testing::AssertionResult waitUntil(const std::function<bool()>& done,
                                     std::chrono::milliseconds timeout) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        // Tested before the time limit, so the condition is tried at least once even with a
        // timeout of 0, and one that came true during the last sleep still counts.
        if (done()) {
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            return ::testing::AssertionSuccess() << "came true after " << took.count() << " ms";
        }
        if (std::chrono::steady_clock::now() - start >= timeout) {
            return ::testing::AssertionFailure()
                   << "still false after waiting " << timeout.count() << " ms";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace testsupport
