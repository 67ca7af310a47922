// The snap target: its display states, placement and the snapping of a
// moving box onto the target's position.

#include <DragSimulator.h>

#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwMotionCommands.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwSnapFeedbackAxes.h>
#include <scenecore/JwSnapFeedbackBox.h>
#include <scenecore/JwSnapFeedbackPoints.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSnapTarget.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/ZvTransform.h>

#include <testsupport/ScratchDir.h>

#include "../support/EditingTestSupport.h"
#include "../support/WorldFileSupport.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Exercises a snap target from single snap computations up to a pointer drag and a saved world.
// Most tests place the target at x = 1.5 near a box source spanning -1 to 1 and pass a gesture to
// snapMiddle, which rewrites the gesture's amount on a snap, marks the matching planes in the
// source and sets the target's display state. The drag tests drive the target with a simulated
// pointer over a wall, and the last test runs a command through the motion manager and reads the
// written file back. ExposedSnapTarget widens access to getAnyPart so that tests can inspect
// internal kit parts.
class ExposedSnapTarget : public JwSnapTarget {
public:
    using JwSnapTarget::getAnyPart;
};

// An activated target at (1.5, 0, 0), seen from 50 units up +Z with a view
// of height 20 on 200 pixels: the 9-pixel tolerance spans 0.9 units.
void placeSnapTargetInView(JwSnapTarget* target) {
    // The camera looks down -Z from z = 50, so near 1 and far 100 cover z = 49 to z = -50, which
    // takes in the target positions used below.
    SbViewVolume view;
    view.ortho(-10, 10, -10, 10, 1, 100);
    view.translateCamera(SbVec3f(0, 0, 50));
    target->setViewVolume(view);
    // The viewport and the view volume together decide how many units the pixel tolerance spans.
    // Changing either shifts which gaps count as near, and the tests rely on 0.05 and 0.3 being
    // inside it while 1.05 and 1.1 are just outside.
    target->setViewportRegion(SbViewportRegion(200, 200));
    SbMatrix at;
    at.setTranslate(SbVec3f(1.5f, 0, 0));
    target->setMotionMatrix(at);
    target->setActivatedRenderState(TRUE);
}

class JwSnapTargetTest : public EditingTest {
protected:
    // Both nodes are reference counted, so the fixture takes its own reference on each right after
    // creating it; that keeps them alive through actions and through a test that detaches the
    // source from the target.
    void SetUp() override {
        EditingTest::SetUp();
        target = new ExposedSnapTarget;
        target->ref();
        source = new JwSnapSource;
        source->ref();
        placeSnapTargetInView(target);
        target->setSnapSourceToSnapTo(source);
        // With this box the faces lie at -1 and 1 and the centre planes at 0. The amounts expected
        // in the tests follow from these numbers: the +X face needs a move of 0.5 to reach the
        // target at x = 1.5.
        source->setBboxMin(SbVec3f(-1, -1, -1));
        source->setBboxMax(SbVec3f(1, 1, 1));
    }
    void TearDown() override {
        target->unref();
        source->unref();
        EditingTest::TearDown();
    }
    static SbMatrix translationMatrix(const SbVec3f& t) {
        SbMatrix m;
        m.setTranslate(t);
        return m;
    }
    // Asking with TRUE builds the part if it is not there yet, so the cast has a node to work on.
    // The result is the index of the child the switch currently shows.
    int switchChild(const char* part) {
        return static_cast<SoSwitch*>(target->getAnyPart(part, TRUE))->whichChild.getValue();
    }
    // One digit per feedback, 1 when shown: the source's box, the origin
    // axes, the guiding box, the goal and current rotation axes, the points.
    std::string shownFeedback() {
        // The order of this array fixes the meaning of the string's positions: "111000" is the
        // source's box, the origin axes and the guiding box shown, with both rotation axes and the
        // points hidden. Reordering it breaks the strings expected in several tests.
        const int shown[] = {target->isSnapSourceFeedbackBoxShown(),
                             target->getMyOriginFeedbackAxes()->isShown(),
                             target->getGuidingFeedbackBox()->isShown(),
                             target->getGoalRotFeedbackAxes()->isShown(),
                             target->getCurrentRotFeedbackAxes()->isShown(),
                             target->getPointSnapFeedback()->isShown()};
        std::string digits;
        for (int on : shown) digits += on ? '1' : '0';
        return digits;
    }
    ExposedSnapTarget* target = nullptr;
    JwSnapSource* source = nullptr;
};

TEST_F(JwSnapTargetTest, DisplayStatesDriveBothSwitches) {
    // The fixture's target is already activated, so a second one is needed to see the state before
    // activation. Its ref and unref pair also destroys it.
    JwSnapTarget* fresh = new JwSnapTarget;
    fresh->ref();
    EXPECT_EQ(0, fresh->getDisplayState());
    fresh->unref();
    EXPECT_EQ(1, target->getDisplayState());
    // States 3 and 4 divide the snapped look between the two switches: 3 changes the placer and
    // leaves the arrow at child 1, 4 does the reverse. State 7 is expected to show the same
    // children as 4.
    const struct {
        int state, placer, arrow;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 1}, {4, 1, 3}, {7, 1, 3}};
    for (const auto& c : cases) {
        target->setDisplayState(c.state);
        EXPECT_EQ(c.placer, switchChild("placerSwitch")) << c.state;
        EXPECT_EQ(c.arrow, switchChild("arrowSwitch")) << c.state;
    }
    // Deactivating has to bring the display back to 0 from the last state of the loop, not from
    // the normal state 1.
    target->setActivatedRenderState(FALSE);
    EXPECT_EQ(0, target->getDisplayState());
    EXPECT_EQ(99, target->getWhatMovesToRespondTo());
    // With neither variable set, point feedback draws geometry only.
    ASSERT_EQ(nullptr, std::getenv("JW_POINT_FEEDBACK_BITMAPS_ON"));
    // These checks are ASSERTs so that an environment with a variable set ends the test here,
    // instead of failing below as a wrong feedback style.
    ASSERT_EQ(nullptr, std::getenv("JW_POINT_FEEDBACK_GEOM_OFF"));
    // Starting from -1, which is neither TRUE nor FALSE, makes the expectations below fail if the
    // call leaves one of the two values unwritten.
    int bitmaps = -1, geometry = -1;
    static_cast<JwSnapFeedbackPoints*>(target->getAnyPart("pointSnapFeedback", TRUE))
        ->getFeedbackStyle(bitmaps, geometry);
    EXPECT_EQ(FALSE, bitmaps);
    EXPECT_EQ(TRUE, geometry);
}

TEST_F(JwSnapTargetTest, TranslateInLineSnapsBoxFaceOntoTarget) {
    // At 0.45 the +X face stands at 1.45, a gap of 0.05, and the move is stretched to 0.5. The
    // box's centre is 1.05 away, beyond the tolerance of 0.9, so the face alone matches. At -0.6
    // the face stands at 0.4, a gap of 1.1, and nothing snaps.
    const struct {
        float amount, expected;
        int snapped, state;
    } cases[] = {{0.45f, 0.5f, TRUE, 3}, {-0.6f, -0.6f, FALSE, 1}};
    for (const auto& c : cases) {
        JwTranslateInLineGesture gesture(SbMatrix::identity(),
                                         SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
        gesture.setWhatToMove(JwMotionGesture::SELECTION);
        gesture.setMotionAmount(c.amount);
        EXPECT_EQ(c.snapped, target->snapMiddle(&gesture)) << c.amount;
        EXPECT_NEAR(c.expected, gesture.getMotionAmount(), 1e-5f) << c.amount;
        EXPECT_EQ(c.state, target->getDisplayState()) << c.amount;
        // The usage is expected to be TRANSLATE in both rows, so it records the kind of gesture
        // tried, whether or not it snapped.
        EXPECT_EQ(JwSnapSource::TRANSLATE, source->snapUsage.getValue());
        ASSERT_GT(source->bboxSnapResult.getNum(), 2);
        // Entry 2 is the +X face. The source is shared by both rows, so the second row also shows
        // that the TRUE left by the first is cleared when a later attempt misses.
        EXPECT_EQ(c.snapped, source->bboxSnapResult[2]) << c.amount;
        for (int i = 0; i < source->bboxSnapResult.getNum(); ++i)
            if (i != 2) {
                EXPECT_FALSE(source->bboxSnapResult[i]) << i;
            }
    }
}

TEST_F(JwSnapTargetTest, MoveSnapSourceToGuideUsesFaceAwayFromUp) {
    JwTranslateInLineGesture gesture(SbMatrix::identity(),
                                     SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
    target->moveSnapSourceToGuide(&gesture);
    // The bottom face centre (0, -1, 0) goes to the target at (1.5, 0, 0).
    const SbVec3f from = gesture.getLine().getPosition();
    EXPECT_NEAR(0.0f, from[0], 1e-5f);
    EXPECT_NEAR(-1.0f, from[1], 1e-5f);
    // The move runs straight from (0, -1, 0) to (1.5, 0, 0), so its length is the square root of
    // 1.5 * 1.5 + 1, about 1.803.
    EXPECT_NEAR(std::sqrt(1.5f * 1.5f + 1.0f), gesture.getMotionAmount(), 1e-5f);
    // Starting from the box's centre at the origin instead of the bottom face leaves a plain
    // distance of 1.5 to the target.
    target->moveSnapSourceCenterToGuide(&gesture);
    EXPECT_NEAR(1.5f, gesture.getMotionAmount(), 1e-5f);
    // Without a source nothing changes.
    target->setSnapSourceToSnapTo(nullptr);
    gesture.setMotionAmount(7.0f);
    target->moveSnapSourceToGuide(&gesture);
    EXPECT_FLOAT_EQ(7.0f, gesture.getMotionAmount());
}

TEST_F(JwSnapTargetTest, TranslateInPlaneSnapsOnlyAlignedPlanes) {
    // Target at (1.5, 0, 0): moving 0.45 in the y = 0 plane puts the +X face
    // 0.05 short, the centre plane along Z right on it.
    const struct {
        SbVec3f normal;
        int snapped;
    } cases[] = {{SbVec3f(0, 1, 0), TRUE}, {SbVec3f(0.01f, 1, 0), FALSE}};
    // The second normal is tilted by only 0.01, about half a degree, yet it must prevent the snap
    // although the gaps are the same as in the first row.
    for (const auto& c : cases) {
        SbVec3f n = c.normal;
        n.normalize();
        JwTranslateInPlaneGesture gesture(SbMatrix::identity(), SbPlane(n, 0.0f));
        gesture.setMotionAmount(SbVec3f(0.45f, 0, 0.3f));
        EXPECT_EQ(c.snapped, target->snapMiddle(&gesture));
        const SbVec3f amount = gesture.getMotionAmount();
        if (c.snapped) {
            // X grows from 0.45 to 0.5 to close the face's gap, while Z falls from 0.3 to 0 to
            // bring the centre plane onto the target. The face at z = -0.7 is within tolerance
            // too, but the centre plane's gap of 0.3 is smaller.
            EXPECT_NEAR(0.5f, amount[0], 1e-5f);
            EXPECT_NEAR(0.0f, amount[2], 1e-5f);
            EXPECT_TRUE(source->bboxSnapResult[2]);
            EXPECT_TRUE(source->bboxSnapResult[7]);
            EXPECT_EQ(3, target->getDisplayState());
        } else {
            // Without a snap the amount stays as given, and the state has to go back to 1 from the
            // 3 that the first row left.
            EXPECT_FLOAT_EQ(0.45f, amount[0]);
            EXPECT_EQ(1, target->getDisplayState());
        }
    }
}

TEST_F(JwSnapTargetTest, AngleToAxisPlaneSkipsDirectionsNearTheAxis) {
    const SbVec3f z(0, 0, 1);
    const float tilt = 0.1f;  // a turn of the target inside the tolerance
    // Each row asks for the turn of direction s about axis a that makes it perpendicular to g. In
    // the first row, turning X by 0.1 gives (cos 0.1, sin 0.1, 0), whose dot product with g is 0,
    // so the angle is 0.1; mirroring g flips the sign.
    const struct {
        SbVec3f s, g, a;
        int ok;
        float angle;
    } cases[] = {
        // X onto the plane normal to a Y turned by 0.1 about Z.
        {SbVec3f(1, 0, 0), SbVec3f(-std::sin(tilt), std::cos(tilt), 0), z, TRUE, tilt},
        {SbVec3f(1, 0, 0), SbVec3f(std::sin(tilt), std::cos(tilt), 0), z, TRUE, -tilt},
        // Source or target direction 5 degrees off the rotation axis.
        {SbVec3f(std::sin(0.087f), 0, std::cos(0.087f)), SbVec3f(0, 1, 0), z, FALSE, 0},
        {SbVec3f(1, 0, 0), SbVec3f(0, std::sin(0.087f), std::cos(0.087f)), z, FALSE, 0},
        // Too far to turn within the tolerance.
        {SbVec3f(1, 0, 0), SbVec3f(-std::sin(0.5f), std::cos(0.5f), 0), z, FALSE, 0},
    };
    for (const auto& c : cases) {
        float angle = 0.0f;
        EXPECT_EQ(c.ok, target->calcAngleToAxisPlane(c.s, c.g, c.a, angle)) << c.angle;
        // The angle is compared only where the call succeeds; the 0 in the failing rows is a
        // filler and not an expected result.
        if (c.ok) {
            EXPECT_NEAR(c.angle, angle, 1e-4f);
        }
    }

    // The gesture about Z picks up the turn and highlights the matching axes.
    target->setMotionMatrix(SbMatrix::identity());
    SbMatrix turned;
    // setRotate overwrites the whole matrix, so the target is left at the origin with a pure turn
    // about Z and the fixture's offset of 1.5 plays no part in the rotation.
    turned.setRotate(SbRotation(z, tilt));
    target->setMotionMatrix(turned);
    // The gesture starts without a turn, so the 0.1 read back below comes entirely from the snap.
    JwRotate1DGesture gesture(SbMatrix::identity(), SbLine(SbVec3f(0, 0, 0), z));
    EXPECT_TRUE(target->snapMiddle(&gesture));
    EXPECT_NEAR(tilt, gesture.getMotionAmount(), 1e-4f);
    EXPECT_EQ(4, target->getDisplayState());
    EXPECT_EQ(JwSnapSource::ROTATE_1D, source->snapUsage.getValue());
    EXPECT_TRUE(target->getGoalAxisHighlights()[0]);
    EXPECT_TRUE(target->getGoalAxisHighlights()[1]);
    EXPECT_FALSE(target->getGoalAxisHighlights()[2]) << "the rotation axis itself";
}

TEST_F(JwSnapTargetTest, ScaleSnapsFaceOrKeepsPinnedScale) {
    // About the -X face, 1.2 puts the +X face at 1.4: it snaps to 1.5.
    JwScale1DGesture along(SbMatrix::identity(), SbLine(SbVec3f(-1, 0, 0), SbVec3f(0, 0, 0)));
    along.setMotionAmount(1.2f);
    EXPECT_TRUE(target->snapMiddle(&along));
    // The box is 2 long in X and scales about x = -1, so reaching 1.5 takes a length of 2.5, and
    // 2.5 / 2 = 1.25.
    EXPECT_NEAR(1.25f, along.getMotionAmount(), 1e-4f);
    EXPECT_TRUE(source->bboxSnapResult[2]);
    EXPECT_EQ(JwSnapSource::SCALE, source->snapUsage.getValue());
    EXPECT_EQ(3, target->getDisplayState());

    // A centre on the snapping plane cannot move it: TRUE, scale kept.
    target->setMotionMatrix(translationMatrix(SbVec3f(1.2f, 0, 0)));
    // Scaling about (1, 0, 0) leaves the +X face at x = 1 and the centre planes across Y and Z at
    // 0 whatever the factor, so no scale could bring them closer to the target.
    JwScaleUniformGesture uniform(SbMatrix::identity(), SbVec3f(1, 0, 0));
    uniform.setMotionAmount(1.3f);
    EXPECT_TRUE(target->snapMiddle(&uniform));
    EXPECT_FLOAT_EQ(1.3f, uniform.getMotionAmount());

    // Nothing near: FALSE, unchanged, state 1.
    target->setMotionMatrix(translationMatrix(SbVec3f(6, 6, 6)));
    // The first snap left this gesture at 1.25, so the amount is set again before the reuse. The
    // +X face at 1.4 is now 4.6 short of the target.
    along.setMotionAmount(1.2f);
    EXPECT_FALSE(target->snapMiddle(&along));
    EXPECT_FLOAT_EQ(1.2f, along.getMotionAmount());
    EXPECT_EQ(1, target->getDisplayState());
}

TEST_F(JwSnapTargetTest, FreeRotationMatchesAllAxesOrTheBestOne) {
    const SbVec3f z(0, 0, 1);
    // Both rows expect a snap. In the second it comes from Z alone and needs no turn, so X stays
    // where it was even though snapMiddle returns TRUE.
    const struct {
        float turn;
        SbVec3f xAfter;
        int highlights[3];
    } cases[] = {
        // Within the tolerance the whole frame turns onto the target's.
        {0.1f, SbVec3f(std::cos(0.1f), std::sin(0.1f), 0), {TRUE, TRUE, TRUE}},
        // Too far for X and Y: only Z, already aligned, snaps.
        {0.5f, SbVec3f(1, 0, 0), {FALSE, FALSE, TRUE}},
    };
    for (const auto& c : cases) {
        SbMatrix turned;
        turned.setRotate(SbRotation(z, c.turn));
        target->setMotionMatrix(turned);
        // A new gesture per row starts from no rotation; reusing one would carry the first row's
        // turn of 0.1 into the second.
        JwRotate3DGesture gesture(SbMatrix::identity(), SbVec3f(0, 0, 0));
        EXPECT_TRUE(target->snapMiddle(&gesture)) << c.turn;
        SbVec3f x;
        // Comparing the image of the X axis avoids comparing quaternions, where two opposite sets
        // of numbers stand for the same rotation.
        gesture.getMotionAmount().multVec(SbVec3f(1, 0, 0), x);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.xAfter[i], x[i], 1e-4f) << c.turn;
            EXPECT_EQ(c.highlights[i], target->getGoalAxisHighlights()[i]) << c.turn;
        }
        EXPECT_EQ(4, target->getDisplayState());
        EXPECT_EQ(JwSnapSource::ROTATE_3D, source->snapUsage.getValue());
    }
    // Switching the feedback off returns to the normal state.
    target->displaySnapToThisFeedback(FALSE, FALSE);
    EXPECT_EQ(1, target->getDisplayState());
}

TEST_F(JwSnapTargetTest, MotionSavesOneMatrixUndo) {
    // The target has not moved when this runs, so the item is expected on request, without a
    // change to the matrix.
    EXPECT_EQ(1, runInCommand([&] { target->saveUndoItemsForMotionGesture(); }));
}

// The far end of an axis line of a feedback kit ("xAxisLines", ...).
float snapTargetAxisEnd(JwSnapFeedbackAxes* axes, const char* part) {
    // The line's second vertex holds its length in its X coordinate for the Y and Z lines as well,
    // which is why component 0 is read for all three. The -1 returned when there is no two-vertex
    // line cannot match the positive lengths the tests expect.
    auto* lines = static_cast<SoLineSet*>(axes->getPart(part, TRUE));
    auto* property = static_cast<SoVertexProperty*>(lines->vertexProperty.getValue());
    return property != nullptr && property->vertex.getNum() == 2 ? property->vertex[1][0] : -1.0f;
}

// The comparison is per component with a tolerance of 1e-4. It uses EXPECT, so a mismatch in one
// component does not hide the others, and the message prints the whole vector.
void expectSnapTargetNear(const SbVec3f& expected, const SbVec3f& actual) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-4f)
            << i << " of " << actual[0] << " " << actual[1] << " " << actual[2];
}

TEST_F(JwSnapTargetTest, PartsComeFromItsScene) {
    for (const char* part : {"placerGray", "placer", "placerMoving", "placerSnapped", "arrowGray",
                             "arrow", "arrowMoving", "arrowSnapped"}) {
        // With FALSE the lookup does not build a missing part, so a non-null result shows that the
        // target made it itself. The ASSERT has to come before the group is used.
        auto* group = static_cast<SoGroup*>(target->getAnyPart(part, FALSE));
        ASSERT_NE(nullptr, group) << part;
        EXPECT_GT(group->getNumChildren(), 0) << part;
    }
    auto* size = static_cast<JwMinSizeMaxSize*>(target->getAnyPart("minSizeMaxSize", FALSE));
    ASSERT_NE(nullptr, size);
    // Equal minimum and maximum sizes pin the part to 50 pixels on screen.
    EXPECT_EQ(50, size->minSizeInPixels.getValue());
    EXPECT_EQ(50, size->maxSizeInPixels.getValue());
    EXPECT_FALSE(size->recalcAlways.getValue());
    auto* locate = static_cast<SoLocateHighlight*>(target->getAnyPart("placerLocate", FALSE));
    ASSERT_NE(nullptr, locate);
    EXPECT_EQ(SbColor(0.8f, 0.3f, 0.1f), locate->color.getValue());
    EXPECT_EQ(SbColor(0, 1, 0), target->getCurrentRotFeedbackAxes()->getColor());
    // This lookup goes through the global dictionary of node names and not through the target, so
    // the named node just has to be alive.
    EXPECT_NE(nullptr, SoNode::getByName("jwSnapTargetInitialPlacementGeom"));
}

TEST_F(JwSnapTargetTest, FeedbackForAMovingBoxSpansTheGuidingBoxToTheNearestCorner) {
    // No gesture runs first here, so the usage that snapMiddle would have recorded is set by hand;
    // it selects which feedback the display call shows.
    source->snapUsage = JwSnapSource::TRANSLATE;
    target->setMotionMatrix(translationMatrix(SbVec3f(1.5f, 0.5f, 0.5f)));
    target->displaySnapToThisFeedback(TRUE, FALSE);
    EXPECT_EQ("111000", shownFeedback());
    // Corner (1, 1, 1) is nearest; the guiding box reaches from the target to it.
    EXPECT_EQ(7, target->getGuidingBoxPointCode());
    auto* sizer =
        static_cast<SoTransform*>(target->getGuidingFeedbackBox()->getPart("boxSizer", TRUE));
    // The box runs from 1 to 1.5 in X and from 0.5 to 1 in Y and Z. Each side is 0.5 long, and
    // since the sizer scales a shape reaching from -1 to 1, the factor is half of that, 0.25, with
    // the translation at the middle.
    expectSnapTargetNear(SbVec3f(0.25f, 0.25f, 0.25f), sizer->scaleFactor.getValue());
    expectSnapTargetNear(SbVec3f(1.25f, 0.75f, 0.75f), sizer->translation.getValue());
    // The origin axes reach as far as the farthest corner, (-1, -1, -1).
    JwSnapFeedbackAxes* origin = target->getMyOriginFeedbackAxes();
    EXPECT_NEAR(2.5f, snapTargetAxisEnd(origin, "xAxisLines"), 1e-4f);
    EXPECT_NEAR(1.5f, snapTargetAxisEnd(origin, "yAxisLines"), 1e-4f);
    EXPECT_NEAR(1.5f, snapTargetAxisEnd(origin, "zAxisLines"), 1e-4f);

    // Keep-corner holds the corner chosen before; otherwise the new nearest.
    target->setMotionMatrix(translationMatrix(SbVec3f(-1.5f, -0.5f, -0.5f)));
    // The nearest corner is now (-1, -1, -1), code 0, but the second argument TRUE holds on to 7.
    // The next call passes FALSE and lets the choice move.
    target->displaySnapToThisFeedback(TRUE, TRUE);
    EXPECT_EQ(7, target->getGuidingBoxPointCode());
    target->displaySnapToThisFeedback(TRUE, FALSE);
    EXPECT_EQ(0, target->getGuidingBoxPointCode());

    // A snapped step moves the source's box with the gesture.
    target->setMotionMatrix(translationMatrix(SbVec3f(1.5f, 0, 0)));
    target->displaySnapToThisFeedback(TRUE, FALSE);
    JwTranslateInLineGesture gesture(SbMatrix::identity(),
                                     SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
    gesture.setWhatToMove(JwMotionGesture::SELECTION);
    gesture.setMotionAmount(0.45f);
    // snapMiddle has to run before the response, because it changes the gesture's 0.45 to 0.5 and
    // the response then places the source's box by that amount.
    ASSERT_TRUE(target->snapMiddle(&gesture));
    target->motionGestureMiddleResponse(&gesture);
    SbVec3f moved;
    target->getSnapSourceFeedbackMatrix().multVecMatrix(SbVec3f(0, 0, 0), moved);
    expectSnapTargetNear(SbVec3f(0.5f, 0, 0), moved);

    // Setting the snapped state explicitly gives the call below something to reset, so the 1
    // expected afterwards cannot be a leftover.
    target->setDisplayState(3);
    target->displaySnapToThisFeedback(FALSE, FALSE);
    EXPECT_EQ("000000", shownFeedback());
    EXPECT_EQ(1, target->getDisplayState());
}

TEST_F(JwSnapTargetTest, TurningSourcesShowRotationAxesSizedByTheirBox) {
    const struct {
        bool points;
        int usage;
        float extent;
    } cases[] = {
        // Half the box's diagonal, sqrt(3), times 1.5.
        {false, JwSnapSource::ROTATE_1D, 1.5f * std::sqrt(3.0f)},
        // Points have no box: 1.5 however far apart they lie.
        {true, JwSnapSource::ROTATE_3D, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points ? "points" : "box");
        // The rows share one source, and the change to points is not undone, so the box row has to
        // come first.
        if (c.points) {
            source->sourceType = JwSnapSource::POINTS;
            const SbVec3f points[] = {SbVec3f(0, 0, 0), SbVec3f(10, 0, 0)};
            source->point.setValues(0, 2, points);
            // The type and the points are set before this call, which prepares the source for
            // snapping with them.
            source->setupForSnapping(JwMotionGesture::LOCAL);
        }
        source->snapUsage = c.usage;
        target->displaySnapToThisFeedback(TRUE, FALSE);
        EXPECT_EQ("010110", shownFeedback());
        for (const char* line : {"xAxisLines", "yAxisLines", "zAxisLines"}) {
            EXPECT_NEAR(c.extent, snapTargetAxisEnd(target->getGoalRotFeedbackAxes(), line), 1e-4f);
            EXPECT_NEAR(c.extent, snapTargetAxisEnd(target->getCurrentRotFeedbackAxes(), line),
                        1e-4f);
        }
        // Hiding everything between the rows makes sure that the digits seen in the second row
        // come from its own display call.
        target->displaySnapToThisFeedback(FALSE, FALSE);
        EXPECT_EQ("000000", shownFeedback());
    }
}

TEST_F(JwSnapTargetTest, PointResultsMarkPointsOnTheTargetsPlanes) {
    source->sourceType = JwSnapSource::POINTS;
    // The target's planes are x = 1.5, y = 0 and z = 0. The first point lies on all three, the
    // second on the X plane alone, and the third on the Y and Z planes but 1.5 away in X.
    const SbVec3f points[] = {SbVec3f(1.5f, 0, 0), SbVec3f(1.5f, 2, 3), SbVec3f(0, 0, 0)};
    source->point.setValues(0, 3, points);
    source->setupForSnapping(JwMotionGesture::LOCAL);
    source->snapUsage = JwSnapSource::TRANSLATE;
    // No gesture is snapped in this test, so the per-point results read below are filled in by the
    // display call itself.
    target->displaySnapToThisFeedback(TRUE, FALSE);
    EXPECT_EQ("011001", shownFeedback());
    const int x[] = {TRUE, TRUE, FALSE}, y[] = {TRUE, FALSE, TRUE}, z[] = {TRUE, FALSE, TRUE};
    ASSERT_EQ(3, source->pointSnapXResult.getNum());
    ASSERT_EQ(3, source->pointSnapYResult.getNum());
    ASSERT_EQ(3, source->pointSnapZResult.getNum());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(x[i], source->pointSnapXResult[i]) << i;
        EXPECT_EQ(y[i], source->pointSnapYResult[i]) << i;
        EXPECT_EQ(z[i], source->pointSnapZResult[i]) << i;
    }
}

TEST_F(JwSnapTargetTest, ViewAllFramesTheTargetsCentreOnly) {
    // The flag is static and shared by all draggers, so it is set just around the action and put
    // back to 0 before the checks; left on, it would reach later tests.
    JwDragger::setBboxIsForViewAll(1);
    SoGetBoundingBoxAction action{SbViewportRegion(200, 200)};
    action.apply(target);
    JwDragger::setBboxIsForViewAll(0);
    SbVec3f lo, hi;
    action.getBoundingBox().getBounds(lo, hi);
    // Both bounds are the same point, so the box has no extent and the size of the target's
    // geometry does not count when framing the view.
    expectSnapTargetNear(SbVec3f(1.5f, 0, 0), lo);
    expectSnapTargetNear(SbVec3f(1.5f, 0, 0), hi);
}

// The target stands before a solid wall, x and y within +-3 and +-4, its
// front face the plane z = -0.5 and its back z = -1.5, seen from the front
// (the view's middle depth is z = -5.5); it follows its own motions as the
// motion manager has it.
class JwSnapTargetDragTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
        // The camera covers z = 9 to z = -20, whose middle is -5.5. The cube is 1 deep and centred
        // on z = -1, which puts its front face at -0.5.
        sim = std::make_unique<DragSimulator>(
            "OrthographicCamera { position 0 0 10 height 10 nearDistance 1 farDistance 30 }\n"
            "Separator { Translation { translation 0 0 -1 } Cube { width 6 height 8 depth 1 } }\n");
        target = new ExposedSnapTarget;
        target->setActivatedRenderState(TRUE);
        // Beside the wall, under the camera, so that its drag sees the view.
        static_cast<SoGroup*>(sim->getRoot()->getChild(0))->addChild(target);
        // With this registration the target hears about the motions that its own drag sends
        // through the motion manager and moves along with them.
        target->registerMotionManagerInterest();
    }
    void TearDown() override {
        // The fixture takes no reference on the target; the simulator's scene graph holds it. The
        // registration therefore has to be dropped before the simulator is destroyed.
        target->unregisterMotionManagerInterest();
        sim.reset();
        // This mode is static as well. A test that stops at a failed ASSERT in mid-drag would
        // otherwise leave it on for the next one.
        JwDragger::setInConstructionAidMode(FALSE);
        EditingTest::TearDown();
    }

    JwScene* scene = nullptr;
    std::unique_ptr<DragSimulator> sim;
    ExposedSnapTarget* target = nullptr;
};

TEST_F(JwSnapTargetDragTest, APlacerDragSetsTheTargetOnTheSurfaceAsOneUndoStep) {
    EXPECT_EQ(1, target->getDisplayState());
    DraggerCallbackRecorder calls(target);
    const SbVec2s from = sim->pixelOf(SbVec3f(0, 0, 0));
    ASSERT_TRUE(sim->press(from));
    EXPECT_EQ(2, target->getDisplayState());
    EXPECT_TRUE(JwDragger::isInConstructionAidMode());
    EXPECT_FALSE(target->isPickable()) << "picks go through to the surface";
    const SbVec2s to = sim->pixelOf(SbVec3f(2, 1, 0));
    // Going in four steps gives the drag intermediate positions. Multiplying before dividing makes
    // the last step land exactly on the end pixel, since the whole difference times 4 / 4 is
    // unchanged.
    for (int step = 1; step <= 4; ++step)
        sim->move(SbVec2s(from[0] + (to[0] - from[0]) * step / 4,
                          from[1] + (to[1] - from[1]) * step / 4));
    // On the wall, its arrow (local Y) along the wall's normal.
    expectSnapTargetNear(SbVec3f(2, 1, -0.5f), target->getPlacementTranslation());
    SbVec3f up;
    target->getPlacementRotation().multVec(SbVec3f(0, 1, 0), up);
    expectSnapTargetNear(SbVec3f(0, 0, 1), up);

    // Shift mid-drag restarts the drag, still moving.
    sim->setModifiers(true, false);
    ASSERT_TRUE(sim->keyPress(DragSimulator::LEFT_SHIFT));
    // One start came from the press and the second from the restart, so listeners see a new drag
    // although the button was never released.
    EXPECT_EQ(2, calls.count("start"));
    EXPECT_EQ(2, target->getDisplayState());
    EXPECT_TRUE(JwDragger::isInConstructionAidMode());
    // Shift is cleared before moving on, and the target is then expected to follow the wall again
    // at z = -0.5.
    sim->setModifiers(false, false);
    sim->move(sim->pixelOf(SbVec3f(-1, 2, 0)));
    expectSnapTargetNear(SbVec3f(-1, 2, -0.5f), target->getPlacementTranslation());
    sim->release(sim->pixelOf(SbVec3f(-1, 2, 0)));
    EXPECT_EQ(1, target->getDisplayState());
    EXPECT_FALSE(JwDragger::isInConstructionAidMode());
    EXPECT_TRUE(target->isPickable());

    // The restart's command undoes with the first: the whole drag is one
    // undo step, and each command holds a field undo of the target's matrix.
    JwUndoBuffer* undo = scene->getUndoBuffer();
    ASSERT_EQ(2, undo->getUndoCommands().getLength());
    // Two commands are in the buffer and both are due in the next undo, which is what makes the
    // restarted drag a single step for the user.
    ASSERT_EQ(2, undo->getNumToUndo());
    auto* motion = static_cast<SoMatrixTransform*>(target->getAnyPart("motionMatrix", FALSE));
    ASSERT_NE(nullptr, motion);
    int matrixUndos = 0;
    const JwCommandList& commands = undo->getUndoCommands();
    for (int c = 0; c < commands.getLength(); ++c)
        for (int i = 0; i < commands[c]->getNumUndoItems(); ++i) {
            JwUndoItem* item = commands[c]->getUndoItem(i);
            if (!item->isOfType(JwFieldUndo::getClassTypeId())) continue;
            auto* fieldUndo = static_cast<JwFieldUndo*>(item);
            // Commands may hold other field undos, so the field's address is compared to count
            // just those of the target's own motion matrix.
            if (fieldUndo->field.getValue() != &motion->matrix) continue;
            ++matrixUndos;
            EXPECT_EQ(68 + 100, fieldUndo->getWeight()) << "the field's own weight and 100";
        }
    EXPECT_EQ(2, matrixUndos);
    // Undoing both commands has to return the target to the origin, where it stood before the
    // press, and not to the point of the restart.
    undo->undo(undo->getNumToUndo());
    expectSnapTargetNear(SbVec3f(0, 0, 0), target->getPlacementTranslation());
}

TEST_F(JwSnapTargetDragTest, ShiftHeldAtThePressTakesNoSurfacePlane) {
    // Pressed on the placer, the wall's front face behind it (z = -0.5)
    // gives the plane, not its back face farther down the pick.
    const struct {
        // With shift the plane stays at z = 0, the depth of the target itself; without it the
        // plane is taken from the wall's front face.
        bool shift;
        float planeZ;
    } cases[] = {{true, 0.0f}, {false, -0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift ? "shift" : "plain");
        // The modifier has to be in place before the press, because the plane is already settled
        // when it is read right after it.
        sim->setModifiers(c.shift, false);
        const SbVec2s at = sim->pixelOf(SbVec3f(0, 0, 0));
        ASSERT_TRUE(sim->press(at));
        EXPECT_NEAR(c.planeZ, target->getTovraplanePoint()[2], 1e-4f);
        sim->release(at);
    }
}

TEST_F(JwSnapTargetDragTest, OffTheSurfaceTheTargetGoesOnInAPlaneFacingTheViewer) {
    // The view is orthographic and looks along Z, so the z given to pixelOf does not affect the
    // pixel. The wall ends at x = 3 and y stays within its height, so an x of 4.5 is what takes
    // the pointer off it.
    const auto moveTo = [&](float x, float y) { sim->move(sim->pixelOf(SbVec3f(x, y, 0))); };
    const auto expectUp = [&](const SbVec3f& expected) {
        SbVec3f up;
        target->getPlacementRotation().multVec(SbVec3f(0, 1, 0), up);
        expectSnapTargetNear(expected, up);
    };
    ASSERT_TRUE(sim->press(sim->pixelOf(SbVec3f(0, 0, 0))));
    moveTo(1, 1);
    expectSnapTargetNear(SbVec3f(1, 1, -0.5f), target->getPlacementTranslation());
    expectUp(SbVec3f(0, 0, 1));
    // Past the wall's edge: nothing under the pointer. The first time in
    // this view the plane lies at the view's middle depth, the target upright.
    moveTo(4.5f, 1);
    expectSnapTargetNear(SbVec3f(4.5f, 1, -5.5f), target->getPlacementTranslation());
    expectUp(SbVec3f(0, 1, 0));
    // A second move off the wall shows that the plane stays at the depth found on leaving and is
    // not chosen again with each move.
    moveTo(4.5f, -2);
    expectSnapTargetNear(SbVec3f(4.5f, -2, -5.5f), target->getPlacementTranslation());
    moveTo(1, -2);
    expectSnapTargetNear(SbVec3f(1, -2, -0.5f), target->getPlacementTranslation());
    // From then on leaving the surface keeps the depth the target had.
    moveTo(-4.5f, 0);
    expectSnapTargetNear(SbVec3f(-4.5f, 0, -0.5f), target->getPlacementTranslation());
    // The target is brought back onto the wall before the release, so the next drag starts with it
    // resting on the surface.
    moveTo(1, -2);
    sim->release(sim->pixelOf(SbVec3f(1, -2, 0)));

    // A new drag of the target resting on the wall, straight off it: the
    // depth is the front face's the target rests on, not the back face's.
    ASSERT_TRUE(sim->press(sim->pixelOf(SbVec3f(1, -2, 0))));
    moveTo(4.5f, -3);
    expectSnapTargetNear(SbVec3f(4.5f, -3, -0.5f), target->getPlacementTranslation());
    sim->release(sim->pixelOf(SbVec3f(4.5f, -3, 0)));
    EXPECT_EQ(1, target->getDisplayState());
}

class JwSnapTargetWorldTest : public EditingTest {
protected:
    testsupport::ScratchDir dir{"snap-target-world"};
};

TEST_F(JwSnapTargetWorldTest, ALineMoveOfABoxLandsOnTheTargetInTheWrittenWorld) {
    JwScene* scene = makeCurrentScene();
    // The world is never ref'd in this test but is unref'd at the end, so the helper's result
    // arrives already referenced; the same goes for the world read back later. A plain Box is 2
    // units wide, giving the same faces at -1 and 1 as the fixture's box.
    ZvGroup* world = readWorldFile(dir.write(
        "world.wrl", "#VRML V2.0 utf8\nTransform { children Shape { geometry Box {} } }\n"));
    ASSERT_NE(nullptr, world);
    ASSERT_EQ(1, world->getNumChildren());
    ZvNode* top = world->getChild(0);
    // objectify is expected to hand back the same node, now with an object attached, which is what
    // makes the getObject calls below usable.
    ASSERT_EQ(top, JwObject::objectify(top));
    ASSERT_TRUE(top->getObject()->isOfType(JwTangibleObject::getClassTypeId()));
    scene->getSceneRoot()->addChild(top);
    // The path runs from the scene root to the box as its child 0. It tells the snap source what
    // to measure and the follower what to move, so the box must be added before it is built.
    auto* path = new SoPath(scene->getSceneRoot());
    path->ref();
    path->append(0);

    // The box's object gets its snap source, which the snap manager installs.
    auto* object = static_cast<JwTangibleObject*>(top->getObject());
    auto* snapSource = new JwSnapSource;
    snapSource->pathToSource = path;
    object->setSnapSource(snapSource);
    object->updateSnapSource();
    JwSnapManager* snaps = JwManagerManager::getSnapManager();
    snaps->setSnapSource(object->getSnapSource());

    auto* target = new JwSnapTarget;
    target->ref();
    placeSnapTargetInView(target);
    // Once it is a layout guide, the target takes part in snapping through the manager, so this
    // test does not call snapMiddle itself.
    snaps->addLayoutGuide(target);

    {
        // The inner braces end the follower's life before the world is written, so it exists just
        // for the one command.
        GestureFollower follower(path);
        auto* command = new JwTranslateInLineCommand;
        command->ref();
        // The command asks for 0.45, and the box should end at 0.5, because the snap closes the
        // last 0.05 between its +X face and the target.
        command->amount.setValue(0.45f);
        command->lineDirection.setValue(1, 0, 0);
        command->whatToMove.setValue(JwMotionCommand::SELECTION);
        EXPECT_EQ(JwCommand::UNDOABLE, manager()->execute(command, TRUE));
        command->unref();
    }
    EXPECT_EQ(3, target->getDisplayState()) << "the placer shows it snapped";
    const std::string written = dir.file("moved.wrl");
    ASSERT_TRUE(writeWorldFile(world, written));
    // Reading the file again checks the saved translation itself rather than the state of the
    // scene in memory.
    ZvGroup* back = readWorldFile(written);
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(1, back->getNumChildren());
    ASSERT_TRUE(back->getChild(0)->isOfType(ZvTransform::getClassTypeId()));
    expectSnapTargetNear(SbVec3f(0.5f, 0, 0),
                         static_cast<ZvTransform*>(back->getChild(0))->translation.getValue());
    back->unref();

    // Seen from the front, 8 units on 200 pixels, the target's placer pokes
    // out of the box's +X face in its snapped colour.
    auto* drawn = new SoSeparator;
    drawn->ref();
    auto* camera = new SoOrthographicCamera;
    camera->position.setValue(0, 0, 10);
    camera->height = 8;
    // The camera goes in first because traversal runs in order and it affects only the nodes after
    // it.
    drawn->addChild(camera);
    drawn->addChild(scene->getSceneRoot());
    drawn->addChild(target);
    SoOffscreenRenderer renderer(SbViewportRegion(200, 200));
    ASSERT_TRUE(renderer.render(drawn));
    const auto pixelAt = [&](float x) {
        // At 25 pixels per unit, x = 0 falls on column 100. The +X face is now at 1.5, column
        // 137.5, so x = 1.65 lands on column 141, just outside the box. The buffer holds three
        // bytes per pixel, and row 100 is the middle of the picture.
        const int column = static_cast<int>(std::lround(100 + x * 25));
        const unsigned char* p = renderer.getBuffer() + (100 * 200 + column) * 3;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> placer = pixelAt(1.65f);
    EXPECT_GT(placer[0], 100);
    EXPECT_NEAR(placer[0], placer[1], 8) << "red and green alike: yellow";
    EXPECT_LT(placer[2], 30);
    const std::vector<int> box = pixelAt(0.0f);
    // At x = 0 the box, which now spans -0.5 to 1.5, is in front of the pointer column, so this
    // repeats the yellow test and expects it to fail there.
    EXPECT_FALSE(box[0] > 100 && box[2] < 30 && std::abs(box[0] - box[1]) < 8)
        << "the box is not drawn in the snapped colour";

    // Releasing the drawn graph drops its hold on the target, but the reference taken earlier
    // keeps the target alive for removeLayoutGuide. The manager gives up the guide and the source
    // before the test releases its own references.
    drawn->unref();
    snaps->removeLayoutGuide(target);
    snaps->setSnapSource(nullptr);
    target->unref();
    path->unref();
    world->unref();
}

}  // namespace
