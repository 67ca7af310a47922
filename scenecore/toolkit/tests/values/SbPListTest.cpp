#include <scenecore/SbDict.h>
#include <scenecore/SbPList.h>
#include <scenecore/SbString.h>
#include <scenecore/SoCallbackList.h>

#include <gtest/gtest.h>

#include <vector>

namespace {
void* P(intptr_t i) { return reinterpret_cast<void*>(i); }
}  // namespace

TEST(SbPList, GrowthAndCopy) {
    SbPList list;
    for (int i = 1; i <= 5; ++i) list.append(P(i));
    EXPECT_EQ(list.getLength(), 5);
    EXPECT_EQ(list.find(P(3)), 2);
    EXPECT_EQ(list.find(P(9)), -1);

    SbPList copy(list);
    EXPECT_TRUE(copy == list);
    copy.remove(0);
    EXPECT_TRUE(copy != list);
    EXPECT_EQ(copy.get(0), P(2));
    copy.remove(copy.find(P(42)));  // an absent entry leaves the list as it was
    EXPECT_EQ(copy.getLength(), 4);

    SbPList assigned;
    assigned = list;
    EXPECT_TRUE(assigned == list);
    assigned.truncate(2);
    EXPECT_EQ(assigned.getLength(), 2);
}

TEST(SbPList, InsertAndIndexPastTheEndGrowWithNulls) {
    SbPList list;
    list.append(P(1));
    list.append(P(2));
    list.insert(P(7), 5);
    ASSERT_EQ(list.getLength(), 7);
    EXPECT_EQ(list.get(2), nullptr);
    EXPECT_EQ(list.get(5), P(7));
    EXPECT_EQ(list.get(6), nullptr);

    list.insert(P(9), 0);
    EXPECT_EQ(list.get(0), P(9));
    EXPECT_EQ(list.get(1), P(1));

    SbPList empty;
    empty[9] = P(3);
    EXPECT_EQ(empty.getLength(), 10);
    EXPECT_EQ(empty.get(0), nullptr);
    EXPECT_EQ(empty.get(9), P(3));
}

TEST(SbPList, TypedLists) {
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
    EXPECT_EQ(strings.find(&b), 1);
}

namespace {
std::vector<SbDict::Key> visited;
void visit(SbDict::Key key, void*) { visited.push_back(key); }
void visitWithData(SbDict::Key key, void* value, void* data) {
    *static_cast<int*>(data) += static_cast<int>(reinterpret_cast<intptr_t>(value));
}
}  // namespace

TEST(SbDict, EnterFindRemove) {
    SbDict dict;
    EXPECT_TRUE(dict.enter(3, P(30)));
    EXPECT_TRUE(dict.enter(254, P(254)));  // same chain as 3
    EXPECT_FALSE(dict.enter(3, P(33)));    // replaces
    void* value = P(1);
    ASSERT_TRUE(dict.find(3, value));
    EXPECT_EQ(value, P(33));
    ASSERT_TRUE(dict.find(254, value));
    EXPECT_EQ(value, P(254));
    EXPECT_FALSE(dict.find(5, value));
    EXPECT_EQ(value, nullptr);
    EXPECT_TRUE(dict.remove(3));
    EXPECT_FALSE(dict.remove(3));
    EXPECT_TRUE(dict.find(254, value));
}

TEST(SbDict, KeysHoldWholePointers) {
    SbDict dict;
    int objects[2];
    // Two addresses that agree in their low 32 bits stay apart.
    SbDict::Key low = SbDict::keyOf(&objects[0]);
    SbDict::Key high = low + (sizeof(void*) > 4 ? (SbDict::Key(1) << 32) * 251 : 0);
    dict.enter(low, &objects[0]);
    dict.enter(high, &objects[1]);
    void* value;
    ASSERT_TRUE(dict.find(low, value));
    EXPECT_EQ(value, &objects[0]);
    if (high != low) {
        ASSERT_TRUE(dict.find(high, value));
        EXPECT_EQ(value, &objects[1]);
    }
}

TEST(SbDict, VisitsInBucketOrder) {
    SbDict dict(10);
    for (SbDict::Key key : {25u, 3u, 13u, 7u}) dict.enter(key, P(static_cast<intptr_t>(key)));
    visited.clear();
    dict.applyToAll(visit);
    EXPECT_EQ(visited, (std::vector<SbDict::Key>{3, 13, 25, 7}));

    int sum = 0;
    dict.applyToAll(visitWithData, &sum);
    EXPECT_EQ(sum, 48);

    SbPList keys, values;
    keys.append(P(99));
    dict.makePList(keys, values);
    ASSERT_EQ(keys.getLength(), 4);
    EXPECT_EQ(keys.get(0), P(3));
    EXPECT_EQ(values.get(3), P(7));

    dict.clear();
    void* value;
    EXPECT_FALSE(dict.find(3, value));
}

namespace {
std::vector<int> calls;
void record(void* userData, void* callData) {
    calls.push_back(static_cast<int>(reinterpret_cast<intptr_t>(userData)) * 10 +
                    static_cast<int>(reinterpret_cast<intptr_t>(callData)));
}
void other(void*, void*) { calls.push_back(-1); }
}  // namespace

TEST(SoCallbackList, AddRemoveInvoke) {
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
