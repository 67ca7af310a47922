/*
 * Computes bounding boxes of small graphs and compares them with boxes worked out by hand. The
 * graphs are made of boxes, translations and a viewing matrix under one separator that the fixture
 * references. The action carries a transform and a growing box through the traversal, and the
 * tests check what moves a box, what resets the two and in which space the result is given.
 */
#include "TraversalTestSupport.h"

#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>

namespace {

class SoGetBoundingBoxActionTest : public TraversalTest {
protected:
    void SetUp() override {
        root = new SoSeparator;
        root->ref();
    }
    void TearDown() override { root->unref(); }

    SoSeparator* root;
    SbViewportRegion region;
};

}  // namespace

TEST_F(SoGetBoundingBoxActionTest, BoxesFollowTransformsAndSeparatorsContainThem) {
    // Sep { Translate 10 0 0  Box [0,1]^3 }  Box [-1,0]^3 moved by nothing.
    auto* inner = new SoSeparator;
    inner->addChild(new TranslateNode(SbVec3f(10, 0, 0)));
    inner->addChild(new BoxNode(SbVec3f(0, 0, 0), SbVec3f(1, 1, 1)));
    root->addChild(inner);
    // The translation by 10 must end with the inner separator. If it leaked out, this box would
    // span 9 to 10 in x and the minimum would not be -1.
    root->addChild(new BoxNode(SbVec3f(-1, -1, -1), SbVec3f(0, 0, 0)));
    SoGetBoundingBoxAction action(region);
    action.apply(root);
    SbBox3f box = action.getBoundingBox();
    EXPECT_EQ(box.getMin(), SbVec3f(-1, -1, -1));
    EXPECT_EQ(box.getMax(), SbVec3f(11, 1, 1));
    // The group's centre is the plain mean of its children's: (10.5, .5, .5) and (-.5, -.5, -.5).
    ASSERT_TRUE(action.isCenterSet());
    EXPECT_EQ(action.getCenter(), SbVec3f(5, 0, 0));
}

TEST_F(SoGetBoundingBoxActionTest, AResetPathStartsAfresh) {
    auto* before = new BoxNode(SbVec3f(-5, -5, -5), SbVec3f(-4, -4, -4));
    auto* move = new TranslateNode(SbVec3f(0, 3, 0));
    auto* after = new BoxNode(SbVec3f(0, 0, 0), SbVec3f(1, 1, 1));
    root->addChild(before);
    root->addChild(move);
    root->addChild(after);
    SoPath* resetAt = new SoPath(root);
    // Referenced because one path serves three actions in turn and must outlast them.
    resetAt->ref();
    resetAt->append(1);

    struct Case {
        const char* name;
        // TRUE resets before the path's tail is visited, FALSE after it.
        SbBool before;
        SoGetBoundingBoxAction::ResetType what;
        SbVec3f min;
        SbVec3f max;
    };
    // The tail is the translation by 3 in y. Resetting the box after it drops the first box but
    // leaves the second moved to y 3 to 4. Resetting the transform after it keeps the first box
    // and puts the second back at 0 to 1. Resetting both before it drops the first box, and the
    // translation then applies as usual.
    const Case cases[] = {
        {"box after the tail", FALSE, SoGetBoundingBoxAction::RESET_BBOX, {0, 3, 0}, {1, 4, 1}},
        {"transform after the tail",
         FALSE,
         SoGetBoundingBoxAction::RESET_TRANSFORM,
         {-5, -5, -5},
         {1, 1, 1}},
        {"everything before the tail",
         TRUE,
         SoGetBoundingBoxAction::RESET_ALL,
         {0, 3, 0},
         {1, 4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoGetBoundingBoxAction action(region);
        action.setResetPath(resetAt, c.before, c.what);
        action.apply(root);
        SbBox3f box = action.getBoundingBox();
        EXPECT_EQ(box.getMin(), c.min);
        EXPECT_EQ(box.getMax(), c.max);
    }
    resetAt->unref();
}

TEST_F(SoGetBoundingBoxActionTest, CameraSpaceBoxesLieInFrontOfTheCamera) {
    // A camera at (0, 0, 5) looking down -z: world to eye moves z by -5.
    SbMatrix viewing;
    viewing.setTranslate(SbVec3f(0, 0, -5));
    // Stands before the box, as a viewing matrix counts for what is traversed after it.
    root->addChild(new ViewNode(viewing));
    root->addChild(new BoxNode(SbVec3f(-1, -1, -1), SbVec3f(1, 1, 1)));
    SoGetBoundingBoxAction action(region);
    action.setInCameraSpace(TRUE);
    action.apply(root);
    SbBox3f box = action.getBoundingBox();
    // The box spans -1 to 1 in z, and moving it by -5 gives -6 to -4 with the centre at -5.
    EXPECT_EQ(box.getMin(), SbVec3f(-1, -1, -6));
    EXPECT_EQ(box.getMax(), SbVec3f(1, 1, -4));
    EXPECT_EQ(action.getCenter(), SbVec3f(0, 0, -5));
}
