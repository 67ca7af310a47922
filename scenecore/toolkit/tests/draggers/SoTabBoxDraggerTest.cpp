// The tab box: its six faces move and scale the box as a whole.

#include "DragSimulator.h"
#include "NodeTestSupport.h"
#include "RenderTestSupport.h"

#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoTabBoxDragger.h>
#include <scenecore/SoTabPlaneDragger.h>
#include <scenecore/SoTransform.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The box fills 640 of 800 pixels: a pixel is 1/320 of a unit.
constexpr const char* kBox =
    "Separator { OrthographicCamera { position 0 0 10 height 2.5 } TabBoxDragger { } }";

// The simulator has to be declared before the pointer: members are initialized in the order of
// declaration, and the pointer is taken from the simulator's scene.
struct Box {
    DragSimulator sim{kBox, 800, 800};
    SoTabBoxDragger* box = static_cast<SoTabBoxDragger*>(sim.firstDragger());

    // A point on the front face (tabPlane3, at z = 1).
    SbVec2s pixel(float x, float y) const { return sim.pixelOf(SbVec3f(x, y, 1.0f)); }
    SoTabPlaneDragger* face(SoSFNode& part) const {
        return static_cast<SoTabPlaneDragger*>(part.getValue());
    }
    // A failed press ends only this function, not the calling test, which then fails on its own
    // checks as well. The release is at the same pixel as the move, so it adds no motion.
    void drag(SbVec2f from, SbVec2f to) {
        ASSERT_TRUE(sim.press(pixel(from[0], from[1])));
        sim.move(pixel(to[0], to[1]));
        sim.release(pixel(to[0], to[1]));
    }
};

void expectNear(const SbVec3f& actual, const SbVec3f& expected, float tolerance) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

TEST(SoTabBoxDraggerTest, EachFaceLiesOnItsSideOfTheBoxWithItsAxesTurnedAsTheTableSays) {
    // A pointer to member names the transform field, so one loop can read all the rows from the
    // same box.
    struct Case {
        SoSFNode SoTabBoxDragger::*transform;
        SbVec3f normal, x, y;
    };
    // Each row gives the face's centre and the directions its local x and y must point to. In
    // every row x cross y equals the normal, so each face looks outwards: for tabPlane1, (0,0,-1)
    // cross (0,1,0) is (1,0,0).
    const Case cases[] = {
        {&SoTabBoxDragger::tabPlane1Xf, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {&SoTabBoxDragger::tabPlane2Xf, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {&SoTabBoxDragger::tabPlane3Xf, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {&SoTabBoxDragger::tabPlane4Xf, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {&SoTabBoxDragger::tabPlane5Xf, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {&SoTabBoxDragger::tabPlane6Xf, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    Box b;
    // The faces wear the box's look: an invisible square that takes the picks.
    EXPECT_EQ(b.box->boxGeom.getValue(), SoNode::getByName("tabBoxBoxGeom"));
    for (SoSFNode* part : {&b.box->tabPlane1, &b.box->tabPlane6}) {
        auto* face = static_cast<SoTabPlaneDragger*>(part->getValue());
        EXPECT_EQ(face->translator.getValue(), SoNode::getByName("tabBoxTranslator"));
        EXPECT_EQ(face->scaleTabMaterial.getValue(), SoNode::getByName("tabBoxScaleTabMaterial"));
        EXPECT_EQ(face->scaleTabHints.getValue(), SoNode::getByName("tabBoxScaleTabHints"));
    }
    for (const Case& c : cases) {
        auto* xf = static_cast<SoTransform*>((b.box->*c.transform).getValue());
        ASSERT_NE(xf, nullptr);
        // The box reaches from -1 to 1, so the outward unit normal is also the centre of the face.
        expectNear(xf->translation.getValue(), c.normal, 1e-6f);
        SbVec3f x, y;
        xf->rotation.getValue().multVec(SbVec3f(1, 0, 0), x);
        xf->rotation.getValue().multVec(SbVec3f(0, 1, 0), y);
        expectNear(x, c.x, 1e-5f);
        expectNear(y, c.y, 1e-5f);
    }
}

TEST(SoTabBoxDraggerTest, AFaceTranslatorMovesTheWholeBox) {
    Box b;
    DraggerCallbackRecorder rec(b.box);
    // The press at (0.2, 0.3) is well away from the tabs at the rim, so it takes hold of the
    // translator. The drag covers 0.5 in x, and the tolerance of 0.01 is about three pixels.
    b.drag(SbVec2f(0.2f, 0.3f), SbVec2f(0.7f, 0.3f));
    expectNear(b.box->translation.getValue(), SbVec3f(0.5f, 0.0f, 0.0f), 0.01f);
    EXPECT_EQ(b.box->scaleFactor.getValue(), SbVec3f(1.0f, 1.0f, 1.0f));
    // The box took the motion over; the face stays as it was.
    SoTabPlaneDragger* front = b.face(b.box->tabPlane3);
    EXPECT_EQ(front->translation.getValue(), SbVec3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(front->scaleFactor.getValue(), SbVec3f(1.0f, 1.0f, 1.0f));
    // If the face kept its own motion too, the move would count twice, once in the box and once in
    // the face.
    EXPECT_EQ(front->getMotionMatrix(), SbMatrix::identity());
    // The face has a drag of its own inside the box's, but listeners on the box must see one start
    // and one finish.
    EXPECT_EQ(rec.count("start"), 1);
    EXPECT_EQ(rec.count("finish"), 1);
}

TEST(SoTabBoxDraggerTest, AFaceEdgeTabScalesTheBoxAboutItsFarSide) {
    Box b;
    // Edge tab 2 of the front face: its +x edge.
    b.drag(SbVec2f(0.95f, 0.0f), SbVec2f(2.9f, 0.0f));
    expectNear(b.box->scaleFactor.getValue(), SbVec3f(2.0f, 1.0f, 1.0f), 0.01f);
    SbVec3f left;
    // Scaling by 2 about the left edge also moves the centre to x = 1, so the local point -1 goes
    // to -2 + 1 = -1 and stays in place.
    b.box->getMotionMatrix().multVecMatrix(SbVec3f(-1.0f, 0.0f, 0.0f), left);
    expectNear(left, SbVec3f(-1.0f, 0.0f, 0.0f), 1e-4f);
}

TEST(SoTabBoxDraggerTest, ASurroundScaleIsInvalidatedAtEveryFaceDragsStartAndFinish) {
    Box b;
    auto* scale = new SoSurroundScale;
    b.box->setPart("surroundScale", scale);
    // Reading the box took its connections down and up again: each face
    // must still be registered once.
    int touched = 0;
    SoNodeSensor sensor([](void* data, SoSensor*) { ++*static_cast<int*>(data); }, &touched);
    sensor.setPriority(0);
    // Attached after the part is set, so only what the drag does to the node is counted.
    sensor.attach(scale);
    DraggerCallbackRecorder rec(b.box);
    b.drag(SbVec2f(0.2f, 0.3f), SbVec2f(0.4f, 0.3f));
    // One touch at the start and one at the finish. A face registered twice would raise the count,
    // and the move in between must not touch the node.
    EXPECT_EQ(touched, 2);
    EXPECT_EQ(rec.count("start"), 1);
    EXPECT_EQ(rec.count("finish"), 1);
}

TEST(SoTabBoxDraggerTest, EveryFaceRebuildsItsTabsAfterADrag) {
    Box b;
    auto firstPoint = [&](SoSFNode& part) {
        // The first point of the edge tabs, in the face's own units, stands for the size of all
        // its tabs.
        auto* coords = static_cast<SoCoordinate3*>(b.face(part)->edgeScaleCoords.getValue());
        return coords->point[0];
    };
    auto render = [&] {
        Recording rec;
        SoGLRenderAction action(SbViewportRegion(800, 800));
        action.apply(b.sim.getRoot());
    };
    // Tabs get their size on the screen only when rendered, so the starting values have to be read
    // after this first pass and not straight from the constructor.
    render();
    const SbVec3f before = firstPoint(b.box->tabPlane3);
    const SbVec3f backBefore = firstPoint(b.box->tabPlane6);
    // Twice as wide: the tabs of the front and back faces get half as wide
    // in their units. The rendered tabs are thinner now: 0.025 units.
    b.drag(SbVec2f(0.99f, 0.0f), SbVec2f(2.98f, 0.0f));
    EXPECT_NEAR(b.box->scaleFactor.getValue()[0], 2.0f, 0.01f);
    render();
    // The same width in pixels now covers half as many face units, so the x of the first point
    // goes from about -0.0125 to -0.00625. The back face was not dragged, but it was widened along
    // with the box and has to follow.
    EXPECT_NEAR(firstPoint(b.box->tabPlane3)[0], before[0] / 2.0f, 1e-4f);
    EXPECT_NEAR(firstPoint(b.box->tabPlane6)[0], backBefore[0] / 2.0f, 1e-4f);
}

TEST(SoTabBoxDraggerTest, WritesOnlyItsFields) {
    Box b;
    // The part is set on purpose, so that its absence from the text shows it was left out and not
    // just never there.
    b.box->setPart("surroundScale", new SoSurroundScale);
    b.box->scaleFactor.setValue(2.0f, 1.0f, 1.0f);
    const std::string text = writeScene(b.box);
    EXPECT_NE(text.find("scaleFactor"), std::string::npos) << text;
    // The search minds case, so "tabPlane" catches the field names and "TabPlaneDragger" the type
    // of the children.
    for (const char* absent : {"surroundScale", "tabPlane", "TabPlaneDragger", "boxGeom"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;
    SoSeparator* back = readScene(text);
    ASSERT_NE(back, nullptr);
    auto* read = findNode<SoTabBoxDragger>(back);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->scaleFactor.getValue(), SbVec3f(2.0f, 1.0f, 1.0f));
    back->unref();
}

}  // namespace
