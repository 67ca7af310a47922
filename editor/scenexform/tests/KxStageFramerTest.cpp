/*
 * Runs the stage framer against a real selection, motion manager and effect list and checks which
 * dragger ends up on which asset. A selection, sub-selection or tool change reaches the framer,
 * which puts a frame, the tri-skewer or nothing on each asset; the tests then read the result back
 * through the asset's transform object. The primary asset gets a solid frame and the others dashed
 * ones, drawn from a pool of reusable frames. The framer has to be created after the tool is set
 * and destroyed before the document is taken down.
 */
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <framework/KxJwTransformObject.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxToolMgr.h>
#include <placard/KxBackgroundImageAsset.h>
#include <platformgl/GlRecorder.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>
#include <stageframer/KxBlueBoxDragger.h>
#include <stageframer/KxBlueRectDragger.h>
#include <stageframer/KxPushPinDragger.h>
#include <stageframer/KxStageFramer.h>
#include <stageframer/KxTriSkewerDragger.h>

#include <memory>
#include <string>
#include <vector>

// Switches the current tool as a tool command does.
class KxToolMgrTestAccess {
public:
    // The name is set first, so that callbacks asking for the current tool already see the new
    // one. The callbacks are what makes a living editor react.
    static void switchTo(const char* name) {
        KxToolMgr::setCurrentToolName(QbString(name));
        KxToolMgr::callCallbacks();
    }
};

namespace {

// An effect on one asset that, as the motion effects do, holds the
// tri-skewer while its draggers are set up, and records how the editor
// sets it up.
class FramedEffect : public KxTestEffect {
public:
    FramedEffect(KxMetaMgr* meta, KxMotionMgr* motionMgr)
        : KxTestEffect(meta, 1), motion(motionMgr) {}
    // The call is logged before the guard, so the list shows repeated calls from the editor, while
    // the motion manager is asked for the tri-skewer only once per hold.
    void setupDraggers() override {
        calls.push_back("setup");
        if (holding) return;
        holding = true;
        motion->enableTriSkewer(true);
    }
    // Mirrors setupDraggers(): it lets go only if this effect holds the tri-skewer, so an extra
    // call cannot switch it off for another user.
    void unSetupDraggers() override {
        calls.push_back("unsetup");
        if (!holding) return;
        holding = false;
        motion->enableTriSkewer(false);
    }
    void onSelectEffect() override { calls.push_back("select"); }
    void onDeselectEffect() override { calls.push_back("deselect"); }
    KxMotionMgr* motion;
    bool holding = false;
    std::vector<std::string> calls;
};

// A leaf that is solid, not flat.
class SolidLeaf : public KxTestLeaf {
public:
    // The editor picks the kind of frame by this flag: a box for a solid asset, a rectangle for a
    // flat one.
    explicit SolidLeaf(KxMetaMgr* meta) : KxTestLeaf(meta) { setPlanarFeedback(false); }
};

// Three unit boxes in the document's scene, a motion manager and the
// editor, with the "Selection" tool current.
class KxStageFramerTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxToolMgrTestAccess::switchTo("Selection");
        // Puts the boxes' parent into the scene that drawnPatterns() renders; without it no frame
        // would be drawn.
        doc.content->addChild(top->getProto());
        for (KxAsset*& asset : boxes) asset = leaf();
        framer = std::make_unique<KxStageFramer>(&meta);
    }
    // The framer goes first, while the scene, the selection and the motion manager it works with
    // still exist. The current tool is static state, so it is reset to keep it from reaching the
    // next test, and by then no framer reacts to the change.
    void TearDown() override {
        framer.reset();
        doc.content->removeChild(top->getProto());
        KxToolMgrTestAccess::switchTo("");
        KxCmdTestDoc::TearDown();
    }
    // Null when nothing sits on the asset. The asset must have a transform object, because the
    // result of the lookup is used at once.
    SoDragger* draggerOn(KxAsset* asset) { return framer->transformObjectOf(asset)->getDragger(); }
    // Returns 0 when the asset carries no rectangle, which includes the case where the tri-skewer
    // sits on it. Neither pattern the tests expect, 0xFFFF or 0x0F0F, can be mistaken for that.
    unsigned short patternOn(KxAsset* asset) {
        auto* frame = dynamic_cast<KxBlueRectDragger*>(draggerOn(asset));
        return frame != nullptr ? frame->getLinePattern() : 0;
    }
    // The line patterns the frames draw with, in drawing order.
    std::vector<std::string> drawnPatterns() {
        plat::GlRecorder gl;
        gl.makeCurrent();
        SoGLRenderAction render{SbViewportRegion(100, 100)};
        render.apply(doc.content);
        std::vector<std::string> patterns;
        for (const std::string& line : gl.lines()) {
            // rfind() with position 0 matches only at the start of the line, so this is a prefix
            // test.
            if (line.rfind("glLineStipple(", 0) == 0) patterns.push_back(line);
            if (line == "glDisable(GL_LINE_STIPPLE)") patterns.push_back("solid");
        }
        gl.releaseCurrent();
        return patterns;
    }

    KxMotionMgr motion{&meta};
    KxAsset* boxes[3] = {nullptr, nullptr, nullptr};
    std::unique_ptr<KxStageFramer> framer;
};

TEST_F(KxStageFramerTest, ThreeSelectedAssetsGetOneSolidAndTwoDashedFrames) {
    select({boxes[0], boxes[1], boxes[2]});
    // The test asks the selection which box is primary and does not assume that it is the first
    // one passed to select().
    auto* primary = dynamic_cast<KxAsset*>(selection.getSelectedElement(0));
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(framer->getNumFramesInUse(), 3u);
    for (KxAsset* box : boxes)
        EXPECT_EQ(patternOn(box), box == primary ? 0xFFFF : 0x0F0F) << box->getId()->getIdNum();
    const std::vector<std::string> drawn = drawnPatterns();
    // 3855 is 0x0F0F in decimal (15 * 256 + 15), the dashed pattern. Three frames less the solid
    // primary one leave two.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "glLineStipple(1, 3855)"), 2);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "solid"), drawn.end());
    EXPECT_EQ(framer->getNumSelectedAssetInterests(), 3u);
}

TEST_F(KxStageFramerTest, SolidAssetsGetBoxFramesWithFrontAndBackColours) {
    auto* solid = new SolidLeaf(&meta);
    solid->genVrml();
    assets.addAsset(solid, 0, 0);
    select({solid, boxes[0]});
    auto* box = dynamic_cast<KxBlueBoxDragger*>(draggerOn(solid));
    ASSERT_NE(box, nullptr);
    // Either asset may be primary, so the expected pattern depends on the selection. The colours
    // below are the same in both cases.
    const bool primary = selection.getSelectedElement(0) == solid;
    EXPECT_EQ(box->getLinePattern(), primary ? 0xFFFF : 0x0F0F);
    SbColor diffuse, emissive;
    box->getColor(diffuse, emissive);
    EXPECT_TRUE(emissive == SbColor(1, 0, 0));
    box->getBackColor(diffuse, emissive);
    // The hidden edges use the front red at 0.4 of its strength.
    EXPECT_TRUE(diffuse.equals(SbColor(0.4f, 0, 0), 1e-6f));
    EXPECT_NE(dynamic_cast<KxBlueRectDragger*>(draggerOn(boxes[0])), nullptr)
        << "flat: a rectangle";
}

TEST_F(KxStageFramerTest, ADeselectedFrameGoesBackToThePoolAndIsReused) {
    select({boxes[0], boxes[1]});
    // The pointer is kept to show later that the same dragger object comes back, not just another
    // one of its kind.
    SoDragger* frame = draggerOn(boxes[1]);
    ASSERT_NE(frame, nullptr);
    select({boxes[0]});
    EXPECT_EQ(draggerOn(boxes[1]), nullptr);
    // Two frames were made. One stays on boxes[0] and one is free, and selecting a second asset
    // again brings the free count back to 0 without a new frame.
    EXPECT_EQ(framer->getNumFramesInUse(), 1u);
    EXPECT_EQ(framer->getNumFreeFrames(), 1u);
    EXPECT_EQ(framer->getNumSelectedAssetInterests(), 1u);
    select({boxes[0], boxes[2]});
    EXPECT_EQ(draggerOn(boxes[2]), frame) << "the released frame is taken again";
    EXPECT_EQ(framer->getNumFreeFrames(), 0u);
}

TEST_F(KxStageFramerTest, TheTriSkewerTakesThePrimaryFrameWhileEnabled) {
    select({boxes[0], boxes[1]});
    auto* primary = dynamic_cast<KxAsset*>(selection.getSelectedElement(0));
    KxAsset* other = primary == boxes[0] ? boxes[1] : boxes[0];
    // Only the primary asset changes dragger when the tri-skewer is switched on; the other one
    // must keep this very object.
    SoDragger* otherFrame = draggerOn(other);

    motion.enableTriSkewer(true);
    EXPECT_TRUE(framer->isTriSkewerEnabled());
    EXPECT_EQ(draggerOn(primary), framer->getTriSkewer());
    EXPECT_EQ(draggerOn(other), otherFrame);
    EXPECT_EQ(motion.getTriSkewerDragger(), framer->getTriSkewer());

    // Moving the primary role moves the tri-skewer, and the old primary is framed.
    select({other});
    EXPECT_EQ(draggerOn(other), framer->getTriSkewer());
    EXPECT_EQ(draggerOn(primary), nullptr) << "left with the deselected asset";

    motion.enableTriSkewer(false);
    EXPECT_FALSE(framer->isTriSkewerEnabled());
    // With the tri-skewer off, the asset that is now primary gets an ordinary primary frame: solid
    // and red.
    auto* frame = dynamic_cast<KxBlueRectDragger*>(draggerOn(other));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getLinePattern(), 0xFFFF);
    EXPECT_TRUE(frame->getColor() == SbColor(1, 0, 0));
}

TEST_F(KxStageFramerTest, AnEffectsTriSkewerSitsOnItsAssetWhileTheSelectionToolIsOn) {
    auto* effect = new FramedEffect(&meta, &motion);
    // The effect needs its asset before it is selected, because the editor puts the draggers on
    // the effect's assets during the selection.
    effect->setTempAssetList({boxes[0]});
    effects.addEffect(effect, 0);
    select({effect});
    ASSERT_GE(effect->calls.size(), 2u);
    EXPECT_EQ(effect->calls[0], "select");
    EXPECT_EQ(effect->calls[1], "setup");
    EXPECT_EQ(draggerOn(boxes[0]), framer->getTriSkewer());
    // The tri-skewer is not one of the pooled frames, so it does not count here.
    EXPECT_EQ(framer->getNumFramesInUse(), 0u);
    const size_t calls = effect->calls.size();
    select({effect});
    EXPECT_EQ(effect->calls.size(), calls) << "the same single effect is set up once";

    // Another tool: the effect lets go, its asset gets a blue dashed frame.
    KxToolMgrTestAccess::switchTo("Rotate");
    // The switch goes through the effect's unSetupDraggers(), which is why the motion manager
    // reports the tri-skewer as off as well.
    EXPECT_FALSE(motion.getTriSkewerEnabled());
    auto* frame = dynamic_cast<KxBlueRectDragger*>(draggerOn(boxes[0]));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getLinePattern(), 0x0F0F);
    EXPECT_TRUE(frame->getColor().equals(SbColor(0.3f, 0.5f, 1), 1e-6f));
    KxToolMgrTestAccess::switchTo("Selection");
    EXPECT_EQ(draggerOn(boxes[0]), framer->getTriSkewer());

    // Selecting something else takes the effect down.
    effect->calls.clear();
    select({boxes[1]});
    ASSERT_FALSE(effect->calls.empty());
    // The draggers come off before the effect hears that it is deselected, the reverse of the
    // select and setup order above.
    EXPECT_EQ(effect->calls.front(), "unsetup");
    EXPECT_EQ(effect->calls.back(), "deselect");
    EXPECT_FALSE(motion.getTriSkewerEnabled());
    EXPECT_NE(draggerOn(boxes[0]), framer->getTriSkewer());
    EXPECT_EQ(patternOn(boxes[1]), 0xFFFF);
}

TEST_F(KxStageFramerTest, ASubSelectedAssetIsFramedInBlue) {
    select({boxes[0], boxes[1]});
    auto* primary = dynamic_cast<KxAsset*>(selection.getSelectedElement(0));
    KxAsset* other = primary == boxes[0] ? boxes[1] : boxes[0];
    // No frame uses a colour of -1, so an asset without a rectangle fails the comparison and does
    // not match by chance.
    auto colourOn = [this](KxAsset* asset) {
        auto* frame = dynamic_cast<KxBlueRectDragger*>(draggerOn(asset));
        return frame != nullptr ? frame->getColor() : SbColor(-1, -1, -1);
    };
    // Sub-selection changes the colour only. The pattern still tells the primary asset from the
    // rest: dashed on the other box here, solid on the primary one below.
    subSelection.subSelect(other);
    EXPECT_TRUE(colourOn(other).equals(SbColor(0.3f, 0.5f, 1), 1e-6f));
    EXPECT_EQ(patternOn(other), 0x0F0F);
    subSelection.subSelect(primary);
    EXPECT_TRUE(colourOn(primary).equals(SbColor(0.3f, 0.5f, 1), 1e-6f));
    EXPECT_EQ(patternOn(primary), 0xFFFF);
    EXPECT_TRUE(colourOn(other) == SbColor(1, 0, 0)) << "back to red once let go";

    // With the tri-skewer on, the primary gets it back when let go.
    motion.enableTriSkewer(true);
    subSelection.subSelect(other);
    EXPECT_EQ(draggerOn(primary), framer->getTriSkewer());
    motion.enableTriSkewer(false);

    // An asset outside the selection gets no frame.
    subSelection.subSelect(boxes[2]);
    EXPECT_EQ(draggerOn(boxes[2]), nullptr);
}

TEST_F(KxStageFramerTest, GesturesMoveTheSelectedAssetsOnly) {
    select({boxes[0]});
    // Sends a whole drag straight to the motion manager, with no mouse or dragger involved, so the
    // test sees only who listens.
    auto move = [this](float dx) {
        JwTranslateInPlaneGesture g(SbMatrix::identity(), SbPlane(SbVec3f(0, 0, 1), 0));
        g.setWhatToMove(1);
        g.setMotionAmount(SbVec3f(dx, 0, 0));
        motion.performGestureStart(&g);
        motion.performGestureMiddle(&g);
        motion.performGestureEnd(&g);
    };
    move(2);
    EXPECT_NEAR(boxes[0]->getTransform()->translation.getValue()[0], 2.0f, 1e-5f);
    EXPECT_NEAR(boxes[1]->getTransform()->translation.getValue()[0], 0.0f, 1e-5f);
    select({boxes[1]});
    move(1);
    // The first box keeps its 2 while the second moves by 1: deselecting an asset ends its share
    // in gestures.
    EXPECT_NEAR(boxes[0]->getTransform()->translation.getValue()[0], 2.0f, 1e-5f);
    EXPECT_NEAR(boxes[1]->getTransform()->translation.getValue()[0], 1.0f, 1e-5f);
}

TEST_F(KxStageFramerTest, AnEffectGivenAnotherAssetMovesItsDraggersThere) {
    auto* effect = new FramedEffect(&meta, &motion);
    effect->setTempAssetList({boxes[0]});
    effects.addEffect(effect, 0);
    select({effect});
    ASSERT_EQ(draggerOn(boxes[0]), framer->getTriSkewer());
    // Emptied so that the list checked below holds only the refresh caused by setAsset().
    properties.refreshed.clear();
    ASSERT_EQ(effects.setAsset(effect, boxes[1], 0, 1), 1);
    EXPECT_EQ(draggerOn(boxes[0]), nullptr);
    EXPECT_EQ(draggerOn(boxes[1]), framer->getTriSkewer());
    EXPECT_EQ(properties.refreshed, (std::vector<KxSelectableElement*>{effect}));

    // The asset it now moves follows gestures; the old one no longer does.
    JwTranslateInPlaneGesture g(SbMatrix::identity(), SbPlane(SbVec3f(0, 0, 1), 0));
    g.setWhatToMove(1);
    g.setMotionAmount(SbVec3f(1, 0, 0));
    motion.performGestureStart(&g);
    motion.performGestureMiddle(&g);
    motion.performGestureEnd(&g);
    EXPECT_NEAR(boxes[1]->getTransform()->translation.getValue()[0], 1.0f, 1e-5f);
    EXPECT_NEAR(boxes[0]->getTransform()->translation.getValue()[0], 0.0f, 1e-5f);
}

TEST_F(KxStageFramerTest, ThePushPinFollowsThePrimaryAssetWhileEnabled) {
    select({boxes[0]});
    motion.enablePushPin(true);
    ZvTransform* inner = boxes[0]->getScaleTransform();
    // Guards the getChild(0) below. The pin is put in as the first child, ahead of the box's own
    // content.
    ASSERT_GT(inner->getNumChildren(), 0);
    EXPECT_EQ(inner->getChild(0), framer->getPushPin());
    // Enables the pin on the asset itself, so that switching it off has an active pin to remove
    // and not only a node.
    framer->getPushPin()->enable(*boxes[0]->getId());
    motion.enablePushPin(false);
    EXPECT_NE(inner->getChild(0), framer->getPushPin());
}

TEST_F(KxStageFramerTest, ABackgroundImageGetsThePinOfItsEffectButNoFrame) {
    auto* backdrop = new KxBackgroundImageAsset(&meta);
    backdrop->genVrml();
    assets.addAsset(backdrop, 0, 0);
    auto* effect = new FramedEffect(&meta, &motion);
    effect->setTempAssetList({backdrop});
    effects.addEffect(effect, 0);
    // Selecting the effect makes it ask for the tri-skewer as usual, yet a backdrop takes neither
    // that nor a frame, only the pin.
    select({effect});
    motion.enablePushPin(true);
    ZvTransform* inner = backdrop->getScaleTransform();
    ASSERT_GT(inner->getNumChildren(), 0);
    EXPECT_EQ(inner->getChild(0), framer->getPushPin());
    EXPECT_EQ(framer->getNumFramesInUse(), 0u);
    EXPECT_EQ(draggerOn(backdrop), nullptr) << "neither frame nor tri-skewer";

    // Selected by itself it is not framed either.
    select({backdrop});
    EXPECT_EQ(framer->getNumFramesInUse(), 0u);
    // The pin is still enabled in the motion manager. It leaves because the effect it came with is
    // no longer selected.
    EXPECT_NE(inner->getChild(0), framer->getPushPin());
    motion.enablePushPin(false);
}

TEST_F(KxStageFramerTest, TheEditorLeavesNothingBehind) {
    select({boxes[0], boxes[1]});
    motion.enableTriSkewer(true);
    // Both transform objects are fetched now, because the lookup goes through the framer, which is
    // about to be destroyed.
    KxJwTransformObject* first = framer->transformObjectOf(boxes[0]);
    KxJwTransformObject* second = framer->transformObjectOf(boxes[1]);
    framer.reset();
    EXPECT_EQ(first->getDragger(), nullptr);
    EXPECT_EQ(second->getDragger(), nullptr);
    select({boxes[2]});  // no editor listens any more
    // A null object shows that the destroyed framer no longer answers selection changes, as it
    // would have done by framing this box.
    EXPECT_EQ(boxes[2]->getTransform()->getObject(), nullptr);
}

}  // namespace
