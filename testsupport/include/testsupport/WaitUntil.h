#pragma once
// Waiting in a test for what another thread does: polls a condition until it
// holds or a time limit passes. The answer is an assertion result, so a wait
// that runs out fails with a message saying how long it waited, and one that
// must not come true (a short limit) reads the same way.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace testsupport {

::testing::AssertionResult waitUntil(const std::function<bool()>& done,
                                     std::chrono::milliseconds timeout);

}  // namespace testsupport
