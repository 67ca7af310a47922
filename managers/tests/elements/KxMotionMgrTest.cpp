#include <framework/KxMetaMgr.h>
#include <framework/KxTranslateLineOfSightGesture.h>
#include <gtest/gtest.h>
#include <managers/KxMotionMgr.h>

#include <string>
#include <vector>

namespace {
// The four use-count callbacks carry no data: each is told apart by the
// text given as its client data.
struct MotionHeard {
    std::vector<std::string> log;
};
MotionHeard* gMotionHeard = nullptr;

void motionHeard(QbCallbackObj*, void* text, void*) {
    gMotionHeard->log.emplace_back(static_cast<const char*>(text));
}

class KxMotionMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        gMotionHeard = &heard;
        mgr.addCallback(KxMotionMgr::TRISKEWER_ENABLED_CB, motionHeard, skewerOn);
        mgr.addCallback(KxMotionMgr::TRISKEWER_DISABLED_CB, motionHeard, skewerOff);
        mgr.addCallback(KxMotionMgr::PUSHPIN_ENABLED_CB, motionHeard, pinOn);
    }
    void TearDown() override { gMotionHeard = nullptr; }

    char skewerOn[10] = "skewer on";
    char skewerOff[11] = "skewer off";
    char pinOn[7] = "pin on";
    KxMetaMgr meta;
    KxMotionMgr mgr{&meta};
    MotionHeard heard;
};
}  // namespace

TEST_F(KxMotionMgrTest, UseCountsAnnounceOnlyTheFirstUseAndTheLastRelease) {
    EXPECT_FALSE(mgr.enableTriSkewer(false));  // unbalanced: stays 0, silent
    EXPECT_FALSE(mgr.enableTriSkewer(true));
    EXPECT_TRUE(mgr.enableTriSkewer(true));
    EXPECT_TRUE(mgr.enableTriSkewer(false));
    EXPECT_EQ(heard.log, (std::vector<std::string>{"skewer on"}));
    EXPECT_TRUE(mgr.enableTriSkewer(false));
    EXPECT_EQ(heard.log, (std::vector<std::string>{"skewer on", "skewer off"}));

    EXPECT_FALSE(mgr.enablePushPin(true));
    EXPECT_TRUE(mgr.getPushPinEnabled());
    EXPECT_FALSE(mgr.getTriSkewerEnabled());
    EXPECT_EQ(heard.log.back(), "pin on");
}

TEST_F(KxMotionMgrTest, RegistersUnderItsNameAndRefusesDraggersWithoutTheirInterface) {
    EXPECT_EQ(meta.getMotionMgr(), &mgr);
    EXPECT_FALSE(KxTranslateLineOfSightGesture::getClassTypeId().isBad());
    mgr.setTriSkewerDragger(nullptr);
    mgr.setPushPinDragger(nullptr);
    EXPECT_EQ(mgr.getTriSkewerDragger(), nullptr);
    EXPECT_EQ(mgr.getPushPinDragger(), nullptr);
    mgr.enableTriSkewer(true);
    mgr.resetTriSkewerAsset();  // no dragger, no selection: nothing
    mgr.updateDraggerSizes();
}
