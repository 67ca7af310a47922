/*
 * Tests placing new geometry with the mouse: it follows the cursor while hovering, stays put at
 * the press, and scales once the gesture has lasted or travelled enough. The feedback state names
 * the phase: 1 hovering, 2 pressed, 3 scaling, 0 finished. A subclass supplies its own motion
 * manager, so a test decides whether the start scale comes from the grid or from the view. Tests
 * that repeat a gesture call setGeometry(nullptr) before each round.
 */
#include <DragSimulator.h>

#include <scenecore/JwImmigrantDragger.h>
#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

#include <functional>
#include <memory>

#include "../support/EditingTestSupport.h"

namespace {

// A motion manager whose world grid a test sets.
class GridMotionManager : public JwMotionManager {
public:
    // Off by default, so a test that sets nothing gets its start scale from the view.
    int isSnapWorldGridEnabled() override { return enabled; }
    SbVec3f getSnapWorldGridSpacing() override { return spacing; }
    int enabled = FALSE;
    SbVec3f spacing{1.0f, 1.0f, 1.0f};
};

// An immigrant dragger that asks the test's motion manager.
class GridImmigrantDragger : public JwImmigrantDragger {
public:
    // The manager is a member, so the pointer stays valid as long as the dragger and nobody has to
    // free it.
    JwMotionManager* getMotionManager() override { return &grid; }
    using JwImmigrantDragger::calculateStartScale;
    GridMotionManager grid;
};

class JwImmigrantDraggerTest : public EditingTest {
protected:
    static void SetUpTestSuite() {
        EditingTest::SetUpTestSuite();
        JwImmigrantDragger::initClass();
    }
    void SetUp() override {
        EditingTest::SetUp();
        makeCurrentScene();
        switchOffEditorWorldGrid();
        // A 4 x 4 x 0.2 slab facing the camera, its front face at z = 0.1.
        sim = std::make_unique<DragSimulator>("Cube { width 4 height 4 depth 0.2 }");
        dragger = new GridImmigrantDragger;
        // The simulator's root holds the reference that keeps the dragger alive; the raw pointer
        // must not be used after sim.reset().
        sim->getRoot()->addChild(dragger);
        dragger->setGeometry(nullptr);
    }
    void TearDown() override {
        sim.reset();
        EditingTest::TearDown();
    }
    // Rebuilds the matrix from the separate parts, so that a test can carry points of the
    // geometry's own space to where they are placed.
    SbMatrix placement() {
        SbVec3f t, s;
        SbRotation r, so;
        dragger->getTransformParams(t, r, s, so);
        SbMatrix m;
        m.setTransform(t, r, s, so);
        return m;
    }

    std::unique_ptr<DragSimulator> sim;
    GridImmigrantDragger* dragger = nullptr;
};

TEST_F(JwImmigrantDraggerTest, ScalingStartsAfterEnoughMotionOrTime) {
    struct Case {
        int pixels;
        double heldSeconds;
        bool scales;
    };
    // Distance and time count together: 9 pixels are too few even after a second, 10 are enough
    // after 0.3333 seconds but not after 0.1, and 85 are enough with no wait.
    const Case cases[] = {{9, 1.0, false}, {10, 0.3333, true}, {10, 0.1, false}, {85, 0.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        dragger->setGeometry(nullptr);
        const SbVec2s from = sim->pixelOf(SbVec3f(0, 0, 0.1f));
        sim->move(from);
        ASSERT_TRUE(sim->press(from));
        // The simulator's clock is moved by hand, so the held time is exact and nothing sleeps. It
        // has to advance before the move, where the elapsed time is judged.
        sim->getClock().advance(c.heldSeconds);
        sim->move(SbVec2s(from[0] + c.pixels, from[1]));
        EXPECT_EQ(dragger->isScalingStarted() != FALSE, c.scales);
        EXPECT_EQ(dragger->getFeedbackState() == 3, c.scales);
        sim->release(SbVec2s(from[0] + c.pixels, from[1]));
    }
}

TEST_F(JwImmigrantDraggerTest, StartScaleFromTheWorldGridOrTheView) {
    dragger->grid.enabled = TRUE;
    dragger->grid.spacing.setValue(1, 4, 2);
    dragger->calculateStartScale();
    EXPECT_FLOAT_EQ(dragger->getStartScale(), 2.0f);
    // With the grid on but no usable spacing the scale falls back to 1; a scale of 0 would flatten
    // the geometry.
    dragger->grid.spacing.setValue(0, 0, 0);
    dragger->calculateStartScale();
    EXPECT_FLOAT_EQ(dragger->getStartScale(), 1.0f) << "no positive spacing";

    // A view of no width gives no size: the scale stays finite.
    dragger->grid.enabled = FALSE;
    SbViewVolume flat;
    // Left equals right, so the width is 0, and 0.2 x 0 has no power of two to round to.
    flat.ortho(0, 0, -1, 1, 1, 10);
    dragger->setViewVolume(flat);
    dragger->calculateStartScale();
    EXPECT_FLOAT_EQ(dragger->getStartScale(), 1.0f);
    // A normal view: 0.2 of its width rounded to a power of two, halved.
    SbViewVolume wide;
    wide.ortho(-5, 5, -5, 5, 1, 10);
    dragger->setViewVolume(wide);
    dragger->calculateStartScale();
    EXPECT_FLOAT_EQ(dragger->getStartScale(), 1.0f) << "0.2 x 10 = 2, half of that over size 1";

    // The same camera position keeps the scale; another viewport recomputes.
    SbViewVolume wider;
    // Twice as wide with the eye unmoved: a fresh calculation would give 2, so the 1 below shows
    // that the earlier result was kept.
    wider.ortho(-10, 10, -10, 10, 1, 10);
    dragger->setViewVolume(wider);
    dragger->calculateStartScale();
    EXPECT_FLOAT_EQ(dragger->getStartScale(), 1.0f) << "same eye, same viewport";
    ZvDB::setCurrentViewportIndex(2);
    dragger->calculateStartScale();
    // The index is static state, so it goes back to 0 straight after the one calculation that
    // needs it.
    ZvDB::setCurrentViewportIndex(0);
    EXPECT_FLOAT_EQ(dragger->getStartScale(), 2.0f) << "0.2 x 20 = 4, half of that";
}

TEST_F(JwImmigrantDraggerTest, HoverStandsTheBottomOnThePickedPoint) {
    sim->move(sim->pixelOf(SbVec3f(0, 0, 0.1f)));
    ASSERT_EQ(dragger->getFeedbackState(), 1);
    SbVec3f bottom;
    // The geometry counts as size 1 here, so the middle of its bottom is y = -0.5 in its own
    // space. The tolerance leaves room for the picked point being rounded to a whole pixel.
    placement().multVecMatrix(SbVec3f(0, -0.5f, 0), bottom);
    EXPECT_TRUE(bottom.equals(SbVec3f(0, 0, 0.1f), 0.05f))
        << bottom[0] << " " << bottom[1] << " " << bottom[2];
    SbVec3f up;
    placement().multDirMatrix(SbVec3f(0, 1, 0), up);
    // The matrix scales directions too, so the length has to be taken out before comparing.
    up.normalize();
    EXPECT_TRUE(up.equals(SbVec3f(0, 0, 1), 1e-4f)) << "the geometry's y follows the normal";

    // Over empty space: no rotation.
    sim->move(SbVec2s(3, 3));
    SbVec3f t, s;
    SbRotation r, so;
    dragger->getTransformParams(t, r, s, so);
    EXPECT_TRUE(r.equals(SbRotation::identity(), 1e-5f));
}

TEST_F(JwImmigrantDraggerTest, AClickPlacesWithTheStartScaleAndNeverScales) {
    const SbVec2s at = sim->pixelOf(SbVec3f(0, 0, 0.1f));
    sim->move(at);
    // Press and release share a pixel and the clock stands still, so neither distance nor time can
    // start the scaling.
    ASSERT_TRUE(sim->press(at));
    EXPECT_EQ(dragger->getFeedbackState(), 2);
    EXPECT_TRUE(sim->release(at)) << "the release is consumed";
    EXPECT_FALSE(dragger->isScalingStarted());
    EXPECT_EQ(dragger->getFeedbackState(), 0);
    SbVec3f t, s;
    SbRotation r, so;
    dragger->getTransformParams(t, r, s, so);
    const float start = dragger->getStartScale();
    EXPECT_TRUE(s.equals(SbVec3f(start, start, start), 1e-5f));
}

TEST_F(JwImmigrantDraggerTest, ShiftScalingWaitsForAnAxisAndShowsOnlyItsArrow) {
    const SbVec2s from = sim->pixelOf(SbVec3f(0, 0, 0.1f));
    sim->move(from);
    sim->setModifiers(true, false);
    ASSERT_TRUE(sim->press(from));
    // 100 pixels exceed the 85 that need no wait, and the second move goes on in the same
    // direction, so x is the one axis the gesture can suggest.
    sim->move(SbVec2s(from[0] + 100, from[1]));
    sim->move(SbVec2s(from[0] + 110, from[1]));
    sim->release(SbVec2s(from[0] + 110, from[1]));
    sim->setModifiers(false, false);
    ASSERT_TRUE(dragger->isScalingStarted());
    auto which = [](SoSFNode& part) {
        return static_cast<SoSwitch*>(part.getValue())->whichChild.getValue();
    };
    // The feedback of the finished drag is hidden again; the scaling drag
    // itself chose x, the axis of the gesture.
    dragger->setFeedbackState(3);
    // Child 0 is shown and -1 hides the switch.
    EXPECT_EQ(which(dragger->xAxisFeedbackSwitch), 0);
    EXPECT_EQ(which(dragger->yAxisFeedbackSwitch), -1);
    EXPECT_EQ(which(dragger->zAxisFeedbackSwitch), -1);
}

// Adds nothing to its base; being registered with the snap manager is enough to make the dragger
// set up snapping.
class QuietImmigrantGuide : public JwLayoutGuide {};

// While it scales, the geometry's box is the snap source; the manager's own
// source comes back at the end, and a drag without guides never touches it.
TEST_F(JwImmigrantDraggerTest, ScalingSnapsTheGeometrysBoxThenGivesTheSourceBack) {
    JwSnapManager* snaps = JwManagerManager::getSnapManager();
    ASSERT_NE(snaps, nullptr);
    auto* earlier = new JwSnapSource;
    // Keeps this source alive while the manager holds another in its place.
    earlier->ref();
    snaps->setSnapSource(earlier);
    const SbVec2s from = sim->pixelOf(SbVec3f(0, 0, 0.1f));
    const SbVec2s far(static_cast<short>(from[0] + 85), from[1]);
    // The callback runs between move and release, the span in which an exchanged source can be
    // seen. A failed ASSERT in here leaves the lambda, not the whole test.
    auto scaleDrag = [&](const std::function<void()>& whileScaling) {
        dragger->setGeometry(nullptr);
        sim->move(from);
        ASSERT_TRUE(sim->press(from));
        sim->move(far);
        ASSERT_TRUE(dragger->isScalingStarted());
        whileScaling();
        sim->release(far);
    };

    scaleDrag([&] { EXPECT_EQ(snaps->getSnapSource(), earlier); });
    EXPECT_EQ(snaps->getSnapSource(), earlier) << "no guide: the source stays";

    snaps->addLayoutGuide(new QuietImmigrantGuide);
    scaleDrag([&] {
        JwSnapSource* during = snaps->getSnapSource();
        ASSERT_NE(during, nullptr);
        EXPECT_NE(during, earlier);
        EXPECT_EQ(during->sourceType.getValue(), JwSnapSource::BBOX);
        EXPECT_EQ(during->snapUsage.getValue(), JwSnapSource::SCALE);
        // Starts as LOCAL so that WORLD can only have come from the call.
        JwQuolmDragger::SnapSourceSpace space = JwQuolmDragger::LOCAL;
        SbRotation orientation;
        dragger->getMotionCommandSnapParams(space, orientation);
        EXPECT_EQ(space, JwQuolmDragger::WORLD);
    });
    EXPECT_EQ(snaps->getSnapSource(), earlier) << "given back";
    // The manager outlives the test, so it must let go of the source before the last reference is
    // dropped.
    snaps->setSnapSource(nullptr);
    earlier->unref();
}

}  // namespace
