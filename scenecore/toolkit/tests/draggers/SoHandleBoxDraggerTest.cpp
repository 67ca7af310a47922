// The handle box: face moves with their keys and arrows, face and corner
// scales about their fixed points, restarts on a key change, surrogates,
// the fields both ways and writing.

#include "DragSimulator.h"
#include "NodeTestSupport.h"

#include <scenecore/SbRotation.h>
#include <scenecore/SoHandleBoxDragger.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTranslation.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The box turned 45 degrees about y, so that its +x and +z faces both face the camera.
constexpr const char* kTurnedBox =
    "Separator { PerspectiveCamera { position 0 0 10 }"
    "  RotationXYZ { axis Y angle -0.785398163 } HandleBoxDragger { } }";

// Applies the same turn as the RotationXYZ in the scene text, so the two angles must change
// together. The box's (1, 0, 0) lands at about (0.71, 0, 0.71) and its (0, 0, 1) at about (-0.71,
// 0, 0.71), both towards the camera.
SbVec3f toWorld(const SbVec3f& box) {
    SbVec3f world;
    SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), -0.785398163f).multVec(box, world);
    return world;
}

// Returns the index of the switch's child, not a yes or no. For translators, extruders and corners
// 0 is the resting form and 1 the active one; for arrows 0 means visible.
int shown(const SoSFNode& switchPart) {
    return static_cast<SoSwitch*>(switchPart.getValue())->whichChild.getValue();
}

// Which extruders (1 to 6) show their active form.
std::vector<int> litExtruders(const SoHandleBoxDragger* box) {
    const SoSFNode* switches[] = {&box->extruder1Switch, &box->extruder2Switch,
                                  &box->extruder3Switch, &box->extruder4Switch,
                                  &box->extruder5Switch, &box->extruder6Switch};
    // Numbers are collected in rising order and counted from 1 like the part names, so the
    // expected lists must be sorted too.
    std::vector<int> lit;
    for (int i = 0; i < 6; ++i)
        if (shown(*switches[i]) == 1) lit.push_back(i + 1);
    return lit;
}

// Which arrows (1 to 6) are shown.
std::vector<int> shownArrows(const SoHandleBoxDragger* box) {
    const SoSFNode* switches[] = {&box->arrow1Switch, &box->arrow2Switch, &box->arrow3Switch,
                                  &box->arrow4Switch, &box->arrow5Switch, &box->arrow6Switch};
    std::vector<int> arrows;
    for (int i = 0; i < 6; ++i)
        if (shown(*switches[i]) == 0) arrows.push_back(i + 1);
    return arrows;
}

// A turned box at rest, with helpers that speak in the box's own coordinates. The simulator must
// stay declared before the box pointer, because members are initialised in that order and the
// pointer is fetched from the simulator's scene.
struct TurnedBox {
    DragSimulator sim{kTurnedBox};
    SoHandleBoxDragger* box = static_cast<SoHandleBoxDragger*>(sim.firstDragger());

    // Takes box coordinates as they were at rest: the motion matrix is not applied, so after a
    // drag the same argument still names the same place on the screen.
    SbVec2s pixel(const SbVec3f& inBox) const { return sim.pixelOf(toWorld(inBox)); }
    SbVec3f arrowPlace() const {
        return static_cast<SoTranslation*>(box->arrowTranslation.getValue())
            ->translation.getValue();
    }
};

// Compares one component at a time, so a failure names the component that is off.
void expectNear(const SbVec3f& actual, const SbVec3f& expected, float tolerance) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

TEST(SoHandleBoxDraggerTest, AtRestNoHandleIsLitAndNoArrowShown) {
    TurnedBox t;
    EXPECT_EQ(shown(t.box->translator4Switch), 0);
    EXPECT_EQ(shown(t.box->uniform8Switch), 0);
    EXPECT_TRUE(litExtruders(t.box).empty());
    EXPECT_TRUE(shownArrows(t.box).empty());
    EXPECT_EQ(t.box->translation.getValue(), SbVec3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(t.box->scaleFactor.getValue(), SbVec3f(1.0f, 1.0f, 1.0f));
}

TEST(SoHandleBoxDraggerTest, FaceMoveFollowsItsPlaneOrWithControlItsNormal) {
    const SbVec3f start(1.0f, 0.3f, -0.5f);  // on the x = +1 face
    // The arrows come in pairs by axis: 1 and 2 for y, 3 and 4 for x, 5 and 6 for z. A free move
    // on the x face can go along y and z and shows two pairs; Control leaves only the normal, x.
    // The expected translation is the target less the start, as in 0.6 - 0.3 = 0.3 along y.
    struct Case {
        const char* name;
        bool control;
        SbVec3f to;
        SbVec3f translation;
        std::vector<int> arrows;
    } cases[] = {
        {"free", false, SbVec3f(1.0f, 0.6f, -0.2f), SbVec3f(0.0f, 0.3f, 0.3f), {1, 2, 5, 6}},
        {"control", true, SbVec3f(1.5f, 0.3f, -0.5f), SbVec3f(0.5f, 0.0f, 0.0f), {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurnedBox t;
        // The modifiers are set before the press so that the drag begins with them. Pressing
        // Control during a drag takes another route, a restart, which has its own test.
        t.sim.setModifiers(false, c.control);
        ASSERT_TRUE(t.sim.press(t.pixel(start)));
        t.sim.move(t.pixel(c.to));
        // Zero off the allowed directions, about a pixel's worth on them.
        const SbVec3f moved = t.box->translation.getValue();
        for (int i = 0; i < 3; ++i) {
            if (c.translation[i] == 0.0f)
                EXPECT_NEAR(moved[i], 0.0f, 1e-4f) << "component " << i;
            else
                EXPECT_NEAR(moved[i], c.translation[i], 0.05f) << "component " << i;
        }
        EXPECT_EQ(shownArrows(t.box), c.arrows);
        // The arrows stand at the centre of the dragged face, not at the picked point (1, 0.3,
        // -0.5).
        EXPECT_EQ(t.arrowPlace(), SbVec3f(1.0f, 0.0f, 0.0f));
        EXPECT_EQ(shown(t.box->translator1Switch), 1);  // a move lights every handle
        EXPECT_EQ(shown(t.box->uniform8Switch), 1);
        t.sim.release(t.pixel(c.to));
        EXPECT_TRUE(shownArrows(t.box).empty());
        EXPECT_EQ(shown(t.box->translator4Switch), 0);
    }
}

TEST(SoHandleBoxDraggerTest, ShiftWaitsForAnAdequateGestureThenKeepsTheLargestAxis) {
    // The axis with the larger size of motion wins, whatever its sign. The first case moves 0.1
    // along y and -0.6 along z, so z is kept; the second moves -0.8 along y and 0.1 along z, so y
    // is kept.
    struct Case {
        const char* name;
        SbVec3f to;
        int axis;
        std::vector<int> arrows;
    } cases[] = {
        {"mostly z", SbVec3f(1.0f, 0.4f, -1.1f), 2, {5, 6}},
        {"mostly y", SbVec3f(1.0f, -0.5f, -0.4f), 1, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurnedBox t;
        DraggerCallbackRecorder rec(t.box);
        t.sim.setModifiers(true, false);
        const SbVec2s start = t.pixel(SbVec3f(1.0f, 0.3f, -0.5f));
        ASSERT_TRUE(t.sim.press(start));
        t.sim.move(SbVec2s(start[0] + 3, start[1] + 4));  // 5 pixels: too short to tell
        // Until the gesture is long enough nothing moves, and both pairs of arrows stay up because
        // either axis may still be chosen.
        EXPECT_EQ(rec.count("valueChanged"), 0);
        EXPECT_EQ(shownArrows(t.box), (std::vector<int>{1, 2, 5, 6}));
        t.sim.move(t.pixel(c.to));
        const SbVec3f moved = t.box->translation.getValue();
        // The axis not chosen must be exactly zero, since its motion is dropped and not merely
        // small. The chosen one is compared by size because both cases move in the negative
        // direction.
        for (int i = 0; i < 3; ++i) {
            if (i == c.axis)
                EXPECT_GT(std::fabs(moved[i]), 0.3f);
            else
                EXPECT_EQ(moved[i], 0.0f) << "component " << i;
        }
        EXPECT_EQ(shownArrows(t.box), c.arrows);
        t.sim.release(t.pixel(c.to));
    }
}

TEST(SoHandleBoxDraggerTest, AShiftTieGoesToTheLaterAxis) {
    // The +z face seen head-on: a diagonal of the screen is a diagonal of the face.
    DragSimulator sim("Separator { PerspectiveCamera { position 0 0 10 } HandleBoxDragger { } }");
    auto* box = static_cast<SoHandleBoxDragger*>(sim.firstDragger());
    sim.setModifiers(true, false);
    ASSERT_TRUE(sim.press(SbVec2s(110, 110)));
    // Equal steps of 15 pixels across and up favour neither axis, and the drag settles on y,
    // leaving x exactly zero.
    sim.move(SbVec2s(125, 125));
    const SbVec3f moved = box->translation.getValue();
    EXPECT_EQ(moved[0], 0.0f);
    EXPECT_GT(moved[1], 0.2f);
    EXPECT_EQ(moved[2], 0.0f);
    sim.release(SbVec2s(125, 125));
}

TEST(SoHandleBoxDraggerTest, ControlMidDragFinishesAndStartsOnceWithoutAJump) {
    TurnedBox t;
    DraggerCallbackRecorder rec(t.box);
    ASSERT_TRUE(t.sim.press(t.pixel(SbVec3f(1.0f, 0.3f, -0.5f))));
    t.sim.move(t.pixel(SbVec3f(1.0f, 0.6f, -0.2f)));
    const SbVec3f moved = t.box->translation.getValue();
    // Forgets the first start and the motion, so the counts below belong to the key press alone.
    rec.clear();

    EXPECT_TRUE(t.sim.keyPress(DragSimulator::LEFT_CONTROL));
    EXPECT_EQ(rec.count("finish"), 1);
    EXPECT_EQ(rec.count("start"), 1);
    EXPECT_EQ(rec.count("valueChanged"), 0);
    EXPECT_EQ(t.box->translation.getValue(), moved);
    EXPECT_EQ(shownArrows(t.box), (std::vector<int>{3, 4}));

    // Now along the normal from where the pointer stands.
    t.sim.move(t.pixel(SbVec3f(1.4f, 0.6f, -0.2f)));
    // Only the way travelled since the key press counts along x, 1.4 - 1.0 = 0.4. The y and z
    // gained in the free part of the drag are kept, so the restart must build on the matrix as it
    // stood.
    const SbVec3f along = t.box->translation.getValue();
    EXPECT_NEAR(along[0], 0.4f, 0.05f);
    EXPECT_NEAR(along[1], moved[1], 1e-4f);
    EXPECT_NEAR(along[2], moved[2], 1e-4f);
    t.sim.release(t.pixel(SbVec3f(1.4f, 0.6f, -0.2f)));
    // One finish came from the restart and one from the release.
    EXPECT_EQ(rec.count("finish"), 2);
}

// Shift has no say in a scale, so pressing it must not split the drag into two. Control does,
// because it changes the fixed point.
TEST(SoHandleBoxDraggerTest, ShiftDuringAScaleDoesNotRestart) {
    TurnedBox t;
    DraggerCallbackRecorder rec(t.box);
    ASSERT_TRUE(t.sim.press(t.pixel(SbVec3f(1.25f, 0.0f, 0.0f))));
    t.sim.move(t.pixel(SbVec3f(2.0f, 0.0f, 0.0f)));
    rec.clear();
    t.sim.keyPress(DragSimulator::LEFT_SHIFT);
    EXPECT_EQ(rec.count("start"), 0);
    EXPECT_EQ(rec.count("finish"), 0);
    t.sim.release(t.pixel(SbVec3f(2.0f, 0.0f, 0.0f)));
}

TEST(SoHandleBoxDraggerTest, ScalesKeepTheirFixedPointAndLightTheirExtruders) {
    // A scale lights the extruders of the faces that move. About the centre, opposite faces move
    // together, so extruder4 lights 3 as well, and a corner lights all six. With Control the
    // opposite face or corner stays put, leaving only the dragged face, or the three faces that
    // meet at the dragged corner.
    struct Case {
        const char* name;
        SbVec3f handle;
        SbVec3f to;
        bool control;
        SbVec3f fixed;         // a box point that must not move
        SbVec3f grows;         // 1 where the scale grows, 0 where it stays 1
        std::vector<int> lit;  // extruders showing their active form
        bool cornerLit;
    } cases[] = {
        {"extruder4",
         SbVec3f(1.25f, 0, 0),
         SbVec3f(2.5f, 0, 0),
         false,
         SbVec3f(0, 0.3f, 0.2f),
         SbVec3f(1, 0, 0),
         {3, 4},
         false},
        {"extruder4 with Control",
         SbVec3f(1.25f, 0, 0),
         SbVec3f(2.5f, 0, 0),
         true,
         SbVec3f(-1, 0.3f, 0.2f),
         SbVec3f(1, 0, 0),
         {4},
         false},
        {"uniform1",
         SbVec3f(1, 1, 1),
         SbVec3f(2, 2, 2),
         false,
         SbVec3f(0, 0, 0),
         SbVec3f(1, 1, 1),
         {1, 2, 3, 4, 5, 6},
         true},
        {"uniform1 with Control",
         SbVec3f(1, 1, 1),
         SbVec3f(2, 2, 2),
         true,
         SbVec3f(-1, -1, -1),
         SbVec3f(1, 1, 1),
         {1, 4, 5},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurnedBox t;
        t.sim.setModifiers(false, c.control);
        ASSERT_TRUE(t.sim.press(t.pixel(c.handle)));
        t.sim.move(t.pixel(c.to));
        EXPECT_EQ(litExtruders(t.box), c.lit);
        EXPECT_EQ(shown(t.box->uniform1Switch), c.cornerLit ? 1 : 0);
        // A scale leaves the translators in their resting form, while a face move lights every
        // handle.
        EXPECT_EQ(shown(t.box->translator4Switch), 0);

        // The growth is the ratio of the distances from the fixed point. For extruder4 that is 2.5
        // / 1.25 = 2 about the centre and 3.5 / 2.25, about 1.56, with Control; for the corner it
        // is 2 and 3 / 2 = 1.5. The bound of 1.3 lies below all four.
        const SbVec3f s = t.box->scaleFactor.getValue();
        for (int i = 0; i < 3; ++i) {
            if (c.grows[i] == 1.0f)
                EXPECT_GT(s[i], 1.3f) << "component " << i;
            else
                EXPECT_EQ(s[i], 1.0f) << "component " << i;
        }
        // Only the corner cases grow along y, so this picks them out.
        if (c.grows[1] == 1.0f) {
            EXPECT_NEAR(s[0], s[1], 1e-4f);  // one ratio for all three
            EXPECT_NEAR(s[0], s[2], 1e-4f);
        }
        SbVec3f fixedAfter;
        // The fixed point has to map to itself, which needs the right translation in the matrix
        // next to the scale. For a scale about the centre the translation is zero; with Control it
        // makes up for the growth on the far side.
        t.box->getMotionMatrix().multVecMatrix(c.fixed, fixedAfter);
        expectNear(fixedAfter, c.fixed, 1e-4f);
        t.sim.release(t.pixel(c.to));
        EXPECT_TRUE(litExtruders(t.box).empty());
    }
}

TEST(SoHandleBoxDraggerTest, DraggingThroughTheFixedPointGivesTheMinimumScale) {
    TurnedBox t;
    ASSERT_TRUE(t.sim.press(t.pixel(SbVec3f(1.25f, 0.0f, 0.0f))));
    // The pointer passes the centre, from 1.25 to -0.6, which would make the ratio -0.48. The
    // result is held at the minimum scale, because a negative one would mirror the box and zero
    // would leave a matrix with no inverse.
    t.sim.move(t.pixel(SbVec3f(-0.6f, 0.0f, 0.0f)));
    const SbVec3f s = t.box->scaleFactor.getValue();
    EXPECT_NEAR(s[0], SoDragger::getMinScale(), 1e-5f);
    EXPECT_GT(s[0], 0.0f);
    EXPECT_EQ(s[1], 1.0f);
    t.sim.release(t.pixel(SbVec3f(-0.6f, 0.0f, 0.0f)));
}

TEST(SoHandleBoxDraggerTest, ASurroundScaleSetsTheSpaceTheHandlesWorkIn) {
    // The box surrounds a 4 by 2 by 2 cube: its -1 to +1 is -2 to +2 along x.
    struct Case {
        const char* name;
        bool control;
        SbVec3f fixed;  // in the dragger's local space
    } cases[] = {{"about the centre", false, SbVec3f(0.0f, 0.0f, 0.0f)},
                 {"about the opposite face", true, SbVec3f(-2.0f, 0.0f, 0.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragSimulator sim(
            "Separator { PerspectiveCamera { position 0 0 10 } Separator {"
            "  HandleBoxDragger { surroundScale SurroundScale {"
            "    numNodesUpToContainer 3 numNodesUpToReset 2 } }"
            "  Cube { width 4 height 2 depth 2 } } }");
        auto* box = static_cast<SoHandleBoxDragger*>(sim.firstDragger());
        sim.setModifiers(false, c.control);
        // extruder4's knob sits at 1.25 of the box, 2.5 in the dragger's space.
        ASSERT_TRUE(sim.press(sim.pixelOf(SbVec3f(2.5f, 0.0f, 0.05f))));
        sim.move(sim.pixelOf(SbVec3f(3.75f, 0.0f, 0.05f)));
        const std::vector<int> lit = c.control ? std::vector<int>{4} : std::vector<int>{3, 4};
        EXPECT_EQ(litExtruders(box), lit);
        const SbVec3f s = box->scaleFactor.getValue();
        // About the centre the ratio is 3.75 / 2.5 = 1.5; about the face at -2 it is 5.75 / 4.5,
        // about 1.28. Both clear the bound of 1.2.
        EXPECT_GT(s[0], 1.2f);
        EXPECT_EQ(s[1], 1.0f);
        SbVec3f fixedAfter;
        box->getMotionMatrix().multVecMatrix(c.fixed, fixedAfter);
        // Were the far face taken at -1, without the surround scale, a growth of 1.28 would carry
        // the point at x = -2 to about -2.28 and fail here.
        expectNear(fixedAfter, c.fixed, 1e-4f);
        sim.release(sim.pixelOf(SbVec3f(3.75f, 0.0f, 0.05f)));
    }
}

TEST(SoHandleBoxDraggerTest, ASurrogateStartsTheHandleOfItsName) {
    // The part's exact name decides what a surrogate does. Only extruder2 is a handle here; its
    // active form and an arrow are parts as well, but a drag on them changes nothing, although it
    // still starts and finishes once.
    struct Case {
        const char* part;
        bool scales;
    } cases[] = {{"extruder2", true}, {"extruder2Active", false}, {"arrow1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // A cube below the box stands for the part.
        DragSimulator sim(
            "Separator { PerspectiveCamera { position 0 0 10 } HandleBoxDragger { }"
            "  Separator { Translation { translation 0 -3 0 } Cube { } } }");
        auto* box = static_cast<SoHandleBoxDragger*>(sim.firstDragger());
        auto* scene = static_cast<SoSeparator*>(sim.getRoot()->getChild(0));
        auto* surrogate = new SoPath(sim.getRoot());
        // The test holds its own reference from before the path is handed over until after the
        // release.
        surrogate->ref();
        surrogate->append(scene);
        // The last child is the separator with the cube, after the camera and the box.
        surrogate->append(scene->getNumChildren() - 1);
        ASSERT_TRUE(box->setPartAsPath(c.part, surrogate));

        DraggerCallbackRecorder rec(box);
        ASSERT_TRUE(sim.press(sim.pixelOf(SbVec3f(0.0f, -3.0f, 1.0f))));
        EXPECT_EQ(rec.count("start"), 1);
        // Measured from the centre, the pointer goes from 3 to 4.5 below it, a ratio of 1.5 along
        // y.
        sim.move(sim.pixelOf(SbVec3f(0.0f, -4.5f, 1.0f)));
        const SbVec3f s = box->scaleFactor.getValue();
        if (c.scales) {
            EXPECT_GT(s[1], 1.2f);
            EXPECT_EQ(litExtruders(box), (std::vector<int>{1, 2}));
        } else {
            EXPECT_EQ(s[1], 1.0f);
            EXPECT_EQ(box->translation.getValue(), SbVec3f(0.0f, 0.0f, 0.0f));
            EXPECT_TRUE(litExtruders(box).empty());
        }
        EXPECT_EQ(s[0], 1.0f);
        EXPECT_EQ(s[2], 1.0f);
        sim.release(sim.pixelOf(SbVec3f(0.0f, -4.5f, 1.0f)));
        EXPECT_EQ(rec.count("finish"), 1);
        surrogate->unref();
    }
}

TEST(SoHandleBoxDraggerTest, AScaleStartedOnItsFixedPointMovesNothing) {
    // A surrogate for extruder4 on the plane x = 0, about which the face scales:
    // there is no line to drag along, and no restart may take a broken point.
    DragSimulator sim(
        "Separator { PerspectiveCamera { position 0 0 10 } HandleBoxDragger { }"
        "  Separator { Translation { translation 0 -3 0 } Cube { } } }");
    auto* box = static_cast<SoHandleBoxDragger*>(sim.firstDragger());
    auto* scene = static_cast<SoSeparator*>(sim.getRoot()->getChild(0));
    auto* surrogate = new SoPath(sim.getRoot());
    surrogate->ref();
    surrogate->append(scene);
    surrogate->append(scene->getNumChildren() - 1);
    ASSERT_TRUE(box->setPartAsPath("extruder4", surrogate));

    ASSERT_TRUE(sim.press(sim.pixelOf(SbVec3f(0.0f, -3.0f, 1.0f))));
    sim.move(sim.pixelOf(SbVec3f(1.0f, -3.0f, 1.0f)));
    // The press lies at distance 0 from the fixed plane, so no ratio can be formed and the scale
    // must stay exactly 1, however far the pointer goes.
    EXPECT_EQ(box->scaleFactor.getValue(), SbVec3f(1.0f, 1.0f, 1.0f));
    // With Control the fixed point is the x = -1 face: the restarted drag scales.
    sim.keyPress(DragSimulator::LEFT_CONTROL);
    sim.move(sim.pixelOf(SbVec3f(1.5f, -3.0f, 1.0f)));
    const SbMatrix& m = box->getMotionMatrix();
    // A division by that zero distance would leave infinities or NaNs in the matrix, and later
    // steps would carry them on.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isfinite(m[r][c])) << r << ", " << c;
    // Measured from x = -1, the pointer goes from 2 to 2.5 away, a ratio of 1.25.
    EXPECT_GT(box->scaleFactor.getValue()[0], 1.2f);
    sim.release(sim.pixelOf(SbVec3f(1.5f, -3.0f, 1.0f)));
    surrogate->unref();
}

TEST(SoHandleBoxDraggerTest, FieldsAndMotionMatrixFollowEachOther) {
    TurnedBox t;
    DraggerCallbackRecorder rec(t.box);
    t.box->translation.setValue(1.0f, 2.0f, 3.0f);
    t.box->scaleFactor.setValue(2.0f, 1.0f, 1.0f);
    SbMatrix expected;
    expected.setTransform(SbVec3f(1.0f, 2.0f, 3.0f), SbRotation::identity(),
                          SbVec3f(2.0f, 1.0f, 1.0f));
    EXPECT_EQ(t.box->getMotionMatrix(), expected);
    // Each field set is reported once. The new matrix it causes must not write the fields back and
    // report a second time.
    EXPECT_EQ(rec.count("valueChanged"), 2);

    // A rotation in the matrix reaches no field.
    SbMatrix turned;
    turned.setTransform(SbVec3f(4.0f, 0.0f, 0.0f), SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), 0.5f),
                        SbVec3f(1.0f, 1.0f, 1.0f));
    t.box->setMotionMatrix(turned);
    // There is no field for the turn, so translation and scale must come out as if it were not
    // there. The tolerance allows for rounding when the matrix is taken apart.
    expectNear(t.box->translation.getValue(), SbVec3f(4.0f, 0.0f, 0.0f), 1e-5f);
    expectNear(t.box->scaleFactor.getValue(), SbVec3f(1.0f, 1.0f, 1.0f), 1e-5f);
}

TEST(SoHandleBoxDraggerTest, WritesOnlyChangedValueFieldsAndReadsThemBack) {
    // A drag first, so the arrows and highlights have been touched.
    TurnedBox t;
    t.sim.press(t.pixel(SbVec3f(1.0f, 0.3f, -0.5f)));
    t.sim.move(t.pixel(SbVec3f(1.0f, 0.6f, -0.2f)));
    t.sim.release(t.pixel(SbVec3f(1.0f, 0.6f, -0.2f)));
    const SbVec3f moved = t.box->translation.getValue();
    // Without a real move the translation would still hold its default and would not be written,
    // so the search for it below would fail for the wrong reason.
    ASSERT_NE(moved, SbVec3f(0.0f, 0.0f, 0.0f));

    const std::string text = writeScene(t.box);
    EXPECT_NE(text.find("translation"), std::string::npos) << text;
    // These are plain substring searches, case included. A short entry such as translator or
    // extruder covers every numbered part and its switch, and none of them occurs inside the word
    // translation, which has to be there.
    for (const char* absent :
         {"scaleFactor", "surroundScale", "drawStyle", "arrowTranslation", "translator", "extruder",
          "uniform", "arrow1", "isActive", "motionMatrix", "Separator"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;

    SoSeparator* back = readScene(text);
    ASSERT_NE(back, nullptr);
    auto* read = findNode<SoHandleBoxDragger>(back);
    ASSERT_NE(read, nullptr);
    expectNear(read->translation.getValue(), moved, 1e-5f);
    EXPECT_EQ(read->scaleFactor.getValue(), SbVec3f(1.0f, 1.0f, 1.0f));
    // Connected again after reading: the box stands where its fields say.
    const SbMatrix& m = read->getMotionMatrix();
    // The fourth row of the matrix holds the translation.
    expectNear(SbVec3f(m[3][0], m[3][1], m[3][2]), moved, 1e-5f);
    back->unref();
}

}  // namespace
