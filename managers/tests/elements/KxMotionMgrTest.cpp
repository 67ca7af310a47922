/*
 * Checks the motion manager from three sides: the use counts behind the tri-skewer and the
 * pushpin, the fitting of a tri-skewer to the selected asset, and the start, motion and finish
 * callbacks of a drag. The fixture tests write what they hear into a log reached through a global
 * pointer. The later tests use a recording dragger and a small asset manager instead, built around
 * one meta manager that must exist before the managers made on it. What is asserted is mostly the
 * calls that arrive, their order and their number.
 */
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
    // Texts stay in order of arrival, so comparing the whole vector also catches an extra or a
    // repeated announcement.
    std::vector<std::string> log;
};
// The callback's client data is already taken by the text, so the log has to be reached through a
// global. It is set only between SetUp and TearDown, and motionHeard uses it without a null check.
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

    // Writable arrays, because client data is passed as a plain void pointer and a string literal
    // is const. Each size counts the closing null: "skewer on" has 9 characters and needs 10. A
    // longer text needs a larger array.
    char skewerOn[10] = "skewer on";
    char skewerOff[11] = "skewer off";
    char pinOn[7] = "pin on";
    KxMetaMgr meta;
    // Declared after meta, whose address it takes, and therefore destroyed before it.
    KxMotionMgr mgr{&meta};
    MotionHeard heard;
};
}  // namespace

TEST_F(KxMotionMgrTest, UseCountsAnnounceOnlyTheFirstUseAndTheLastRelease) {
    EXPECT_FALSE(mgr.enableTriSkewer(false));  // unbalanced: stays 0, silent
    // The result tells whether the skewer was enabled before the call. The count runs 0 to 1
    // (false), 1 to 2 (true), 2 to 1 (true), and only the last release below brings it back to 0
    // and announces "skewer off".
    EXPECT_FALSE(mgr.enableTriSkewer(true));
    EXPECT_TRUE(mgr.enableTriSkewer(true));
    EXPECT_TRUE(mgr.enableTriSkewer(false));
    EXPECT_EQ(heard.log, (std::vector<std::string>{"skewer on"}));
    EXPECT_TRUE(mgr.enableTriSkewer(false));
    EXPECT_EQ(heard.log, (std::vector<std::string>{"skewer on", "skewer off"}));

    // The pushpin has a count of its own: using it leaves the released tri-skewer off.
    EXPECT_FALSE(mgr.enablePushPin(true));
    EXPECT_TRUE(mgr.getPushPinEnabled());
    EXPECT_FALSE(mgr.getTriSkewerEnabled());
    EXPECT_EQ(heard.log.back(), "pin on");
}

TEST_F(KxMotionMgrTest, RegistersUnderItsNameAndRefusesDraggersWithoutTheirInterface) {
    // Nothing here registers the manager by hand; constructing it on meta is enough.
    EXPECT_EQ(meta.getMotionMgr(), &mgr);
    EXPECT_FALSE(KxTranslateLineOfSightGesture::getClassTypeId().isBad());
    mgr.setTriSkewerDragger(nullptr);
    mgr.setPushPinDragger(nullptr);
    EXPECT_EQ(mgr.getTriSkewerDragger(), nullptr);
    EXPECT_EQ(mgr.getPushPinDragger(), nullptr);
    // Raises the use count so that the reset below is not turned away merely because the skewer is
    // unwanted, and really meets the missing dragger.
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
    // Empty bodies and fixed answers satisfy the interface; only setup and
    // updateContextDependentGeometry leave a record for the tests.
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
    float getRelativeLimitDistance(int) const override { return 0.0f; }
    void setLimitDistance(int, float) override {}
    void setRelativeLimitDistance(int, float) override {}
    void updateLimits() override {}
    void updateLimitGeometry() override {}
    void updateHandleGeom(bool) override {}
    void setOneAxisHighlighting() override {}
    KxAsset* getAsset() const override { return nullptr; }
    void setAsset(KxAsset*) override {}
    void setup(KxAsset* asset) override { setUpFor.push_back(asset); }
    // Keeps only the third argument, which is what differs between the two refit routes tested
    // below.
    void updateContextDependentGeometry(int, int, int c) override { refits.push_back(c); }

    std::vector<KxAsset*> setUpFor;
    std::vector<int> refits;
};

// The least an asset needs to be selectable and to carry an id; it has no prototype.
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
    // Knows at most one asset. The null test comes first, so a lookup before the asset is assigned
    // gives null instead of reading its id.
    KxAsset* findAsset(uint32_t number) override {
        return asset != nullptr && asset->getId()->getIdNum() == number ? asset : nullptr;
    }
    KxAsset* asset = nullptr;
};
}  // namespace

TEST(KxMotionMgrSkewerTest, ResetFitsTheSkewerToTheSelectedAssetWhileItIsWanted) {
    // The scene database and the interaction classes must be initialised before a dragger is
    // created.
    SoDB::init();
    SoInteraction::init();
    KxMetaMgr meta;
    KxSelectionMgr selection(&meta);
    MotionAssetMgr assets(&meta);
    KxMotionMgr mgr(&meta);
    MotionAsset asset(&meta);
    assets.asset = &asset;
    auto* skewer = new RecordingSkewer;
    // Scene nodes start with a count of zero. This reference keeps the skewer alive for the
    // assertions whatever the manager does with its own, and the unref at the end balances it.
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
    // One entry in all: neither the selection nor the first reset fitted the skewer, and the
    // second reset fitted it once.
    EXPECT_EQ(skewer->setUpFor, std::vector<KxAsset*>{&asset});

    mgr.updateViewDependentDraggers();
    mgr.updateDraggerSizes();
    // updateViewDependentDraggers passes 0 and updateDraggerSizes passes 1, in the order of the
    // two calls above.
    EXPECT_EQ(skewer->refits, (std::vector<int>{0, 1}));
    skewer->unref();
}

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoMouseButtonEvent.h>

namespace {
// The drag callbacks as the tri-skewer calls them, and how often the drag's
// end refitted the view-dependent draggers.
class DragMotionMgr : public KxMotionMgr {
public:
    using KxMotionMgr::draggerFinishCB;
    using KxMotionMgr::draggerMotionCB;
    using KxMotionMgr::draggerStartCB;
    using KxMotionMgr::KxMotionMgr;
    // Counts instead of refitting, so a test can tell whether a drag's end was taken as one.
    void updateViewDependentDraggers() override { ++refits; }
    int refits = 0;
};
}  // namespace

TEST(KxMotionMgrDragTest, ShiftOrControlDuringADragIsNotItsEnd) {
    SoDB::init();
    SoInteraction::init();
    KxMetaMgr meta;
    DragMotionMgr mgr(&meta);
    auto* skewer = new RecordingSkewer;
    skewer->ref();
    SoHandleEventAction action(SbViewportRegion(SbVec2s(100, 100)));
    skewer->setHandleEventAction(&action);

    SoMouseButtonEvent press;
    press.setButton(SoMouseButtonEvent::BUTTON1);
    press.setState(SoButtonEvent::DOWN);
    // Copied from the press, so both events name the same button and differ only in state.
    SoMouseButtonEvent release = press;
    release.setState(SoButtonEvent::UP);
    // The callbacks get no event as an argument; it is put on the action that the skewer carries,
    // so it must be set before the call and outlive it.
    auto deliver = [&](const SoEvent& event, SoDraggerCB* callback) {
        action.setEvent(&event);
        callback(&mgr, skewer);
    };

    struct Case {
        const char* name;
        int32_t key;
        SoButtonEvent::State state;
        bool ends;
    };
    // The last row shows that the exception covers Shift and Control, not keyboard events as such:
    // an ordinary key still ends the drag.
    const Case cases[] = {
        {"left Shift pressed", 0xFFE1, SoButtonEvent::DOWN, false},
        {"right Shift let go", 0xFFE2, SoButtonEvent::UP, false},
        {"left Control pressed", 0xFFE3, SoButtonEvent::DOWN, false},
        {"right Control let go", 0xFFE4, SoButtonEvent::UP, false},
        {"another key", 'a', SoButtonEvent::DOWN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mgr.refits = 0;
        deliver(press, &DragMotionMgr::draggerStartCB);
        // The motion matters: without it the finish neither refits nor clears the active dragger,
        // as the click at the end of this test shows.
        deliver(press, &DragMotionMgr::draggerMotionCB);
        SoKeyboardEvent key;
        key.setKey(static_cast<SoKeyboardEvent::Key>(c.key));
        key.setState(c.state);
        deliver(key, &DragMotionMgr::draggerFinishCB);
        EXPECT_EQ(mgr.refits, c.ends ? 1 : 0);
        EXPECT_EQ(mgr.getActiveDragger(), c.ends ? nullptr : skewer);
        if (!c.ends) {
            // The drag goes on and its real end still counts.
            deliver(release, &DragMotionMgr::draggerFinishCB);
            // One refit in total, so the ignored key added none and did not use up the drag's end.
            EXPECT_EQ(mgr.refits, 1);
            EXPECT_EQ(mgr.getActiveDragger(), nullptr);
        }
    }

    // A click without motion leaves the dragger active until the next press.
    mgr.refits = 0;
    deliver(press, &DragMotionMgr::draggerStartCB);
    deliver(release, &DragMotionMgr::draggerFinishCB);
    EXPECT_EQ(mgr.refits, 0);
    EXPECT_EQ(mgr.getActiveDragger(), skewer);
    // The action is a local of this test, so the skewer lets go of its pointer before it is
    // released.
    skewer->setHandleEventAction(nullptr);
    skewer->unref();
}
