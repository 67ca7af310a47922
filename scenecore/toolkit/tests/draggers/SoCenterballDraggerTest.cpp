// The centre ball: its centre and rotation fields both ways, ball and
// centre-changer drags, highlights; and writing the compound draggers.

#include "DragSimulator.h"
#include "NodeTestSupport.h"
#include "SoSimpleDragger.h"

#include <scenecore/SoCenterballDragger.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTrackballDragger.h>
#include <scenecore/SoTranslate2Dragger.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Reads which child a switch part shows: -1 is none, 0 the first and 1 the second. The cast is
// unchecked, so the part must hold a switch.
int whichChild(SoSFNode& part) {
    return static_cast<SoSwitch*>(part.getValue())->whichChild.getValue();
}

// Does the same for a switch inside a child dragger. The switch is looked up by field name in the
// child, so the name must be one that the child's class has: "rotatorSwitch" for rotators,
// "translatorSwitch" for centre changers. A value of 1 is the active look and 0 the inactive one.
int childSwitch(SoSFNode& childPart, const char* switchName) {
    auto* child = static_cast<SoDragger*>(childPart.getValue());
    return whichChild(*static_cast<SoSFNode*>(child->getField(switchName)));
}

// The matrix that carries the ball's parts to its centre. Translation is in row 3, so [3][0] to
// [3][2] are the centre's x, y and z.
SbMatrix centerMatrix(SoCenterballDragger* ball) {
    return static_cast<SoMatrixTransform*>(ball->translateToCenter.getValue())->matrix.getValue();
}

TEST(SoCenterballDraggerTest, ClassesTakeTheirReservedRows) {
    DragSimulator registers("Separator {}");
    // Rows are compared as offsets from the Dragger class, so the test does not depend on where
    // that class itself falls in the table.
    const int first = SoNode::getActionMethodIndex(SoType::fromName("Dragger"));
    const struct {
        const char* name;
        int row;
    } rows[] = {{"DragPointDragger", 10},
                {"JackDragger", 11},
                {"CenterballDragger", 13},
                {"TrackballDragger", 16},
                {"TransformManip", 22}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_FALSE(SoType::fromName(r.name).isBad());
        EXPECT_EQ(SoNode::getActionMethodIndex(SoType::fromName(r.name)), first + r.row);
    }
}

TEST(SoCenterballDraggerTest, CenterAndRotationFieldsMoveTheDragger) {
    DragSimulator sim("Separator { CenterballDragger {} }");
    auto* ball = static_cast<SoCenterballDragger*>(sim.firstDragger());
    ASSERT_NE(ball, nullptr);
    DraggerCallbackRecorder rec(ball);

    // Moving the centre counts as one value change but turns nothing. The motion matrix stays
    // identity, and the new position shows only in the translateToCenter part.
    ball->center.setValue(1.0f, 2.0f, 0.0f);
    EXPECT_EQ(rec.count("valueChanged"), 1);
    EXPECT_EQ(ball->getMotionMatrix(), SbMatrix::identity());
    EXPECT_EQ(centerMatrix(ball)[3][0], 1.0f);
    EXPECT_EQ(centerMatrix(ball)[3][1], 2.0f);

    // The rotation turns about the current centre.
    const SbRotation turn(SbVec3f(0.0f, 0.0f, 1.0f), 0.5f);
    ball->rotation.setValue(turn);
    SbMatrix expected;
    // The last argument is the centre of the turn: the matrix moves (1, 2, 0) to the origin,
    // rotates, and moves back, so that point stays where it is.
    expected.setTransform(SbVec3f(0.0f, 0.0f, 0.0f), turn, SbVec3f(1.0f, 1.0f, 1.0f),
                          SbRotation::identity(), SbVec3f(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(ball->getMotionMatrix().equals(expected, 1e-5f));
    EXPECT_TRUE(ball->rotation.getValue().equals(turn, 1e-5f));

    rec.clear();
    // Writing back the value the field already holds must not be reported as a change. The
    // recorder was cleared just before, so an expected count of 0 refers to this line alone.
    ball->rotation.setValue(ball->rotation.getValue());
    EXPECT_EQ(rec.count("valueChanged"), 0);
}

TEST(SoCenterballDraggerTest, DraggingTheBallTurnsAboutTheCentre) {
    DragSimulator sim("Separator { CenterballDragger { center 1 0 0 } }");
    auto* ball = static_cast<SoCenterballDragger*>(sim.firstDragger());
    ASSERT_NE(ball, nullptr);
    // Measured from the centre (1, 0, 0), this point is (0.4, 0.4, 0.82), whose length is about
    // 0.996. It therefore lies almost on a unit sphere around the centre, off all three axes.
    const SbVec2s start = sim.pixelOf(SbVec3f(1.4f, 0.4f, 0.82f));
    ASSERT_TRUE(sim.press(start));
    // The ball lights everything and shows the three axes.
    EXPECT_EQ(childSwitch(ball->rotator, "rotatorSwitch"), 1);
    EXPECT_EQ(childSwitch(ball->XRotator, "rotatorSwitch"), 1);
    EXPECT_EQ(childSwitch(ball->YCenterChanger, "translatorSwitch"), 1);
    EXPECT_EQ(whichChild(ball->XAxisSwitch), 0);
    EXPECT_EQ(whichChild(ball->ZAxisSwitch), 0);
    sim.move(SbVec2s(static_cast<short>(start[0] + 8), static_cast<short>(start[1] - 6)));
    // Released at the same pixel as the move, so the release brings no further motion.
    sim.release(SbVec2s(static_cast<short>(start[0] + 8), static_cast<short>(start[1] - 6)));

    EXPECT_NE(ball->rotation.getValue(), SbRotation::identity());
    EXPECT_EQ(ball->center.getValue(), SbVec3f(1.0f, 0.0f, 0.0f));
    // The motion matrix must leave the centre where it is. A turn about the origin would carry (1,
    // 0, 0) away, so this tells the two apart, which the check for a changed rotation cannot do.
    SbVec3f fixed;
    ball->getMotionMatrix().multVecMatrix(SbVec3f(1.0f, 0.0f, 0.0f), fixed);
    EXPECT_TRUE(fixed.equals(SbVec3f(1.0f, 0.0f, 0.0f), 1e-4f));
    // All inactive again, the axes hidden.
    EXPECT_EQ(childSwitch(ball->rotator, "rotatorSwitch"), 0);
    EXPECT_EQ(childSwitch(ball->XRotator, "rotatorSwitch"), 0);
    EXPECT_EQ(childSwitch(ball->YCenterChanger, "translatorSwitch"), 0);
    EXPECT_EQ(whichChild(ball->XAxisSwitch), -1);
    EXPECT_EQ(whichChild(ball->ZAxisSwitch), -1);
}

TEST(SoCenterballDraggerTest, DraggingACenterChangerMovesOnlyTheCenter) {
    // Seen along -x, the x centre changer's front arrows face the camera.
    DragSimulator sim(
        "Separator { PerspectiveCamera { position 10 0 0 orientation 0 1 0 1.5707963 }"
        " CenterballDragger {} }");
    auto* ball = static_cast<SoCenterballDragger*>(sim.firstDragger());
    ASSERT_NE(ball, nullptr);
    // Counts the value changes and copies the centre as it stands inside the callback. Comparing
    // that copy with the final centre shows that the field is already up to date when callbacks
    // run.
    struct Seen {
        int calls = 0;
        SbVec3f center;
    } seen;
    ball->addValueChangedCallback(
        [](void* data, SoDragger* d) {
            auto* s = static_cast<Seen*>(data);
            ++s->calls;
            s->center = static_cast<SoCenterballDragger*>(d)->center.getValue();
        },
        &seen);

    ASSERT_TRUE(sim.press(SbVec2s(100, 100)));
    EXPECT_EQ(childSwitch(ball->XCenterChanger, "translatorSwitch"), 1);
    // The z changer lights up together with the x changer under the pointer, while the rotators
    // keep their inactive look.
    EXPECT_EQ(childSwitch(ball->ZCenterChanger, "translatorSwitch"), 1);
    EXPECT_EQ(childSwitch(ball->XRotator, "rotatorSwitch"), 0);
    EXPECT_EQ(whichChild(ball->YAxisSwitch), 0);
    sim.move(SbVec2s(110, 104));
    sim.move(SbVec2s(120, 110));
    sim.release(SbVec2s(120, 110));

    const SbVec3f c = ball->center.getValue();
    // The x changer slides in the plane across the x axis, so x stays at 0 and the whole drag
    // shows up in y and z.
    EXPECT_NEAR(c[0], 0.0f, 1e-4f);
    EXPECT_GT(std::fabs(c[1]) + std::fabs(c[2]), 0.3f);
    // Two moves give two calls. The press, and the release at the last moved position, add none.
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(seen.center, c);
    EXPECT_EQ(ball->rotation.getValue(), SbRotation::identity());
    EXPECT_EQ(ball->getMotionMatrix(), SbMatrix::identity());
    // The child dragger keeps no motion of its own after the drag. The movement ends up in the
    // ball's center field, and the parts follow through translateToCenter, which is checked next.
    EXPECT_EQ(static_cast<SoDragger*>(ball->XCenterChanger.getValue())->getMotionMatrix(),
              SbMatrix::identity());
    EXPECT_EQ(centerMatrix(ball)[3][2], c[2]);
    EXPECT_EQ(whichChild(ball->YAxisSwitch), -1);
}

TEST(SoCompoundDraggerTest, BuiltInScenesGiveEveryNamedPart) {
    DragSimulator registers("Separator {}");
    struct Case {
        const char* file;
        std::vector<const char*> names;
    } cases[] = {
        {"trackballDragger.ot",
         {"trackballRotator",
          "trackballRotatorActive",
          "trackballXRotator",
          "trackballXRotatorActive",
          "trackballYRotator",
          "trackballYRotatorActive",
          "trackballZRotator",
          "trackballZRotatorActive",
          "trackballUserAxis",
          "trackballUserAxisActive",
          "trackballUserRotator",
          "trackballUserRotatorActive",
          "TRACKBALL_DRAGGER_Y_RING_COORDS_AND_NORMALS",
          "TRACKBALL_DRAGGER_RING_SHAPE_MESH",
          "TRACKBALL_DRAGGER_RING_SHAPE_INVISIBLE",
          "TRACKBALL_DRAGGER_RING_SHAPE_UNPICKABLE_OUTLINE",
          "TRACKBALL_DRAGGER_X_ROTATOR",
          "TRACKBALL_DRAGGER_Y_ROTATOR",
          "TRACKBALL_DRAGGER_Z_ROTATOR",
          "TRACKBALL_DRAGGER_USER_AXIS",
          "TRACKBALL_DRAGGER_USER_ROTATOR"}},
        {"centerballDragger.ot",
         {"centerballRotator", "centerballRotatorActive", "centerballStripe",
          "centerballStripeActive", "centerballCenterChanger", "centerballCenterChangerActive",
          "centerballCenterXAxisFeedback", "centerballCenterYAxisFeedback", "centerballXAxis",
          "centerballYAxis", "centerballZAxis"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        size_t size = 0;
        // The length is returned through the second argument and handed on to the input, which
        // reads from memory instead of a file.
        const char* bytes = draggerGeometry(c.file, &size);
        ASSERT_NE(bytes, nullptr);
        SoInput in;
        in.setBuffer(bytes, size);
        SoSeparator* scene = SoDB::readAll(&in);
        ASSERT_NE(scene, nullptr);
        // Names are looked up among living nodes, so the scene stays referenced until the loop
        // over the names is done.
        scene->ref();
        for (const char* name : c.names) EXPECT_NE(SoNode::getByName(name), nullptr) << name;
        scene->unref();
    }

    // The draggers and their children wear those parts.
    auto* trackball = new SoTrackballDragger;
    trackball->ref();
    EXPECT_EQ(trackball->XRotator.getValue()->getName(), SbName("trackballXRotator"));
    EXPECT_EQ(trackball->userRotatorActive.getValue()->getName(),
              SbName("trackballUserRotatorActive"));
    trackball->unref();
    auto* centerball = new SoCenterballDragger;
    centerball->ref();
    EXPECT_EQ(centerball->XAxis.getValue()->getName(), SbName("centerballXAxis"));
    auto* stripe = static_cast<SoDragger*>(centerball->YRotator.getValue());
    // FALSE asks for the part without creating it, so the name compared belongs to a part that is
    // already in place. The generic child rotator wears the stripe here because the centre ball
    // gave it that geometry.
    EXPECT_EQ(stripe->getPart("rotatorActive", FALSE)->getName(), SbName("centerballStripeActive"));
    auto* changer = static_cast<SoDragger*>(centerball->XCenterChanger.getValue());
    EXPECT_EQ(changer->getPart("translator", FALSE)->getName(), SbName("centerballCenterChanger"));
    EXPECT_EQ(changer->getPart("yAxisFeedback", FALSE)->getName(),
              SbName("centerballCenterYAxisFeedback"));
    centerball->unref();
}

TEST(SoCompoundDraggerWriteTest, OnlyChangedValueFieldsAreWritten) {
    DragSimulator registers("Separator {}");
    struct Case {
        const char* type;
        const char* changed;  // a value field set away from its default
        const char* value;
    } cases[] = {
        {"TrackballDragger", "rotation", "0 0 1 0.5"},
        {"TrackballDragger", "scaleFactor", "2 2 2"},
        {"CenterballDragger", "rotation", "0 0 1 0.5"},
        {"CenterballDragger", "center", "1 2 3"},
        {"JackDragger", "translation", "1 2 3"},
        {"JackDragger", "scaleFactor", "2 2 2"},
        {"DragPointDragger", "translation", "1 2 3"},
    };
    // Pieces of part names that must not turn up in the written text. The search is
    // case-sensitive, so both "Rotator" and "rotator" are listed. None of the pieces occurs in the
    // four type names or in the value field names, so a hit means that a part was written.
    const char* const partNames[] = {
        "Separator", "Switch",        "antiSquish", "surroundScale",     "motionMatrix",
        "Rotator",   "rotator",       "userAxis",   "translateToCenter", "lightModel",
        "rotX90",    "CenterChanger", "scaler",     "translator",        "Translator",
        "Feedback",  "rotX"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.changed);
        auto* dragger = static_cast<SoDragger*>(SoType::fromName(c.type).createInstance());
        ASSERT_NE(dragger, nullptr);
        dragger->ref();
        std::string plain = writeScene(dragger);
        // The first brace after the type name is also the last one in the text, so the dragger's
        // body contains no nested node.
        EXPECT_EQ(plain.find('{', plain.find(c.type)), plain.rfind('{')) << plain;
        // At their defaults the value fields are left out as well, so an untouched dragger is
        // written without them.
        for (const char* field : {"rotation", "scaleFactor", "center", "translation"})
            EXPECT_EQ(plain.find(field), std::string::npos) << plain;

        SoField* field = dragger->getField(c.changed);
        ASSERT_NE(field, nullptr);
        // The value is parsed from text as it would be in a file, so one table can serve
        // rotations, vectors and scales alike.
        ASSERT_TRUE(field->set(c.value));
        // Setting the field also changes inner parts, such as the matrix that holds the motion.
        // These follow from the field, so only the field may appear in the text.
        const std::string text = writeScene(dragger);
        for (const char* part : partNames) EXPECT_EQ(text.find(part), std::string::npos) << text;
        EXPECT_NE(text.find(c.changed), std::string::npos) << text;

        SoSeparator* root = readScene(text);
        ASSERT_NE(root, nullptr);
        // The root read back owns this dragger, so the comparisons are done before the root is
        // released.
        auto* back = static_cast<SoDragger*>(root->getChild(0));
        ASSERT_EQ(back->getTypeId(), dragger->getTypeId());
        for (const char* name : {"rotation", "scaleFactor", "center"}) {
            SoField* mine = dragger->getField(name);
            // Not every class in the table has all three fields. The types were found equal above,
            // so a field present here is present in the copy too.
            if (mine == nullptr) continue;
            SbString a, b;
            // Both values are compared as text, which works for any field type without a cast.
            mine->get(a);
            back->getField(name)->get(b);
            EXPECT_EQ(std::string(a.getString()), std::string(b.getString())) << name;
        }
        // Translation is not in the list of names above, so for the draggers that have it this
        // matrix comparison is what shows that it survived. It also shows that reading the fields
        // rebuilds the motion, although the matrix itself was not written.
        EXPECT_TRUE(back->getMotionMatrix().equals(dragger->getMotionMatrix(), 1e-5f));
        root->unref();
        dragger->unref();
    }
}

}  // namespace
