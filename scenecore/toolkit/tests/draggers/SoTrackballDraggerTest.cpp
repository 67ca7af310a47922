// The trackball: band and free rotation, Control scaling, aiming the user
// axis with Shift, and the spin after a flick on the fake clock.

#include "DragSimulator.h"

#include <scenecore/SoDB.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoSensorManager.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTrackballDragger.h>

#include <platform/EventSource.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives a trackball dragger with simulated mouse and key events and checks its state, fields and
// motion matrix after each gesture. The fixture builds a scene with one ball and makes the
// simulator's clock the current event source, so a spin moves on when a test advances that clock
// and runs the timer queue. Drags go either through the simulator's own press, move and release or
// through helpers that stamp events without advancing the clock. The time between motions decides
// whether a release starts a spin. The last test stands apart from the fixture and reads a ball
// from scene text.
class TestTrackball : public SoTrackballDragger {
public:
    using SoTrackballDragger::getState;
    using SoTrackballDragger::getUserAxis;
    using SoTrackballDragger::setAnyPart;
};

// A trackball at the origin seen by the simulator's camera, whose clock is
// also the time of day while the test runs.
class SoTrackballDraggerTest : public ::testing::Test {
protected:
    // The simulator has to exist first, since it supplies both the clock made current here and the
    // root that takes the ball. The fixture keeps a plain pointer to the ball and never deletes
    // it.
    void SetUp() override {
        sim = std::make_unique<DragSimulator>("Separator {}");
        plat::EventSource::setCurrent(&sim->getClock());
        ball = new TestTrackball;
        sim->getRoot()->addChild(ball);
    }
    // The simulator goes while its clock is still current; the source is then cleared so that no
    // later test finds a pointer to a destroyed clock.
    void TearDown() override {
        sim.reset();
        plat::EventSource::setCurrent(nullptr);
    }

    // Events stamped with the clock's time as it stands (no pause).
    bool sendNow(SoEvent& event, SbVec2s pixel) {
        // Reading the clock without advancing it gives two calls in a row equal stamps, and a
        // release the same stamp as the motion before it.
        event.setTime(SbTime(sim->getClock().now()));
        event.setPosition(pixel);
        sim->getAction().setEvent(&event);
        sim->getAction().apply(sim->getRoot());
        return sim->getAction().isHandled() != FALSE;
    }
    bool moveNow(SbVec2s pixel) {
        SoLocation2Event event;
        return sendNow(event, pixel);
    }
    bool releaseNow(SbVec2s pixel) {
        SoMouseButtonEvent event;
        event.setButton(SoMouseButtonEvent::BUTTON1);
        event.setState(SoButtonEvent::UP);
        return sendNow(event, pixel);
    }
    // The clock moves before the queue runs, so a timer that falls due within the interval already
    // sees the new time.
    void tick(double seconds) {
        sim->getClock().advance(seconds);
        SoDB::getSensorManager()->runTimerQueue();
    }
    // The cast is unchecked, so the part must hold a switch. For the band switches below, 0 is the
    // resting child and 1 the lit one; -1 shows nothing.
    int whichChild(SoSFNode& part) {
        return static_cast<SoSwitch*>(part.getValue())->whichChild.getValue();
    }

    std::unique_ptr<DragSimulator> sim;
    TestTrackball* ball = nullptr;
};

// The axis is dropped, so the result gives the size of a turn but not its direction.
float angleOf(const SbRotation& r) {
    SbVec3f axis;
    float angle = 0.0f;
    r.getValue(axis, angle);
    return angle;
}

// Fails on NaN as well as infinity, the two results of dividing by a zero time span.
bool allFinite(const SbMatrix& m) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!std::isfinite(m[i][j])) return false;
    return true;
}

TEST_F(SoTrackballDraggerTest, BandsTurnAboutTheirAxisAndTheBallTurnsFreely) {
    struct Case {
        const char* name;
        SbVec2s press;
        SbVec2s to;
        int axis;  // the only axis turned about; -1 free
    } cases[] = {
        {"X band, seen edge-on", SbVec2s(100, 112), SbVec2s(100, 118), 0},
        {"Y band, seen edge-on", SbVec2s(112, 100), SbVec2s(118, 100), 1},
        {"ball", SbVec2s(110, 110), SbVec2s(116, 104), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one ball, so the turn left by the previous case must be cleared, or the
        // axis checked below would mix both turns.
        ball->rotation.setValue(SbRotation::identity());
        ASSERT_TRUE(sim->press(c.press));
        // Read before any motion: the part under the press alone settles the state.
        EXPECT_EQ(ball->getState(), c.axis == 0   ? SoTrackballDragger::X_ROTATING
                                    : c.axis == 1 ? SoTrackballDragger::Y_ROTATING
                                                  : SoTrackballDragger::FREE_ROTATING);
        // Only the band being turned is lit.
        if (c.axis == 0) {
            EXPECT_EQ(whichChild(ball->XRotatorSwitch), 1);
            EXPECT_EQ(whichChild(ball->YRotatorSwitch), 0);
        }
        // One motion before the release is too little for a spin, so the ball must come to rest at
        // once.
        sim->move(c.to);
        sim->release(c.to);
        EXPECT_EQ(ball->getState(), SoTrackballDragger::IDLE);
        EXPECT_EQ(whichChild(ball->XRotatorSwitch), 0);
        SbVec3f axis;
        float angle = 0.0f;
        ball->rotation.getValue().getValue(axis, angle);
        EXPECT_GT(angle, 0.05f);
        if (c.axis >= 0) {
            // The sign is left open because a turn by a about (1, 0, 0) equals a turn by -a about
            // (-1, 0, 0).
            EXPECT_NEAR(std::fabs(axis[c.axis]), 1.0f, 1e-4f);
        } else {
            // The drag goes 6 pixels right and 6 down, so a free turn needs a clear share of both
            // x and y in its axis.
            EXPECT_GT(std::fabs(axis[0]), 0.1f);
            EXPECT_GT(std::fabs(axis[1]), 0.1f);
        }
        EXPECT_TRUE(ball->scaleFactor.getValue().equals(SbVec3f(1.0f, 1.0f, 1.0f), 1e-5f));
    }
}

TEST_F(SoTrackballDraggerTest, AFlickSpinsAboutTheOldestStepUntilTheNextClick) {
    ASSERT_TRUE(sim->press(SbVec2s(110, 110)));
    // The second step also rises one pixel, which gives the two steps different axes and lets the
    // check below tell the oldest from the newest.
    sim->move(SbVec2s(114, 110));
    const SbRotation first = ball->rotation.getValue();
    const double firstTime = sim->getClock().now();
    sim->move(SbVec2s(118, 111));
    const SbRotation second = ball->rotation.getValue();
    // Measured from the first motion to the second, not from the press, because the expected speed
    // divides by this time.
    const double span = sim->getClock().now() - firstTime;
    releaseNow(SbVec2s(118, 111));
    ASSERT_EQ(ball->getState(), SoTrackballDragger::SPINNING);

    // Both steps' angles over the time between them, about the first step's axis.
    SbVec3f axis;
    float firstAngle = 0.0f;
    first.getValue(axis, firstAngle);
    // Taking the first rotation out of the second leaves the second step alone. Steps of 0.2 and
    // 0.3 radians over 0.1 seconds would give 5 radians a second, so 0.5 for the tick below.
    const float speed = static_cast<float>((firstAngle + angleOf(second * first.inverse())) / span);
    const SbMatrix before = ball->getMotionMatrix();
    tick(0.1);
    SbMatrix turn;
    // Multiplied on the left of the old matrix, the turn acts in the ball's own space, before the
    // motion reached so far.
    turn.setRotate(SbRotation(axis, speed * 0.1f));
    EXPECT_TRUE(ball->getMotionMatrix().equals(turn * before, 1e-4f));
    EXPECT_EQ(ball->renderCaching.getValue(), SoInteractionKit::OFF);
    tick(0.1);
    EXPECT_FALSE(ball->getMotionMatrix().equals(turn * before, 1e-4f));  // still turning

    // A click stops it; its release goes no further.
    ASSERT_TRUE(sim->press(SbVec2s(110, 110)));
    EXPECT_NE(ball->getState(), SoTrackballDragger::SPINNING);
    EXPECT_TRUE(sim->release(SbVec2s(110, 110)));
    EXPECT_EQ(ball->getState(), SoTrackballDragger::IDLE);
    const SbMatrix stopped = ball->getMotionMatrix();
    tick(0.1);
    // Compared exactly: once stopped, no timer may write the matrix again.
    EXPECT_EQ(ball->getMotionMatrix(), stopped);
}

TEST_F(SoTrackballDraggerTest, ReleasesThatGiveNoSpeedEndIdle) {
    struct Case {
        const char* name;
        int moves;
        bool sameStamp;  // every motion at one time
    } cases[] = {
        {"click without motion", 0, false},
        {"one step", 1, false},
        {"three steps with one time stamp", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sim->press(SbVec2s(110, 110)));
        // One advance before the loop puts the motions after the press while they still share a
        // stamp, so the time between them is zero.
        if (c.sameStamp) sim->getClock().advance(0.01);
        for (int i = 1; i <= c.moves; ++i) {
            const SbVec2s to(static_cast<short>(110 + 3 * i), 110);
            if (c.sameStamp)
                moveNow(to);
            else
                sim->move(to);
        }
        // Released on the last motion's pixel, 119 after three moves and 110, the press itself,
        // after none, so the release adds no movement.
        releaseNow(SbVec2s(static_cast<short>(110 + 3 * c.moves), 110));
        // One frame gives a spin started in error the chance to run and spoil the matrix before
        // the checks.
        tick(1.0 / 60.0);
        EXPECT_EQ(ball->getState(), SoTrackballDragger::IDLE);
        EXPECT_TRUE(allFinite(ball->getMotionMatrix()));
        const SbMatrix still = ball->getMotionMatrix();
        tick(0.1);
        EXPECT_EQ(ball->getMotionMatrix(), still);
    }
}

TEST_F(SoTrackballDraggerTest, DisablingAnimationStopsASpinAndPreventsTheNext) {
    EXPECT_TRUE(ball->isAnimationEnabled());
    sim->press(SbVec2s(110, 110));
    sim->move(SbVec2s(114, 110));
    sim->move(SbVec2s(118, 110));
    releaseNow(SbVec2s(118, 110));
    ASSERT_EQ(ball->getState(), SoTrackballDragger::SPINNING);
    // Takes effect on the running spin at once, without waiting for a click or a timer.
    ball->setAnimationEnabled(FALSE);
    EXPECT_EQ(ball->getState(), SoTrackballDragger::IDLE);
    EXPECT_EQ(ball->renderCaching.getValue(), SoInteractionKit::AUTO);
    const SbMatrix still = ball->getMotionMatrix();
    tick(0.1);
    EXPECT_EQ(ball->getMotionMatrix(), still);

    // The flick that span before is repeated exactly, so the animation flag is the one difference.
    sim->press(SbVec2s(110, 110));
    sim->move(SbVec2s(114, 110));
    sim->move(SbVec2s(118, 110));
    releaseNow(SbVec2s(118, 110));
    EXPECT_EQ(ball->getState(), SoTrackballDragger::IDLE);
}

TEST_F(SoTrackballDraggerTest, ControlScalesFromTheCurrentPointWithoutAJump) {
    DraggerCallbackRecorder rec(ball);
    sim->press(SbVec2s(110, 110));
    sim->move(SbVec2s(114, 110));
    const SbRotation turned = ball->rotation.getValue();
    const SbMatrix beforeKey = ball->getMotionMatrix();
    // Drops the calls from the press and the first move, so the counts below belong to the key
    // alone.
    rec.clear();
    EXPECT_TRUE(sim->keyPress(DragSimulator::LEFT_CONTROL));
    // The key ends the running drag and starts another at the same point, which is why one of each
    // is expected and the matrix must not change.
    EXPECT_EQ(rec.count("finish"), 1);
    EXPECT_EQ(rec.count("start"), 1);
    EXPECT_EQ(ball->getState(), SoTrackballDragger::SCALING);
    EXPECT_EQ(ball->getMotionMatrix(), beforeKey);

    sim->move(SbVec2s(121, 110));
    const SbVec3f s = ball->scaleFactor.getValue();
    EXPECT_GT(s[0], 1.05f);
    EXPECT_NEAR(s[1], s[0], 1e-4f);
    EXPECT_NEAR(s[2], s[0], 1e-4f);
    EXPECT_TRUE(ball->rotation.getValue().equals(turned, 1e-4f));

    // Through the centre to the other side: clamped to the minimum scale.
    sim->move(SbVec2s(90, 90));
    // A scale taken past the centre would reach zero or turn negative and mirror the ball; the
    // lower limit prevents both.
    EXPECT_NEAR(ball->scaleFactor.getValue()[0], SoDragger::getMinScale(), 1e-5f);
    sim->release(SbVec2s(90, 90));
    EXPECT_EQ(ball->getState(), SoTrackballDragger::IDLE);
}

TEST_F(SoTrackballDraggerTest, ShiftAimsTheUserAxisShownOnlyOffThePrincipalAxes) {
    EXPECT_EQ(whichChild(ball->userAxisSwitch), -1);  // (0, 1, 0) is hidden
    struct Case {
        const char* name;
        SbVec2s to;
        int shown;  // whichChild of both user switches after the release
    } cases[] = {
        {"45 degrees between x and y", SbVec2s(114, 114), 0},
        {"onto x", SbVec2s(190, 100), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SbMatrix motion = ball->getMotionMatrix();
        // Shift is set before the press because the state is chosen there, and cleared after the
        // release so that it does not leak into the next drag.
        sim->setModifiers(true, false);
        sim->press(SbVec2s(104, 100));
        EXPECT_EQ(ball->getState(), SoTrackballDragger::AIMING_USER_AXIS);
        sim->move(c.to);
        sim->release(c.to);
        sim->setModifiers(false, false);
        EXPECT_EQ(whichChild(ball->userAxisSwitch), c.shown);
        EXPECT_EQ(whichChild(ball->userRotatorSwitch), c.shown);
        EXPECT_EQ(ball->getMotionMatrix(), motion);  // aiming does not turn the ball
        SbVec3f aimed;
        // The part is a rotation that carries (0, 1, 0) onto the user axis, so turning that vector
        // must give the stored axis.
        static_cast<SoRotation*>(ball->userAxisRotation.getValue())
            ->rotation.getValue()
            .multVec(SbVec3f(0.0f, 1.0f, 0.0f), aimed);
        EXPECT_TRUE(aimed.equals(ball->getUserAxis(), 1e-5f));
    }
    const SbVec3f onX = ball->getUserAxis();
    EXPECT_GT(onX[0], 0.99f);

    // With its rotation part emptied, aiming changes the axis alone.
    ASSERT_TRUE(ball->setAnyPart("userAxisRotation", nullptr));
    sim->setModifiers(true, false);
    sim->press(SbVec2s(104, 100));
    sim->move(SbVec2s(114, 114));
    sim->release(SbVec2s(114, 114));
    EXPECT_EQ(ball->userAxisRotation.getValue(), nullptr);
    // Aiming between x and y brings the x component from nearly 1 down to about 0.707, so the axis
    // did change although there was no part to write to.
    EXPECT_LT(ball->getUserAxis()[0], 0.9f);
}

TEST(SoTrackballDraggerReadTest, ARotationReadFromAFileTurnsTheBall) {
    DragSimulator sim("Separator { TrackballDragger { rotation 0 0 1 0.5 scaleFactor 2 2 2 } }");
    SoDragger* ball = sim.firstDragger();
    ASSERT_NE(ball, nullptr);
    SbMatrix expected;
    // The fields read from the text must reach the motion matrix without any drag or later field
    // change.
    expected.setTransform(SbVec3f(0.0f, 0.0f, 0.0f), SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), 0.5f),
                          SbVec3f(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(ball->getMotionMatrix().equals(expected, 1e-5f));
}

}  // namespace
