/*
 * Follows objects through their reference counts, with a death counter showing when a delete
 * happens. An object starts at 0, so its first holder must call ref.
 */
#include <playerbase/YpRefCount.h>

#include "CountedRef.h"

#include <gtest/gtest.h>

namespace {

TEST(YpRefCountTest, LastUnrefDeletes) {
    int deaths = 0;
    auto* object = new Counted(&deaths);
    EXPECT_EQ(object->getRefCount(), 0);
    object->ref();
    object->ref();
    // unref returns the object while references remain and null once it has deleted it.
    EXPECT_EQ(object->unref(), object);
    object->ref();
    object->unrefNoDelete();
    EXPECT_EQ(object->getRefCount(), 1);
    EXPECT_EQ(object->unref(), nullptr);
    EXPECT_EQ(deaths, 1);

    auto* keep = new Counted(&deaths);
    keep->unrefNoDelete();  // never deletes, even below one
    EXPECT_EQ(deaths, 1);
    delete keep;
}

TEST(YpRefCountTest, RefPtrAssignMovesTheReference) {
    int deaths = 0;
    YpRefCount* holder = nullptr;
    auto* a = new Counted(&deaths);
    ypRefPtrAssign(&holder, a);
    EXPECT_EQ(a->getRefCount(), 1);
    // Assigning the pointer already held must leave the count at 1 and must not delete the object
    // on the way.
    ypRefPtrAssign(&holder, a);
    EXPECT_EQ(a->getRefCount(), 1);
    auto* b = new Counted(&deaths);
    ypRefPtrAssign(&holder, b);
    EXPECT_EQ(deaths, 1);
    ypRefPtrAssign(&holder, nullptr);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(holder, nullptr);
}

}  // namespace
