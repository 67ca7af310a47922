/*
 * Checks a callback list from end to end: a null function is refused, callbacks run in the order
 * they were added, removal takes out one matching entry, and clearing empties the list. Both
 * callbacks write to one shared vector, so its contents show which of them ran and in what order.
 */
#include <scenecore/SoCallbackList.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
void* P(intptr_t i) { return reinterpret_cast<void*>(i); }
std::vector<int> calls;
void record(void* userData, void* callData) {
    // Packs both pointers into one number: user data 2 with call data 5 gives 25.
    calls.push_back(static_cast<int>(reinterpret_cast<intptr_t>(userData)) * 10 +
                    static_cast<int>(reinterpret_cast<intptr_t>(callData)));
}
void other(void*, void*) { calls.push_back(-1); }
}  // namespace

TEST(SoCallbackListTest, AddRemoveInvoke) {
    SoCallbackList list;
    list.addCallback(nullptr, P(1));
    EXPECT_EQ(list.getNumCallbacks(), 0);
    list.addCallback(record, P(1));
    list.addCallback(other);
    list.addCallback(record, P(1));
    list.addCallback(record, P(2));
    list.removeCallback(record, P(1));  // only the first of the two
    calls.clear();
    list.invokeCallbacks(P(5));
    EXPECT_EQ(calls, (std::vector<int>{-1, 15, 25}));
    list.removeCallback(record, P(9));
    EXPECT_EQ(list.getNumCallbacks(), 3);
    list.clearCallbacks();
    EXPECT_EQ(list.getNumCallbacks(), 0);
}
