/*
 * Checks how a Transform passes traversals, bounding boxes and position reports on to what lies
 * below it. MarkedTransform hangs a journalling child with a known box under the node, so the
 * tests can see which traversals reach the child and where its box ends up. The last test uses a
 * real Viewpoint and counts position reports over several passes.
 */
#include "NodeTestSupport.h"

#include <playercore/YpTransform.h>

#include <gtest/gtest.h>

namespace {

// A Transform holding a unit mark around the origin.
struct MarkedTransform {
    // Uses EXPECT because the fatal ASSERT macros return from the function and cannot be used in a
    // constructor. The journal is cleared at the end so that tests see only lines they caused.
    explicit MarkedTransform(NodeScene& s, const std::string& fields = "") : scene(s) {
        EXPECT_TRUE(scene.load("DEF T Transform { " + fields + " }"));
        transform = static_cast<YpTransform*>(scene.node("T"));
        scene.cascade([&] {
            mark = new MarkNode(&scene, "M", 1);
            const float lo[3] = {-1, -1, -1}, hi[3] = {1, 1, 1};
            // Two opposite corners are enough to make the box reach from -1 to 1 on each axis.
            mark->box.extendBy(lo);
            mark->box.extendBy(hi);
            transform->appendChild(mark);
        });
        scene.clearJournal();
    }
    NodeScene& scene;
    YpTransform* transform = nullptr;
    MarkNode* mark = nullptr;
};

}  // namespace

TEST(YpTransformTest, IllegalScalesAreReportedAndAllZeroSkipsTheSubtree) {
    struct Case {
        const char* scale;
        const char* warning;
        bool skipped;
    } cases[] = {
        {"1 0 1", "Transform with illegal scale factor (1.000000, 0.000000, 1.000000) encountered.",
         false},
        {"0 0 0", "Transform with illegal scale factor (0.000000, 0.000000, 0.000000) encountered.",
         true},
        {"1 2 3", nullptr, false},
    };
    // One zero factor gives the warning but the child is still visited. With all three zero,
    // render, pick and collide stop at the transform, while the pointer and flagged passes still
    // reach the child.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // Created ahead of the scene so that a warning given while loading is captured too.
        LogCapture capture;
        NodeScene scene;
        MarkedTransform t(scene, std::string("scale ") + c.scale);
        RecordingRenderAction render(&scene);
        RecordingPick pick(&scene);
        RecordingPointer pointer(&scene);
        RecordingCollision collision;
        scene.cascade([&] {
            render.setPlaneMask(0);
            t.transform->render(&render);
            t.transform->pick(&pick);
            t.transform->collide(&collision);
            t.transform->processPointer(&pointer);
            render.traverse(t.transform, 1);
        });
        if (c.warning)
            EXPECT_TRUE(logged(capture, c.warning));
        else
            EXPECT_EQ(capture.count(), 0u);
        const std::vector<std::string> drawn = {"push",      "render M",  "pick M",
                                                "collide M", "pointer M", "flagged M"};
        const std::vector<std::string> skipped = {"pointer M", "flagged M"};
        EXPECT_EQ(scene.journalLines(), c.skipped ? skipped : drawn);
    }
}

TEST(YpTransformTest, ANewTranslationMovesTheCachedBoxes) {
    NodeScene scene;
    MarkedTransform t(scene, "translation 1 0 0");
    // The child's box starts at x = -1, and the translation of 1 moves that to 0. Asking here also
    // makes the boxes exist before the changes below, so a stale one would show.
    EXPECT_FLOAT_EQ(t.transform->getBoundingBox().min[0], 0);
    EXPECT_FLOAT_EQ(t.transform->getBoundingBox2().min[0], 0);
    struct Case {
        const char* field;
        float x, y, z;
        float minX;
    } cases[] = {
        {"translation", 5, 0, 0, 4},
        {"center", 0, 0, 0, 4},  // no rotation or scale: the centre does not move it
        {"scale", 2, 1, 1, 3},
    };
    // The changes add up on one transform, so their order matters: 5 - 1 is 4, the centre leaves
    // it at 4, and scaling x by 2 gives 5 - 2 = 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        scene.cascade([&] { sendVec3(t.transform, c.field, c.x, c.y, c.z); });
        EXPECT_FLOAT_EQ(t.transform->getBoundingBox().min[0], c.minX);
        EXPECT_FLOAT_EQ(t.transform->getBoundingBox2().min[0], c.minX);
    }
}

TEST(YpTransformTest, ABoundViewpointBelowReportsItsNewPlaceOnTheNextFlaggedPass) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF T Transform { translation 1 2 3 children DEF V Viewpoint {} }"));
    scene.drain();
    YpNode* t = scene.node("T");
    RecordingRenderAction render(&scene);
    scene.clearJournal();
    scene.cascade([&] { render.traverse(scene.root, 4); });
    scene.cascade([&] { render.traverse(scene.root, 4); });  // nothing new to report
    scene.cascade([&] { sendVec3(t, "translation", 4, 5, 6); });
    scene.cascade([&] { render.traverse(scene.root, 4); });
    // Three passes yield two lines: the first place, nothing for the repeat, and the new place
    // after the move.
    EXPECT_EQ(scene.journalLines(),
              (std::vector<std::string>{"transform V 1 2 3", "transform V 4 5 6"}));
}
