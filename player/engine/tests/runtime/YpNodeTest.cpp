/*
 * Checks that the ancestor search follows holders upward, ends even in a cycle, and leaves no
 * guard flag on the node it started from.
 */
#include <playercore/YpNode.h>

#include <gtest/gtest.h>

namespace {

TEST(YpNodeTest, AncestorsThroughHoldersSurviveCycles) {
    YpNode top, middle, bottom;
    top.ref();
    middle.ref();
    bottom.ref();
    middle.addHolder(&top);
    bottom.addHolder(&middle);
    top.addHolder(&bottom);  // a DEF/USE cycle
    EXPECT_EQ(bottom.hasAncestor(&top), 1);
    YpNode stranger;
    EXPECT_EQ(bottom.hasAncestor(&stranger), 0);
    EXPECT_EQ(bottom.getFlags() & YpNode::kAncestorGuard, 0);
    // Undo the cycle before the nodes go out of scope.
    middle.removeHolder(&top);
    bottom.removeHolder(&middle);
    top.removeHolder(&bottom);
}

}  // namespace
