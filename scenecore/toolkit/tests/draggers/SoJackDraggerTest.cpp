// The jack: its three fields and the motion matrix both ways, and a drag
// of its translator moving the whole jack.

#include "DragSimulator.h"

#include <scenecore/SoDragPointDragger.h>
#include <scenecore/SoJackDragger.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that a jack dragger keeps its translation, rotation and scaleFactor fields in step with
// its motion matrix, whether the change comes from a file, from a field or from a mouse drag. In
// the drag tests a simulated press picks a child dragger, and the motion must end up in the jack
// while the child's own matrix stays at identity. This helper reads the translation from the
// fourth matrix row, because vectors are multiplied from the left.
SbVec3f translationOf(const SbMatrix& m) { return SbVec3f(m[3][0], m[3][1], m[3][2]); }

TEST(SoJackDraggerTest, ReadFieldsSetTheMotionMatrix) {
    DragSimulator sim("Separator { JackDragger { translation 1 2 3 } }");
    auto* jack = static_cast<SoJackDragger*>(sim.firstDragger());
    ASSERT_NE(jack, nullptr);
    SbMatrix expected;
    expected.setTranslate(SbVec3f(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(jack->getMotionMatrix().equals(expected, 1e-6f));

    // A turn set from outside moves the matrix at once; the fields written
    // back are only those that differ.
    DraggerCallbackRecorder rec(jack);
    const SbRotation turn(SbVec3f(0.0f, 1.0f, 0.0f), 0.5f);
    jack->rotation.setValue(turn);
    // The translation read from the file must survive the turn, so the expected matrix combines
    // both with a scale of one.
    expected.setTransform(SbVec3f(1.0f, 2.0f, 3.0f), turn, SbVec3f(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(jack->getMotionMatrix().equals(expected, 1e-5f));
    // The field changes the matrix and the matrix updates the fields in return; that loop must end
    // after one notification.
    EXPECT_EQ(rec.count("valueChanged"), 1);
    EXPECT_TRUE(jack->translation.getValue().equals(SbVec3f(1.0f, 2.0f, 3.0f), 1e-5f));
    EXPECT_TRUE(jack->scaleFactor.getValue().equals(SbVec3f(1.0f, 1.0f, 1.0f), 1e-5f));
}

// The camera sits at height 0 and the jack at -3, so the view is from above and the top of the
// horizontal plane can be picked.
TEST(SoJackDraggerTest, DraggingTheTranslatorMovesTheWholeJack) {
    DragSimulator sim(
        "Separator { PerspectiveCamera { position 0 0 10 farDistance 100 }"
        "  Translation { translation 0 -3 0 } JackDragger {} }");
    auto* jack = static_cast<SoJackDragger*>(sim.firstDragger());
    ASSERT_NE(jack, nullptr);
    auto* point = static_cast<SoDragPointDragger*>(jack->translator.getValue());
    ASSERT_NE(point, nullptr);
    DraggerCallbackRecorder rec(jack);

    // The top of the translator's xz plane, clear of the other children.
    const SbVec2s start = sim.pixelOf(SbVec3f(0.5f, -2.9f, 0.5f));
    ASSERT_TRUE(sim.press(start));
    // The grabber is a dragger nested two levels down, inside the point dragger that is the jack's
    // translator part.
    EXPECT_EQ(sim.getAction().getGrabber(), point->xzTranslator.getValue());
    sim.move(SbVec2s(start[0] + 20, start[1] + 5));
    sim.move(SbVec2s(start[0] + 30, start[1] + 10));
    sim.release(SbVec2s(start[0] + 30, start[1] + 10));

    const SbVec3f moved = jack->translation.getValue();
    EXPECT_GT(moved[0], 0.5f);
    // The xz plane has no vertical direction, so the height stays at zero however the mouse moves.
    EXPECT_NEAR(moved[1], 0.0f, 1e-4f);
    EXPECT_NE(moved[2], 0.0f);
    EXPECT_TRUE(translationOf(jack->getMotionMatrix()).equals(moved, 1e-5f));
    // Motion kept in the child as well would be applied twice, once by the child and once by the
    // jack around it.
    EXPECT_EQ(point->getMotionMatrix(), SbMatrix::identity());
    EXPECT_EQ(point->translation.getValue(), SbVec3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(rec.count("start"), 1);
    EXPECT_EQ(rec.count("finish"), 1);
    // Two moves were made, and each should report at least one change.
    EXPECT_GE(rec.count("valueChanged"), 2);
}

TEST(SoJackDraggerTest, ScalerAndRotatorDragsLandInTheJack) {
    struct Case {
        const char* name;
        SbVec3f pick;  // world point on the child
        const char* child;
    } cases[] = {
        {"scaler cube on +x", SbVec3f(1.5f, -3.0f, 0.05f), "scaler"},
        {"rotator's x line", SbVec3f(1.25f, -3.0f, 0.0f), "rotator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so that the scale or rotation from one drag does not carry
        // over into the next.
        DragSimulator sim(
            "Separator { PerspectiveCamera { position 0 0 10 farDistance 100 }"
            "  Translation { translation 0 -3 0 } JackDragger {} }");
        auto* jack = static_cast<SoJackDragger*>(sim.firstDragger());
        auto* child = static_cast<SoDragger*>(jack->getPart(c.child, FALSE));
        ASSERT_NE(child, nullptr);
        const SbVec2s start = sim.pixelOf(c.pick);
        ASSERT_TRUE(sim.press(start));
        // Here the picked child grabs the events itself, unlike the translator, where a nested
        // dragger does.
        EXPECT_EQ(sim.getAction().getGrabber(), child);
        sim.move(SbVec2s(start[0] + 15, start[1] + 15));
        sim.release(SbVec2s(start[0] + 15, start[1] + 15));
        EXPECT_EQ(child->getMotionMatrix(), SbMatrix::identity());
        const SbVec3f s = jack->scaleFactor.getValue();
        // The scaler has to scale evenly and leave the rotation alone; the rotator has to turn the
        // jack and leave the scale at one.
        if (std::string(c.child) == "scaler") {
            EXPECT_GT(s[0], 1.01f);
            EXPECT_FLOAT_EQ(s[1], s[0]);
            EXPECT_FLOAT_EQ(s[2], s[0]);
            EXPECT_TRUE(jack->rotation.getValue().equals(SbRotation::identity(), 1e-5f));
        } else {
            EXPECT_FALSE(jack->rotation.getValue().equals(SbRotation::identity(), 1e-3f));
            EXPECT_TRUE(s.equals(SbVec3f(1.0f, 1.0f, 1.0f), 1e-4f));
        }
        EXPECT_TRUE(jack->translation.getValue().equals(SbVec3f(0.0f, 0.0f, 0.0f), 1e-4f));
    }
}

// Opens the connection switch to the test.
class ConnectableJack : public SoJackDragger {
public:
    using SoJackDragger::setUpConnections;
};

// Turning the connections off cuts the link from the fields to the matrix, and turning them on
// again must bring the matrix up to date with values set in between.
TEST(SoJackDraggerTest, FieldsSetWhileDisconnectedApplyOnReconnecting) {
    DragSimulator registers("Separator {}");
    auto* jack = new ConnectableJack;
    jack->ref();
    // The return value is the state before the call: TRUE here, and FALSE for the reconnecting
    // call below.
    EXPECT_TRUE(jack->setUpConnections(FALSE));  // it was connected
    jack->translation.setValue(1.0f, 2.0f, 3.0f);
    // Has to be checked before reconnecting, since that call applies the pending translation.
    EXPECT_EQ(jack->getMotionMatrix(), SbMatrix::identity());
    EXPECT_FALSE(jack->setUpConnections(TRUE));
    EXPECT_EQ(translationOf(jack->getMotionMatrix()), SbVec3f(1.0f, 2.0f, 3.0f));
    jack->unref();
}

}  // namespace
