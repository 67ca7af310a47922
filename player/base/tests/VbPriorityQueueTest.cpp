/*
 * Drives a multi-level queue with items that live on each test's stack. An item enters at a level,
 * and dequeue takes the oldest one from the lowest occupied level within a limit. The drain helper
 * repeats dequeue until it returns null, so each expected vector spells out the complete serving
 * order. Items carry an id only so that this order can be compared.
 */
#include <playerbase/VbPriorityQueue.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Item : VbPriorityQueueElement {
    explicit Item(int itemId) : id(itemId) {}
    int id;
};

// The downcast holds because the tests enqueue nothing but Item objects. Items above the limit
// stay queued.
std::vector<int> drain(VbPriorityQueue& q, int limit = 255) {
    std::vector<int> ids;
    while (auto* e = q.dequeue(limit)) ids.push_back(static_cast<Item*>(e)->id);
    return ids;
}

TEST(VbPriorityQueueTest, LowerLevelsFirstEachInArrivalOrder) {
    VbPriorityQueue q(16);
    Item a(1), b(2), c(3), d(4);
    EXPECT_TRUE(q.enqueue(&a, 3));
    EXPECT_TRUE(q.enqueue(&b, 1));
    EXPECT_TRUE(q.enqueue(&c, 3));
    EXPECT_TRUE(q.enqueue(&d, 1));
    EXPECT_EQ(a.getQueueLevel(), 3);
    // The refused call leaves the item where it was: 1 still drains from level 3, ahead of 3.
    EXPECT_FALSE(q.enqueue(&a, 2)) << "already queued";
    EXPECT_EQ(q.count(255), 4);
    EXPECT_EQ(q.count(2), 2);
    EXPECT_EQ(drain(q), (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(a.getQueueLevel(), VbPriorityQueueElement::kNotQueued);
}

TEST(VbPriorityQueueTest, LimitsAndTheLastLevel) {
    VbPriorityQueue q(16);
    Item a(1), b(2), c(3);
    q.enqueue(&a, 2);
    q.enqueue(&b, 255);
    // 255 stands for the last level, which is 15 in a queue of 16 levels numbered from 0.
    EXPECT_EQ(b.getQueueLevel(), 15);
    EXPECT_FALSE(q.enqueue(&c, 16));
    EXPECT_FALSE(q.enqueue(nullptr, 1));
    EXPECT_EQ(q.dequeue(1), nullptr) << "level 2 and above are ignored";
    EXPECT_EQ(q.dequeue(16), nullptr) << "not a level";
    EXPECT_EQ(q.count(1), 0);
    // count accepts 200 as a plain upper bound, whereas dequeue refuses 16.
    EXPECT_EQ(q.count(200), 2);
    EXPECT_EQ(drain(q, 14), (std::vector<int>{1}));
    EXPECT_EQ(drain(q, 15), (std::vector<int>{2}));
    // 0x110 is 272, and its low byte 0x10 is the 16 expected here.
    EXPECT_EQ(VbPriorityQueue(0x110).getNumLevels(), 16);
}

TEST(VbPriorityQueueTest, RemoveFromAnyPlace) {
    VbPriorityQueue q(4);
    Item a(1), b(2), c(3), d(4);
    for (Item* i : {&a, &b, &c}) q.enqueue(i, 1);
    EXPECT_TRUE(q.remove(&c));  // the tail
    EXPECT_FALSE(q.remove(&c));
    EXPECT_FALSE(q.remove(&d));
    // If removing the tail had not moved the tail back to b, d would be linked behind c and lost
    // from the drain.
    q.enqueue(&d, 1);  // appended behind the new tail
    EXPECT_TRUE(q.remove(&a));
    EXPECT_EQ(drain(q), (std::vector<int>{2, 4}));
}

TEST(VbPriorityQueueTest, MergeLevels) {
    VbPriorityQueue q(16);
    Item i5(5), i7(7), i8(8), i12(12), i12b(120), i13(13);
    q.enqueue(&i5, 5);
    q.enqueue(&i12, 12);
    q.enqueue(&i7, 7);
    q.enqueue(&i12b, 12);
    q.enqueue(&i8, 8);
    q.enqueue(&i13, 13);
    EXPECT_EQ(q.mergeLevels(2, 4, 3), 0) << "onto inside the range";
    EXPECT_EQ(q.mergeLevels(9, 7, 5), 0);
    EXPECT_EQ(q.mergeLevels(7, 16, 5), 0);
    // Levels 7, 8 and 12 hold 7, 8, 12 and 120, so four items move. They line up behind 5 in level
    // order, then in arrival order, as the final drain shows.
    EXPECT_EQ(q.mergeLevels(7, 12, 5), 4);
    EXPECT_EQ(i12.getQueueLevel(), 5);
    EXPECT_EQ(q.count(5), 5);
    EXPECT_EQ(q.mergeLevels(7, 12, 5), 0) << "nothing left to move";
    EXPECT_EQ(q.mergeLevels(14, 255, 0), 0);
    EXPECT_EQ(drain(q), (std::vector<int>{5, 7, 8, 12, 120, 13}));
}

}  // namespace
