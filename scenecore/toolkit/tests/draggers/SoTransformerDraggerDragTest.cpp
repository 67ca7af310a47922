// The transformer's drag: the state a knob starts, translation, scaling and
// rotation with and without Shift and Ctrl, the axis chosen from the
// gesture, and the knobs and feedback shown meanwhile.

#include "DragSimulator.h"

#include <scenecore/SbRotation.h>
#include <scenecore/SoCamera.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransformerDragger.h>
#include <scenecore/SoTranslation.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drags the transformer's knobs with simulated events and checks the resulting matrix, state and
// display. A press on a knob sets the state; where an axis must be chosen, the drag waits for 15
// pixels of motion and takes the axis nearest the gesture. The first test calls that choice
// directly through a probe, with view, start and event set by hand. The others build a fresh scene
// per drag and aim by projecting box points to pixels. The last ones compare the feedback and knob
// switches with expected tables.
constexpr float kQuarter = 1.5707963f;
constexpr float kEighth = 0.7853982f;

// Opens the gesture test to the test.
class GestureProbe : public SoTransformerDragger {
public:
    using SoTransformerDragger::getMouseGestureDirection;
};

// The method works from the view volume, the viewport, the starting point and the current event,
// so the test supplies these itself and needs no real drag.
TEST(SoTransformerDraggerDragTest, GestureChoosesTheAllowedAxisMostAlongTheMouse) {
    // Seen from the front, 50 pixels a unit: box x runs right, y up, z at the eye.
    DragSimulator sim("Separator { OrthographicCamera { position 0 0 10 height 4 } }");
    auto* camera = static_cast<SoCamera*>(sim.find("Camera"));
    ASSERT_NE(camera, nullptr);
    const SbViewportRegion viewport(200, 200);

    struct Case {
        const char* what;
        SbVec3f start;
        SbVec2s gesture;
        bool x, y, z;
        // Index of the chosen axis: 0 for x, 1 for y, 2 for z.
        int expected;
        SbVec3f scale;
        SbRotation turn;
    };
    const SbVec3f one(1.0f, 1.0f, 1.0f);
    // At 50 pixels a unit such a box's axes cover 0.05 pixels, so a choice made on whole pixels or
    // on raw length would fail.
    const SbVec3f tiny(0.001f, 0.001f, 0.001f);
    const SbRotation none = SbRotation::identity();
    // Box y at the eye then half of it to the right: x and y both lie along the screen's x.
    const SbRotation flat = SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), kQuarter) *
                            SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), kEighth);
    const SbVec3f zFace(0.0f, 0.0f, 1.0f);
    const SbVec3f yFace(0.0f, 1.0f, 0.0f);
    const Case cases[] = {
        {"30 degrees above horizontal", zFace, {87, 50}, true, true, false, 0, one, none},
        {"60 degrees above horizontal", zFace, {50, 87}, true, true, false, 1, one, none},
        {"an exact tie goes to the later axis", zFace, {50, 50}, true, true, false, 1, one, none},
        {"down and left is still along x", zFace, {-87, -50}, true, true, false, 0, one, none},
        {"the only allowed axis, across", zFace, {90, 0}, false, true, false, 1, one, none},
        {"the only allowed axis, along z", zFace, {0, 40}, true, false, false, 0, one, none},
        {"a tiny box, 30 degrees", zFace, {87, 50}, true, true, false, 0, tiny, none},
        {"a tiny box, a tie", zFace, {50, 50}, true, true, false, 1, tiny, none},
        // Face y = +1 seen edge-on: z projects onto x's line and is turned across it.
        {"edge-on face, along x", yFace, {60, 3}, true, false, true, 0, one, none},
        {"edge-on face, across x", yFace, {3, 60}, true, false, true, 2, one, none},
        // All three allowed: of x and y on one screen line the shorter is left out.
        {"x longer than y", zFace, {60, 0}, true, true, true, 0, SbVec3f(2.0f, 1.0f, 1.0f), flat},
        {"y longer than x", zFace, {60, 0}, true, true, true, 1, SbVec3f(1.0f, 2.0f, 1.0f), flat},
        {"z stays apart", zFace, {0, 60}, true, true, true, 2, SbVec3f(1.0f, 2.0f, 1.0f), flat},
    };
    for (const Case& c : cases) {
        auto* probe = new GestureProbe;
        // A new node has no references, so the test takes one for the length of the case; the
        // matching unref frees the probe.
        probe->ref();
        SbMatrix box;
        box.setTransform(SbVec3f(0.0f, 0.0f, 0.0f), c.turn, c.scale);
        probe->setMotionMatrix(box);
        probe->setViewVolume(camera->getViewVolume(1.0f));
        probe->setViewportRegion(viewport);
        probe->setStartingPoint(c.start);
        // Valid only once the view volume, viewport and starting point above are set, since the
        // projection goes through them.
        const SbVec2f origin = probe->getWorldPointInPixelSpace(c.start);
        SoLocation2Event event;
        // The gesture is counted from the start's own pixel: a start at (100, 100) with gesture
        // (87, 50) puts the pointer at (187, 150).
        event.setPosition(SbVec2s(static_cast<short>(std::lround(origin[0]) + c.gesture[0]),
                                  static_cast<short>(std::lround(origin[1]) + c.gesture[1])));
        SoHandleEventAction action(viewport);
        action.setEvent(&event);
        probe->setHandleEventAction(&action);
        EXPECT_EQ(probe->getMouseGestureDirection(c.x, c.y, c.z), c.expected) << c.what;
        // The action is local to this round of the loop, so the probe must let go of it before it
        // is destroyed.
        probe->setHandleEventAction(nullptr);
        probe->unref();
    }

    // A start in the eye's plane projects to no pixel; the one allowed axis is still chosen.
    DragSimulator eye("Separator { PerspectiveCamera { position 0 0 10 } }");
    auto* probe = new GestureProbe;
    probe->ref();
    probe->setViewVolume(static_cast<SoCamera*>(eye.find("Camera"))->getViewVolume(1.0f));
    probe->setViewportRegion(viewport);
    // The camera stands at z = 10 too, so this point has no depth in front of it and the
    // perspective division has nothing to divide by.
    probe->setStartingPoint(SbVec3f(0.0f, 1.0f, 10.0f));
    SoLocation2Event event;
    event.setPosition(SbVec2s(120, 150));
    SoHandleEventAction action(viewport);
    action.setEvent(&event);
    probe->setHandleEventAction(&action);
    EXPECT_EQ(probe->getMouseGestureDirection(FALSE, TRUE, FALSE), 1);
    probe->setHandleEventAction(nullptr);
    probe->unref();
}

// Seen from the front, or from above and in front so that face y = +1 shows.
constexpr const char* kFront =
    "Separator { PerspectiveCamera { position 0 0 10 } TransformerDragger { } }";
constexpr const char* kAbove =
    "Separator { PerspectiveCamera { position 0 6 8 orientation 1 0 0 -0.6435011 } "
    "TransformerDragger { } }";

using State = SoTransformerDragger::State;

struct Transformer {
    explicit Transformer(const char* scene = kFront) : sim(scene, 400, 400) {}
    DragSimulator sim;
    // Taken from the simulator's scene, so it must stay declared after it. The cast is unchecked:
    // the scene text has to hold a transformer as its first dragger.
    SoTransformerDragger* dragger = static_cast<SoTransformerDragger*>(sim.firstDragger());

    SbVec2s pixel(float x, float y, float z) const { return sim.pixelOf(SbVec3f(x, y, z)); }
    SbVec2s pixel(const SbVec3f& p) const { return sim.pixelOf(p); }
    // Where the motion matrix puts a point of the box.
    SbVec3f moved(const SbVec3f& p) const {
        // The point goes through the whole matrix, translation included, so the result is a
        // position and not a direction.
        SbVec3f q;
        dragger->getMotionMatrix().multVecMatrix(p, q);
        return q;
    }
    // The image of the origin is the translation, because rotation and scale about the origin
    // leave it in place.
    SbVec3f translation() const { return moved(SbVec3f(0.0f, 0.0f, 0.0f)); }
    // The matrix is split into its parts and all but the scale are dropped. Reading the matrix
    // rather than the field shows the drag's direct result.
    SbVec3f scale() const {
        SbVec3f t, s;
        SbRotation r, so;
        SoDragger::getTransformFast(dragger->getMotionMatrix(), t, r, s, so);
        return s;
    }
    SbRotation turn() const {
        SbVec3f t, s;
        SbRotation r, so;
        SoDragger::getTransformFast(dragger->getMotionMatrix(), t, r, s, so);
        return r;
    }
};

// Compares component by component, so a failure names the axis that is off.
void expectNear(const SbVec3f& actual, const SbVec3f& expected, float tolerance,
                const char* what = "") {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " component " << i;
}

using Part = SoSFNode SoTransformerDragger::*;

// An empty part gives -100, which none of the expected tables contain, so a missing switch shows
// up as a mismatch instead of a crash.
int which(SoTransformerDragger* d, Part part) {
    auto* s = static_cast<SoSwitch*>((d->*part).getValue());
    return s != nullptr ? s->whichChild.getValue() : -100;
}

// Adding an int to a short gives an int, hence the casts back. Positive dy is up, as pixel rows
// count from the bottom.
SbVec2s offset(SbVec2s p, int dx, int dy) {
    return SbVec2s(static_cast<short>(p[0] + dx), static_cast<short>(p[1] + dy));
}

TEST(SoTransformerDraggerDragTest, ARotatorBallKeepsItsStateUntilReleaseAndTurnsAboutOneAxis) {
    Transformer t;
    EXPECT_EQ(t.dragger->getInteractiveCenterInBoxSpace(), SbVec3f(0.0f, 0.0f, 0.0f));
    const SbVec2s start = t.pixel(0.0f, 1.25f, 0.0f);
    ASSERT_TRUE(t.sim.press(start));
    // The ball at y = 1.25 names the state. It stays the same after the axis is chosen, so the
    // state alone does not tell what the box turns about.
    EXPECT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::ROTATE_POS_Y);
    // Under 15 pixels the axis is not chosen yet and nothing turns.
    t.sim.move(offset(start, 10, 0));
    EXPECT_EQ(t.dragger->getMotionMatrix(), SbMatrix::identity());
    EXPECT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::ROTATE_POS_Y);
    // Pulled along x, the +y ball turns the box about z, on a disc facing the eye.
    t.sim.move(t.pixel(0.6f, 1.25f, 0.0f));
    EXPECT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::ROTATE_POS_Y);
    SbVec3f axis;
    float angle = 0.0f;
    t.turn().getValue(axis, angle);
    // The pointer goes 0.6 sideways at height 1.25 above the pivot, an angle of atan(0.48), about
    // 0.45 radians.
    EXPECT_NEAR(angle, std::atan(0.6f / 1.25f), 0.03f);
    // Pulling +y towards +x is clockwise for the viewer, so the axis points away along -z.
    expectNear(axis, SbVec3f(0.0f, 0.0f, -1.0f), 1e-3f, "axis");
    expectNear(t.translation(), SbVec3f(0.0f, 0.0f, 0.0f), 1e-4f, "centre");
    // Only the circle about z is left, and the active arrow along the pull.
    EXPECT_EQ(which(t.dragger, &SoTransformerDragger::xCircleFeedbackSwitch), -1);
    EXPECT_EQ(which(t.dragger, &SoTransformerDragger::yCircleFeedbackSwitch), -1);
    EXPECT_EQ(which(t.dragger, &SoTransformerDragger::zCircleFeedbackSwitch), 0);
    EXPECT_EQ(which(t.dragger, &SoTransformerDragger::xAxisFeedbackSwitch), 0);
    EXPECT_EQ(which(t.dragger, &SoTransformerDragger::yAxisFeedbackSwitch), -1);
    EXPECT_EQ(which(t.dragger, &SoTransformerDragger::zAxisFeedbackSwitch), -1);
    t.sim.release(t.pixel(0.6f, 1.25f, 0.0f));
    EXPECT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::INACTIVE);
}

TEST(SoTransformerDraggerDragTest, CtrlTurnsAboutTheCentreOfTheOppositeFace) {
    Transformer t;
    t.sim.setModifiers(false, true);
    const SbVec2s start = t.pixel(1.25f, 0.0f, 0.0f);
    ASSERT_TRUE(t.sim.press(start));
    EXPECT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::ROTATE_POS_X);
    // Forty pixels is well past the 15 needed, so the axis is chosen and the turn made within one
    // move.
    t.sim.move(offset(start, 0, 40));
    // The +x ball pivots on the centre of the face at x = -1 while Ctrl is held, not on the box's
    // centre.
    EXPECT_EQ(t.dragger->getInteractiveCenterInBoxSpace(), SbVec3f(-1.0f, 0.0f, 0.0f));
    SbVec3f axis;
    float angle = 0.0f;
    t.turn().getValue(axis, angle);
    EXPECT_GT(angle, 0.2f);
    expectNear(axis, SbVec3f(0.0f, 0.0f, 1.0f), 1e-3f, "axis");
    // The pivot must be mapped onto itself. A turn about the wrong point would give the same angle
    // and axis and fail only here.
    expectNear(t.moved(SbVec3f(-1.0f, 0.0f, 0.0f)), SbVec3f(-1.0f, 0.0f, 0.0f), 1e-4f, "pivot");
    t.sim.release(offset(start, 0, 40));
}

TEST(SoTransformerDraggerDragTest, AHalfTurnInOneStepStaysOnTheDiscAxis) {
    // Seen from +x: the x axis points at the eye, so turns about it use the disc.
    Transformer t(
        "Separator { PerspectiveCamera { position 10 0 0 orientation 0 1 0 1.5707963 } "
        "TransformerDragger { } }");
    const SbVec2s start = t.pixel(0.0f, 0.0f, 1.25f);
    ASSERT_TRUE(t.sim.press(start));
    ASSERT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::ROTATE_POS_Z);
    // Pulled along y, the +z ball turns about x; then straight across the pivot.
    const SbVec2s pulled = offset(start, 0, 40);
    // This first move settles the axis; without it the long step below would be the gesture that
    // chooses.
    t.sim.move(pulled);
    const SbVec2s centre = t.pixel(0.0f, 0.0f, 0.0f);
    // Twice the centre minus the old pixel is the point mirrored through the pivot: with the
    // centre at (200, 200), (140, 240) becomes (260, 160).
    t.sim.move(SbVec2s(static_cast<short>(2 * centre[0] - pulled[0]),
                       static_cast<short>(2 * centre[1] - pulled[1])));
    SbVec3f axis;
    float angle = 0.0f;
    t.turn().getValue(axis, angle);
    EXPECT_GT(angle, 1.0f);
    // Two opposite directions do not fix an axis between them, so a turn built from the directions
    // alone could tip out of the disc's plane here.
    EXPECT_NEAR(std::fabs(axis[0]), 1.0f, 1e-3f);
    expectNear(t.translation(), SbVec3f(0.0f, 0.0f, 0.0f), 1e-4f, "centre");
    t.sim.release(centre);
}

TEST(SoTransformerDraggerDragTest, CornerKnobScalesAboutItsPivotAndNeverMirrors) {
    struct Case {
        const char* what;
        bool shift, ctrl;
        SbVec3f to;  // the point the pointer is moved over
        SbVec3f pivot;
        SbVec3f factor;
    };
    // Asked from the class rather than written as a number, so the test follows the limit if it
    // changes.
    const float minScale = SoDragger::getMinScale();
    const SbVec3f centre(0.0f, 0.0f, 0.0f);
    const SbVec3f corner(-1.0f, -1.0f, -1.0f);
    const SbVec3f knob(1.0f, 1.0f, 1.05f);  // the front of the scale1 cube
    const SbVec3f half(0.5f, 0.5f, 0.5f);
    const Case cases[] = {
        {"halfway to the centre", false, false, knob * 0.5f, centre, half},
        {"through the centre", false, false, knob * -0.5f, centre,
         SbVec3f(minScale, minScale, minScale)},
        {"Ctrl, halfway to the far corner", false, true, (knob + corner) * 0.5f, corner, half},
        // Shift: the gesture along x scales x alone, about the plane x = 0.
        {"Shift, along x", true, false, SbVec3f(1.5f, 1.0f, 1.05f), SbVec3f(0.0f, 1.0f, 1.05f),
         SbVec3f(1.5f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        // A new scene for each case, because the scale left by one drag would change the start of
        // the next.
        Transformer t;
        t.sim.setModifiers(c.shift, c.ctrl);
        ASSERT_TRUE(t.sim.press(t.pixel(knob))) << c.what;
        EXPECT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::SCALE_PPP) << c.what;
        t.sim.move(t.pixel(c.to));
        // Read after the move, since with Shift the pivot depends on the axis the gesture has
        // chosen. For "Shift, along x" it is the press point with x set to 0.
        expectNear(t.dragger->getInteractiveCenterInBoxSpace(), c.pivot, 0.02f, c.what);
        const SbVec3f s = t.scale();
        // The factor is the pointer's distance from the pivot over the knob's: x going from 1 to
        // 1.5 about x = 0 gives 1.5, and halfway in gives 0.5.
        expectNear(s, c.factor, 0.02f, c.what);
        for (int i = 0; i < 3; ++i) EXPECT_GE(s[i], minScale) << c.what << " axis " << i;
        // The dragger's own pivot is used, because the expected one holds only to 0.02, too coarse
        // for the strict check that follows.
        const SbVec3f pivot = t.dragger->getInteractiveCenterInBoxSpace();
        expectNear(t.moved(pivot), pivot, 1e-4f, c.what);
        t.sim.release(t.pixel(c.to));
        EXPECT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::INACTIVE) << c.what;
        // The field must hold the scale after the release as well, not just the matrix during the
        // drag.
        expectNear(t.dragger->scaleFactor.getValue(), s, 1e-5f, c.what);
    }
}

TEST(SoTransformerDraggerDragTest, AnAxisAcrossTheViewTurnsOnTheCylinder) {
    // From the front the +z ball pulled up turns about x, which lies across the view.
    Transformer t;
    const SbVec2s start = t.pixel(0.0f, 0.0f, 1.25f);
    ASSERT_TRUE(t.sim.press(start));
    ASSERT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::ROTATE_POS_Z);
    // Thirty pixels is past the 15 that the axis choice waits for.
    t.sim.move(offset(start, 0, 30));
    SbVec3f axis;
    float angle = 0.0f;
    t.turn().getValue(axis, angle);
    EXPECT_GT(angle, 0.2f);
    EXPECT_NEAR(std::fabs(axis[0]), 1.0f, 1e-3f);
    // The ball follows the pointer up.
    EXPECT_GT(t.moved(SbVec3f(0.0f, 0.0f, 1.25f))[1], 0.2f);
    t.sim.release(offset(start, 0, 30));
}

TEST(SoTransformerDraggerDragTest,
     TopFaceMovesInItsPlaneAlongItsNormalWithCtrlAndOnOneAxisWithShift) {
    struct Case {
        const char* what;
        bool shift, ctrl;
        SbVec3f to;  // the point the pointer is moved over
        SbVec3f expected;
        float tolerance;
    };
    // Just above the face at y = 1, so the pixel lies on the top face as seen from the raised
    // camera.
    const SbVec3f from(0.3f, 1.001f, 0.2f);
    const Case cases[] = {
        {"free", false, false, SbVec3f(0.8f, 1.001f, -0.3f), SbVec3f(0.5f, 0.0f, -0.5f), 0.03f},
        {"Ctrl", false, true, SbVec3f(0.3f, 1.6f, 0.2f), SbVec3f(0.0f, 0.6f, 0.0f), 0.03f},
        {"Shift", true, false, SbVec3f(0.9f, 1.001f, 0.25f), SbVec3f(0.6f, 0.0f, 0.0f), 0.03f},
    };
    for (const Case& c : cases) {
        // Seen from the front the top face is not in view, so these drags need the raised camera.
        Transformer t(kAbove);
        t.sim.setModifiers(c.shift, c.ctrl);
        const SbVec2s start = t.pixel(from);
        ASSERT_TRUE(t.sim.press(start)) << c.what;
        EXPECT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::TRANSLATE_POS_Y) << c.what;
        // A constrained drag waits for 15 pixels; the others follow at once.
        t.sim.move(offset(start, 8, 6));
        const bool moved = t.translation() != SbVec3f(0.0f, 0.0f, 0.0f);
        EXPECT_EQ(moved, !c.shift) << c.what;
        t.sim.move(t.pixel(c.to));
        const SbVec3f d = t.translation();
        // The expected move is the target minus the press point. With Shift, z also shifts by
        // 0.05, but the gesture runs mostly along x, so that part is dropped.
        expectNear(d, c.expected, c.tolerance, c.what);
        // Off the allowed motion by no more than rounding.
        for (int i = 0; i < 3; ++i) {
            // The barred axes get a far tighter bound than the 0.03 allowed for pixel rounding, so
            // a slight drift off the plane or line still fails.
            if (c.expected[i] == 0.0f) {
                EXPECT_NEAR(d[i], 0.0f, 1e-4f) << c.what << " axis " << i;
            }
        }
        t.sim.release(t.pixel(c.to));
    }
}

TEST(SoTransformerDraggerDragTest, ShiftInTheMiddleRestartsWithoutAJumpAndOtherKeysChangeNothing) {
    Transformer t(kAbove);
    const SbVec2s start = t.pixel(0.3f, 1.001f, 0.2f);
    ASSERT_TRUE(t.sim.press(start));
    const SbVec2s middle = t.pixel(0.6f, 1.001f, -0.2f);
    t.sim.move(middle);
    const SbVec3f before = t.translation();
    // Makes sure the first part of the drag really moved the box, by about 0.5; otherwise the
    // checks for a jump would pass on a box that never left its place.
    ASSERT_GT(before.length(), 0.3f);

    // An unrelated key is reported as not handled, which leaves it free for other nodes.
    EXPECT_FALSE(t.sim.keyPress(0x61));  // 'a'
    EXPECT_EQ(t.translation(), before);

    // Made after the press and the first move, so it counts just the calls that the Shift key
    // causes.
    DraggerCallbackRecorder rec(t.dragger);
    t.sim.keyPress(DragSimulator::LEFT_SHIFT);
    EXPECT_EQ(rec.count("finish"), 1);
    EXPECT_EQ(rec.count("start"), 1);
    EXPECT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::TRANSLATE_POS_Y);
    // The new drag starts from the matrix reached so far, so the box must not slip when the old
    // one ends.
    expectNear(t.translation(), before, 1e-5f, "at the restart");
    // The restarted drag waits for 15 pixels, then keeps to the axis of the gesture.
    t.sim.move(offset(middle, 6, 0));
    expectNear(t.translation(), before, 1e-5f, "under 15 pixels");
    t.sim.move(t.pixel(1.1f, 1.001f, -0.2f));
    const SbVec3f after = t.translation();
    // Measured from the restart: the pointer goes from x = 0.6 to 1.1, so 0.5 is added to what the
    // first part gave.
    EXPECT_NEAR(after[0] - before[0], 0.5f, 0.03f);
    EXPECT_NEAR(after[1], before[1], 1e-4f);
    EXPECT_NEAR(after[2], before[2], 1e-4f);
    t.sim.release(t.pixel(1.1f, 1.001f, -0.2f));
    EXPECT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::INACTIVE);

    // Between drags Shift restarts nothing.
    rec.clear();
    // The release arrives with no drag running, so there is nothing to finish or start again.
    t.sim.keyRelease(DragSimulator::LEFT_SHIFT);
    EXPECT_EQ(rec.count("start"), 0);
    EXPECT_EQ(t.dragger->getCurrentState(), SoTransformerDragger::INACTIVE);
}

TEST(SoTransformerDraggerDragTest, CtrlInTheMiddleMovesAlongTheNormalThenOnInTheNewPlane) {
    Transformer t(kAbove);
    ASSERT_TRUE(t.sim.press(t.pixel(0.3f, 1.001f, 0.2f)));
    t.sim.move(t.pixel(0.6f, 1.001f, -0.2f));
    const SbVec3f before = t.translation();

    t.sim.keyPress(DragSimulator::LEFT_CONTROL);
    expectNear(t.translation(), before, 1e-5f, "at the Ctrl press");
    // Straight up from the last point, from 1.001 to 1.5, which asks for a rise of about 0.5.
    t.sim.move(t.pixel(0.6f, 1.5f, -0.2f));
    const SbVec3f raised = t.translation();
    // The shifts in x and z from the first part must survive the change to motion along the
    // normal.
    EXPECT_NEAR(raised[0], before[0], 1e-4f);
    EXPECT_NEAR(raised[1] - before[1], 0.5f, 0.03f);
    EXPECT_NEAR(raised[2], before[2], 1e-4f);

    // Released, the drag goes on in the face plane at its new height.
    t.sim.keyRelease(DragSimulator::LEFT_CONTROL);
    expectNear(t.translation(), raised, 0.01f, "at the Ctrl release");
    // Aimed at height 1.5, where the raised face now lies. If the drag still used the plane at the
    // old height, the same pixel would meet it at another point and x would be off.
    t.sim.move(t.pixel(0.9f, 1.5f, -0.2f));
    const SbVec3f after = t.translation();
    EXPECT_NEAR(after[0] - raised[0], 0.3f, 0.03f);
    EXPECT_NEAR(after[1], raised[1], 1e-4f);
    t.sim.release(t.pixel(0.9f, 1.5f, -0.2f));
}

// ---- knobs and feedback

// The feedback switches in a fixed order, for comparing a whole display at once.
constexpr Part kFeedback[] = {
    &SoTransformerDragger::xAxisFeedbackSwitch,
    &SoTransformerDragger::yAxisFeedbackSwitch,
    &SoTransformerDragger::zAxisFeedbackSwitch,
    &SoTransformerDragger::translateBoxFeedbackSwitch,
    &SoTransformerDragger::scaleBoxFeedbackSwitch,
    &SoTransformerDragger::posXWallFeedbackSwitch,
    &SoTransformerDragger::posYWallFeedbackSwitch,
    &SoTransformerDragger::posZWallFeedbackSwitch,
    &SoTransformerDragger::negXWallFeedbackSwitch,
    &SoTransformerDragger::negYWallFeedbackSwitch,
    &SoTransformerDragger::negZWallFeedbackSwitch,
    &SoTransformerDragger::radialFeedbackSwitch,
    &SoTransformerDragger::circleFeedbackTransformSwitch,
    &SoTransformerDragger::xCircleFeedbackSwitch,
    &SoTransformerDragger::yCircleFeedbackSwitch,
    &SoTransformerDragger::zCircleFeedbackSwitch,
};
// Runs parallel to the switch table above: a switch added or moved there needs the same change
// here, or failures will carry the wrong name.
constexpr const char* kFeedbackNames[] = {
    "xAxis",           "yAxis",    "zAxis",    "translateBox", "scaleBox", "posXWall",
    "posYWall",        "posZWall", "negXWall", "negYWall",     "negZWall", "radial",
    "circleTransform", "xCircle",  "yCircle",  "zCircle",
};
// Taken from the table itself, so the arrays and loops below follow its length.
constexpr int kNumFeedback = sizeof(kFeedback) / sizeof(kFeedback[0]);

// Translators 1-6, rotators 1-6, scale knobs 1-8.
constexpr Part kKnobs[] = {
    &SoTransformerDragger::translator1Switch, &SoTransformerDragger::translator2Switch,
    &SoTransformerDragger::translator3Switch, &SoTransformerDragger::translator4Switch,
    &SoTransformerDragger::translator5Switch, &SoTransformerDragger::translator6Switch,
    &SoTransformerDragger::rotator1Switch,    &SoTransformerDragger::rotator2Switch,
    &SoTransformerDragger::rotator3Switch,    &SoTransformerDragger::rotator4Switch,
    &SoTransformerDragger::rotator5Switch,    &SoTransformerDragger::rotator6Switch,
    &SoTransformerDragger::scale1Switch,      &SoTransformerDragger::scale2Switch,
    &SoTransformerDragger::scale3Switch,      &SoTransformerDragger::scale4Switch,
    &SoTransformerDragger::scale5Switch,      &SoTransformerDragger::scale6Switch,
    &SoTransformerDragger::scale7Switch,      &SoTransformerDragger::scale8Switch,
};
constexpr int kNumKnobs = sizeof(kKnobs) / sizeof(kKnobs[0]);

// The expected child of each switch, in the order of the two tables. A row with too few values
// still compiles and is filled up with 0, which is a real setting, so the rows must be complete.
struct Display {
    int feedback[kNumFeedback];
    int knobs[kNumKnobs];
};

// The checks do not stop at the first failure, so one run lists all the switches that are wrong.
void expectDisplay(SoTransformerDragger* d, const Display& expected, const char* what) {
    for (int i = 0; i < kNumFeedback; ++i)
        EXPECT_EQ(which(d, kFeedback[i]), expected.feedback[i])
            << what << ": " << kFeedbackNames[i];
    for (int i = 0; i < kNumKnobs; ++i)
        EXPECT_EQ(which(d, kKnobs[i]), expected.knobs[i]) << what << ": knob switch " << i;
}

// An empty part gives a point far from the box, so a comparison with a real arrow position fails
// instead of following a null pointer.
SbVec3f arrowsAt(SoTransformerDragger* d) {
    auto* at = static_cast<SoTranslation*>(d->axisFeedbackLocation.getValue());
    return at != nullptr ? at->translation.getValue() : SbVec3f(99.0f, 99.0f, 99.0f);
}

// Knob rows: translators, rotators, scale knobs.
#define NO_TRANSLATORS -1, -1, -1, -1, -1, -1
// A macro can spread its values inside a braced row, which an array constant cannot. It must
// expand to exactly six values, or the knobs after it shift.
#define NO_ROTATORS -1, -1, -1, -1, -1, -1
#define NO_SCALES -1, -1, -1, -1, -1, -1, -1, -1

TEST(SoTransformerDraggerDragTest, TranslationShowsTheMovedFaceAndItsAxesAndHidesTheKnobs) {
    struct Case {
        const char* what;
        bool shift, ctrl;
        // Among the axis arrows, 0 marks those free to move along, 1 those still on offer under
        // Shift, and 2 the two held still under Ctrl. The y arrow, normal to the top face, is
        // shown with Ctrl alone.
        Display display;
    };
    //                    x   y   z  tbox sbox +x  +y  +z  -x  -y  -z  rad ctr cx  cy  cz
    const Case cases[] = {
        {"free",
         false,
         false,
         {{0, -1, 0, -3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
          {NO_TRANSLATORS, NO_ROTATORS, NO_SCALES}}},
        {"Shift, axis still open",
         true,
         false,
         {{1, -1, 1, -3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
          {NO_TRANSLATORS, NO_ROTATORS, NO_SCALES}}},
        {"Ctrl",
         false,
         true,
         {{2, 0, 2, -3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
          {NO_TRANSLATORS, NO_ROTATORS, NO_SCALES}}},
    };
    const SbVec3f from(0.3f, 1.001f, 0.2f);
    for (const Case& c : cases) {
        Transformer t(kAbove);
        t.sim.setModifiers(c.shift, c.ctrl);
        ASSERT_TRUE(t.sim.press(t.pixel(from))) << c.what;
        // Checked straight after the press, so the display must be complete before the pointer
        // moves.
        expectDisplay(t.dragger, c.display, c.what);
        // The arrows stand where the face was hit. That point comes from a whole pixel, hence the
        // wider tolerance.
        expectNear(arrowsAt(t.dragger), from, 0.03f, c.what);
        t.sim.release(t.pixel(from));
    }

    // Once Shift has chosen x, only its active arrow is left.
    Transformer t(kAbove);
    t.sim.setModifiers(true, false);
    ASSERT_TRUE(t.sim.press(t.pixel(from)));
    // Far enough along x to settle the choice, so the z arrow offered at the press has to go.
    t.sim.move(t.pixel(0.9f, 1.001f, 0.25f));
    EXPECT_EQ(which(t.dragger, &SoTransformerDragger::xAxisFeedbackSwitch), 0);
    EXPECT_EQ(which(t.dragger, &SoTransformerDragger::yAxisFeedbackSwitch), -1);
    EXPECT_EQ(which(t.dragger, &SoTransformerDragger::zAxisFeedbackSwitch), -1);
    t.sim.release(t.pixel(0.9f, 1.001f, 0.25f));
}

TEST(SoTransformerDraggerDragTest, ScaleAndRotationShowTheirKnobsAndFeedbackAndReleaseRestoresAll) {
    struct Case {
        const char* what;
        SbVec3f at;
        bool shift, ctrl;
        Display display;
        SbVec3f arrows;
    };
    const SbVec3f knob(1.0f, 1.0f, 1.05f);
    const SbVec3f ball(1.25f, 0.0f, 0.0f);
    // Marks cases where the arrows are not shown, so their position is not compared.
    const SbVec3f none(99.0f, 99.0f, 99.0f);
    //                    x   y   z  tbox sbox +x  +y  +z  -x  -y  -z  rad ctr cx  cy  cz
    const Case cases[] = {
        {"free scale",
         knob,
         false,
         false,
         {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1},
          {NO_TRANSLATORS, NO_ROTATORS, 1, 0, 0, 0, 0, 0, 0, 0}},
         none},
        {"Shift scale",
         knob,
         true,
         false,
         {{1, 1, 1, -1, -3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
          {NO_TRANSLATORS, NO_ROTATORS, 1, 0, 0, 0, 0, 0, 0, 0}},
         SbVec3f(1.0f, 1.0f, 1.0f)},
        // The walls through the fixed corner (-1, -1, -1).
        {"Ctrl scale",
         knob,
         false,
         true,
         {{-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, -1, -1, -1, -1},
          {NO_TRANSLATORS, NO_ROTATORS, 1, 0, 0, 0, 0, 0, 0, 0}},
         none},
        // Both x balls lit, the y and z circles and the two pulls on offer at the ball.
        {"constrained rotation",
         ball,
         false,
         false,
         {{-1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -3, -1, 0, 0},
          {NO_TRANSLATORS, 0, 0, 1, 1, 0, 0, NO_SCALES}},
         ball},
    };
    for (const Case& c : cases) {
        Transformer t;
        t.sim.setModifiers(c.shift, c.ctrl);
        ASSERT_TRUE(t.sim.press(t.pixel(c.at))) << c.what;
        expectDisplay(t.dragger, c.display, c.what);
        // The tolerance is tight because the arrows sit on the knob's own fixed point, not on the
        // point hit: the press is at z = 1.05, yet the Shift case expects (1, 1, 1).
        if (c.arrows != none) expectNear(arrowsAt(t.dragger), c.arrows, 1e-5f, c.what);
        t.sim.release(t.pixel(c.at));
        // At rest no feedback is shown and all twenty knobs are back on child 0, whichever knob
        // was used and whichever modifier is still held.
        const Display rest = {
            {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        };
        expectDisplay(t.dragger, rest, c.what);
    }
}

#undef NO_TRANSLATORS
#undef NO_ROTATORS
#undef NO_SCALES

}  // namespace
