// The rotation dial's computed geometry: circle, ticks, spoke and arc, its
// placement on an axis, and the tick spacings it refuses.

#include <scenecore/JwSnapFeedbackDial.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoVertexProperty.h>

#include "../support/EditingTestSupport.h"

#include <cmath>
#include <limits>

namespace {

// Reaches the dial's line sets as a test needs them.
class DialProbe : public JwSnapFeedbackDial {
public:
    // TRUE asks the kit to build the part if it isn't there yet. The cast is unchecked, so the
    // name has to be that of a line set.
    SoLineSet* lines(const char* part) { return static_cast<SoLineSet*>(getAnyPart(part, TRUE)); }
    // Returns the live field inside the dial and not a copy. Tests fetch it after the change they
    // want to look at.
    SoMFVec3f& vertices(const char* part) {
        return static_cast<SoVertexProperty*>(lines(part)->vertexProperty.getValue())->vertex;
    }
    // Child 0 is the colour of an angle that has not snapped and child 1 that of a snapped one.
    int colorChoice() {
        return static_cast<SoSwitch*>(getAnyPart("currentAngleColorSwitch", TRUE))
            ->whichChild.getValue();
    }
};

class JwSnapFeedbackDialTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        dial = new DialProbe;
        dial->ref();
    }
    void TearDown() override {
        dial->unref();
        EditingTest::TearDown();
    }
    static void expectNear(const SbVec3f& expected, const SbVec3f& actual) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(expected[i], actual[i], 1e-4f) << i;
    }
    // The number of ticks whose outer end lies at the major radius.
    int majorTicks(float majorRadius) {
        // Ticks are stored as pairs of vertices, inner end first, so the odd indices are the outer
        // ends that tell major from minor ticks.
        SoMFVec3f& ticks = dial->vertices("tickMarks");
        int count = 0;
        for (int i = 1; i < ticks.getNum(); i += 2)
            if (std::fabs(ticks[i].length() - majorRadius) < 1e-4f) ++count;
        return count;
    }
    DialProbe* dial = nullptr;
};

TEST_F(JwSnapFeedbackDialTest, NewDial) {
    EXPECT_FALSE(dial->isShown());
    // show answers the state before the call, hence FALSE and then TRUE for the same request.
    EXPECT_FALSE(dial->show(TRUE));
    EXPECT_TRUE(dial->show(TRUE));
    EXPECT_EQ(34, dial->vertices("innerCircle").getNum());
    // The default spacing is 15 degrees: 24 steps make a full turn and the tick at 360 degrees is
    // drawn as well, giving 25 ticks of two vertices each.
    EXPECT_EQ(25, dial->lines("tickMarks")->numVertices.getNum());
    EXPECT_EQ(50, dial->vertices("tickMarks").getNum());
    // Major ticks fall on every sixth tick, at 0, 90, 180, 270 and 360 degrees, so the closing
    // tick counts too.
    EXPECT_EQ(5, majorTicks(1.4f));
    SoMFVec3f& spoke = dial->vertices("currentAngleSpoke");
    ASSERT_EQ(2, spoke.getNum());
    expectNear(SbVec3f(1.6f, 0, 0), spoke[1]);
    // At angle zero the arc has no length but still holds two vertices, so its last vertex can be
    // read as usual.
    EXPECT_EQ(2, dial->vertices("currentAngleArc").getNum());
    EXPECT_EQ(0, dial->colorChoice());
    // Colours come from the built-in scene, one copy per dial.
    EXPECT_EQ(SbColor(0.6f, 0.6f, 1.0f), dial->getUnsnappedColor());
    EXPECT_EQ(SbColor(1.0f, 1.0f, 0.0f), dial->getSnappedColor());
    DialProbe* other = new DialProbe;
    other->ref();
    // Recolouring a second dial must not reach the first, which it would if the two shared their
    // material nodes.
    other->setBaseColor(SbColor(1, 0, 0));
    EXPECT_EQ(SbColor(0.5f, 0.5f, 0.5f), dial->getBaseColor());
    other->unref();
}

TEST_F(JwSnapFeedbackDialTest, CurrentAngle) {
    const float quarter = static_cast<float>(M_PI / 2);
    const struct {
        float angle;
        int snapped;
        SbVec3f spokeEnd;
        int arcVertices;
        float stored;
    } cases[] = {
        {quarter, TRUE, SbVec3f(0, 0, -1.6f), 10, quarter},
        {-quarter, FALSE, SbVec3f(0, 0, 1.6f), 10, -quarter},
        {7.0f, FALSE, SbVec3f(1.6f * std::cos(0.7168147f), 0, -1.6f * std::sin(0.7168147f)), 5,
         0.7168147f},
        {-7.0f, TRUE, SbVec3f(1.6f * std::cos(0.7168147f), 0, 1.6f * std::sin(0.7168147f)), 5,
         -0.7168147f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        dial->setCurrentAngleInfo(c.angle, c.snapped);
        float angle = 0;
        // Starts at a value that is neither TRUE nor FALSE, so the check fails if the getter
        // doesn't write it.
        int snapped = -1;
        dial->getCurrentAngleInfo(angle, snapped);
        EXPECT_NEAR(c.stored, angle, 1e-4f);
        EXPECT_EQ(c.snapped, snapped);
        EXPECT_EQ(c.snapped ? 1 : 0, dial->colorChoice());
        expectNear(c.spokeEnd, dial->vertices("currentAngleSpoke")[1]);
        SoMFVec3f& arc = dial->vertices("currentAngleArc");
        // An assertion and not an expectation, because the arc is indexed at both ends below.
        ASSERT_EQ(c.arcVertices, arc.getNum());
        // The arc has to join the zero direction to the tip of the spoke, whichever way the angle
        // runs.
        expectNear(SbVec3f(1.6f, 0, 0), arc[0]);
        expectNear(c.spokeEnd, arc[arc.getNum() - 1]);
    }
}

TEST_F(JwSnapFeedbackDialTest, RadiusFactorsAndIncrement) {
    // The other radii are factors of the dial radius: 1.4 x 2 = 2.8 for a major tick, 1.2 x 2 =
    // 2.4 for a minor one and 1.6 x 2 = 3.2 for the spoke. Vertex 1 ends the first tick, which is
    // major, and vertex 3 ends the second.
    dial->setDialRadius(2.0f);
    SoMFVec3f& ticks = dial->vertices("tickMarks");
    EXPECT_NEAR(2.8f, ticks[1].length(), 1e-4f);
    EXPECT_NEAR(2.4f, ticks[3].length(), 1e-4f);
    expectNear(SbVec3f(3.2f, 0, 0), dial->vertices("currentAngleSpoke")[1]);
    // A step of zero or less could not carry the drawing round the circle, so 0.2 is used in its
    // place.
    for (float step : {0.0f, -1.0f}) {
        dial->setArcDrawingIncrement(step);
        EXPECT_FLOAT_EQ(0.2f, dial->getArcDrawingIncrement());
        // A full turn at 0.2 takes 2 pi / 0.2 = 31.4 steps, rounded up to 32, and one more vertex
        // than steps.
        EXPECT_EQ(33, dial->vertices("innerCircle").getNum());
    }
}

TEST_F(JwSnapFeedbackDialTest, BadTickSpacingsAreRefused) {
    // Besides zero, negative and non-finite values, this holds spacings that are valid numbers but
    // far too fine: 0.001 would need about 6283 ticks.
    const float bad[] = {0.0f,
                         -0.5f,
                         std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(),
                         1e-30f,
                         0.001f};
    for (float spacing : bad) {
        SCOPED_TRACE(spacing);
        EXPECT_FALSE(dial->setTickMarkSpacing(spacing));
        // A refusal keeps both the old spacing and the old geometry, so each value in the list is
        // tried against the same 15-degree dial.
        EXPECT_FLOAT_EQ(0.2617994f, dial->getTickMarkSpacing());
        EXPECT_EQ(25, dial->lines("tickMarks")->numVertices.getNum());
    }
    // A 90-degree spacing: five ticks, all major.
    EXPECT_TRUE(dial->setTickMarkSpacing(static_cast<float>(M_PI / 2)));
    EXPECT_EQ(5, dial->lines("tickMarks")->numVertices.getNum());
    EXPECT_EQ(5, majorTicks(1.4f));
}

TEST_F(JwSnapFeedbackDialTest, PlaceDialOnAnAxis) {
    // In the first case the centre is the zero point dropped onto the axis, (0,3,0), and zero
    // points from there towards it. In the second the zero point lies on the axis and gives no
    // direction, so the dial has to choose a perpendicular itself.
    const struct {
        SbLine axis;
        SbVec3f zeroPoint, center, zeroDir;
    } cases[] = {{SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)), SbVec3f(5, 3, 0), SbVec3f(0, 3, 0),
                  SbVec3f(1, 0, 0)},
                 {SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 0, 1)), SbVec3f(0, 0, 2), SbVec3f(0, 0, 2),
                  SbVec3f(0, -1, 0)}};
    for (const auto& c : cases) {
        dial->placeDial(c.axis, c.zeroPoint);
        SbVec3f center;
        SbRotation orientation;
        dial->getDialPlacement(center, orientation);
        expectNear(c.center, center);
        SbVec3f zero, up;
        // In the dial's own space zero lies along X and the axle along Y, so turning these two
        // vectors shows the whole orientation.
        orientation.multVec(SbVec3f(1, 0, 0), zero);
        orientation.multVec(SbVec3f(0, 1, 0), up);
        expectNear(c.zeroDir, zero);
        expectNear(c.axis.getDirection(), up);
    }
}

}  // namespace
