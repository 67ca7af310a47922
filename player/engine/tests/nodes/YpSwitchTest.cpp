/*
 * Checks which child of a Switch counts as live when whichChoice or the choice list changes.
 * Events are sent inside a cascade, and some results are read before it ends, because a new
 * whichChoice acts at once while a new list takes effect later.
 */
#include "NodeTestSupport.h"

#include <playercore/YpSwitch.h>

#include <gtest/gtest.h>

TEST(YpSwitchTest, WhichChoiceMovesLivenessAtOnce) {
    NodeScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Switch { whichChoice 0 choice [ DEF A Group {} DEF B Group {} ] }"));
    YpNode* s = scene.node("S");
    YpNode* a = scene.node("A");
    YpNode* b = scene.node("B");
    EXPECT_TRUE(a->isLive());
    EXPECT_FALSE(b->isLive());
    bool swapped = false;
    scene.cascade([&] {
        sendInt(s, "whichChoice", 1);
        // Read inside the cascade: checking only afterwards would also accept a switch that moved
        // liveness late.
        swapped = !a->isLive() && b->isLive();
    });
    EXPECT_TRUE(swapped);
}

TEST(YpSwitchTest, NoChoiceIsDrawnOrLiveOutsideTheList) {
    // Two values below the list and one just past its end, since valid indexes are 0 and 1.
    for (int which : {-1, -5, 2}) {
        SCOPED_TRACE(which);
        NodeScene scene;
        ASSERT_TRUE(scene.load("DEF S Switch { choice [ DEF A Group {} DEF B Group {} ] }"));
        auto* s = static_cast<YpSwitch*>(scene.node("S"));
        scene.cascade([&] { sendInt(s, "whichChoice", which); });
        EXPECT_LT(s->getCurrent(), 0);
        EXPECT_FALSE(scene.node("A")->isLive());
        EXPECT_FALSE(scene.node("B")->isLive());
        EXPECT_TRUE(s->getBoundingBox().isEmpty());
        EXPECT_EQ(s->getContentFlags(), 0u);
    }
}

TEST(YpSwitchTest, AShorterChoiceListLeavesNoChildLiveAfterTheCascade) {
    NodeScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Switch { whichChoice 1 choice [ DEF A Group {} DEF B Group {} ] }"));
    auto* s = static_cast<YpSwitch*>(scene.node("S"));
    YpNode* a = scene.node("A");
    YpNode* b = scene.node("B");
    int during = 0;
    scene.cascade([&] {
        sendNodes(s, "choice", {a});
        int n = 0;
        s->getChildren(n);
        during = n;  // traversals still see the old list
    });
    scene.drain();
    EXPECT_EQ(during, 2);
    // Index 1 has no child in the one-node list, so the switch selects nothing and does not fall
    // back to A.
    EXPECT_EQ(s->getCurrent(), -1);
    EXPECT_FALSE(a->isLive());
    EXPECT_FALSE(b->isLive());
}
