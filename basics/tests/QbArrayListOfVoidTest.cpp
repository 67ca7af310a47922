/*
 * Exercises a list of raw pointers and an owning typed list. One helper turns a string into a
 * list, one character to an element, and the other reads it back, so block edits can be checked as
 * edits of a word. Other tests watch the capacity steps, the iterator's ends and the owning list's
 * deletions.
 */
#include <basics/QbArrayListOf.h>
#include <basics/QbArrayListOfVoid.h>

#include <gtest/gtest.h>

#include "TestHelpers.h"

#include <memory>
#include <string>

namespace {

std::string contents(const QbArrayListOfVoid& l) {
    std::string s;
    // The pointer value itself is the character; nothing is dereferenced here.
    for (uint32_t i = 0; i < l.getSize(); ++i) s += char(reinterpret_cast<intptr_t>(l.get(i)));
    return s;
}

QbArrayListOfVoid make(const std::string& s) {
    QbArrayListOfVoid l;
    for (char c : s) l.append(p(c));
    return l;
}

TEST(QbArrayListOfVoidTest, GrowsAndShrinksByTheCapacitySteps) {
    QbArrayListOfVoid l;
    EXPECT_EQ(l.getCapacity(), 0u);
    l.append(p(1));
    EXPECT_EQ(l.getCapacity(), 7u);
    for (int i = 2; i <= 8; ++i) l.append(p(i));
    EXPECT_EQ(l.getCapacity(), 15u);
    l.remove(3, 5);
    EXPECT_EQ(l.getSize(), 3u);
    EXPECT_EQ(l.getCapacity(), 15u);  // 3 is not below 15 / 4
    // Two elements are below 15 / 4 = 3, so the capacity drops a step to 7.
    l.remove(0);
    EXPECT_EQ(l.getCapacity(), 7u);
    EXPECT_EQ(l.get(0), p(2));
    EXPECT_EQ(l.get(1), p(3));
    l.remove(0, 2);
    EXPECT_EQ(l.getCapacity(), 7u);
    l.removeAll();
    EXPECT_EQ(l.getCapacity(), 0u);
}

TEST(QbArrayListOfVoidTest, BlockOperations) {
    QbArrayListOfVoid l = make("abc");
    l.append(p('d'));
    l.remove(3);
    l.insert(0, make("xyz"));
    EXPECT_EQ(contents(l), "xyzabc");

    l.remove(2, 0);
    l.reverse(1, 0);
    EXPECT_EQ(contents(l), "xyzabc");
    // The arguments are start and count: y, z, a at 1 to 3 become a, z, y.
    l.reverse(1, 3);
    EXPECT_EQ(contents(l), "xazybc");

    QbArrayListOfVoid s = make("ABcdEFG");
    // AB and EFG differ in length, so the cd between them has to move one place.
    s.swap(0, 2, 4, 3);
    EXPECT_EQ(contents(s), "EFGcdAB");
    s.swap(5, 2, 0, 1);  // order of the blocks does not matter
    EXPECT_EQ(contents(s), "ABFGcdE");
    s.swap(1, 1);
    s.swap(0, 6);
    EXPECT_EQ(contents(s), "EBFGcdA");
}

TEST(QbArrayListOfVoidTest, CopyAndIterate) {
    QbArrayListOfVoid empty;
    QbArrayListOfVoid copy(empty);
    EXPECT_EQ(copy.getCapacity(), 0u);
    QbIteratorOnArrayListOfVoid it(empty);
    EXPECT_TRUE(it.isDone());
    EXPECT_FALSE(it.next());

    QbArrayListOfVoid l = make("ab");
    l = l;
    QbIteratorOnArrayListOfVoid i(l);
    EXPECT_EQ(i.get(), p('a'));
    // Stepping back from index 0 wraps the unsigned index to 0xFFFFFFFF, which counts as done.
    EXPECT_FALSE(i.previous());
    EXPECT_TRUE(i.isDone());
    EXPECT_EQ(i.getIndex(), 0xFFFFFFFFu);
    i.resetToEnd();
    EXPECT_EQ(i.getIndex(), 1u);
    EXPECT_TRUE(i.previous());
    EXPECT_EQ(i.get(), p('a'));
}

TEST(QbOwningArrayListOfTest, DeletesWhatItRemoves) {
    int deleted = 0;
    {
        QbOwningArrayListOf<Counted*> l;
        for (int i = 0; i < 4; ++i) l.append(new Counted(&deleted));
        // Deletes the elements at 1 and 2; the other two go when the list leaves the scope.
        l.remove(1, 2);
        EXPECT_EQ(deleted, 2);
        std::unique_ptr<QbIteratorOn<Counted*>> it(l.createIterator());
        int n = 0;
        for (; !it->isDone(); it->next()) ++n;
        EXPECT_EQ(n, 2);
    }
    EXPECT_EQ(deleted, 4);
}

}  // namespace
