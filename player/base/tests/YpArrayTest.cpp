/*
 * Covers a raw array of fixed-size elements and the pointer array that can hold references to what
 * it stores. The raw tests follow one array through growing, inserting, removing and copying, each
 * step starting from the contents the last one left. The pointer tests read reference counts after
 * each change, so a missed or doubled reference shows at once.
 */
#include <playerbase/YpArray.h>
#include <playerbase/YpRefCount.h>
#include <playerbase_testing/LogCapture.h>

#include "CountedRef.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(YpArrayTest, GrowsByTheStepAndZeroFills) {
    YpArray a(4);
    a.setLength(3);
    EXPECT_EQ(a.getLength(), 3);
    EXPECT_EQ(a.getCapacity(), 8);
    for (int i = 0; i < 3; ++i) *static_cast<int32_t*>(a.at(i)) = i + 1;
    // Index 10 lies past the end at 3, so the gap is filled as well and the length becomes 10 + 2
    // = 12.
    a.insertSpace(10, 2);
    EXPECT_EQ(a.getLength(), 12);
    EXPECT_EQ(*static_cast<int32_t*>(a.at(11)), 0);
    a.insertSpace(1, 2);  // 1 0 0 2 3 0 ...
    EXPECT_EQ(a.getLength(), 14);
    const int32_t two = 2;
    EXPECT_EQ(a.find(&two), 3);
    EXPECT_EQ(a.remove(1, 2), 12);
    EXPECT_EQ(a.find(&two), 1);
    // Of the 12 elements only indexes 10 and 11 lie in the range, which leaves 10.
    EXPECT_EQ(a.remove(10, 50), 10) << "a range past the end is cut";
    EXPECT_EQ(a.remove(-1, 1), 10);
    a.truncate(2);
    EXPECT_EQ(a.getLength(), 2);
    EXPECT_EQ(a.getCapacity(), 2);
    a.setLength(1);
    EXPECT_EQ(a.getLength(), 2) << "never shrinks";

    YpArray copy(a);
    EXPECT_EQ(copy.getLength(), 2);
    EXPECT_EQ(std::memcmp(copy.getData(), a.getData(), 8), 0);
    YpArray other(8);
    // Assignment takes over the element size too: 8 becomes 4.
    other = a;
    EXPECT_EQ(other.getElementSize(), 4);
    EXPECT_EQ(other.find(&two), 1);
}

TEST(YpArrayTest, ImpossibleSizesEndTheOperation) {
    LogCapture capture;
    YpArray a(1 << 20);
    // 1 << 12 elements of 1 << 20 bytes make 2^32 bytes, one more than a 32-bit size can express.
    EXPECT_THROW(a.setLength(1 << 12), uint32_t);
    EXPECT_EQ(capture.last(), "Out of memory.");
    a.setLength(-5);
    EXPECT_EQ(a.getLength(), 0);
}

TEST(YpPtrArrayTest, OwningArraysReferenceWhatTheyHold) {
    int deaths = 0;
    auto* a = new Counted(&deaths);
    auto* b = new Counted(&deaths);
    // The test's own references keep both objects alive when the arrays let go, so their counts
    // can still be read.
    a->ref();
    b->ref();
    {
        YpPtrArray list;
        list.append(a);
        list.append(b);
        list.insert(a, 0);
        // One reference from the test and one for each of the two entries.
        EXPECT_EQ(a->getRefCount(), 3);
        EXPECT_EQ(list.get(0), a);
        EXPECT_EQ(list.get(3), nullptr);
        EXPECT_EQ(list.get(-1), nullptr);
        list[1] = b;  // refs b before dropping a
        EXPECT_EQ(a->getRefCount(), 2);
        EXPECT_EQ(b->getRefCount(), 3);
        YpPtrArray copy;
        copy = list;
        // The list is now a, b, b, so the copy adds two references to the three b already had.
        EXPECT_EQ(b->getRefCount(), 5);
        copy.remove(0, 2);
        EXPECT_EQ(copy.getLength(), 1);
        copy.remove(-1, 1);
        copy.remove(0, 0);
        EXPECT_EQ(copy.getLength(), 1);
        list.truncate(1);
        EXPECT_EQ(list.find(b), -1);
        EXPECT_EQ(list.find(a), 0);
    }
    EXPECT_EQ(a->getRefCount(), 1);
    EXPECT_EQ(b->getRefCount(), 1);
    a->unref();
    b->unref();
    EXPECT_EQ(deaths, 2);

    YpPtrArray loose;
    // Ownership is switched off before the append because c is on the stack and must not be
    // deleted by a last unref.
    loose.setOwning(false);
    int untouched = 0;
    Counted c(&untouched);
    loose.append(&c);
    EXPECT_EQ(c.getRefCount(), 0);
    // c is destroyed before loose, so the array is emptied while its pointer is still valid.
    loose.truncate(0);
}

}  // namespace
