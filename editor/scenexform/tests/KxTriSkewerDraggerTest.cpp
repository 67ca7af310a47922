/*
 * Tests the tri-skewer in three ways: its geometry and modes by direct calls, its mouse handling
 * through a drag simulator, and its setup from an asset. build() makes a small scene with a cube
 * and puts the skewer beside it, and refit() brings the handles in line with the cube. In the drag
 * tests the skewer's gestures reach a log through the motion manager, and the log writes the final
 * value back as an owning effect would. The command manager then shows whether a drag became one
 * undoable step.
 */
#include <DragSimulator.h>
#include <stageframer/KxTriSkewerDragger.h>

#include <assetkit/KxSetAxisCmd.h>
#include <cmdtestsupport/KxCmdSteps.h>
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <framework/KxEffectLimitGesture.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxTranslateCenterGesture.h>
#include <gtest/gtest.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxMotionMgr.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoCylinder.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvTransform.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Where an asset box of the given size sits, seen from the front or, for
// handles that face up, from above; 200 pixels across the view height.
std::string skewerScene(const char* cubeSize, bool fromAbove, float viewHeight) {
    // The 200 pixels set the scale: the default height of 4 gives 50 pixels a unit, or 0.02 units
    // a pixel, and a height of 2 gives 100 pixels a unit.
    const std::string height = " height " + std::to_string(viewHeight);
    const std::string camera = fromAbove ? "OrthographicCamera { position 0 10 0 "
                                           "orientation 1 0 0 -1.5707963" +
                                               height + " nearDistance 1 farDistance 20 }\n"
                                         : "OrthographicCamera { position 0 0 10" + height +
                                               " nearDistance 1 farDistance 20 }\n";
    // The second inner Separator is left empty as a place for the skewer, next to the cube it has
    // to surround.
    return "Separator {\n" + camera + " Separator {\n  Cube { " + cubeSize +
           " }\n  Separator { }\n }\n}\n";
}

// What the motion manager broadcast of pivot and limit drags.
struct SkewerGestures {
    // 0 is start, 1 is middle and 2 is end, with one entry for each gesture received; masks has an
    // entry for the same gestures.
    std::vector<int> stages;
    std::vector<int> masks;
    std::vector<float> limitAmounts;
    // While this is null, gestures are only logged and nothing is written back.
    KxTriSkewerDragger* skewer = nullptr;

    // Logs the gesture first, then at the end stage stores its result in the skewer. Limits go
    // back as a fraction or as a distance, depending on how the gesture gives them.
    static void note(void* self, int stage, void* data) {
        auto* log = static_cast<SkewerGestures*>(self);
        auto* g = static_cast<const JwMotionGesture*>(data);
        log->stages.push_back(stage);
        log->masks.push_back(g->getWhatToMove());
        if (g->isOfType(KxEffectLimitGesture::getClassTypeId()))
            log->limitAmounts.push_back(
                static_cast<const KxEffectLimitGesture*>(g)->getLimitAmount());
        if (stage != 2 || log->skewer == nullptr) return;
        // As the effect owning the tri-skewer does at the end of a step.
        if (g->isOfType(KxEffectLimitGesture::getClassTypeId())) {
            auto* limit = static_cast<const KxEffectLimitGesture*>(g);
            if (limit->getRelative())
                log->skewer->setRelativeLimitDistance(limit->getLimitAxis(),
                                                      limit->getLimitAmount());
            else
                log->skewer->setLimitDistance(limit->getLimitAxis(), limit->getLimitAmount());
        } else if (g->isOfType(KxTranslateCenterGesture::getClassTypeId())) {
            log->skewer->setCenter(static_cast<const KxTranslateCenterGesture*>(g)->getCenter());
        }
    }
    static void onStart(QbCallbackObj*, void* self, void* g) { note(self, 0, g); }
    static void onMiddle(QbCallbackObj*, void* self, void* g) { note(self, 1, g); }
    static void onEnd(QbCallbackObj*, void* self, void* g) { note(self, 2, g); }
};

class KxTriSkewerDraggerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZvDB::init();
        KxTriSkewerDragger::initClass();
    }
    void SetUp() override {
        motion.addCallback(KxMotionMgr::GESTURE_START_CB, &SkewerGestures::onStart, &gestures);
        motion.addCallback(KxMotionMgr::GESTURE_MIDDLE_CB, &SkewerGestures::onMiddle, &gestures);
        motion.addCallback(KxMotionMgr::GESTURE_END_CB, &SkewerGestures::onEnd, &gestures);
    }
    // The scene owns the skewer, so it is dropped here while the managers the skewer points to are
    // still alive.
    void TearDown() override { sim.reset(); }

    // A tri-skewer round a box, fitted to it, set up as the transform
    // editor and an effect set it up.
    void build(const char* cubeSize, bool fromAbove = false, float viewHeight = 4) {
        // In the scene made by skewerScene(), child 0 is the camera and child 1 the container,
        // which holds the cube and the empty separator in that order. The casts below rely on
        // these positions.
        sim = std::make_unique<DragSimulator>(skewerScene(cubeSize, fromAbove, viewHeight));
        auto* scene = static_cast<SoSeparator*>(sim->getRoot()->getChild(0));
        auto* container = static_cast<SoSeparator*>(scene->getChild(1));
        cube = static_cast<SoCube*>(container->getChild(0));
        skewer = new KxTriSkewerDragger;
        skewer->setMetaMgr(&meta);
        skewer->setSurroundScaleBehavior(TRUE);
        skewer->setSingleAxisMode(true);
        // With this on, activating or clicking one axis concerns its pair, +X with -X and so on.
        // The click and pair-count tests depend on it.
        skewer->setSymetricAxisMode(true);
        static_cast<SoSeparator*>(container->getChild(1))->addChild(skewer);
        motion.setTriSkewerDragger(skewer);
        gestures.skewer = skewer;
        refit();
    }
    // The traversal comes first because it lets the surround scale measure the cube again; the
    // handles are then rebuilt from that size. A change to the cube does not reach the limits
    // without this call.
    void refit() {
        SoCallbackAction traversal;
        traversal.apply(sim->getRoot());
        skewer->updateHandleGeom(true);
    }
    // Each axis is built along its local +Y and then turned into place, so y is the marker's
    // distance along its own axis, whichever axis that is.
    float markerY(int axis) const {
        return skewer->getLimitTransform(axis)->translation.getValue()[1];
    }
    // Axis numbers run from 1 to 6 in the order +X, -X, +Y, -Y, +Z, -Z, so entry 0 of the result
    // is +X. limits() uses the same order.
    std::vector<bool> activeAxes() const {
        std::vector<bool> on;
        for (int axis = 1; axis <= 6; ++axis) on.push_back(skewer->axisIsActive(axis));
        return on;
    }
    std::vector<float> limits() const {
        std::vector<float> all;
        for (int axis = 1; axis <= 6; ++axis) all.push_back(skewer->getLimitDistance(axis));
        return all;
    }
    SbVec2s at(float x, float y, float z) const { return sim->pixelOf(SbVec3f(x, y, z)); }

    KxMetaMgr meta;
    KxCmdMgr cmds{&meta};
    KxCmdSteps steps{cmds};
    KxMotionMgr motion{&meta};
    // Tests clear this log by assigning a new one to it, which keeps the address the callbacks
    // were given. The skewer pointer is lost in the process and has to be set again.
    SkewerGestures gestures;
    std::unique_ptr<DragSimulator> sim;
    KxTriSkewerDragger* skewer = nullptr;
    SoCube* cube = nullptr;
};

// ---- parts, geometry and modes ----

TEST_F(KxTriSkewerDraggerTest, SixAxesFollowTheBoxThePivotAndTheLimits) {
    build("width 4 height 2 depth 8");
    // The dimension is the half-extent: a box of 4 by 2 by 8 gives 2, 1 and 4.
    EXPECT_EQ(skewer->getDimension(), SbVec3f(2, 1, 4));
    EXPECT_EQ(skewer->getTriSkewerGroup()->getNumChildren(), 7);
    EXPECT_EQ(skewer->getActiveAxisDirection(), SbVec3f(1, 0, 0)) << "none active";
    const SbVec3f directions[6] = {SbVec3f(1, 0, 0),  SbVec3f(-1, 0, 0), SbVec3f(0, 1, 0),
                                   SbVec3f(0, -1, 0), SbVec3f(0, 0, 1),  SbVec3f(0, 0, -1)};
    const float lengths[6] = {2, 2, 1, 1, 4, 4};
    for (int axis = 1; axis <= 6; ++axis) {
        SCOPED_TRACE(axis);
        auto* t = static_cast<SoTransform*>(skewer->getAxis(axis)->getChild(0));
        SbVec3f along;
        // Turning local +Y by the axis' rotation must give the direction the axis stands for.
        t->rotation.getValue().multVec(SbVec3f(0, 1, 0), along);
        EXPECT_NEAR((along - directions[axis - 1]).length(), 0.0f, 1e-5f);
        // The handle square lies just beyond the box face.
        auto* plane = static_cast<SoIndexedFaceSet*>(
            static_cast<SoSeparator*>(skewer->getPlaneSwitch(axis)->getChild(0))->getChild(1));
        auto* vp = static_cast<SoVertexProperty*>(plane->vertexProperty.getValue());
        // For +X this is 2 + 0.01 = 2.01. The small gap keeps the square from lying in the face
        // itself.
        EXPECT_FLOAT_EQ(vp->vertex[0][1], lengths[axis - 1] + 0.01f);
    }

    // A pivot beyond the +X face lengthens the +X axis only.
    skewer->setCenter(SbVec3f(3, 0, 0));
    skewer->updateHandleGeom(true);
    auto cylinderHeight = [&](int axis) {
        return static_cast<SoCylinder*>(skewer->getInactiveGeom(axis)->getChild(2))
            ->height.getValue();
    };
    // The +X axis now has to reach the pivot at 3 and not just the face at 2, and 0.35 is added
    // beyond that. The -X axis still ends at 2 + 0.35 = 2.35.
    EXPECT_FLOAT_EQ(cylinderHeight(1), 3.35f);
    EXPECT_FLOAT_EQ(cylinderHeight(2), 2.35f);
    EXPECT_EQ(static_cast<SoTransform*>(skewer->getAxis(3)->getChild(0))->translation.getValue(),
              SbVec3f(3, 0, 0))
        << "the Y axes pass through the pivot";

    // Refitting the same state writes the same geometry.
    const SbVec3f marker = skewer->getLimitTransform(5)->translation.getValue();
    skewer->updateHandleGeom(true);
    EXPECT_FLOAT_EQ(cylinderHeight(1), 3.35f);
    EXPECT_EQ(skewer->getLimitTransform(5)->translation.getValue(), marker);
}

TEST_F(KxTriSkewerDraggerTest, LimitsSpreadBySymmetryAndFollowTheBoxWhenRelative) {
    build("width 4 height 2 depth 8");
    struct Case {
        const char* name;
        bool symmetric, biSymmetric;
        std::vector<float> expected;  // +X, -X, +Y, -Y, +Z, -Z
    };
    const Case cases[] = {
        {"alone", false, false, {0, 0, 0.5f, 0, 0, 0}},
        {"symmetric", true, false, {0, 0, 0.5f, 0.5f, 0, 0}},
        {"bi-symmetric", true, true, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts all six limits back to 0, so that a value spread in the case before cannot pass for
        // a result of this one.
        for (int axis = 1; axis <= 6; ++axis) skewer->setLimitDistance(axis, 0);
        skewer->setSymetricLimitMode(c.symmetric);
        skewer->setBiSymetricLimitMode(c.biSymmetric);
        // Only +Y is set. The symmetric mode copies the 0.5 to -Y, and the bi-symmetric mode
        // carries it to the X and Z pairs too.
        skewer->setLimitDistance(KxTriSkewerDragger::POS_Y_AXIS, 0.5f);
        EXPECT_EQ(limits(), c.expected);
        // Each marker stands its limit beyond its face.
        EXPECT_FLOAT_EQ(markerY(3), 1.5f);
        // The Y faces lie at 1, so a limit of 0.5 puts the marker at 1.5 and a limit of 0 leaves
        // it on the face.
        EXPECT_FLOAT_EQ(markerY(4), 1 + c.expected[3]);
    }
    // The limit parts name the same axes; other parts are refused.
    skewer->setSymetricLimitMode(false);
    skewer->setBiSymetricLimitMode(false);
    skewer->setLimitDistance(KxTriSkewerDragger::NEG_Z_LIMIT, 3);
    EXPECT_FLOAT_EQ(skewer->getLimitDistance(KxTriSkewerDragger::NEG_Z_AXIS), 3);
    // 13 and 25 name neither an axis nor a limit part. Setting them changes nothing, and reading
    // 13 gives 0.
    skewer->setLimitDistance(13, 9);
    skewer->setLimitDistance(25, 9);
    EXPECT_FLOAT_EQ(skewer->getLimitDistance(13), 0);

    // Relative limits are fractions of each axis' half-extent.
    skewer->setSymetricLimitMode(true);
    skewer->setBiSymetricLimitMode(true);
    skewer->setRelativeLimitMode(true);
    skewer->setRelativeLimitDistance(KxTriSkewerDragger::POS_X_AXIS, 0.5f);
    // The fraction 0.5 times the half-extents 2, 1 and 4 gives distances of 1, 0.5 and 2.
    EXPECT_EQ(limits(), (std::vector<float>{1, 1, 0.5f, 0.5f, 2, 2}));
    EXPECT_FLOAT_EQ(skewer->getRelativeLimitDistance(KxTriSkewerDragger::NEG_Z_AXIS), 0.5f);
    // The half-extent in x goes from 2 to 4, so the X limits become 0.5 * 4 = 2 while Y and Z
    // stay. The fraction is what is kept, not the distance.
    cube->width = 8;
    refit();
    EXPECT_EQ(limits(), (std::vector<float>{2, 2, 0.5f, 0.5f, 2, 2})) << "rescaled";
}

TEST_F(KxTriSkewerDraggerTest, ActiveAxesShowTheirMarkersAndCountByPairs) {
    build("width 4 height 2 depth 8");
    skewer->setActiveAxis(KxTriSkewerDragger::POS_Z_AXIS, true);
    skewer->setActiveAxis(KxTriSkewerDragger::NEG_Z_AXIS, true);
    EXPECT_EQ(skewer->getActiveAxisDirection(), SbVec3f(0, 0, 1));
    // In symmetric mode +Z and -Z count as one. With the mode off, the same two axes count as 2.
    EXPECT_EQ(skewer->numActiveAxes(), 1) << "one symmetric pair";
    skewer->setSymetricAxisMode(false);
    EXPECT_EQ(skewer->numActiveAxes(), 2);
    skewer->setSymetricAxisMode(true);

    skewer->enableLimitMarkers(true);
    // A marker shows (-3, all children) only if markers are enabled and its axis is active;
    // otherwise its switch is at -1, no child.
    EXPECT_EQ(skewer->getLimitSwitch(5)->whichChild.getValue(), -3);
    EXPECT_EQ(skewer->getLimitSwitch(1)->whichChild.getValue(), -1) << "inactive axis";
    // Activating an axis while markers are already enabled has to bring up its marker without
    // another enable call.
    skewer->setActiveAxis(KxTriSkewerDragger::POS_X_AXIS, true);
    EXPECT_EQ(skewer->getLimitSwitch(1)->whichChild.getValue(), -3);
    skewer->enableLimitMarkers(false);
    for (int axis = 1; axis <= 6; ++axis)
        EXPECT_EQ(skewer->getLimitSwitch(axis)->whichChild.getValue(), -1) << axis;

    // The spinner replaces the arrow of every active axis.
    skewer->setAxisGeometryType(KxTriSkewerDragger::SPINNER);
    // Child 1 of an active axis' switch is the spinner. An inactive axis such as +Y shows no
    // active geometry at all.
    EXPECT_EQ(skewer->getActiveSwitch(5)->whichChild.getValue(), 1);
    EXPECT_EQ(skewer->getActiveSwitch(3)->whichChild.getValue(), -1);
    skewer->clearActiveAxes();
    EXPECT_EQ(activeAxes(), std::vector<bool>(6, false));
}

TEST_F(KxTriSkewerDraggerTest, APlanarSkewerHasARectangleWithoutBackFaces) {
    build("width 4 height 2 depth 8");
    skewer->setLinePattern(0x0F0F);
    EXPECT_EQ(skewer->getLinePattern(), 0x0F0F);
    skewer->setBackColor(SbColor(0, 0, 1), SbColor(0, 1, 0));
    SbColor diffuse, emissive;
    skewer->getBackColor(diffuse, emissive);
    EXPECT_EQ(diffuse, SbColor(0, 0, 1));

    skewer->setPlanar(TRUE);
    SbColor before, unused;
    skewer->getColor(before, unused);
    // A rectangle has no back faces, so this call must not fall through to the one material it
    // does have.
    skewer->setBackColor(SbColor(0, 1, 1), SbColor(0, 1, 1));
    SbColor after;
    skewer->getColor(after, unused);
    EXPECT_EQ(after, before) << "the rectangle keeps its colour";
    auto* rect = static_cast<SoSeparator*>(skewer->surroundBox.getValue());
    EXPECT_EQ(rect->getNumChildren(), 4);
}

// ---- picking, drags and commands ----

TEST_F(KxTriSkewerDraggerTest, AClickOnTheOnlyActiveAxisIssuesNoCommand) {
    build("width 1 height 0.5 depth 2");
    skewer->setEnableAxisPicking(true);
    skewer->setActiveAxis(KxTriSkewerDragger::POS_X_AXIS, true);
    skewer->setActiveAxis(KxTriSkewerDragger::NEG_X_AXIS, true);
    skewer->setOneAxisHighlighting();
    refit();

    // The +X cone, beyond the box.
    const SbVec2s cone = at(0.5f + 0.275f, 0, 0);
    sim->press(cone);
    EXPECT_EQ(skewer->getHitPart(), KxTriSkewerDragger::POS_X_AXIS);
    sim->release(cone);
    // The X pair was the only active one before the click and still is, so there is nothing to
    // undo and no command is made.
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    EXPECT_EQ(activeAxes(), (std::vector<bool>{true, true, false, false, false, false}));

    // A click on +Y leaves the Y pair alone active; one undo brings X back.
    const SbVec2s y = at(0, 0.25f + 0.2f, 0);
    sim->press(y);
    sim->release(y);
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
    // Only +Y was clicked; -Y comes along because build() turned the symmetric axis mode on.
    EXPECT_EQ(activeAxes(), (std::vector<bool>{false, false, true, true, false, false}));
    ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
    EXPECT_EQ(activeAxes(), (std::vector<bool>{true, true, false, false, false, false}));
}

TEST_F(KxTriSkewerDraggerTest, ALimitDragIsOneUndoStepThatRestoresAllSixLimits) {
    build("width 1 height 0.5 depth 2", true);
    skewer->setActiveAxis(KxTriSkewerDragger::POS_X_AXIS, true);
    skewer->setActiveAxis(KxTriSkewerDragger::NEG_X_AXIS, true);
    skewer->enableLimitMarkers(true);
    skewer->setSymetricLimitMode(true);
    skewer->setBiSymetricLimitMode(true);
    // With both symmetry modes on, this one call sets all six limits to 0.4.
    skewer->setLimitDistance(KxTriSkewerDragger::POS_X_AXIS, 0.4f);
    refit();
    const std::vector<float> before = limits();

    // Grab the +X marker inside its pyramid and pull it outward.
    sim->press(at(0.5f + 0.4f + 0.05f, 0, 0));
    EXPECT_EQ(skewer->getHitPart(), KxTriSkewerDragger::POS_X_LIMIT);
    sim->move(at(0.5f + 0.7f, 0, 0));
    sim->move(at(0.5f + 1.05f, 0, 0));
    sim->release(at(0.5f + 1.05f, 0, 0));
    // The grab point was 0.05 beyond the marker's tip.
    for (float l : limits()) EXPECT_NEAR(l, 1.05f, 0.03f);
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
    EXPECT_EQ(gestures.stages.front(), 0);
    EXPECT_EQ(gestures.stages.back(), 2);

    ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
    for (int axis = 0; axis < 6; ++axis) EXPECT_NEAR(limits()[axis], before[axis], 1e-5f) << axis;

    // A release without motion ends on the limit the drag started from.
    gestures = SkewerGestures{};
    gestures.skewer = skewer;
    sim->press(at(0.5f + 0.4f + 0.05f, 0, 0));
    sim->release(at(0.5f + 0.4f + 0.05f, 0, 0));
    EXPECT_EQ(gestures.stages, (std::vector<int>{0, 2}));
    ASSERT_EQ(gestures.limitAmounts.size(), 2u);
    // The press is 0.45 beyond the face, yet both gestures carry 0.4, so a plain click does not
    // make the limit jump to the pointer.
    for (float amount : gestures.limitAmounts) EXPECT_NEAR(amount, 0.4f, 1e-5f);
    for (int axis = 0; axis < 6; ++axis) EXPECT_NEAR(limits()[axis], before[axis], 1e-5f) << axis;

    // Pulled back inside the box, the limit is 0.
    sim->press(at(0.5f + 0.4f + 0.05f, 0, 0));
    sim->move(at(0.3f, 0, 0));
    sim->move(at(0.2f, 0, 0));
    sim->release(at(0.2f, 0, 0));
    // The pointer ends at x = 0.2, which is 0.3 inside the face. The limit stops at 0 and does not
    // go negative.
    EXPECT_FLOAT_EQ(skewer->getLimitDistance(KxTriSkewerDragger::POS_X_AXIS), 0);
}

TEST_F(KxTriSkewerDraggerTest, APivotDragMovesInTheHandlesPlaneAndSnapsToTheBox) {
    // 100 pixels per unit, so the handle is grabbed clear of its own axis,
    // which points at the eye.
    build("width 1.6 height 0.5 depth 1.6", true, 2);
    skewer->setMoveCenterEnabled(true);
    refit();
    // The handle lies at y = 0.25 + 0.01 = 0.26, just above the top face.
    const SbVec3f grab(0.06f, 0.26f, 0.06f);

    // One drag and the pivot it should leave. The faces are at 0.8 in x and z: 0.77 is 0.03 away
    // and snaps to the face, 0.02 snaps to the middle, and 0.5 and 0.4 are too far from either.
    // With Shift held nothing snaps, and a flat skewer has no z face to snap to but still snaps to
    // z = 0.
    struct Case {
        const char* name;
        SbVec3f to;  // where the grabbed point goes
        bool shift;
        SbVec3f pivot;
        bool planar = false;
    };
    const Case cases[] = {
        {"free", SbVec3f(0.5f, 0, 0.4f), false, SbVec3f(0.5f, 0, 0.4f)},
        {"to the +X face", SbVec3f(0.77f, 0, 0.4f), false, SbVec3f(0.8f, 0, 0.4f)},
        {"to the middle", SbVec3f(0.5f, 0, 0.02f), false, SbVec3f(0.5f, 0, 0)},
        {"Shift keeps it free", SbVec3f(0.77f, 0, 0.4f), true, SbVec3f(0.77f, 0, 0.4f)},
        {"to the +Z face", SbVec3f(0.4f, 0, 0.77f), false, SbVec3f(0.4f, 0, 0.8f)},
        {"flat: no +Z face", SbVec3f(0.4f, 0, 0.77f), false, SbVec3f(0.4f, 0, 0.77f), true},
        {"flat: z to 0", SbVec3f(0.4f, 0, 0.02f), false, SbVec3f(0.4f, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skewer->setPlanar(c.planar);
        // Each case starts from the origin, so the distance dragged equals the pivot expected
        // before snapping.
        skewer->setCenter(SbVec3f(0, 0, 0));
        skewer->updateHandleGeom(true);
        gestures = SkewerGestures{};
        gestures.skewer = skewer;
        const size_t before = cmds.getNumExecuted();
        sim->setModifiers(c.shift, false);
        ASSERT_TRUE(sim->press(at(grab[0], grab[1], grab[2])));
        EXPECT_EQ(skewer->getHitPart(), KxTriSkewerDragger::POS_Y_PLANE);
        const SbVec3f end = grab + c.to;
        // The drag goes halfway first, so the end position is reached from a drag already under
        // way and snapping is decided at the last point.
        sim->move(at(grab[0] + c.to[0] / 2, grab[1], grab[2] + c.to[2] / 2));
        sim->move(at(end[0], end[1], end[2]));
        sim->release(at(end[0], end[1], end[2]));
        sim->setModifiers(false, false);
        const SbVec3f pivot = skewer->getCenter();
        EXPECT_FLOAT_EQ(pivot[1], 0) << "y stays";
        // 0.015 is wider than a pixel (0.01 units here) but narrower than the snaps of 0.02 and
        // 0.03, so a pivot that failed to snap, or snapped when it should not, is caught.
        EXPECT_NEAR(pivot[0], c.pivot[0], 0.015f);
        EXPECT_NEAR(pivot[2], c.pivot[2], 0.015f);
        EXPECT_EQ(cmds.getNumExecuted(), before + 1);
        ASSERT_FALSE(gestures.masks.empty());
        // A pivot drag must announce the centre alone, in its start and middle steps as well as at
        // the end.
        for (int mask : gestures.masks) EXPECT_EQ(mask, JwMotionGesture::CENTER);
    }
    // Undo sends the pivot back.
    ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
    // Undoes the last case only, whose drag started from the origin.
    EXPECT_NEAR(skewer->getCenter().length(), 0.0f, 1e-5f);
}

TEST_F(KxTriSkewerDraggerTest, WithoutMoveCentreAPlaneHandleSendsNothing) {
    build("width 2 height 0.5 depth 2", true);
    skewer->setMoveCenterEnabled(false);
    refit();
    for (int axis = 1; axis <= 6; ++axis)
        EXPECT_EQ(skewer->getPlaneSwitch(axis)->whichChild.getValue(), -1) << axis;
    // This is where the +Y handle would lie, on the top face at 0.25. The drag that follows is
    // long enough to move the pivot if the hidden handle could still be picked.
    const SbVec2s handle = at(0, 0.25f + 0.01f, 0);
    sim->press(handle);
    sim->move(at(0.5f, 0.3f, 0.5f));
    sim->release(at(0.5f, 0.3f, 0.5f));
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    EXPECT_TRUE(gestures.stages.empty());
    EXPECT_EQ(skewer->getHitKind(), KxTriSkewerDragger::HIT_NONE);
    EXPECT_EQ(skewer->getCenter(), SbVec3f(0, 0, 0));
}

}  // namespace

namespace {

// A leaf whose flatness a test sets.
class FlatLeaf : public KxTestLeaf {
public:
    using KxAsset::setPlanarFeedback;
    using KxTestLeaf::KxTestLeaf;
};

class KxTriSkewerSetupTest : public KxCmdTestDoc {
protected:
    // This static function hides the one in the base class, so the base setup has to be called by
    // name, and before the skewer's class is registered.
    static void SetUpTestSuite() {
        KxCmdTestDoc::SetUpTestSuite();
        KxTriSkewerDragger::initClass();
    }
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        skewer = new KxTriSkewerDragger;
        // No scene holds the skewer in these tests, so this reference alone keeps it alive until
        // TearDown().
        skewer->ref();
        skewer->setMetaMgr(&meta);
    }
    void TearDown() override {
        skewer->unref();
        KxCmdTestDoc::TearDown();
    }
    KxTriSkewerDragger* skewer = nullptr;
};

TEST_F(KxTriSkewerSetupTest, SetupTakesTheAssetsPivotAndFlatness) {
    auto* asset = new FlatLeaf(&meta);
    asset->genVrml();
    assets.addAsset(asset, 0, 0);
    ZvTransform* transform = asset->getTransform();
    ASSERT_NE(transform, nullptr);
    // A centre away from the default has to be taken over as the pivot; the second asset below
    // leaves its centre alone for comparison.
    transform->center.setValue(SbVec3f(1, 2, 3));
    asset->setPlanarFeedback(true);
    skewer->setup(asset);
    EXPECT_EQ(skewer->getCenter(), SbVec3f(1, 2, 3));
    EXPECT_TRUE(skewer->getPlanar());
    EXPECT_EQ(skewer->getAsset(), asset);

    // A solid asset at its default centre: the pivot is the box centre.
    auto* plain = new FlatLeaf(&meta);
    plain->genVrml();
    plain->setPlanarFeedback(false);
    assets.addAsset(plain, 0, 0);
    skewer->setup(plain);
    // The skewer was planar after the first asset, so this also shows that setup() clears the flag
    // and does not only set it.
    EXPECT_FALSE(skewer->getPlanar());
    EXPECT_EQ(skewer->getCenter(), SbVec3f(0, 0, 0));

    // Anything but an asset is ignored.
    skewer->setup(static_cast<KxSelectableElement*>(effect()));
    // The asset from the call before stays in place; it is neither replaced nor cleared.
    EXPECT_EQ(skewer->getAsset(), plain);
}

}  // namespace
