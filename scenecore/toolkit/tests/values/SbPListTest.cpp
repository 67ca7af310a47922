/*
 * Checks the pointer list and its typed variants: appending, inserting, searching, copying, and
 * growth when an index lies past the end.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SbString.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {
// Makes distinct pointer values from small integers; they are only compared, never dereferenced.
void* P(intptr_t i) { return reinterpret_cast<void*>(i); }
}  // namespace

TEST(SbPListTest, GrowthAndCopy) {
    SbPList list;
    for (int i = 1; i <= 5; ++i) list.append(P(i));
    EXPECT_EQ(list.getLength(), 5);
    EXPECT_EQ(list.find(P(3)), 2);
    EXPECT_EQ(list.find(P(9)), -1);

    SbPList copy(list);
    EXPECT_TRUE(copy == list);
    copy.remove(0);
    // The removal shows only in the copy, so the two lists don't share storage.
    EXPECT_TRUE(copy != list);
    EXPECT_EQ(copy.get(0), P(2));
    // find gives -1 here, so remove has to accept -1.
    copy.remove(copy.find(P(42)));  // an absent entry leaves the list as it was
    EXPECT_EQ(copy.getLength(), 4);

    SbPList assigned;
    assigned = list;
    EXPECT_TRUE(assigned == list);
    assigned.truncate(2);
    EXPECT_EQ(assigned.getLength(), 2);
}

TEST(SbPListTest, InsertAndIndexPastTheEndGrowWithNulls) {
    SbPList list;
    list.append(P(1));
    list.append(P(2));
    list.insert(P(7), 5);
    // Slots 2 to 5 are filled with nulls first, then the insertion at 5 pushes the null there to
    // 6. That makes 7 entries, not 6.
    ASSERT_EQ(list.getLength(), 7);
    EXPECT_EQ(list.get(2), nullptr);
    EXPECT_EQ(list.get(5), P(7));
    EXPECT_EQ(list.get(6), nullptr);

    list.insert(P(9), 0);
    EXPECT_EQ(list.get(0), P(9));
    EXPECT_EQ(list.get(1), P(1));

    SbPList empty;
    // Indexing alone grows the list, even before the assignment stores anything.
    empty[9] = P(3);
    EXPECT_EQ(empty.getLength(), 10);
    EXPECT_EQ(empty.get(0), nullptr);
    EXPECT_EQ(empty.get(9), P(3));
}

TEST(SbPListTest, TypedLists) {
    SbIntList ints;
    ints.append(-5);
    ints.append(7);
    ints.insert(3, 1);
    EXPECT_EQ(ints[0], -5);
    EXPECT_EQ(ints[1], 3);
    EXPECT_EQ(ints.find(7), 2);

    SbString a("a"), b("b");
    SbStringList strings;
    strings.append(&a);
    strings.append(&b);
    EXPECT_EQ(*strings[1], "b");
    // The list holds addresses, so the search is for that very string object.
    EXPECT_EQ(strings.find(&b), 1);
}
