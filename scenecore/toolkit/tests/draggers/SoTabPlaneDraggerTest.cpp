// The tab plane: moving the square, scaling by its edge and corner tabs, and
// tabs sized on the screen at render time.

#include "DragSimulator.h"
#include "NodeTestSupport.h"
#include "RenderTestSupport.h"

#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoTabPlaneDragger.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The plane fills 640 of 800 pixels: a pixel is 1/320 of a unit.
constexpr const char* kPlane =
    "Separator { OrthographicCamera { position 0 0 10 height 2.5 } TabPlaneDragger { } }";

// The simulator is declared before the plane pointer, which is initialized from it. With a size of
// 200 the plane fills 160 pixels, so a pixel is 1/80 of a unit instead of 1/320.
struct Plane {
    explicit Plane(const char* scene = kPlane, short size = 800) : sim(scene, size, size) {}
    DragSimulator sim;
    SoTabPlaneDragger* plane = static_cast<SoTabPlaneDragger*>(sim.firstDragger());

    SbVec2s pixel(float x, float y) const { return sim.pixelOf(SbVec3f(x, y, 0.002f)); }
    // Takes a point of the plane through its current motion; the tests use it to show which edge
    // or corner a scale leaves in place.
    SbVec3f motion(const SbVec3f& local) {
        SbVec3f moved;
        plane->getMotionMatrix().multVecMatrix(local, moved);
        return moved;
    }
    // The viewport is chosen separately from the simulator's, so a test can render the same scene
    // at a size that gives no usable result and then at a good one.
    void render(short width, short height) {
        Recording rec;
        SoGLRenderAction action(SbViewportRegion(width, height));
        action.apply(sim.getRoot());
    }
    SbVec3f edgePoint(int i) const {
        return static_cast<SoCoordinate3*>(plane->edgeScaleCoords.getValue())->point[i];
    }
};

void expectNear(const SbVec3f& actual, const SbVec3f& expected, float tolerance) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

TEST(SoTabPlaneDraggerTest, EdgeTabScalesOneAxisAboutTheOppositeEdgeAndNeverMirrors) {
    struct Case {
        float toY;
        float scaleY;
    };
    const float minScale = SoDragger::getMinScale();
    // The bottom edge at y = -1 stays fixed. Pulling from 0.95 to 2.9 takes the distance from 1.95
    // to 3.9, a scale of 2. Pulling to -2 passes the fixed edge, and the negative ratio is held at
    // the minimum scale.
    for (const Case& c : {Case{2.9f, 2.0f}, Case{-2.0f, minScale}}) {
        Plane p;
        ASSERT_TRUE(p.sim.press(p.pixel(0.0f, 0.95f)));
        p.sim.move(p.pixel(0.0f, c.toY));
        // Read before the release, so it is the move itself that must have applied the limit.
        const SbVec3f s = p.plane->scaleFactor.getValue();
        EXPECT_NEAR(s[0], 1.0f, 1e-5f) << c.toY;
        EXPECT_NEAR(s[1], c.scaleY, 0.01f) << c.toY;
        EXPECT_NEAR(s[2], 1.0f, 1e-5f) << c.toY;
        // The bottom edge stays in place.
        expectNear(p.motion(SbVec3f(0.0f, -1.0f, 0.0f)), SbVec3f(0.0f, -1.0f, 0.0f), 1e-4f);
        p.sim.release(p.pixel(0.0f, c.toY));
    }
}

TEST(SoTabPlaneDraggerTest, CornerTabScalesThePlaneAndWithShiftAllThreeAxes) {
    struct Case {
        bool shift;
        SbVec2f to;
        SbVec3f scale;
    };
    // The opposite corner is fixed at (-1, -1), so a pull from 0.95 to 1.9 scales by (1.9 + 1) /
    // (0.95 + 1), about 1.487.
    const float r = 2.9f / 1.95f;
    // Without shift each axis follows its own distance: y ends where it began, so its scale is 1.
    // With shift one ratio goes to all three axes, even z, along which the pointer does not move.
    for (const Case& c : {Case{false, SbVec2f(1.9f, 0.95f), SbVec3f(r, 1.0f, 1.0f)},
                          Case{true, SbVec2f(1.9f, 1.9f), SbVec3f(r, r, r)}}) {
        Plane p;
        // Set before the press, so the whole drag runs with the key held.
        p.sim.setModifiers(c.shift, false);
        ASSERT_TRUE(p.sim.press(p.pixel(0.95f, 0.95f)));
        p.sim.move(p.pixel(c.to[0], c.to[1]));
        expectNear(p.plane->scaleFactor.getValue(), c.scale, 0.01f);
        // The opposite corner stays in place.
        expectNear(p.motion(SbVec3f(-1.0f, -1.0f, 0.0f)), SbVec3f(-1.0f, -1.0f, 0.0f), 1e-4f);
        p.sim.release(p.pixel(c.to[0], c.to[1]));
    }
}

TEST(SoTabPlaneDraggerTest, TheSquareMovesInItsPlaneAndWithShiftAlongOneAxis) {
    struct Case {
        bool shift;
        SbVec3f translation;
    };
    // Both cases replay the same drag, 0.5 in x and 0.1 in y; with shift the y part is dropped.
    for (const Case& c :
         {Case{false, SbVec3f(0.5f, 0.1f, 0.0f)}, Case{true, SbVec3f(0.5f, 0.0f, 0.0f)}}) {
        Plane p;
        p.sim.setModifiers(c.shift, false);
        ASSERT_TRUE(p.sim.press(p.pixel(0.3f, 0.2f)));
        p.sim.move(p.pixel(0.8f, 0.3f));
        expectNear(p.plane->translation.getValue(), c.translation, 0.01f);
        EXPECT_EQ(p.plane->scaleFactor.getValue(), SbVec3f(1.0f, 1.0f, 1.0f));
        p.sim.release(p.pixel(0.8f, 0.3f));
    }
}

TEST(SoTabPlaneDraggerTest, ShiftRestartsATranslationButNotAnEdgeScale) {
    struct Case {
        SbVec2f from;
        int restarts;
    };
    // A restart ends the running drag and begins another, so it adds one finish and one start to
    // the start from the press: 2 and 1 for the translation, 1 and 0 for the edge scale.
    for (const Case& c : {Case{SbVec2f(0.3f, 0.2f), 1}, Case{SbVec2f(0.0f, 0.95f), 0}}) {
        Plane p;
        DraggerCallbackRecorder rec(p.plane);
        ASSERT_TRUE(p.sim.press(p.pixel(c.from[0], c.from[1])));
        p.sim.move(p.pixel(c.from[0] + 0.1f, c.from[1] + 0.3f));
        // Taken after the move and before the key, so that a jump caused by the restart itself
        // would show.
        const SbVec3f before = p.motion(SbVec3f(0.0f, 1.0f, 0.0f));
        p.sim.keyPress(DragSimulator::LEFT_SHIFT);
        EXPECT_EQ(rec.count("start"), 1 + c.restarts);
        EXPECT_EQ(rec.count("finish"), c.restarts);
        // A restart continues from where the pointer is: no jump.
        expectNear(p.motion(SbVec3f(0.0f, 1.0f, 0.0f)), before, 1e-4f);
        p.sim.release(p.pixel(c.from[0] + 0.1f, c.from[1] + 0.3f));
    }
}

TEST(SoTabPlaneDraggerTest, TabsKeepEightPixelsWhenRendered) {
    // The plane spans 160 of 200 pixels on both axes.
    Plane p(kPlane, 200);
    p.render(200, 200);
    // At 80 pixels per unit, 8 pixels are 0.1. The top edge tab is centred on x = 0 and reaches
    // from -0.05 to 0.05, and in y from 0.9 up to the edge at 1.
    const SbVec3f expected[] = {
        SbVec3f(-0.05f, 0.9f, 0.002f),
        SbVec3f(0.05f, 0.9f, 0.002f),
        SbVec3f(0.05f, 1.0f, 0.002f),
        SbVec3f(-0.05f, 1.0f, 0.002f),
    };
    for (int i = 0; i < 4; ++i) expectNear(p.edgePoint(i), expected[i], 1e-4f);
    const SoCoordinate3* corners =
        static_cast<SoCoordinate3*>(p.plane->cornerScaleCoords.getValue());
    // Four corner tabs of four points each. The count is asserted so that point 0 exists when it
    // is read.
    ASSERT_EQ(corners->point.getNum(), 16);
    expectNear(corners->point[0], SbVec3f(0.9f, 0.9f, 0.002f), 1e-4f);

    // A change of camera alone keeps the tabs until asked again.
    static_cast<SoOrthographicCamera*>(p.sim.find("OrthographicCamera"))->height = 5.0f;
    p.render(200, 200);
    expectNear(p.edgePoint(0), expected[0], 1e-4f);
    // This only marks the tabs; the render after it does the resizing. With a camera height of 5
    // there are 40 pixels per unit, so 8 pixels are 0.2: x starts at -0.1 and y at 0.8.
    p.plane->adjustScaleTabSize();
    p.render(200, 200);
    expectNear(p.edgePoint(0), SbVec3f(-0.1f, 0.8f, 0.002f), 1e-4f);
}

TEST(SoTabPlaneDraggerTest, NoUsableScreenSizeLeavesTheTabsAndTriesAgain) {
    // The case keeps only a pointer to the scene text, so the strings below are named locals that
    // live through the loop.
    struct Case {
        const char* scene;
        short width, height;
    };
    // Seen edge-on: the plane's x axis points at the camera.
    const std::string edgeOn =
        "Separator { OrthographicCamera { position 0 0 10 height 2.5 }"
        " MatrixTransform { matrix 0 0 -1 0  0 1 0 0  1 0 0 0  0 0 0 1 } TabPlaneDragger { } }";
    // Nearly edge-on: float noise gives a span of a hundredth of a pixel.
    const std::string nearlyEdgeOn =
        "Separator { OrthographicCamera { position 0 0 10 height 2.5 }"
        " Transform { rotation 0 1 0 1.5707 } TabPlaneDragger { } }";
    for (const Case& c : {Case{kPlane, 200, 1}, Case{edgeOn.c_str(), 200, 200},
                          Case{nearlyEdgeOn.c_str(), 200, 200}}) {
        Plane p(c.scene, 200);
        p.render(c.width, c.height);
        // The tabs the constructor made.
        expectNear(p.edgePoint(0), SbVec3f(-0.1f, 0.9f, 0.002f), 1e-6f);
        // All 16 edge points are checked, since a division by a span of zero would leave
        // infinities or not-a-number in the coordinates.
        for (int i = 0; i < 16; ++i)
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(p.edgePoint(i)[k]));
    }
    // Still flagged: a usable viewport rebuilds them.
    Plane p(kPlane, 200);
    // A render that gives up must keep its request to resize, as no call to adjustScaleTabSize
    // comes before the next one.
    p.render(200, 1);
    p.render(200, 200);
    expectNear(p.edgePoint(0), SbVec3f(-0.05f, 0.9f, 0.002f), 1e-4f);
}

TEST(SoTabPlaneDraggerTest, FieldsMoveItAndOnlyTheFieldsAreWritten) {
    Plane p(kPlane, 200);
    EXPECT_EQ(p.plane->translator.getValue(), SoNode::getByName("tabPlaneTranslator"));
    p.plane->translation.setValue(1.0f, 2.0f, 0.0f);
    expectNear(p.motion(SbVec3f(0.0f, 0.0f, 0.0f)), SbVec3f(1.0f, 2.0f, 0.0f), 1e-6f);
    // Rendering fills in the tab coordinates first, so the check below shows that even changed
    // coordinates stay out of the file.
    p.render(200, 200);
    const std::string text = writeScene(p.plane);
    EXPECT_NE(text.find("translation"), std::string::npos) << text;
    // "translator" does not match the written "translation", and scaleFactor is absent because it
    // still has its default value.
    for (const char* absent : {"edgeScaleCoords", "cornerScaleCoords", "Coordinate3", "scaleFactor",
                               "translator", "IndexedFaceSet"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;
    SoSeparator* back = readScene(text);
    ASSERT_NE(back, nullptr);
    auto* read = findNode<SoTabPlaneDragger>(back);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->translation.getValue(), SbVec3f(1.0f, 2.0f, 0.0f));
    back->unref();
}

}  // namespace
