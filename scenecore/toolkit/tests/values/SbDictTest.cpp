/*
 * Exercises the hash dictionary: entering, replacing, finding and removing entries, whole-pointer
 * keys, visiting order and export to lists. Values are small integers dressed as pointers, which
 * are compared but not dereferenced.
 */
#include <scenecore/SbDict.h>
#include <scenecore/SbPList.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
void* P(intptr_t i) { return reinterpret_cast<void*>(i); }
}  // namespace

namespace {
// The callback without a data argument has nowhere else to put its keys, so a test must clear this
// before each use.
std::vector<SbDict::Key> visited;
void visit(SbDict::Key key, void*) { visited.push_back(key); }
void visitWithData(SbDict::Key key, void* value, void* data) {
    *static_cast<int*>(data) += static_cast<int>(reinterpret_cast<intptr_t>(value));
}
}  // namespace

TEST(SbDictTest, EnterFindRemove) {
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
    // A failed find overwrites the caller's value with null.
    EXPECT_EQ(value, nullptr);
    EXPECT_TRUE(dict.remove(3));
    EXPECT_FALSE(dict.remove(3));
    EXPECT_TRUE(dict.find(254, value));
}

TEST(SbDictTest, KeysHoldWholePointers) {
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
    // With 32-bit pointers both keys are the same, and the second enter has replaced the first
    // value, so only wider pointers are tested here.
    if (high != low) {
        ASSERT_TRUE(dict.find(high, value));
        EXPECT_EQ(value, &objects[1]);
    }
}

TEST(SbDictTest, VisitsInBucketOrder) {
    SbDict dict(10);
    for (SbDict::Key key : {25u, 3u, 13u, 7u}) dict.enter(key, P(static_cast<intptr_t>(key)));
    visited.clear();
    dict.applyToAll(visit);
    // With 10 buckets the keys fall into 5, 3, 3 and 7. Buckets are visited in ascending order,
    // and 3 comes before 13 within theirs.
    EXPECT_EQ(visited, (std::vector<SbDict::Key>{3, 13, 25, 7}));

    int sum = 0;
    dict.applyToAll(visitWithData, &sum);
    EXPECT_EQ(sum, 48);

    SbPList keys, values;
    // This leftover entry shows that makePList empties the lists first: the length is 4, not 5.
    keys.append(P(99));
    dict.makePList(keys, values);
    ASSERT_EQ(keys.getLength(), 4);
    EXPECT_EQ(keys.get(0), P(3));
    EXPECT_EQ(values.get(3), P(7));

    dict.clear();
    void* value;
    EXPECT_FALSE(dict.find(3, value));
}
