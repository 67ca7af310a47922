// The guide protocol: phases, dispatch to the gesture's own operation, the
// snap-source feedback box sizes, rotation onto the guide's axes and the
// plane intersection the guides share.

#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwSnapFeedbackBox.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTranslateInLineGesture.h>

#include "../support/EditingTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Notes the gesture operations it is handed and the phase each ran in.
class PhaseGuide : public JwLayoutGuide {
public:
    // The phase is read while the operation runs, so the log shows the phase in force during the
    // call and not the one left behind after it.
    int snapTranslateInLineGesture(JwTranslateInLineGesture*) override {
        calls.push_back("line " + std::to_string(getSnapPhase()));
        return TRUE;
    }
    // Answers FALSE although it has run, so a test can tell an operation that declines from one
    // the guide doesn't have: this one still leaves an entry in calls.
    int snapScaleUniformGesture(JwScaleUniformGesture*) override {
        calls.push_back("uniform " + std::to_string(getSnapPhase()));
        return FALSE;
    }
    // Hands out the public axes array, which lets a test turn or degenerate the guide's frame by
    // assignment, without a placement or a scene.
    void getWorldAxisDirs(SbVec3f& x, SbVec3f& y, SbVec3f& z) const override {
        x = axes[0];
        y = axes[1];
        z = axes[2];
    }
    std::vector<std::string> calls;
    SbVec3f axes[3] = {SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)};
};

class JwLayoutGuideTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        guide = new PhaseGuide;
        // Nodes are reference counted and start at zero, so the fixture takes its own reference;
        // otherwise a passing ref and unref elsewhere would delete the node under the test.
        guide->ref();
        source = new JwSnapSource;
        source->ref();
    }
    void TearDown() override {
        guide->unref();
        source->unref();
        EditingTest::TearDown();
    }
    static void expectNear(const SbVec3f& expected, const SbVec3f& actual) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(expected[i], actual[i], 1e-4f) << i;
    }
    PhaseGuide* guide = nullptr;
    JwSnapSource* source = nullptr;
};

// Drives one guide through start, middle and end and compares the log of operations with the
// answers, so both the phase numbers and the dispatch by gesture type are pinned.
TEST_F(JwLayoutGuideTest, PhasesAndDispatch) {
    JwTranslateInLineGesture line(SbMatrix::identity(), SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
    JwScaleUniformGesture uniform(SbMatrix::identity(), SbVec3f(0, 0, 0));
    // PhaseGuide overrides no operation for this gesture type, so the call ends in the base class,
    // which answers FALSE and logs nothing.
    JwRotate3DGesture unhandled(SbMatrix::identity(), SbVec3f(0, 0, 0));

    // Without a source or a gesture nothing runs.
    EXPECT_FALSE(guide->snapStart(&line));
    guide->setSnapSourceToSnapTo(source);
    EXPECT_FALSE(guide->snapMiddle(nullptr));
    EXPECT_TRUE(guide->calls.empty());
    // Refused calls must leave the phase at 0; a phase stuck at 1 or 2 would make the guide look
    // busy with a gesture that had not started.
    EXPECT_EQ(0, guide->getSnapPhase());

    EXPECT_TRUE(guide->snapStart(&line));
    EXPECT_EQ(1, guide->getSnapPhase());
    EXPECT_TRUE(guide->snapMiddle(&line));
    // This FALSE is the operation's own answer, passed on unchanged. The next one has no operation
    // behind it, which the missing log entry shows.
    EXPECT_FALSE(guide->snapMiddle(&uniform));
    EXPECT_FALSE(guide->snapMiddle(&unhandled));
    EXPECT_TRUE(guide->snapEnd(&line));
    // The phase is 3 while the end operation runs and drops back to 0 once snapEnd returns.
    EXPECT_EQ(0, guide->getSnapPhase());
    // Five calls give four entries, since the unhandled rotation adds none. The order and the
    // phases 1, 2, 2, 3 have to match exactly.
    const std::vector<std::string> expected = {"line 1", "line 2", "uniform 2", "line 3"};
    EXPECT_EQ(expected, guide->calls);
}

TEST_F(JwLayoutGuideTest, IntersectPlanes) {
    // Starts at a position that none of the planes below would produce, so a refused intersection
    // that still wrote to the line would be noticed.
    SbLine line(SbVec3f(5, 5, 5), SbVec3f(5, 6, 5));
    const SbPlane x1(SbVec3f(1, 0, 0), 1.0f);
    // Parallel planes have no common line. The second check turns the normal round, so the test
    // for parallel planes has to accept opposite normals as well as equal ones.
    EXPECT_FALSE(JwLayoutGuide::intersectPlanes(x1, SbPlane(SbVec3f(1, 0, 0), 3.0f), line));
    EXPECT_FALSE(JwLayoutGuide::intersectPlanes(x1, SbPlane(SbVec3f(-1, 0, 0), 3.0f), line));
    expectNear(SbVec3f(5, 5, 5), line.getPosition());

    // The direction is the cross product of the normals in argument order: (1,0,0) x (0,0,1) =
    // (0,-1,0), so swapping the planes would flip it. The point is the one on the line nearest the
    // origin: x = 1 and z = -3 leave y free, and y = 0 is nearest.
    const struct {
        SbPlane second;
        SbVec3f point, dir;
    } cases[] = {
        {SbPlane(SbVec3f(0, 1, 0), 2.0f), SbVec3f(1, 2, 0), SbVec3f(0, 0, 1)},
        {SbPlane(SbVec3f(0, 0, 1), -3.0f), SbVec3f(1, 0, -3), SbVec3f(0, -1, 0)},
        {SbPlane(SbVec3f(0, 1, 1) / std::sqrt(2.0f), 0.0f), SbVec3f(1, 0, 0),
         SbVec3f(0, -1, 1) / std::sqrt(2.0f)},
    };
    for (const auto& c : cases) {
        // Stops the test on a failure, because line is shared by the cases and would still hold
        // the result of the one before.
        ASSERT_TRUE(JwLayoutGuide::intersectPlanes(x1, c.second, line));
        expectNear(c.point, line.getPosition());
        expectNear(c.dir, line.getDirection());
    }
}

TEST_F(JwLayoutGuideTest, FeedbackBoxSizes) {
    guide->setSnapSourceToSnapTo(source);
    // An all-zero box gets half sizes of 1 so that something can be seen. A box flat in one
    // direction keeps its real sizes and gets 0.001 there: Y runs from 1 to 1, while X gives (2 -
    // 0) / 2 = 1 and Z gives 2. The 1e-4 comparison is fine enough to tell 0.001 from 0.
    const struct {
        SbVec3f min, max, half, center;
    } cases[] = {
        {SbVec3f(0, 0, 0), SbVec3f(0, 0, 0), SbVec3f(1, 1, 1), SbVec3f(0, 0, 0)},
        {SbVec3f(0, 1, 0), SbVec3f(2, 1, 4), SbVec3f(1, 0.001f, 2), SbVec3f(1, 1, 2)},
    };
    for (const auto& c : cases) {
        source->setBboxMin(c.min);
        source->setBboxMax(c.max);
        // Asked for again in each case, after both corners are set, since the size and centre are
        // worked out from the source's current box.
        guide->displaySnapToThisFeedback(TRUE, FALSE);
        EXPECT_TRUE(guide->isSnapSourceFeedbackBoxShown());
        expectNear(c.half, guide->getSnapSourceFeedbackHalfSize());
        expectNear(c.center, guide->getSnapSourceFeedbackCenter());
        EXPECT_TRUE(guide->getSnapSourceFeedbackBox()->isShown());
    }
    // A point source without points has nothing to show.
    source->sourceType.setValue(JwSnapSource::POINTS);
    source->point.setNum(0);
    // Set up again after the points are removed, so that the guide is asked about the empty list.
    source->setupForSnapping(JwMotionGesture::LOCAL);
    guide->displaySnapToThisFeedback(TRUE, FALSE);
    // Feedback being on and the box being visible are separate states: the request is accepted
    // here, yet the box stays hidden.
    EXPECT_TRUE(guide->getIsSnapToThisFeedbackOn());
    EXPECT_FALSE(guide->isSnapSourceFeedbackBoxShown());
    EXPECT_FALSE(guide->getSnapSourceFeedbackBox()->isShown());
    guide->setSnapSourceToSnapTo(nullptr);
    guide->displaySnapToThisFeedback(TRUE, FALSE);
    // Without a source the request to turn feedback on is not kept, and the flag left on by the
    // previous step is cleared.
    EXPECT_FALSE(guide->getIsSnapToThisFeedbackOn());
}

TEST_F(JwLayoutGuideTest, SelectionMotionMovesTheFeedbackBox) {
    guide->setSnapSourceToSnapTo(source);
    source->setupForSnapping(JwMotionGesture::LOCAL);
    guide->displaySnapToThisFeedback(TRUE, FALSE);
    JwTranslateInLineGesture line(SbMatrix::identity(), SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
    line.setWhatToMove(JwMotionGesture::SELECTION);
    // The start response comes before the first middle response, as in a real drag.
    guide->motionGestureStartResponse(&line);
    line.setMotionAmount(3.0f);
    guide->motionGestureMiddleResponse(&line);
    SbVec3f moved;
    // Sending the origin through the box's matrix shows just its translation: 3 units along the X
    // line give (3, 0, 0).
    guide->getSnapSourceFeedbackBox()->getMatrix().multVecMatrix(SbVec3f(0, 0, 0), moved);
    expectNear(SbVec3f(3, 0, 0), moved);
    // Moving the box's centre point keeps the box where the source is.
    source->snapUsage.setValue(JwSnapSource::TRANSLATE_CENTER);
    // The gesture still holds an amount of 3, so the change in the result comes from the new
    // snapUsage alone.
    guide->motionGestureMiddleResponse(&line);
    guide->getSnapSourceFeedbackBox()->getMatrix().multVecMatrix(SbVec3f(0, 0, 0), moved);
    expectNear(SbVec3f(0, 0, 0), moved);
}

TEST_F(JwLayoutGuideTest, RotateSnapSourceToGuide) {
    guide->setSnapSourceToSnapTo(source);
    // Guide axes turned a quarter about Z: the box's axes are turned onto them.
    guide->axes[0].setValue(0, 1, 0);
    // X goes to (0,1,0) and Y to (-1,0,0), while axes[2] stays (0,0,1). The three still form a
    // right-handed frame, so a single rotation can reach them.
    guide->axes[1].setValue(-1, 0, 0);
    JwRotate3DGesture gesture(SbMatrix::identity(), SbVec3f(7, 7, 7));
    // With TRUE the gesture keeps the centre it was built with, (7,7,7); the later call with FALSE
    // leaves it at (0,0,0).
    guide->rotateSnapSourceToGuide(&gesture, TRUE);
    SbVec3f turned;
    gesture.getMotionAmount().multVec(SbVec3f(1, 0, 0), turned);
    expectNear(SbVec3f(0, 1, 0), turned);
    // The images of two axes fix a rotation completely, so Y needs no check of its own.
    gesture.getMotionAmount().multVec(SbVec3f(0, 0, 1), turned);
    expectNear(SbVec3f(0, 0, 1), turned);
    expectNear(SbVec3f(7, 7, 7), gesture.getCenter());

    // A degenerate guide frame only turns Y onto the guide's Y.
    guide->axes[0].setValue(0, 0, 1);
    // All three guide axes now point along Z, and no rotation can carry three perpendicular axes
    // onto one direction.
    guide->axes[1].setValue(0, 0, 1);
    guide->rotateSnapSourceToGuide(&gesture, FALSE);
    gesture.getMotionAmount().multVec(SbVec3f(0, 1, 0), turned);
    // X and Z are not checked, because turning Y onto a direction leaves the spin about it open.
    expectNear(SbVec3f(0, 0, 1), turned);
    expectNear(SbVec3f(0, 0, 0), gesture.getCenter());
}

TEST_F(JwLayoutGuideTest, Tolerances) {
    EXPECT_FLOAT_EQ(9.0f, guide->getTranslationSnapTolerance());
    // 0.174532 radians is 10 degrees. The tolerance is offered as a cosine, so a dot product of
    // unit directions can be compared with it directly.
    EXPECT_NEAR(std::cos(0.174532f), guide->getRotationSnapToleranceCos(), 1e-6f);
    // The cosine of 135 degrees is -0.7071, but the guide reports +0.7071, the same as for 45
    // degrees.
    guide->setRotationSnapTolerance(static_cast<float>(M_PI * 0.75));
    EXPECT_NEAR(std::sqrt(0.5f), guide->getRotationSnapToleranceCos(), 1e-6f);
}

}  // namespace
