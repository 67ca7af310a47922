/*
 * Drives the push pin with simulated mouse input on the front face of a unit box and checks the
 * texture-centre gestures that come out. A press and its moves go through the simulator to the
 * pin, the pin's gestures go through the motion manager, and three callbacks there store each one
 * in a list of steps. The tests compare that list, the command count and the pin's own state. The
 * pin has to be enabled for an asset and then given a place before it shows or can be dragged.
 */
#include <DragSimulator.h>

#include <cmdtestsupport/KxCmdTestDoc.h>
#include <framework/KxLetterAssetServices.h>
#include <framework/KxSetUVCenterGesture.h>
#include <managers/KxMotionMgr.h>
#include <motion/KxMotionCmds.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>
#include <stageframer/KxPushPinDragger.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A text asset as far as the pin can tell, recording its parts feedback.
class PinLetterAsset : public KxTestLeaf, public KxLetterAssetServices {
public:
    using KxTestLeaf::KxTestLeaf;
    bool hasClientSideFonts() const override { return false; }
    void showPartsFeedback(bool show) override { feedback.push_back(show); }
    std::vector<bool> feedback;
};

// One recorded gesture. The stage is 0 for start, 1 for middle and 2 for end, and the values are
// copies, so they stay readable after the gesture object is gone.
struct PinStep {
    int stage;
    SbVec2f uv;
    SbVec2f startUV;
    SbVec3f location;
    SbVec3f startLocation;
};

// The unit box of a test leaf seen from (0 0 10), with the pin on its
// front face and the texture-centre gestures the motion manager passes on.
class KxPushPinDraggerTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxPushPinDragger::initClass();
        pin = new KxPushPinDragger;
        pin->ref();
        pin->setMetaMgr(&meta);
        box = leaf();
        // The pin goes under the box's scale transform, so its locations are in the box's own
        // space, where the front face lies at z = 0.5.
        box->getScaleTransform()->insertChild(pin, 0);
        sim.getRoot()->addChild(box->getTransform());
        motion.addCallback(KxMotionMgr::GESTURE_START_CB, &record<0>, this);
        motion.addCallback(KxMotionMgr::GESTURE_MIDDLE_CB, &record<1>, this);
        motion.addCallback(KxMotionMgr::GESTURE_END_CB, &record<2>, this);
    }
    // Each callback is removed with the same function and data pointer it was added with, since
    // the manager would otherwise keep a pointer to this fixture. The scale transform holds a
    // reference to the pin too, so the unref() below gives up only the one taken in SetUp().
    void TearDown() override {
        motion.removeCallback(KxMotionMgr::GESTURE_START_CB, &record<0>, this);
        motion.removeCallback(KxMotionMgr::GESTURE_MIDDLE_CB, &record<1>, this);
        motion.removeCallback(KxMotionMgr::GESTURE_END_CB, &record<2>, this);
        sim.getRoot()->removeAllChildren();
        cmds.clear();
        pin->unref();
        KxCmdTestDoc::TearDown();
    }
    // The manager does not pass the stage along, so the template makes one function per stage, all
    // with the signature a callback needs.
    template <int stage>
    static void record(QbCallbackObj*, void* self, void* data) {
        auto* test = static_cast<KxPushPinDraggerTest*>(self);
        auto* g = static_cast<JwMotionGesture*>(data);
        // Other gesture types may arrive on the same callbacks. The cast below is valid only after
        // this check.
        if (!g->isOfType(KxSetUVCenterGesture::getClassTypeId())) return;
        auto* uv = static_cast<KxSetUVCenterGesture*>(g);
        test->steps.push_back({stage, uv->getUVCenter(), uv->getStartUVCenter(), uv->getLocation(),
                               uv->getStartLocation()});
    }
    // enable() without a point leaves the pin hidden, so the location has to follow before it can
    // be pressed.
    void placePinAtCentre() {
        pin->enable(*box->getId());
        pin->setLocation(SbVec3f(0, 0, 0.5f));
    }
    std::vector<int> stages() const {
        std::vector<int> out;
        for (const PinStep& s : steps) out.push_back(s.stage);
        return out;
    }

    KxMotionMgr motion{&meta};
    KxPushPinDragger* pin = nullptr;
    KxAsset* box = nullptr;
    DragSimulator sim{"Separator {}"};
    std::vector<PinStep> steps;
};

// Pixels of this view are about 0.04 units apart on the box's face.
void expectNear(const SbVec3f& got, const SbVec3f& want, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 0.04f) << what << "[" << i << "]";
}

TEST_F(KxPushPinDraggerTest, EnablingWaitsForAPlaceAndStartsAtTheDefaultCentre) {
    EXPECT_FALSE(pin->isShown());
    pin->enable(*box->getId());
    // The middle of the texture is 0.5 in both directions and the pin keeps centres negated, which
    // gives -0.5.
    EXPECT_NEAR(pin->getUV()[0], -0.5f, 1e-6f);
    EXPECT_NEAR(pin->getUV()[1], -0.5f, 1e-6f);
    EXPECT_FALSE(pin->isShown()) << "shown once placed";
    pin->setLocation(SbVec3f(0, 0, 0.5f));
    EXPECT_TRUE(pin->isShown());
    // Enabling and placing the pin are not a drag, so no gesture has gone out yet.
    EXPECT_TRUE(steps.empty());

    pin->disable();
    EXPECT_FALSE(pin->isShown());
    EXPECT_FALSE(pin->getAssetId().isValid());
    pin->setLocation(SbVec3f(0, 0, 0.5f));
    EXPECT_FALSE(pin->isShown()) << "no asset, nothing to place on";
}

TEST_F(KxPushPinDraggerTest, AnIdWithoutAnAssetHidesThePin) {
    placePinAtCentre();
    ASSERT_TRUE(pin->isShown());
    KxAsset* gone = leaf(false);
    // An id that leads to no asset hides even a pin that was on show, and it drops the asset the
    // pin had before.
    pin->enable(*gone->getId());
    EXPECT_FALSE(pin->isShown());
    EXPECT_EQ(pin->getAsset(), nullptr);
    pin->setMetaMgr(nullptr);
    // Without a meta manager the pin cannot find the box either, although the same id worked
    // above.
    pin->enable(*box->getId());
    EXPECT_FALSE(pin->isShown());
}

TEST_F(KxPushPinDraggerTest, ADragAcrossTheBoxSendsTextureCentresAsOneUndoStep) {
    placePinAtCentre();
    const uint32_t before = cmds.getNumExecuted();
    const SbVec2s from = sim.pixelOf(SbVec3f(0, 0, 0.5f));
    ASSERT_TRUE(sim.press(from));
    // 0.2 units at about 0.04 units a pixel is 5 pixels, just past the four-pixel threshold, so
    // this first move already counts as dragging.
    const SbVec2s mid = sim.pixelOf(SbVec3f(0.2f, 0, 0.5f));
    const SbVec2s to = sim.pixelOf(SbVec3f(0.25f, 0.25f, 0.5f));
    EXPECT_TRUE(sim.move(mid));
    EXPECT_TRUE(sim.move(to));
    EXPECT_TRUE(sim.release(to));

    // Two moves give two middle steps. The start step comes with the first real move and not with
    // the press, since a press released within the threshold records nothing at all.
    ASSERT_EQ(stages(), (std::vector<int>{0, 1, 1, 2}));
    const PinStep& last = steps.back();
    expectNear(last.location, SbVec3f(0.25f, 0.25f, 0.5f), "surface point");
    // The front face maps x and y from -0.5..0.5 onto 0..1; the centre is negated.
    EXPECT_NEAR(last.uv[0], -(last.location[0] + 0.5f), 1e-4f);
    EXPECT_NEAR(last.uv[1], -(last.location[1] + 0.5f), 1e-4f);
    EXPECT_NEAR(last.startUV[0], -0.5f, 1e-6f);
    expectNear(last.startLocation, SbVec3f(0, 0, 0.5f), "start point");
    expectNear(steps[1].location, SbVec3f(0.2f, 0, 0.5f), "first move");
    EXPECT_EQ(cmds.getNumExecuted(), before + 1) << "one undo step";
    EXPECT_TRUE(cmds.getExecuted(0)->isOfType(QbString("KxSetUVCenterCmd")));
    EXPECT_NEAR(pin->getUV()[0], last.uv[0], 1e-6f);
    EXPECT_TRUE(pin->isShown());
}

TEST_F(KxPushPinDraggerTest, PressesThatCannotDragSendNothing) {
    placePinAtCentre();
    const SbVec2s centre = sim.pixelOf(SbVec3f(0, 0, 0.5f));
    // Within four pixels of the press nothing moves.
    ASSERT_TRUE(sim.press(centre));
    // The pin has taken the press, so it still accepts the move and the release although it sends
    // nothing for them.
    EXPECT_TRUE(sim.move(SbVec2s(centre[0] + 2, centre[1] + 2)));
    EXPECT_TRUE(sim.release(SbVec2s(centre[0] + 2, centre[1] + 2)));
    EXPECT_TRUE(steps.empty());

    // A press beside the pin is not the pin's.
    EXPECT_FALSE(sim.press(sim.pixelOf(SbVec3f(0.3f, 0.3f, 0.5f))));
    sim.release(sim.pixelOf(SbVec3f(0.3f, 0.3f, 0.5f)));

    // A pin standing off the asset has nothing of the asset behind it.
    pin->setLocation(SbVec3f(3, 0, 0.5f));
    const SbVec2s off = sim.pixelOf(SbVec3f(3, 0, 0.5f));
    EXPECT_FALSE(sim.press(off));
    // 20 pixels is well past the threshold, so the empty list below comes from the refused press
    // and not from too short a move.
    sim.move(SbVec2s(off[0] + 20, off[1]));
    sim.release(SbVec2s(off[0] + 20, off[1]));
    EXPECT_TRUE(steps.empty());
}

TEST_F(KxPushPinDraggerTest, ATextAssetShowsItsPartsWhileThePinIsOnIt) {
    auto* text = new PinLetterAsset(&meta);
    text->genVrml();
    assets.addAsset(text, 0, 0);
    pin->enable(*text->getId());
    pin->disable();
    pin->disable();
    // One true from enable() and one false from the first disable(). The second disable() finds
    // the pin already off and must not report again.
    EXPECT_EQ(text->feedback, (std::vector<bool>{true, false}));
    pin->enable(*box->getId());
    pin->disable();
    EXPECT_EQ(text->feedback.size(), 2u) << "not a text asset";
}

TEST_F(KxPushPinDraggerTest, AGivenCentreIsAppliedAsAWholeDrag) {
    // This form of enable() takes the point and the centre together and sends start, middle and
    // end by itself, without any mouse input.
    pin->enable(*box->getId(), SbVec3f(0.1f, 0.2f, 0.5f), SbVec2f(-0.6f, -0.7f));
    ASSERT_EQ(stages(), (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(steps[2].uv[1], -0.7f, 1e-6f);
    expectNear(steps[2].location, SbVec3f(0.1f, 0.2f, 0.5f), "given point");
    EXPECT_NEAR(pin->getCenter()[0], -0.6f, 1e-6f);
}

TEST_F(KxPushPinDraggerTest, ThePinIsNeverWritten) {
    placePinAtCentre();
    SoOutput out;
    // The buffer starts at 64 bytes and grows through realloc, which may move it. The pointer to
    // read and free is therefore the one getBuffer() returns later, not the one passed in here.
    out.setBuffer(std::malloc(64), 64, [](void* p, size_t n) { return std::realloc(p, n); });
    SoWriteAction write(&out);
    write.apply(box->getScaleTransform());
    void* buffer = nullptr;
    size_t size = 0;
    out.getBuffer(buffer, size);
    // The size bounds the text, because nothing here relies on the buffer ending in a zero byte.
    const std::string text(static_cast<const char*>(buffer), size);
    std::free(buffer);
    // Finding the leaf's name proves that the subtree was written, so the missing pin geometry
    // below is not just the result of an empty output.
    EXPECT_NE(text.find("CmdLeaf"), std::string::npos) << text;
    EXPECT_EQ(text.find("Sphere"), std::string::npos) << text;
}

}  // namespace
