// The user navigator driven through its eventIns and the controller's
// per-frame calls on a 64x64 window: drags and their velocities, sensor
// presses, examine, seek and straighten, undo, shortcuts and the
// dashboard's requests.

#include "NavigatorTestSupport.h"

#include <playerbase_testing/LogCapture.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// The direction a camera with this orientation looks in; unrotated, it looks along -z.
KqrVec3f viewOf(const KqrRotation& r) {
    KqrVec3f d;
    r.multVec(KqrVec3f(0, 0, -1), d);
    return d;
}

// Adds short forms for the common steps to the shared navigator fixture: walk mode on a 64x64
// window, a camera placed by hand, all buttons up, and a check that no velocity is left.
class UserNavigatorTest : public NavigatorTest {
protected:
    void walk() {
        // A window size is needed before any drag has an effect.
        extent(64, 64);
        mode(Nav::kGo, Nav::kWalk);
    }
    // The camera is kept twice, in the fixture and in the services, and the two must agree, or a
    // frame would start from one place while an undo point records another.
    void place(const KqrVec3f& p, const KqrRotation& r = KqrRotation()) {
        position = services.position = p;
        orientation = services.orientation = r;
    }
    void release() { buttons(0, 0, 0); }
    bool stateIsClear() const { return !nav->getNavState().any(); }
};

TEST_F(UserNavigatorTest, TheBuiltInTypeMakesAnIdleNavigatorThatIgnoresTheJoystick) {
    EXPECT_EQ(nav->getMajorMode(), Nav::kNone);
    EXPECT_EQ(nav->getMinorMode(), Nav::kUndefined);
    EXPECT_EQ(nav->getSeekMode(), Nav::kSeekOff);
    EXPECT_EQ(nav->getGravityState(), 0);
    EXPECT_EQ(nav->getUndoManager().isUndoEnabled(), 0);

    walk();
    // Writing the field does nothing by itself; send() delivers it to the navigator as an event.
    float* v = fieldAs<YpSFFloats>(nav, "joystickPosition")->value;
    v[0] = v[1] = v[2] = 10000;
    send("joystickPosition");
    fieldAs<YpSFInt32>(nav, "joystickButtons")->value = 3;
    send("joystickButtons");
    EXPECT_TRUE(stateIsClear());

    // A key code alone does nothing; the key acts when keyPressed follows.
    fieldAs<YpSFInt32>(nav, "keyboardKey")->value = 33;
    send("keyboardKey");
    EXPECT_TRUE(services.requests.empty());
    fieldAs<YpSFBool>(nav, "keyPressed")->value = 1;
    send("keyPressed");
    EXPECT_EQ(services.requests, std::vector<std::string>{"previous"});
}

TEST_F(UserNavigatorTest, OnlyAButtonValueOfOneIsDownAndExtraValuesAreIgnored) {
    walk();
    // The pointer is put in place before the press, since a drag is measured from the press point.
    move(32, 32);
    ints("mouseButtons", {2, 0, 0});
    move(32, 300);
    EXPECT_TRUE(stateIsClear()) << "2 counts as up";
    ints("mouseButtons", {0, 0, 0});
    move(32, 10);
    // The left button is down, and the fourth value has no button to belong to. The move below
    // goes 320 px down, past the 310 px at which a walk drag reaches full speed.
    ints("mouseButtons", {1, 0, 0, 1});
    move(32, 330);
    EXPECT_FLOAT_EQ(nav->getNavState().move, -1.0f) << "a left WALK drag";
    ints("mouseButtons", {0});
    EXPECT_TRUE(stateIsClear()) << "missing values are buttons up";
}

// The first 10 px of a drag are a dead zone. Beyond it the speed is the square of the rest over
// 300 px for moving, or over 200 px for turning, and is cut off at 1. So 160 px gives (150 / 300)²
// = 0.25, and 400 px sideways gives 390 / 200, cut to 1. Dragging down moves backwards and
// dragging right turns by a negative amount.
TEST_F(UserNavigatorTest, WalkDragsFollowTheDistanceFromThePressPoint) {
    struct Case {
        const char* name;
        int dx, dy;
        bool turbo;
        float move, turn;
    };
    const float fivePx = (5.0f / 300) * (5.0f / 300);
    const Case cases[] = {
        {"9 px does nothing", 0, 9, false, 0, 0},
        {"15 px acts as 5 px", 0, 15, false, -fivePx, 0},
        {"310 px below: full speed backwards", 0, 310, false, -1, 0},
        {"160 px below: a quarter", 0, 160, false, -0.25f, 0},
        {"turbo is ten times", 0, 310, true, -10, 0},
        {"sideways turns", 15, 0, false, 0, -(5.0f / 200) * (5.0f / 200)},
        {"far sideways turns fully", -400, 0, false, 0, 1},
    };
    walk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third modifier is Shift, which is turbo for a drag. It is set before the drag
        // begins.
        modifiers(0, 0, c.turbo);
        drag(20, 20, 20 + c.dx, 20 + c.dy);
        // Holding the pointer still keeps the velocities.
        move(20 + c.dx, 20 + c.dy);
        EXPECT_FLOAT_EQ(nav->getNavState().move, c.move);
        EXPECT_FLOAT_EQ(nav->getNavState().turn, c.turn);
        release();
        modifiers(0, 0, 0);
        EXPECT_TRUE(stateIsClear());
    }
}

// A full walk drag moves three units a second, a full pan drag slides or
// floats two, each times the speed and turbo.
TEST_F(UserNavigatorTest, AFullDragTravelsThreeUnitsASecondTimesSpeedAndTurbo) {
    struct Case {
        const char* name;
        int minor;
        int dx, dy;
        float speed;
        bool turbo;
        KqrVec3f perSecond;
    };
    const Case cases[] = {
        {"walk, speed 1", Nav::kWalk, 0, -310, 1, false, {0, 0, -3}},
        {"walk, speed 2", Nav::kWalk, 0, -310, 2, false, {0, 0, -6}},
        {"walk, turbo", Nav::kWalk, 0, -310, 1, true, {0, 0, -30}},
        {"pan right slides right", Nav::kPan, 210, 0, 1, false, {2, 0, 0}},
        {"pan left, speed 2", Nav::kPan, -210, 0, 2, false, {-4, 0, 0}},
        {"pan down floats down", Nav::kPan, 0, 210, 1, false, {0, -2, 0}},
        {"pan up, turbo", Nav::kPan, 0, -210, 1, true, {0, 20, 0}},
    };
    extent(64, 64);
    double t = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mode(Nav::kGo, c.minor);
        services.speed = c.speed;
        place(KqrVec3f());
        modifiers(0, 0, c.turbo);
        // Puts the clock at the time of the press, so the events and the frame that follows agree.
        at(t);
        drag(32, 20, 32 + c.dx, 20 + c.dy);
        frame(t);  // the first frame after a press moves as if 0.1 s passed
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(position[axis], c.perSecond[axis] * 0.1f, 1e-3f) << "axis " << axis;
        // The second frame is measured from here. It spans a whole second, so the difference is
        // the speed itself, while the first frame shows a tenth of it.
        const KqrVec3f before = position;
        frame(t + 1);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(position[axis] - before[axis], c.perSecond[axis], 1e-3f) << "axis " << axis;
        release();
        modifiers(0, 0, 0);
        // Time runs on across the cases, because one navigator serves them all and its frames
        // should not go backwards.
        t += 10;
    }
}

TEST_F(UserNavigatorTest, DragsBeforeTheFirstWindowSizeChangeNothing) {
    mode(Nav::kGo, Nav::kWalk);
    drag(10, 10, 10, 300);
    EXPECT_TRUE(stateIsClear());
    // The button is let go before the size arrives; the second drag then starts with a press of
    // its own.
    release();
    extent(64, 64);
    drag(10, 10, 10, 300);
    EXPECT_FALSE(stateIsClear());
}

// Smoothing takes 0.3 of the new speed: 0.3 · 600 = 180 px/s, which over 600 gives the expected
// -0.3. The pointer moves twice, yet the result holds one smoothing step. What decides about the
// throw is the time between the last move and the release.
TEST_F(UserNavigatorTest, OnlyAQuickReleaseAfterAFastExamineDragThrows) {
    struct Case {
        const char* name;
        double delay;
        float thTurn;
    };
    // 30 px in 0.05 s is 600 px/s; smoothed once from rest: 180 px/s.
    const Case cases[] = {
        {"0.1 s later keeps spinning", 0.1, -180.0f / 600},
        {"0.3 s later throws nothing", 0.3, 0},
    };
    extent(64, 64);
    mode(Nav::kExamine, Nav::kRotate);
    double t = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at(t);
        move(10, 32);
        buttons(1, 0, 0);
        at(t + 0.05);
        move(40, 32);
        at(t + 0.1);
        move(70, 32);
        at(t + 0.1 + c.delay);
        release();
        EXPECT_NEAR(nav->getNavState().thTurnV, c.thTurn, 1e-4f);
        // The drag was level, so it must leave no tilt.
        EXPECT_EQ(nav->getNavState().thTiltV, 0);
        t += 10;
    }
}

// A press taken by a sensor keeps the pointer until the release, even when it is dragged out of
// the window, and the navigator gets neither a drag nor an undo point from it.
TEST_F(UserNavigatorTest, APressOverASensorGoesToTheSensorAndDoesNotNavigate) {
    walk();
    // A TouchSensor covers the left half of the window.
    services.sensor = [](int type, int x, int) {
        return x < 32 && type != YpNavigatorServices::kMouseEnter ? 1 : 0;
    };
    // Events from setting up the mode and the window are dropped, leaving those of this press for
    // the comparison below.
    services.pointerEvents.clear();
    move(10, 10);
    buttons(1, 0, 0);
    move(10, 300);
    release();
    EXPECT_TRUE(stateIsClear());
    EXPECT_EQ(nav->getUndoManager().getUndoDepth(), 0) << "no navigation press";
    std::vector<int> types;
    for (const auto& e : services.pointerEvents) types.push_back(e.type);
    // The release outside the window leaves it first.
    EXPECT_EQ(types,
              (std::vector<int>{YpNavigatorServices::kMouseMove, YpNavigatorServices::kMouseDown,
                                YpNavigatorServices::kMouseMove, YpNavigatorServices::kMouseExit,
                                YpNavigatorServices::kMouseUp}));

    // x = 50 lies in the right half, where the sensor answers 0, and the 390 px drag reaches full
    // speed backwards.
    drag(50, 10, 50, 400);
    EXPECT_FLOAT_EQ(nav->getNavState().move, -1.0f) << "elsewhere the press navigates";
}

TEST_F(UserNavigatorTest, ASimpleExamineDragOfHalfTheWindowTurnsAQuarterAndBackRestores) {
    extent(64, 64);
    mode(Nav::kExamine, Nav::kRotate);
    // The surface hit is at z = -4 and the centre of the on-screen box at z = -5. The two differ
    // so that the test can tell which distance the examine centre uses.
    services.picker = [](int, int, YpNavigatorPick& pick) {
        pick.hitPoint.setValue(0, 0, -4);
        pick.hasOnscreenBox = true;
        pick.onscreenCenter.setValue(0, 0, -5);
        return true;
    };
    place(KqrVec3f(0, 0, 0));
    move(32, 32);
    buttons(1, 0, 0);
    // The centre is asked for after this frame, with the button down and the pointer not yet
    // moved.
    frame(100);
    EXPECT_NEAR((nav->getExamineCenter() - KqrVec3f(0, 0, -5)).length(), 0, 1e-5f)
        << "the centre lies on the line of sight at the on-screen box's distance";

    // 32 px is half of the 64 px window. The camera circles the centre, so its distance stays 5
    // while the view turns by a quarter.
    move(64, 32);
    frame(100.1);
    const KqrVec3f view = viewOf(orientation);
    EXPECT_NEAR(view.dot(KqrVec3f(0, 0, -1)), 0, 1e-5f) << "a quarter turn";
    EXPECT_NEAR((position - nav->getExamineCenter()).length(), 5, 1e-4f);
    KqrVec3f toCentre = nav->getExamineCenter() - position;
    toCentre.normalize();
    EXPECT_NEAR(toCentre.dot(view), 1, 1e-5f) << "still looking at the centre";

    // Back at the press point, position and orientation must be those of the press. A turn that
    // summed up errors from move to move would miss this.
    move(32, 32);
    frame(100.2);
    EXPECT_TRUE(orientation.equals(KqrRotation(), 1e-5f));
    EXPECT_NEAR(position.length(), 0, 1e-4f);
}

// The point is 10 units ahead on the floor, and the camera goes 7 of them, keeping its height of
// 1.6. From (0, 1.6, -7) the way to (0, 0, -10) is (0, -1.6, -3), the direction the view must have
// at the end.
TEST_F(UserNavigatorTest, SeekingWithGravityEndsSevenAheadAtAvatarHeightLookingAtThePoint) {
    walk();
    nav->dashSetGravityState(1);
    ASSERT_EQ(nav->getGravityState(), 1);
    services.hasFloor = true;
    // Only the clicked pixel hits something, so a pick made anywhere else would find nothing and
    // no seek would start.
    services.picker = [](int x, int y, YpNavigatorPick& pick) {
        if (x != 32 || y != 40) return false;
        pick.hitPoint.setValue(0, 0, -10);
        pick.shapeCenter.setValue(0, 0, -10);
        return true;
    };
    place(KqrVec3f(0, 1.6f, 0));
    nav->dashSetSeekMode(Nav::kSeekOneShot);
    at(100);
    move(32, 40);
    buttons(1, 0, 0);
    release();
    // One shot: the click has used up the seek mode, and the dashboard is told at once, before the
    // flight begins.
    EXPECT_EQ(nav->getSeekMode(), Nav::kSeekOff);
    EXPECT_EQ(dashboard.seek, Nav::kSeekOff);

    // The flight starts with this frame and is over 1.5 s later, after one frame on the way.
    frame(100);
    EXPECT_TRUE(nav->isAnimating());
    frame(100.75);
    frame(101.5);
    EXPECT_NEAR((navigated - KqrVec3f(0, 1.6f, -7)).length(), 0, 1e-4f);
    KqrVec3f look(0, -1.6f, -3);
    look.normalize();
    EXPECT_NEAR(viewOf(orientation).dot(look), 1, 1e-5f);
}

// Two limits are at work. Past 10 px the drag already walks, and past 20 px it is no longer a
// click. At 15 px both hold: the camera walks while the button is down and still seeks on release.
TEST_F(UserNavigatorTest, ARightClickSeeksUnlessTheButtonDraggedMoreThanTwentyPixels) {
    struct Case {
        const char* name;
        int dy;
        bool seeks;
    };
    const Case cases[] = {
        {"a click", 0, true},
        {"15 px", 15, true},
        {"25 px walks instead", 25, false},
    };
    TestPrefs prefs;
    prefs.rButton = Nav::kActionSeek;
    dashboard.prefs = &prefs;
    walk();
    services.picker = [](int, int, YpNavigatorPick& pick) {
        pick.hitPoint.setValue(0, 0, -10);
        pick.shapeCenter = pick.hitPoint;
        return true;
    };
    double t = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drag(32, 20, 32, 20 + c.dy, Nav::kRight);
        EXPECT_EQ(nav->getMinorMode(), Nav::kWalk) << "a seek button drags in the requested mode";
        EXPECT_EQ(nav->getNavState().move != 0, c.dy > 10) << "the walking dead zone";
        release();
        frame(t += 1);
        EXPECT_EQ(nav->isAnimating(), c.seeks);
    }
    // prefs is a local variable, while the dashboard belongs to the fixture and lives longer, so
    // the pointer is taken back.
    dashboard.prefs = nullptr;
}

// No picker is set here, so the click meets nothing. The one-shot mode is used up all the same,
// and the camera does not move.
TEST_F(UserNavigatorTest, SeekingAtEmptySkyChangesNothing) {
    walk();
    place(KqrVec3f(1, 2, 3));
    nav->dashSetSeekMode(Nav::kSeekOneShot);
    move(32, 40);
    buttons(1, 0, 0);
    release();
    frame(100);
    EXPECT_FALSE(nav->isAnimating());
    EXPECT_TRUE(position.equals(KqrVec3f(1, 2, 3), 0));
    EXPECT_EQ(nav->getSeekMode(), Nav::kSeekOff);
}

// The limit lies between 0.0005 and 0.002 rad of tilt. A turn about the vertical axis is a heading
// whatever its size or sign: -2 rad about -y is the same as 2 rad about y.
TEST_F(UserNavigatorTest, StraightenIsEnabledForATiltNeverForAHeading) {
    struct Case {
        const char* name;
        KqrRotation orientation;
        int enabled;
    };
    const Case cases[] = {
        {"0.002 rad about x", KqrRotation(KqrVec3f(1, 0, 0), 0.002f), 1},
        {"1 rad about y", KqrRotation(KqrVec3f(0, 1, 0), 1.0f), 0},
        {"roll", KqrRotation(KqrVec3f(0, 0, 1), 0.5f), 1},
        {"-2 rad about -y", KqrRotation(KqrVec3f(0, -1, 0), -2.0f), 0},
        {"0.0005 rad about x", KqrRotation(KqrVec3f(1, 0, 0), 0.0005f), 0},
    };
    walk();
    double t = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(KqrVec3f(), c.orientation);
        frame(t += 1);
        EXPECT_EQ(dashboard.straighten, c.enabled);
    }
}

TEST_F(UserNavigatorTest, StraighteningLevelsTheViewWhereItStandsInWalk) {
    walk();
    // A tilt of 0.4 combined with a heading of 0.7. Straightening has to remove the first and keep
    // the second, so the result is a pure turn of 0.7 about y.
    const KqrRotation tilted =
        KqrRotation(KqrVec3f(1, 0, 0), 0.4f) * KqrRotation(KqrVec3f(0, 1, 0), 0.7f);
    place(KqrVec3f(1, 2, 3), tilted);
    key(35, true);  // End
    // The first frame starts the animation and the second, 0.75 s later, must find it finished.
    frame(100);
    frame(100.75);
    EXPECT_TRUE(orientation.equals(KqrRotation(KqrVec3f(0, 1, 0), 0.7f), 1e-5f));
    EXPECT_TRUE(position.equals(KqrVec3f(1, 2, 3), 1e-6f));
    EXPECT_EQ(dashboard.straighten, 0);
}

// The places a, b and c differ only in x, so each comparison shows which stack a step was taken
// from. Positions are compared with tolerance 0 because an undo puts back the stored values.
TEST_F(UserNavigatorTest, UndoRecordsPlacesOnceAndRedoIsLostToANewStep) {
    walk();
    const KqrVec3f a(0, 0, 0), b(5, 0, 0), c(9, 0, 0);
    place(a);
    // Two presses without moving record one point.
    buttons(1, 0, 0);
    release();
    buttons(1, 0, 0);
    release();
    EXPECT_EQ(nav->getUndoManager().getUndoDepth(), 1);
    EXPECT_EQ(dashboard.undo, 1);

    // Backspace undoes, Shift+Backspace redoes.
    place(b);
    key(8, true);
    // An undo by key reaches the camera in the next frame, so each step needs a frame before the
    // position is compared.
    frame(100);
    EXPECT_TRUE(position.equals(a, 0));
    EXPECT_EQ(dashboard.redo, 1);
    EXPECT_EQ(dashboard.undo, 0);
    // Held just for this key: without Shift, Backspace would undo again.
    modifiers(0, 0, 1);
    key(8, true);
    modifiers(0, 0, 0);
    frame(101);
    EXPECT_TRUE(position.equals(b, 0));

    // Undo, then a new navigation press: Redo is gone.
    key(46, true);  // Delete undoes
    frame(102);
    EXPECT_TRUE(position.equals(a, 0));
    EXPECT_EQ(dashboard.redo, 1);
    // The press records c as a new step, which empties the redo stack; Insert then has nothing to
    // bring back, and the camera stays at c.
    place(c);
    buttons(1, 0, 0);
    release();
    EXPECT_EQ(dashboard.redo, 0);
    key(45, true);  // Insert: nothing to redo
    frame(103);
    EXPECT_TRUE(position.equals(c, 0));
}

TEST_F(UserNavigatorTest, OneUndoAfterPageUpReturnsToThePlaceBeforeTheViewpointChange) {
    walk();
    const KqrVec3f before(1, 1, 1), after(-4, 0, 8);
    place(before);
    // The place is recorded when the key is pressed, before the controller moves the camera. One
    // Delete therefore leads back to it and not to the new viewpoint.
    key(33, true);
    EXPECT_EQ(services.requests, std::vector<std::string>{"previous"});
    // The controller puts the camera on the new viewpoint.
    place(after);
    frame(100);
    key(46, true);
    frame(101);
    EXPECT_TRUE(position.equals(before, 0));
}

// The press in EXAMINE records the place with gravity on. Mode and gravity are then both changed,
// so the undo has to bring back each of them, and it tells the dashboard the mode too.
TEST_F(UserNavigatorTest, UndoRestoresTheModeAndGravityOfThePlace) {
    extent(64, 64);
    mode(Nav::kExamine, Nav::kRotate);
    nav->dashSetGravityState(1);
    place(KqrVec3f(0, 0, 3));
    buttons(1, 0, 0);
    release();
    mode(Nav::kGo, Nav::kWalk);
    nav->dashSetGravityState(0);
    place(KqrVec3f(0, 0, 9));
    nav->dashUndo();
    EXPECT_EQ(nav->getMajorMode(), Nav::kExamine);
    EXPECT_EQ(nav->getMinorMode(), Nav::kRotate);
    EXPECT_EQ(nav->getGravityState(), 1) << "gravity as it was when the press recorded it";
    EXPECT_EQ(dashboard.navMajor, Nav::kExamine);
}

TEST_F(UserNavigatorTest, ShortcutsActOnlyWhereTheWorldAllowsThem) {
    extent(64, 64);
    mode(Nav::kExamine, Nav::kRotate);
    // Each shortcut is first tried where it is not allowed and must change nothing, then again
    // where it is.
    key(9, true);  // Tab in EXAMINE
    EXPECT_EQ(nav->getGravityState(), 0);
    mode(Nav::kGo, Nav::kWalk);
    services.gravityAllowed = false;
    key(9, true);
    EXPECT_EQ(nav->getGravityState(), 0) << "the NavigationInfo allows no gravity";
    // Now both conditions hold: the mode is GO and the world allows gravity.
    services.gravityAllowed = true;
    key(9, true);
    EXPECT_EQ(nav->getGravityState(), 1);
    EXPECT_EQ(dashboard.gravity, 1);

    // While the world forbids switching, the key leaves the major mode as it is.
    services.modeSwitch = false;
    key(109, true);
    EXPECT_EQ(nav->getMajorMode(), Nav::kGo);
    services.modeSwitch = true;
    key(192, true);
    EXPECT_EQ(nav->getMajorMode(), Nav::kExamine);
    EXPECT_EQ(nav->getMinorMode(), Nav::kRotate);
    EXPECT_EQ(dashboard.navMajor, Nav::kExamine);

    // Set up before the key press, so that the message is caught.
    LogCapture capture;
    key(106, true);
    EXPECT_EQ(services.headlight, 0);
    EXPECT_TRUE(logged(capture, "Headlight now OFF."));

    key(220, true);
    EXPECT_EQ(dashboard.console, 1);
    modifiers(0, 0, 1);
    key(111, true);
    EXPECT_EQ(dashboard.console, 0);
}

TEST_F(UserNavigatorTest, HoldingRightTurnsAtAQuarterPiPerSecondOnceFull) {
    walk();
    // The turn builds up from zero while the key is held. The four short frames bring it to full
    // speed, and the single second after them is the part measured.
    key(39, true);
    frame(100);  // the key press resets the interval to 0.1 s
    for (int i = 1; i <= 4; ++i) frame(100 + 0.1 * i);
    const KqrVec3f start = viewOf(orientation);
    frame(101.4);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives no
    // number, so it is clamped first.
    const float turned = std::acos(std::clamp(start.dot(viewOf(orientation)), -1.0f, 1.0f));
    EXPECT_NEAR(turned, kPi / 4, 1e-3f);
    EXPECT_GT(viewOf(orientation).x, start.x) << "Right turns right: the view moves to +x";
    key(39, false);
    // The turn runs down rather than stopping at once. These frames let it end, and the
    // orientation kept after them must not change by a single bit in the last frame.
    frame(101.55);
    frame(101.65);
    const KqrRotation stopped = orientation;
    frame(102);
    EXPECT_TRUE(orientation.equals(stopped, 0)) << "stopped within 0.1 s";
}

TEST_F(UserNavigatorTest, FrameTimesAreGuardedAndGravityActsAtMostASecond) {
    walk();
    nav->dashSetGravityState(1);
    place(KqrVec3f(0, 10, 0));
    frame(100);
    EXPECT_DOUBLE_EQ(nav->getLastTickInterval(), 0.1) << "gravity switching on resets";
    // The same time again: the interval of 0 is raised to 0.01, so that nothing is divided by or
    // multiplied with zero.
    frame(100);
    EXPECT_DOUBLE_EQ(nav->getLastTickInterval(), 0.01);
    // Gravity needs to know that there is ground below and that the avatar is above it.
    nav->setOverTerrainState(1, 1);
    const float y = position.y;
    frame(105);
    EXPECT_DOUBLE_EQ(nav->getLastTickInterval(), 5.0);
    // The interval itself is still reported as 5 s; just the fall is cut to one second, 19.6
    // units.
    EXPECT_NEAR(y - position.y, 2 * 9.8f, 1e-4f) << "a 5 s frame falls as if 1 s passed";
}

TEST_F(UserNavigatorTest, DashboardRequests) {
    walk();
    place(KqrVec3f(1, 0, 0));
    // Requesting the pair that is already active records no undo point, while the change to
    // EXAMINE below records one.
    nav->dashSetNavMode(Nav::kGo, Nav::kWalk);
    EXPECT_EQ(nav->getUndoManager().getUndoDepth(), 0) << "the pair already requested";
    nav->dashSetNavMode(Nav::kExamine, Nav::kRotate);
    EXPECT_EQ(nav->getUndoManager().getUndoDepth(), 1);
    EXPECT_EQ(nav->getMajorMode(), Nav::kExamine);

    struct SpeedCase {
        int code;
        float factor;
    };
    // The codes -5 to -1 are steps by a factor of five around -3, which is 1: code -5 gives 5 · 5
    // = 25 and code -1 gives 1 / 25 = 0.04. Code 0 takes the custom speed, and a code outside the
    // list, such as 3, falls back to 1.
    const SpeedCase speeds[] = {{-5, 25},    {-4, 5},   {-3, 1}, {-2, 0.2f},
                                {-1, 0.04f}, {0, 7.5f}, {3, 1}};
    for (const SpeedCase& s : speeds) {
        SCOPED_TRACE(s.code);
        Nav::Settings settings;
        settings.speedChoice = s.code;
        settings.customSpeed = 7.5f;
        // The speed is changed only with this permission set; the rows would otherwise test
        // nothing.
        settings.mayChangeSpeed = 1;
        nav->dashPrefsChanged(settings);
        EXPECT_FLOAT_EQ(nav->getSpeedFactor(), s.factor);
    }

    // Collision may change only in GO while the world allows "ANY".
    Nav::Settings settings;
    settings.mayChangeCollision = 1;
    settings.collision = 0;
    // The navigator is still in EXAMINE from above, so the same settings are refused here and
    // accepted after the switch to GO.
    nav->dashPrefsChanged(settings);
    EXPECT_EQ(services.collision, 1) << "EXAMINE";
    nav->dashSetNavMode(Nav::kGo, Nav::kWalk);
    nav->dashPrefsChanged(settings);
    EXPECT_EQ(services.collision, 0);
    Nav::Settings shown;
    // The other direction: the navigator fills in what the preferences dialog may offer in the
    // current mode.
    nav->dashInitPrefs(shown);
    EXPECT_EQ(shown.mayChangeCollision, 1);
    EXPECT_EQ(shown.mayChangeHeadlight, 1);
    EXPECT_EQ(shown.mayChangeSpeed, 1);
}

TEST_F(UserNavigatorTest, HelpAndHomePagesOpenInANewWindowOnlyWhenInstalled) {
    const char* player = "HKEY_LOCAL_MACHINE\\SOFTWARE\\NimbraSoftware\\NimbraPlayer\\2.1";
    // The registry has no entries yet, so both requests return without opening a page.
    nav->dashShowHelp();
    nav->dashShowNimbra();
    EXPECT_TRUE(scene.host.opened.empty());

    registry.store.setString(player, "DOC_DIR", "/opt/nimbra/doc");
    registry.store.setString(player, "HomePageURL", "https://nimbra.example/player");
    nav->dashShowHelp();
    nav->dashShowNimbra();
    EXPECT_EQ(scene.host.opened,
              (std::vector<std::string>{"file:///opt/nimbra/doc/frames-help.html -> newwindow",
                                        "https://nimbra.example/player -> newwindow"}));
}

}  // namespace
