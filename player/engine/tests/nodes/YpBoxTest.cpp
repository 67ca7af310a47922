/*
 * Loads Box nodes into a render scene and checks the face set and bounding box that come out, for
 * valid sizes and for one that is refused.
 */
#include "RecordingRender.h"

#include <playercore/YpBox.h>

#include <gtest/gtest.h>

TEST(YpBoxTest, TheUnitBoxIsSharedAndOtherSizesScaleTheirCorners) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF A Box {} DEF B Box { size 2 2 2 } DEF C Box { size 2 2 2.0001 }"));
    RecordingFaceSet* a = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("A")));
    RecordingFaceSet* b = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("B")));
    RecordingFaceSet* c = scene.faceSetOf(static_cast<YpGeometryNode*>(scene.node("C")));
    EXPECT_EQ(a->coords->getData(), b->coords->getData());
    EXPECT_NE(a->coords->getData(), c->coords->getData());
    // Index 23 is the z of point 7, at three floats a point. Corners lie at half the size, so
    // 2.0001 gives 1.00005; even a size this close to 2 must not fall back to the shared array.
    EXPECT_FLOAT_EQ(valuesOf(c->coords, 3)[23], 1.00005f);
    // Six faces of four corners plus a closing -1 make 30 entries, and splitting each quad in two
    // gives 12 triangles.
    EXPECT_EQ(a->coordIndex.size(), 30u);
    EXPECT_EQ(preparedTriangles(a).size(), 12u);
    const YpBox3f& box = static_cast<YpBox*>(scene.node("C"))->getBoundingBox();
    EXPECT_FLOAT_EQ(box.max[2], 1.00005f);
    EXPECT_FLOAT_EQ(box.min[0], -1);
}

TEST(YpBoxTest, ASizeNotAboveZeroIsReportedAndNeverDrawn) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF B Box { size 1 0 1 }"));
    auto* box = static_cast<YpBox*>(scene.node("B"));
    EXPECT_EQ(scene.build(box)->kind, YpGeometryRenderObject::kInvalid);
    EXPECT_TRUE(box->getBoundingBox().isEmpty());
    EXPECT_TRUE(logged(capture, "Box has invalid size (1 0 1)"));
}
