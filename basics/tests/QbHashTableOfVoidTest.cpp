/*
 * Exercises the untyped hash table through its bucket count, its treatment of equal keys, its
 * iterator and its copies. Keys are passed as pointers to ints, which the wrapped IntHash makes
 * comparable by value.
 */
#include <basics/QbHashOn.h>
#include <basics/QbHashTableOfVoid.h>

#include <gtest/gtest.h>

#include "TestHelpers.h"

#include <set>

namespace {

TEST(QbHashTableOfVoidTest, StepsBetweenBucketSizes) {
    QbHashOnVoidWrapper<int> hasher(new IntHash);
    QbHashTableOfVoid t(hasher);
    static int keys[200];
    // 92 entries are four for each of the 23 buckets, and the table stays as it is. The 93rd takes
    // it to 109 buckets, with the old entries still found.
    for (int i = 0; i < 92; ++i) t.insert(&(keys[i] = i), p(i + 1));
    EXPECT_EQ(t.getBucketCount(), 23u);
    t.insert(&(keys[92] = 92), p(93));
    EXPECT_EQ(t.getBucketCount(), 109u);
    for (int i = 0; i < 93; ++i) EXPECT_EQ(t.get(&keys[i]), p(i + 1));

    // i runs on through both loops, so no key is removed twice. At 26 entries the table is back at
    // 23 buckets, and it goes no lower even when empty.
    int i = 0;
    while (t.getSize() >= 27) t.remove(&keys[i++]);
    EXPECT_EQ(t.getSize(), 26u);
    EXPECT_EQ(t.getBucketCount(), 23u);
    while (t.getSize() > 0) t.remove(&keys[i++]);
    EXPECT_EQ(t.getBucketCount(), 23u);
    int absent = 500;
    t.remove(&absent);
    EXPECT_EQ(t.getSize(), 0u);
}

TEST(QbHashTableOfVoidTest, CoreKeepsDuplicatesAndIteratesLazily) {
    QbHashOnVoidWrapper<int> hasher(new IntHash);
    QbHashTableOfVoid t(hasher);
    QbIteratorOnHashTableOfVoid empty(t);
    EXPECT_TRUE(empty.isDone());

    int k1 = 1, k1b = 1, k2 = 2;
    // k1 and k1b are equal keys at different addresses. Both entries stay, because insert here
    // does not replace.
    t.insert(&k1, p(10));
    t.insert(&k1b, p(11));
    t.insert(&k2, p(20));
    EXPECT_EQ(t.getSize(), 3u);

    QbIteratorOnHashTableOfVoid it(t);
    // After reset the iterator is already on an entry, so that one is read before the first next;
    // otherwise it would be missed.
    it.reset();
    EXPECT_FALSE(it.isDone());
    std::set<void*> seen{it.get()};
    while (it.next()) seen.insert(it.get());
    EXPECT_EQ(seen, (std::set<void*>{p(10), p(11), p(20)}));

    QbHashTableOfVoid copy(t);
    QbHashTableOfVoid assigned(hasher);
    assigned = t;
    t.removeAll();
    EXPECT_EQ(copy.getSize(), 3u);
    EXPECT_EQ(assigned.getSize(), 3u);
    EXPECT_TRUE(assigned.isMember(&k2));
}

}  // namespace
