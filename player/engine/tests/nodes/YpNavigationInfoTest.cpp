#include "NodeTestSupport.h"

#include <playercore/YpNavigationInfo.h>

#include <gtest/gtest.h>

TEST(YpNavigationInfoTest, TheDefaultNodeWalksAndABadLimitIsReportedButKept) {
    LogCapture capture;
    NodeScene scene;
    YpNode* info = scene.stacks.getTop(YpBindStacks::kNavigationInfo);
    ASSERT_NE(info, nullptr);
    auto* type = fieldAs<YpMFString>(info, "type");
    ASSERT_EQ(type->getCount(), 2);
    EXPECT_STREQ(type->getValues()[0].getString(), "WALK");
    EXPECT_STREQ(type->getValues()[1].getString(), "ANY");
    auto* size = fieldAs<YpMFFloat>(info, "avatarSize");
    ASSERT_EQ(size->getCount(), 3);
    EXPECT_FLOAT_EQ(size->getValues()[1], 1.6f);
    EXPECT_EQ(capture.count(), 0u);

    ASSERT_TRUE(scene.load("DEF N NavigationInfo { visibilityLimit -1 }"));
    EXPECT_TRUE(logged(capture, "NavigationInfo has invalid visibilityLimit value (-1.000000)"));
    EXPECT_FLOAT_EQ(fieldAs<YpSFFloat>(scene.node("N"), "visibilityLimit")->value, -1);
}

TEST(YpNavigationInfoTest, ANodeOutsideTheSceneGraphCanStillBeBound) {
    NodeScene scene;
    YpNode* info = nullptr;
    scene.cascade([&] {
        info = scene.createBuiltinNode("NavigationInfo");
        info->ref();
        info->setName("N");
    });
    scene.clearJournal();
    scene.cascade([&] { sendBool(info, "set_bind", true); });
    scene.drain();
    EXPECT_EQ(scene.stacks.getTop(YpBindStacks::kNavigationInfo), info);
    EXPECT_EQ(scene.journalLines(), (std::vector<std::string>{"navigation N after"}));
    scene.cascade([&] { info->unref(); });
}
