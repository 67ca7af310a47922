/*
 * Checks which bindable node is on top of its stack, and in what order the nodes and the rest of
 * the player hear of a change. Events are sent in a cascade and drain then delivers what was put
 * off; journal lines ending in "after" are those delivered outside the cascade. The number in a
 * bound or unbound line is the reason: 1 and 2 for set_bind TRUE and FALSE, 3 for a released node,
 * 4 for binding by the load.
 */
#include "NodeTestSupport.h"

#include <playercore/YpBindableNode.h>
#include <playercore/YpFog.h>
#include <playercore/YpNavigationInfo.h>
#include <playercore/YpViewpoint.h>

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

YpBindableNode* top(NodeScene& scene, int type) { return scene.stacks.getTop(type); }

}  // namespace

// The first Viewpoint in the file wins over the later one, and it displaces the default node that
// was bound until then.
TEST(YpBindStacksTest, ViewpointsBindInFileOrderAndOnSetBind) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF A Viewpoint {} DEF B Viewpoint {}"));
    auto* a = static_cast<YpBindableNode*>(scene.node("A"));
    auto* b = static_cast<YpBindableNode*>(scene.node("B"));
    scene.drain();
    EXPECT_EQ(top(scene, YpBindStacks::kViewpoint), a);
    EXPECT_EQ(a->getBindReason(), 0);  // reported, then reset
    EXPECT_EQ(scene.journalLines(), (Lines{"active A", "active B", "unbound default 4 after",
                                           "current A 4 after", "navigation default after"}));
    EXPECT_TRUE(boolOf(a, "isBound"));

    // set_bind TRUE to B: B's outputs in the cascade, A's after it, then
    // the navigation hears of B.
    for (YpNode* n : {static_cast<YpNode*>(a), static_cast<YpNode*>(b)}) {
        // Watching starts only after the load has drained, so the journal below holds just the
        // events caused by set_bind.
        scene.watch(n, "isBound");
        scene.watch(n, "bindTime");
    }
    scene.clearJournal();
    scene.cascade([&] { sendBool(b, "set_bind", true); });
    scene.drain();
    EXPECT_EQ(scene.journalLines(),
              (Lines{"B.isBound=TRUE", "B.bindTime=time", "A.isBound=FALSE after",
                     "unbound A 1 after", "current B 1 after"}));

    // set_bind FALSE to B brings A back (reason 2).
    scene.clearJournal();
    scene.cascade([&] { sendBool(b, "set_bind", false); });
    scene.drain();
    EXPECT_EQ(top(scene, YpBindStacks::kViewpoint), a);
    EXPECT_EQ(scene.journalLines(),
              (Lines{"B.isBound=FALSE", "unbound B 2 after", "A.isBound=TRUE after",
                     "A.bindTime=time after", "current A 2 after"}));
}

TEST(YpBindStacksTest, ReleasingTheBoundNodeBindsTheOneBelowAfterTheTick) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF A Viewpoint {} DEF G Group { children DEF B Viewpoint {} }"));
    auto* a = static_cast<YpBindableNode*>(scene.node("A"));
    YpNode* b = scene.node("B");
    YpNode* g = scene.node("G");
    scene.cascade([&] { sendBool(b, "set_bind", true); });
    scene.drain();
    scene.watch(a, "isBound");
    scene.clearJournal();
    // An empty list replaces the children, which takes away B's place in the scene.
    scene.cascade([&] { sendNodes(g, "children", {}); });
    // The group drops B after the cascade; B leaves the scene graph.
    scene.drain();
    EXPECT_EQ(top(scene, YpBindStacks::kViewpoint), a);
    EXPECT_EQ(a->getBindReason(), 0);
    const Lines lines = scene.journalLines();
    ASSERT_FALSE(lines.empty());
    // Searches for this one line instead of comparing the whole journal, so other lines may come
    // with it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "A.isBound=TRUE after"), lines.end());

    // Releasing the last reference of a bound node: reason 3, notice after
    // the next tick.
    scene.cascade([&] { sendBool(a, "set_bind", true); });
    scene.drain();
    YpNode* c = nullptr;
    scene.cascade([&] {
        c = scene.createBuiltinNode("Viewpoint");
        // No parent holds this node, so the test does by hand what a scene would: it takes the
        // only reference and makes the node live.
        c->ref();
        c->setName("C");
        c->setLive(1);
        sendBool(c, "set_bind", true);
    });
    scene.drain();
    ASSERT_EQ(top(scene, YpBindStacks::kViewpoint), c);
    scene.clearJournal();
    // Both start at values the checks below reject, so the test fails if the cascade body does not
    // run.
    int reasonInCascade = -1;
    bool notedInCascade = true;
    scene.cascade([&] {
        // This is the last reference, so C leaves the stack at once: A already has its reason, but
        // its isBound is not yet reported.
        c->unref();
        reasonInCascade = a->getBindReason();
        notedInCascade = a->isBoundNow() && boolOf(a, "isBound");
    });
    EXPECT_EQ(reasonInCascade, 3);
    EXPECT_FALSE(notedInCascade);
    scene.drain();
    EXPECT_EQ(top(scene, YpBindStacks::kViewpoint), a);
    // The full comparison also shows that no unbound line is written for the released C.
    EXPECT_EQ(scene.journalLines(), (Lines{"A.isBound=TRUE after", "current A 3 after"}));
}

TEST(YpBindStacksTest, AWorldWithoutFogHasTheDefaultFogBoundAfterTheFirstTick) {
    NodeScene scene;
    // The default node exists before anything is loaded, so it can be watched in time to catch its
    // first isBound.
    YpBindableNode* fog = top(scene, YpBindStacks::kFog);
    ASSERT_NE(fog, nullptr);
    scene.watch(fog, "isBound");
    ASSERT_TRUE(scene.load("Group {}"));
    scene.drain();
    // Bound with reason 4 by the load: isBound goes out after the tick.
    EXPECT_EQ(scene.journalLines(), (Lines{"default.isBound=TRUE after", "current default 4 after",
                                           "navigation default after"}));
    // The default node counts towards the stack size, so a world without Fog has a size of 1.
    EXPECT_EQ(scene.stacks.getStackSize(YpBindStacks::kFog), 1);
    EXPECT_TRUE(boolOf(fog, "isBound"));
    EXPECT_EQ(fog->getContentFlags(), YpFog::kBoundFlag);
    // Every kind has its default node, the Background too.
    EXPECT_NE(top(scene, YpBindStacks::kBackground), nullptr);
    // set_bind FALSE to the default node alone does nothing.
    scene.cascade([&] { sendBool(fog, "set_bind", false); });
    scene.drain();
    EXPECT_EQ(top(scene, YpBindStacks::kFog), fog);
}

TEST(YpBindStacksTest, SetBindFalseToANodeThatIsNotBoundOnlyTakesItOut) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF A Fog {} DEF B Fog {} DEF C Fog {}"));
    YpNode* b = scene.node("B");
    YpNode* c = scene.node("C");
    scene.cascade([&] { sendBool(b, "set_bind", true); });
    // B and C are bound in separate cascades, so C ends up on top with B below it.
    scene.cascade([&] { sendBool(c, "set_bind", true); });
    scene.drain();
    // The default node, A, B and C make 4.
    ASSERT_EQ(scene.stacks.getStackSize(YpBindStacks::kFog), 4);
    scene.cascade([&] { sendBool(b, "set_bind", false); });
    scene.drain();
    // Taking B out from under C leaves 3, and C stays bound.
    EXPECT_EQ(scene.stacks.getStackSize(YpBindStacks::kFog), 3);
    EXPECT_EQ(top(scene, YpBindStacks::kFog), c);
    EXPECT_TRUE(boolOf(c, "isBound"));
}
