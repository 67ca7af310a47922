#include <basics/QbComparatorOf.h>
#include <basics/QbDictionaryOf.h>
#include <basics/QbHashOnString.h>
#include <basics/QbHashTableOfVoid.h>

#include <gtest/gtest.h>

#include "TestHelpers.h"

#include <memory>
#include <set>

namespace {

class IntHash : public QbHashOn<int> {
public:
    uint32_t operator()(const int& k) const override { return uint32_t(k); }
    bool areEqual(const int& a, const int& b) const override { return a == b; }
    QbHashOn<int>* copy() const override { return new IntHash; }
};

TEST(QbHashTableOfVoid, StepsBetweenBucketSizes) {
    QbHashOnVoidWrapper<int> hasher(new IntHash);
    QbHashTableOfVoid t(hasher);
    static int keys[200];
    for (int i = 0; i < 92; ++i) t.insert(&(keys[i] = i), p(i + 1));
    EXPECT_EQ(t.getBucketCount(), 23u);
    t.insert(&(keys[92] = 92), p(93));
    EXPECT_EQ(t.getBucketCount(), 109u);
    for (int i = 0; i < 93; ++i) EXPECT_EQ(t.get(&keys[i]), p(i + 1));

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

TEST(QbHashTableOfVoid, CoreKeepsDuplicatesAndIteratesLazily) {
    QbHashOnVoidWrapper<int> hasher(new IntHash);
    QbHashTableOfVoid t(hasher);
    QbIteratorOnHashTableOfVoid empty(t);
    EXPECT_TRUE(empty.isDone());

    int k1 = 1, k1b = 1, k2 = 2;
    t.insert(&k1, p(10));
    t.insert(&k1b, p(11));
    t.insert(&k2, p(20));
    EXPECT_EQ(t.getSize(), 3u);

    QbIteratorOnHashTableOfVoid it(t);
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

TEST(QbDictionaryOf, InsertReplacesAndRemoveFreesKeys) {
    QbDictionaryOf<QbString, int*> d{QbHashOnString()};
    int a = 1, b = 2;
    d.insert(QbString("x"), &a);
    d.insert(QbString("x"), &b);
    EXPECT_EQ(d.getSize(), 1u);
    EXPECT_EQ(d.get(QbString("x")), &b);
    d[QbString("x")] = &a;
    EXPECT_EQ(d.get(QbString("x")), &a);
    d.remove(QbString("missing"));
    d.remove(QbString("x"));
    EXPECT_EQ(d.getSize(), 0u);

    QbSetOf<QbString> set{QbHashOnString()};
    set.insert(QbString("k"));
    set.insert(QbString("k"));
    EXPECT_EQ(set.getSize(), 1u);
    std::unique_ptr<QbIteratorOn<QbString>> it(set.createIterator());
    EXPECT_EQ(it->get(), QbString("k"));
}

TEST(QbOwningDictionaryOf, DeletesValues) {
    int deleted = 0;
    {
        QbOwningDictionaryOf<int, Counted*> d{IntHash()};
        d.insert(1, new Counted(&deleted));
        d.insert(2, new Counted(&deleted));
        QbDictionaryOf<int, Counted*> copy = d;  // copies keys, shares values
        EXPECT_EQ(copy.getSize(), 2u);
    }
    EXPECT_EQ(deleted, 2);
}

TEST(QbHashOnString, MatchesTheStoredHashes) {
    QbHashOnString h;
    EXPECT_EQ(h(QbString("abc")), 26499u);
    EXPECT_EQ(h(QbString()), 0u);
    // Long texts fold the top bits back in and stay below 2^28.
    EXPECT_LT(h(QbString("a rather long string that overflows")), 1u << 28);
}

TEST(QbHashPointer, UsesTheWholePointerWidth) {
    if (sizeof(void*) < 8) GTEST_SKIP();
    auto lo = reinterpret_cast<const void*>(uintptr_t(0x1000));
    auto hi = reinterpret_cast<const void*>(uintptr_t(0x1000) | (uintptr_t(1) << 40));
    EXPECT_NE(qbHashPointer(lo, 2), qbHashPointer(hi, 2));
    EXPECT_EQ(qbHashPointer(lo, 2), 0x400u);
}

TEST(QbComparatorOfString, OrdersByCodeUnitsThenLength) {
    QbComparatorOfString cmp;
    QbNoCaseComparatorOfString nocase;
    EXPECT_EQ(cmp(QbString("abc"), QbString("abc")), 0);
    EXPECT_LT(cmp(QbString("ab"), QbString("abc")), 0);
    EXPECT_GT(cmp(QbString("abc"), QbString("")), 0);
    EXPECT_LT(cmp(QbString("abd"), QbString("abe")), 0);
    EXPECT_LT(cmp(QbString("B"), QbString("a")), 0);
    EXPECT_NE(cmp(QbString("Abc"), QbString("aBC")), 0);
    EXPECT_EQ(nocase(QbString("Abc"), QbString("aBC")), 0);
    EXPECT_EQ(nocase(QbString(u"\u00e9t\u00e9"), QbString(u"\u00c9T\u00c9")), 0);
    EXPECT_GT(nocase(QbString("b"), QbString("A")), 0);
}

}  // namespace
