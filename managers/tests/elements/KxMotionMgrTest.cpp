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

#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxTriSkewerServices.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoInteraction.h>

namespace {
// A tri-skewer that records what the manager asks of it.
class RecordingSkewer : public SoDragger, public KxTriSkewerServices {
public:
    void pickPart(int) override {}
    void clearActiveAxes() override {}
    void setActiveAxis(int, bool) override {}
    void highlight(bool) override {}
    void addSyncDataCallback(SyncDataCB*, void*) override {}
    void removeSyncDataCallback(SyncDataCB*, void*) override {}
    void invokeSyncDataCallbacks() override {}
    SbVec3f getCenter() const override { return SbVec3f(0, 0, 0); }
    void setCenter(const SbVec3f&) override {}
    float getLimitDistance(int) const override { return 0.0f; }
    void setLimitDistance(int, float) override {}
    void setRelativeLimitDistance(int, float) override {}
    void updateLimits() override {}
    void updateLimitGeometry() override {}
    KxAsset* getAsset() const override { return nullptr; }
    void setAsset(KxAsset*) override {}
    void setup(KxAsset* asset) override { setUpFor.push_back(asset); }
    void updateContextDependentGeometry(int, int, int c) override { refits.push_back(c); }

    std::vector<KxAsset*> setUpFor;
    std::vector<int> refits;
};

class MotionAsset : public KxAsset {
public:
    explicit MotionAsset(KxMetaMgr* mgr) : KxAsset(mgr) {}
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

class MotionAssetMgr : public KxMgr, public KxAssetMgrServices {
public:
    explicit MotionAssetMgr(KxMetaMgr* mgr) : KxMgr(mgr) {}
    const char* getName() const override { return KxMetaMgr::mygAssetMgrToken; }
    KxAsset* findAsset(uint32_t number) override {
        return asset != nullptr && asset->getId()->getIdNum() == number ? asset : nullptr;
    }
    KxAsset* asset = nullptr;
};
}  // namespace

TEST(KxMotionMgrSkewerTest, ResetFitsTheSkewerToTheSelectedAssetWhileItIsWanted) {
    SoDB::init();
    SoInteraction::init();
    KxMetaMgr meta;
    KxSelectionMgr selection(&meta);
    MotionAssetMgr assets(&meta);
    KxMotionMgr mgr(&meta);
    MotionAsset asset(&meta);
    assets.asset = &asset;
    auto* skewer = new RecordingSkewer;
    skewer->ref();
    mgr.setTriSkewerDragger(skewer);
    EXPECT_EQ(mgr.getTriSkewerDragger(), skewer);

    selection.beginChangeSelection();
    selection.select(&asset, false);
    selection.endChangeSelection();
    mgr.resetTriSkewerAsset();  // not wanted yet
    EXPECT_TRUE(skewer->setUpFor.empty());
    mgr.enableTriSkewer(true);
    mgr.resetTriSkewerAsset();
    EXPECT_EQ(skewer->setUpFor, std::vector<KxAsset*>{&asset});

    mgr.updateViewDependentDraggers();
    mgr.updateDraggerSizes();
    EXPECT_EQ(skewer->refits, (std::vector<int>{0, 1}));
    skewer->unref();
}
