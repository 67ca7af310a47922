/*
 * Checks which of two sibling nodes gets bound and what the bound one may do to its surroundings.
 * Each test loads a pair, drains the scene so that the initial binding takes effect, then sends
 * events inside a cascade and reads the result from the bind stacks, the camera or the content
 * flags. Bindings are read only after a drain or a finished cascade.
 */
#include "NodeTestSupport.h"

#include <playercore/YpAvatarLocus.h>
#include <playercore/YpCamera.h>
#include <playercore/YpCameraLocus.h>

#include <gtest/gtest.h>

TEST(YpCameraLocusTest, OnlyTheBoundLocusMovesTheCamera) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF A CameraLocus {} DEF B CameraLocus {}"));
    scene.drain();
    YpNode* a = scene.node("A");
    YpNode* b = scene.node("B");
    YpCamera* camera = scene.getCamera();
    // The first node in the file wins the initial binding. The rest of the test rests on this, so
    // it is an ASSERT.
    ASSERT_EQ(scene.stacks.getBoundCameraLocus(), a);
    scene.cascade([&] { camera->setFieldOfView(0.785398f, 2.0f); });

    // An unbound locus ignores set_bind and leaves the camera alone.
    scene.cascade([&] {
        sendBool(b, "set_bind", true);
        sendFloat(b, "fieldOfView", 0.5f);
        sendVec3(b, "position", 9, 9, 9);
    });
    scene.drain();
    EXPECT_EQ(scene.stacks.getBoundCameraLocus(), a);
    EXPECT_EQ(camera->getPosition(), KqrVec3f(0, 0, 0));

    // Taken after the unbound events, so the comparison below counts only redraws caused by the
    // bound node.
    const int redraws = scene.redraws;
    scene.cascade([&] {
        sendFloat(a, "fieldOfView", 1.2f);
        sendVec3(a, "position", 1, 2, 3);
    });
    EXPECT_NEAR(camera->getFieldOfView(), 1.2f, 1e-5);
    // The aspect is still the 2.0 set by hand earlier: a fieldOfView event must replace the angle
    // and leave the aspect as it was.
    EXPECT_FLOAT_EQ(camera->getAspect(), 2.0f);
    EXPECT_EQ(camera->getPosition(), KqrVec3f(1, 2, 3));
    EXPECT_GT(scene.redraws, redraws);

    // set_bind FALSE unbinds it.
    scene.cascade([&] { sendBool(a, "set_bind", false); });
    EXPECT_NE(scene.stacks.getBoundCameraLocus(), a);
}

TEST(YpCameraLocusTest, AnAvatarLocusIsBoundOnlyByTheInitialBinding) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF A AvatarLocus {} DEF B AvatarLocus {}"));
    scene.drain();
    YpNode* a = scene.node("A");
    YpNode* b = scene.node("B");
    scene.cascade([&] { sendBool(b, "set_bind", true); });
    scene.drain();
    // The second node asked to be bound and was drained, yet the first is still on top, so
    // set_bind has no effect on this type.
    EXPECT_EQ(scene.stacks.getTop(YpBindStacks::kAvatarLocus), a);
    EXPECT_FALSE(boolOf(b, "isBound"));
    EXPECT_EQ(a->getContentFlags(), YpAvatarLocus::kBoundFlag);
    EXPECT_EQ(b->getContentFlags(), 0u);
    // The world's root hears of the bound one.
    EXPECT_EQ(scene.root->getContentFlags() & YpAvatarLocus::kBoundFlag, YpAvatarLocus::kBoundFlag);
}
