/*
 * Checks that the queue gives its items back smallest first, however they were inserted.
 * IntPtrOrder compares the ints pointed to, not the addresses.
 */
#include <basics/QbComparatorOf.h>
#include <basics/QbPriorityQueueOf.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class IntPtrOrder : public QbComparatorOf<int*> {
public:
    // A negative result puts a first. The difference cannot overflow with the small values used
    // here.
    int32_t operator()(int* const& a, int* const& b) const override { return *a - *b; }
};

TEST(QbPriorityQueueOfTest, RemovesInOrderWithEagerAndLazyInsertion) {
    int values[] = {5, 3, 8, 1, 9, 2, 7};
    IntPtrOrder order;
    QbPriorityQueueOf<int*> q(order);
    for (int i = 0; i < 4; ++i) q.insert(&values[i]);
    // Puts 9, 2 and 7 behind the eagerly inserted 5, 3, 8 and 1. Removal must merge both groups,
    // giving 1 and then 2.
    for (int i = 4; i < 7; ++i) q.insertLazy(&values[i]);
    EXPECT_EQ(q.getSize(), 7u);
    std::string out;
    while (!q.isEmpty()) out += std::to_string(*q.removeFirst());
    EXPECT_EQ(out, "1235789");
}

}  // namespace
