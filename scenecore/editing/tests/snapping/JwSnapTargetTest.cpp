// The snap target: its display states, placement and the snapping of a
// moving box onto the target's position.

#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwSnapFeedbackPoints.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSnapTarget.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoSwitch.h>

#include "../support/EditingTestSupport.h"

#include <cmath>
#include <cstdlib>

namespace {

class ExposedSnapTarget : public JwSnapTarget {
public:
    using JwSnapTarget::getAnyPart;
};

class JwSnapTargetTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        target = new ExposedSnapTarget;
        target->ref();
        source = new JwSnapSource;
        source->ref();
        // Height 20 on 200 pixels: the 9-pixel tolerance spans 0.9 units.
        SbViewVolume view;
        view.ortho(-10, 10, -10, 10, 1, 100);
        view.translateCamera(SbVec3f(0, 0, 50));
        target->setViewVolume(view);
        target->setViewportRegion(SbViewportRegion(200, 200));
        target->setMotionMatrix(translationMatrix(SbVec3f(1.5f, 0, 0)));
        target->setActivatedRenderState(TRUE);
        target->setSnapSourceToSnapTo(source);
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
    int switchChild(const char* part) {
        return static_cast<SoSwitch*>(target->getAnyPart(part, TRUE))->whichChild.getValue();
    }
    ExposedSnapTarget* target = nullptr;
    JwSnapSource* source = nullptr;
};

TEST_F(JwSnapTargetTest, DisplayStatesDriveBothSwitches) {
    JwSnapTarget* fresh = new JwSnapTarget;
    fresh->ref();
    EXPECT_EQ(0, fresh->getDisplayState());
    fresh->unref();
    EXPECT_EQ(1, target->getDisplayState());
    const struct {
        int state, placer, arrow;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 1}, {4, 1, 3}, {7, 1, 3}};
    for (const auto& c : cases) {
        target->setDisplayState(c.state);
        EXPECT_EQ(c.placer, switchChild("placerSwitch")) << c.state;
        EXPECT_EQ(c.arrow, switchChild("arrowSwitch")) << c.state;
    }
    target->setActivatedRenderState(FALSE);
    EXPECT_EQ(0, target->getDisplayState());
    EXPECT_EQ(99, target->getWhatMovesToRespondTo());
    // With neither variable set, point feedback draws geometry only.
    ASSERT_EQ(nullptr, std::getenv("JW_POINT_FEEDBACK_BITMAPS_ON"));
    ASSERT_EQ(nullptr, std::getenv("JW_POINT_FEEDBACK_GEOM_OFF"));
    int bitmaps = -1, geometry = -1;
    static_cast<JwSnapFeedbackPoints*>(target->getAnyPart("pointSnapFeedback", TRUE))
        ->getFeedbackStyle(bitmaps, geometry);
    EXPECT_EQ(FALSE, bitmaps);
    EXPECT_EQ(TRUE, geometry);
}

TEST_F(JwSnapTargetTest, TranslateInLineSnapsBoxFaceOntoTarget) {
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
        EXPECT_EQ(JwSnapSource::TRANSLATE, source->snapUsage.getValue());
        ASSERT_GT(source->bboxSnapResult.getNum(), 2);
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
    EXPECT_NEAR(std::sqrt(1.5f * 1.5f + 1.0f), gesture.getMotionAmount(), 1e-5f);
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
    for (const auto& c : cases) {
        SbVec3f n = c.normal;
        n.normalize();
        JwTranslateInPlaneGesture gesture(SbMatrix::identity(), SbPlane(n, 0.0f));
        gesture.setMotionAmount(SbVec3f(0.45f, 0, 0.3f));
        EXPECT_EQ(c.snapped, target->snapMiddle(&gesture));
        const SbVec3f amount = gesture.getMotionAmount();
        if (c.snapped) {
            EXPECT_NEAR(0.5f, amount[0], 1e-5f);
            EXPECT_NEAR(0.0f, amount[2], 1e-5f);
            EXPECT_TRUE(source->bboxSnapResult[2]);
            EXPECT_TRUE(source->bboxSnapResult[7]);
            EXPECT_EQ(3, target->getDisplayState());
        } else {
            EXPECT_FLOAT_EQ(0.45f, amount[0]);
            EXPECT_EQ(1, target->getDisplayState());
        }
    }
}

TEST_F(JwSnapTargetTest, AngleToAxisPlaneSkipsDirectionsNearTheAxis) {
    const SbVec3f z(0, 0, 1);
    const float tilt = 0.1f;  // a turn of the target inside the tolerance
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
        if (c.ok) {
            EXPECT_NEAR(c.angle, angle, 1e-4f);
        }
    }

    // The gesture about Z picks up the turn and highlights the matching axes.
    target->setMotionMatrix(SbMatrix::identity());
    SbMatrix turned;
    turned.setRotate(SbRotation(z, tilt));
    target->setMotionMatrix(turned);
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
    EXPECT_NEAR(1.25f, along.getMotionAmount(), 1e-4f);
    EXPECT_TRUE(source->bboxSnapResult[2]);
    EXPECT_EQ(JwSnapSource::SCALE, source->snapUsage.getValue());
    EXPECT_EQ(3, target->getDisplayState());

    // A centre on the snapping plane cannot move it: TRUE, scale kept.
    target->setMotionMatrix(translationMatrix(SbVec3f(1.2f, 0, 0)));
    JwScaleUniformGesture uniform(SbMatrix::identity(), SbVec3f(1, 0, 0));
    uniform.setMotionAmount(1.3f);
    EXPECT_TRUE(target->snapMiddle(&uniform));
    EXPECT_FLOAT_EQ(1.3f, uniform.getMotionAmount());

    // Nothing near: FALSE, unchanged, state 1.
    target->setMotionMatrix(translationMatrix(SbVec3f(6, 6, 6)));
    along.setMotionAmount(1.2f);
    EXPECT_FALSE(target->snapMiddle(&along));
    EXPECT_FLOAT_EQ(1.2f, along.getMotionAmount());
    EXPECT_EQ(1, target->getDisplayState());
}

TEST_F(JwSnapTargetTest, FreeRotationMatchesAllAxesOrTheBestOne) {
    const SbVec3f z(0, 0, 1);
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
        JwRotate3DGesture gesture(SbMatrix::identity(), SbVec3f(0, 0, 0));
        EXPECT_TRUE(target->snapMiddle(&gesture)) << c.turn;
        SbVec3f x;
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
    EXPECT_EQ(1, runInCommand([&] { target->saveUndoItemsForMotionGesture(); }));
}

}  // namespace
