#include <scenecore/SbVec3fList.h>

#include <gtest/gtest.h>

TEST(SbVec3fListTest, StoresOwnedCopies) {
    SbVec3f v(1, 2, 3);
    SbVec3fList list;
    list.append(v);
    list.append(&v);
    v.setValue(9, 9, 9);
    ASSERT_EQ(list.getLength(), 2);
    EXPECT_EQ(*list[0], SbVec3f(1, 2, 3));
    EXPECT_EQ(*list[1], SbVec3f(1, 2, 3));
    EXPECT_NE(list[0], list[1]);
    // Destroying the list frees the entries; the leak checker would say otherwise.
}
