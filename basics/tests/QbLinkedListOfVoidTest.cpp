/*
 * Tests the untyped linked list and its iterator, then the typed, owning and finder variants. Most
 * tests store characters as pointer values, which are never dereferenced: make builds a list from
 * a string and contents turns it back. Access by position leaves a cached position behind, which
 * insertions and removals must adjust or drop.
 */
#include <basics/QbLinkedListOf.h>
#include <basics/QbLinkedListOfVoid.h>

#include <gtest/gtest.h>

#include "TestHelpers.h"

#include <string>

namespace {

// Walks the list both ways and compares the results, so a wrong link in either direction fails the
// test that called it.
std::string contents(const QbLinkedListOfVoid& l) {
    std::string s;
    QbIteratorOnLinkedListOfVoid it(l);
    for (; !it.isDone(); it.next()) s += char(reinterpret_cast<intptr_t>(it.get()));
    // The backward walk must agree.
    std::string back;
    for (it.resetToEnd(); !it.isDone(); it.previous())
        back.insert(back.begin(), char(reinterpret_cast<intptr_t>(it.get())));
    EXPECT_EQ(s, back);
    return s;
}

QbLinkedListOfVoid make(const std::string& s) {
    QbLinkedListOfVoid l;
    for (char c : s) l.append(p(c));
    return l;
}

TEST(QbLinkedListOfVoidTest, PositionalOperationsFollowTheCache) {
    QbLinkedListOfVoid l = make("abcdefghij");
    for (uint32_t i = 0; i < l.getSize(); ++i) EXPECT_EQ(l.get(i), p('a' + i));
    // The last get of the loop was for position 9, and the cache stays there.
    EXPECT_EQ(l.getCachedPosition(), 9u);
    l.get(5);
    l.insert(2, p('X'));  // the link found for the insertion moves up with it
    EXPECT_EQ(l.getCachedPosition(), 3u);
    EXPECT_EQ(l.get(3), p('c'));
    EXPECT_EQ(l.get(6), p('f'));
    // The list is now "abXcdefghij" and get(6) left the cache on 'f'. Positions 5 to 7 go to the
    // returned list, 'f' among them, so the cache has to be dropped.
    QbLinkedListOfVoid removed = l.remove(5, 3);  // contains the cached position
    EXPECT_EQ(contents(removed), "efg");
    EXPECT_EQ(l.getCachedPosition(), QbLinkedListOfVoid::noPosition);
    EXPECT_EQ(contents(l), "abXcdhij");
    EXPECT_EQ(l.get(5), p('h'));
    // Puts the cache on 'j' at 7. Removing 'b' at 1 moves 'j' to 6, and a cache still saying 7
    // would make the next get wrong.
    l.get(7);
    l.remove(1);
    EXPECT_EQ(l.get(6), p('j'));
    EXPECT_EQ(l.get(0), p('a'));
    EXPECT_EQ(l.replace(0, p('A')), p('a'));
    l.swap(0, 6);
    EXPECT_EQ(contents(l), "jXcdhiA");
}

TEST(QbLinkedListOfVoidTest, FindAndWholeRemoval) {
    QbLinkedListOfVoid l = make("abc");
    uint32_t index = 99;
    EXPECT_TRUE(l.find(p('b'), index));
    EXPECT_EQ(index, 1u);
    // A failed find sets the index to the size of the list, here 3, and does not keep the old
    // value.
    EXPECT_FALSE(l.find(p('z'), index));
    EXPECT_EQ(index, 3u);

    QbLinkedListOfVoid all = l.remove(0, 3);
    EXPECT_EQ(l.getSize(), 0u);
    EXPECT_EQ(l.getHead(), nullptr);
    EXPECT_EQ(l.getTail(), nullptr);
    EXPECT_EQ(contents(all), "abc");
    EXPECT_EQ(l.remove(0, 0).getSize(), 0u);
}

TEST(QbLinkedListOfVoidTest, SplicingCopiesOrAdopts) {
    QbLinkedListOfVoid l = make("ad");
    QbLinkedListOfVoid mid = make("bc");
    // Inserting a list by plain insert copies its items: mid still holds "bc" afterwards.
    // adoptingInsert further down leaves its source empty instead.
    l.insert(1, mid);
    EXPECT_EQ(contents(l), "abcd");
    EXPECT_EQ(contents(mid), "bc");
    l.insert(0, make("<"));
    l.insert(l.getSize(), make(">"));
    EXPECT_EQ(contents(l), "<abcd>");

    QbLinkedListOfVoid moved = make("xy");
    l.adoptingInsert(3, moved);
    EXPECT_EQ(moved.getSize(), 0u);
    EXPECT_EQ(contents(l), "<abxycd>");

    QbLinkedListOfVoid empty;
    QbLinkedListOfVoid src = make("pq");
    // Gives src a cached position before its items are adopted, so that a stale cache in either
    // list could show in the get(0) below.
    src.get(1);
    empty.adoptingAppend(src);
    EXPECT_EQ(contents(empty), "pq");
    EXPECT_EQ(empty.get(0), p('p'));

    QbLinkedListOfVoid copy;
    copy = l;
    l.removeAll();
    EXPECT_EQ(contents(copy), "<abxycd>");
    // Assigning a list to itself must not clear the items before they are read.
    copy = copy;
    EXPECT_EQ(copy.getSize(), 8u);
}

TEST(QbLinkedListOfVoidTest, IteratorIndexAndEnds) {
    QbLinkedListOfVoid l = make("abc");
    QbIteratorOnLinkedListOfVoid it(l);
    it.next();
    EXPECT_EQ(it.getIndex(), 1u);
    it.next();
    // Moving past the last item ends the walk: the index becomes noPosition, and further calls of
    // next keep returning false.
    EXPECT_FALSE(it.next());
    EXPECT_EQ(it.getIndex(), QbLinkedListOfVoid::noPosition);
    EXPECT_FALSE(it.next());
}

TEST(QbLinkedListOfTest, TypedAndOwningVariants) {
    int deleted = 0;
    {
        QbOwningLinkedListOf<Counted*> owning;
        owning.append(new Counted(&deleted));
        owning.append(new Counted(&deleted));
        // destroy deletes one object now, and the list's destructor deletes the other at the end
        // of the block. The plain list deletes its object just because removeAndDestroyAll is
        // called.
        owning.destroy(0);
        EXPECT_EQ(deleted, 1);
        QbLinkedListOf<Counted*> plain;
        plain.append(new Counted(&deleted));
        plain.removeAndDestroyAll();
        EXPECT_EQ(deleted, 2);
        EXPECT_EQ(plain.getSize(), 0u);
    }
    EXPECT_EQ(deleted, 3);

    int a = 1, b = 2, c = 3;
    QbLinkedListOf<int*> list;
    list.append(&a);
    list.append(&b);
    list.append(&c);
    auto odd = [](int* v) { return *v % 2 == 1; };
    // The finder is on the first match, 1, as soon as it is built. next then passes over 2 to
    // reach 3.
    QbFinderInLinkedListOf<int*, decltype(odd)> finder(list, odd);
    EXPECT_EQ(finder.get(), &a);
    EXPECT_TRUE(finder.next());
    EXPECT_EQ(finder.get(), &c);
    EXPECT_FALSE(finder.next());
}

}  // namespace
