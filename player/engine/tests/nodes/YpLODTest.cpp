/*
 * Checks which child a LOD node picks for a camera distance and which children are live as a
 * result. selectLevel compares the distance with the ranges but depends on the level chosen
 * before, so the tests first bring the node to a known level and then move the camera. Replacing
 * the level list takes effect in two steps: the event arrives in a cascade, and liveness is
 * checked after the queue has been drained.
 */
#include "NodeTestSupport.h"

#include <playercore/YpCamera.h>
#include <playercore/YpLOD.h>

#include <gtest/gtest.h>

TEST(YpLODTest, RangeBoundariesHoldBackAChangeByATenthOfAPercent) {
    struct Case {
        // A tenth of a percent of range 10 is 0.01, so the switch happens below 9.99 when
        // approaching and above 10.01 when moving away; 9.995 and 10.005 change nothing.
        const char* name;
        int from;
        float distance;
        int expected;
    } cases[] = {
        {"approaching, inside the margin", 1, 9.995f, 1},
        {"approaching, past the margin", 1, 9.98f, 0},
        {"moving away, inside the margin", 0, 10.005f, 0},
        {"moving away, past the margin", 0, 10.02f, 1},
        {"far out", 0, 25.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeScene scene;
        ASSERT_TRUE(
            scene.load("DEF L LOD { range [ 10 20 ] level [ DEF A Group {} "
                       "DEF B Group {} DEF C Group {} ] }"));
        auto* lod = static_cast<YpLOD*>(scene.node("L"));
        YpCamera* camera = scene.getCamera();
        // Distances 5 and 15 lie well inside levels 0 and 1, so the first choice sets the starting
        // level without touching a margin.
        const float start = c.from == 0 ? 5.0f : 15.0f;
        scene.cascade([&] {
            camera->setPosition(KqrVec3f(0, 0, start));
            ASSERT_EQ(lod->selectLevel(camera, KqrMatrix()), c.from);
            camera->setPosition(KqrVec3f(0, 0, c.distance));
            EXPECT_EQ(lod->selectLevel(camera, KqrMatrix()), c.expected);
            // Only the current level is live.
            const char* names[] = {"A", "B", "C"};
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(names[i]);
                EXPECT_EQ(scene.node(names[i])->isLive() != 0, i == c.expected);
            }
        });
    }
}

TEST(YpLODTest, ALevelEventMovesLivenessAfterTheCascade) {
    NodeScene scene;
    ASSERT_TRUE(
        scene.load("DEF L LOD { range [ 10 20 ] level [ DEF A Group {} DEF B Group {} "
                   "DEF C Group {} ] } DEF D Group {} DEF E Group {}"));
    auto* lod = static_cast<YpLOD*>(scene.node("L"));
    YpNode* b = scene.node("B");
    YpNode* d = scene.node("D");
    YpNode* e = scene.node("E");
    scene.cascade([&] {
        d->setLive(0);  // D and E were roots: only the LOD makes them live now
        e->setLive(0);
        scene.getCamera()->setPosition(KqrVec3f(0, 0, 15));
        lod->selectLevel(scene.getCamera(), KqrMatrix());
    });
    ASSERT_EQ(lod->getCurrentLevel(), 1);
    // Level 1 stays current but now means D instead of B.
    scene.cascade([&] { sendNodes(lod, "level", {scene.node("A"), d, e}); });
    scene.drain();
    EXPECT_FALSE(b->isLive());
    EXPECT_TRUE(d->isLive());
    // A shorter list: no level is current until the next choice.
    scene.cascade([&] { sendNodes(lod, "level", {scene.node("A")}); });
    scene.drain();
    EXPECT_EQ(lod->getCurrentLevel(), -1);
    EXPECT_FALSE(d->isLive());
    scene.cascade([&] { lod->selectLevel(scene.getCamera(), KqrMatrix()); });
    // The camera is still at 15, which would mean level 1, but the list has one entry, so the
    // choice stops at 0.
    EXPECT_EQ(lod->getCurrentLevel(), 0);
    EXPECT_TRUE(scene.node("A")->isLive());
}
