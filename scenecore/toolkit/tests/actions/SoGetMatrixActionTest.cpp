/*
 * Applies the matrix action to a path and then to a node, and checks the accumulated matrix by
 * sending the origin through it.
 */
#include "TraversalTestSupport.h"

#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>

namespace {

class SoGetMatrixActionTest : public TraversalTest {};

}  // namespace

TEST_F(SoGetMatrixActionTest, AccumulatesTheTransformsBeforeThePathsTail) {
    // root { T(1 0 0)  Sep { T(50 0 0) }  Group { T(0 2 0)  target }  T(0 0 9) }
    auto* root = new SoSeparator;
    root->ref();
    root->addChild(new TranslateNode(SbVec3f(1, 0, 0)));
    auto* aside = new SoSeparator;
    aside->addChild(new TranslateNode(SbVec3f(50, 0, 0)));
    root->addChild(aside);
    auto* group = new SoGroup;
    group->addChild(new TranslateNode(SbVec3f(0, 2, 0)));
    auto* target = new TestNode;
    group->addChild(target);
    root->addChild(group);
    root->addChild(new TranslateNode(SbVec3f(0, 0, 9)));

    SoPath* path = new SoPath(root);
    path->ref();
    // Child 2 of the root is the group and child 1 of the group is the target.
    path->append(2);
    path->append(1);
    SbViewportRegion region;
    SoGetMatrixAction action(region);
    action.apply(path);
    SbVec3f p;
    action.getMatrix().multVecMatrix(SbVec3f(0, 0, 0), p);
    // Contributions are 1 in x from the root's first child and 2 in y from inside the group. The
    // 50 stays within its separator, and the 9 comes after the path.
    EXPECT_EQ(p, SbVec3f(1, 2, 0));
    action.getInverse().multVecMatrix(p, p);
    EXPECT_EQ(p, SbVec3f(0, 0, 0));
    EXPECT_TRUE(action.getTextureMatrix() == SbMatrix::identity());

    // Applied to a node: nothing is on a path, nothing accumulates.
    action.apply(root);
    // The same action is used again, so this also shows that the earlier result does not linger.
    EXPECT_TRUE(action.getMatrix() == SbMatrix::identity());
    path->unref();
    root->unref();
}
