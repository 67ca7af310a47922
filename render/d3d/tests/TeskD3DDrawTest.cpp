// The Direct3D view's own vertex work and the shape objects: lit colours and
// specular, culling, lights, screen door, vertex fog, and the face, point
// and background objects' drawing rules.

#include "D3DFixture.h"

#include <render_d3d/TeskD3DFog.h>
#include <render_d3d/TeskD3DGeometry.h>
#include <render_d3d/TeskD3DLight.h>
#include <render_d3d/TeskD3DMaterial.h>

namespace {

// Draws small face, point and line sets through a view attached to the offscreen window, then
// reads back the view's vertex buffer, the recorded DirectX calls or the window's pixels. The
// shape helpers refill one shared coordinate array, so a later helper call also changes the points
// behind an earlier shape. Tests that draw a shape open the frame with startRender before they
// call draw. TearDown closes a frame still open, then drops the test's objects, and leaves the
// views to the base class.
class TeskD3DDrawTest : public D3DFixture {
protected:
    void SetUp() override {
        D3DFixture::SetUp();
        view = attachedView();
        material = static_cast<TeskD3DMaterial*>(StaticTeskFactory.create(TESK_MATERIAL));
        coords = static_cast<TeskCoordArray*>(StaticTeskFactory.create(TESK_COORD_ARRAY));
    }
    void TearDown() override {
        // A failed ASSERT leaves the test in mid-frame, so the frame is ended here before the
        // objects it may use are released.
        if (view->isRendering()) view->finishRender();
        // The view lets go of the material before the test's own reference goes; the view itself
        // is released last, by the base TearDown.
        view->setMaterial(nullptr);
        material->release();
        coords->release();
        for (TeskObject* o : objects_) o->release();
        D3DFixture::TearDown();
    }
    // A face set of one triangle (counter-clockwise, solid: culled when
    // it faces away) over `points`.
    TeskD3DFaceSet* triangle(const float* points) {
        coords->setData(points, 3);
        auto* fs = static_cast<TeskD3DFaceSet*>(StaticTeskFactory.create(TESK_FACE_SET));
        objects_.push_back(fs);
        fs->setCoords(coords);
        fs->setCoordIndex(kIndices, 4);
        fs->setFlags(TESK_FACE_CCW | TESK_FACE_SOLID | TESK_FACE_CONVEX, 0xFF);
        return fs;
    }
    // A point set over `count` points, released by TearDown. It overwrites the points given to
    // triangle() or to an earlier call, so draw one shape before making the next.
    TeskD3DPointSet* points(const float* xyz, int count) {
        coords->setData(xyz, count);
        auto* ps = static_cast<TeskD3DPointSet*>(StaticTeskFactory.create(TESK_POINT_SET));
        objects_.push_back(ps);
        ps->setCoords(coords);
        return ps;
    }
    // One face over points 0, 1 and 2. The -1 ends it, hence four indices for three corners.
    static constexpr int32_t kIndices[4] = {0, 1, 2, -1};

    TeskD3DView* view = nullptr;
    TeskD3DMaterial* material = nullptr;
    TeskCoordArray* coords = nullptr;
    // One entry stands for one reference that the test owns, so an object put here must not be
    // released by the test as well.
    std::vector<TeskObject*> objects_;
};

// The emissive colour goes to the specular part, added after texturing.
TEST_F(TeskD3DDrawTest, EmissiveWithoutLightsIsAllSpecular) {
    const float red[3] = {1, 0, 0};
    material->setEmissiveColor(red);
    // Edges (1, 0, 0) and (0, 1, 0) give a normal of +z, towards the eye at the origin, so the
    // solid face is not culled.
    const float facing[9] = {0, 0, -5, 1, 0, -5, 0, 1, -5};
    TeskD3DFaceSet* fs = triangle(facing);
    ASSERT_TRUE(view->startRender());
    view->setMaterial(material);
    ASSERT_TRUE(fs->draw(view));
    ASSERT_EQ(view->getVertexCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // The mask leaves the alpha byte out: the RGB part has to be black, whatever the alpha is.
        EXPECT_EQ(view->getVertices()[i].color & 0xFFFFFF, 0u);
        // Red 1 becomes 0xFF in bits 16 to 23. The whole word is compared, so the top byte, which
        // carries the fog factor, has to be 0 too.
        EXPECT_EQ(view->getVertices()[i].specular, 0x00FF0000u);
    }
}

TEST_F(TeskD3DDrawTest, CullingKeepsTrianglesSeenEdgeOn) {
    struct Case {
        const char* name;
        float points[9];
        int32_t vertices;
    };
    // With n as the cross product of the first two edges, p0 . n is -5 for the facing triangle, 0
    // for the one edge on, whose n is (0, 1, 0), and +5 for the one facing away. A positive
    // product culls; zero must not.
    const Case cases[] = {
        {"facing", {0, 0, -5, 1, 0, -5, 0, 1, -5}, 3},
        {"edge on, p0 . n = 0", {0, 0, -1, 1, 0, -1, 0, 0, -2}, 3},
        {"facing away", {0, 0, -5, 0, 1, -5, 1, 0, -5}, 0},
    };
    ASSERT_TRUE(view->startRender());
    view->setMaterial(material);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TeskD3DFaceSet* fs = triangle(c.points);
        EXPECT_EQ(fs->draw(view), c.vertices > 0);
        // The culled case follows one that left 3 vertices, so its draw has to bring the count
        // back to 0 as well as answer false.
        EXPECT_EQ(view->getVertexCount(), c.vertices);
    }
}

TEST_F(TeskD3DDrawTest, LightsAddTheirTermsOnlyWhereTheyReach) {
    struct Case {
        const char* name;
        int32_t type;
        float location[3], direction[3];
        float radius;
        float red;  // of the lit colour
    };
    // The vertex lies 5 from the origin, so a radius of 1 misses it and 10 reaches it. Lights at z
    // = -10 stand 5 behind the face. A spot pointing along y has the vertex 90 degrees off its
    // axis, far outside the cone.
    const Case cases[] = {
        {"point light beyond its radius adds nothing", 1, {0, 0, 0}, {0, 0, -1}, 1, 0},
        {"point light in reach", 1, {0, 0, 0}, {0, 0, -1}, 10, 1},
        {"directional from behind adds its ambient", 0, {0, 0, 0}, {0, 0, 1}, 100, 0.25f},
        {"spot outside its cone adds nothing", 2, {0, 0, 0}, {0, 1, 0}, 10, 0},
        {"spot with the vertex on its axis adds it all", 2, {0, 0, 0}, {0, 0, -1}, 10, 1},
        {"point light behind the face adds its ambient", 1, {0, 0, -10}, {0, 0, -1}, 100, 0.25f},
        {"spot behind the face adds its ambient", 2, {0, 0, -10}, {0, 0, 1}, 100, 0.25f},
        {"spot behind, the vertex outside its cone", 2, {0, 0, -10}, {0, 1, 0}, 100, 0},
    };
    const float P[3] = {0, 0, -5}, N[3] = {0, 0, 1}, D[3] = {1, 1, 1};
    // The terms are written straight into the view because lightVertex is called without a
    // material or a shape. Ambient 0.25 under an ambient intensity of 1 tells the outcomes apart:
    // 0 out of reach, 0.25 lit from behind, 1 lit from the front.
    view->ambient[0] = view->ambient[1] = view->ambient[2] = 0.25f;
    view->emissive[0] = view->emissive[1] = view->emissive[2] = 0;
    view->specular[0] = view->specular[1] = view->specular[2] = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* light = static_cast<TeskD3DLight*>(StaticTeskFactory.create(TESK_LIGHT));
        light->setType(c.type);
        light->setLocation(c.location);
        light->setDirection(c.direction);
        light->setRadius(c.radius);
        light->setAmbientIntensity(1);
        light->setCutOffAngle(0.3f);
        light->switchOn(view);
        float C[3], S[3];
        view->lightVertex(P, N, false, D, C, S);
        EXPECT_NEAR(C[0], c.red, 0.01f);
        EXPECT_EQ(S[0], 0);
        // Switched off before its release, so that the next case sums one light and not those of
        // earlier cases too.
        light->switchOff(view);
        light->release();
    }
}

// Rounded, not truncated: 0.99 keeps a level of 1.
TEST_F(TeskD3DDrawTest, ScreenDoorLevelsAreRounded) {
    // The level is (1 - alpha) · 64: alpha 0.5 gives 32 and alpha 0 gives 64, while 0.99 gives
    // 0.64, which truncation would turn into 0.
    for (auto [alpha, level] : {std::pair{0.5f, 32}, std::pair{0.99f, 1}, std::pair{0.0f, 64}}) {
        SCOPED_TRACE(alpha);
        material->setTransparency(1 - alpha);
        view->setStippleTransparency(material);
        EXPECT_EQ(view->getStippleLevel(), level);
    }
}

TEST_F(TeskD3DDrawTest, LinearVertexFogWritesTheFogByte) {
    auto* fog = static_cast<TeskD3DFog*>(StaticTeskFactory.create(TESK_FOG));
    objects_.push_back(fog);
    fog->setType(TESK_FOG_LINEAR);
    fog->setVisibilityRange(100);
    view->setFog(fog);
    // The factor falls from 1 at the eye to 0 at the range of 100: depth 25 gives 0.75 · 255 =
    // 191.25, stored as 191; depth 150 is held at 0 and depth 0 gives 255.
    const float xyz[9] = {0, 0, -25, 0, 0, -150, 0, 0, 0};
    TeskD3DPointSet* ps = points(xyz, 3);
    ASSERT_TRUE(view->startRender());
    view->setMaterial(material);
    ASSERT_TRUE(ps->draw(view));
    EXPECT_EQ(view->getVertices()[0].specular >> 24, 191u);
    EXPECT_EQ(view->getVertices()[1].specular >> 24, 0u);
    EXPECT_EQ(view->getVertices()[2].specular >> 24, 255u);
    view->finishRender();
    view->setFog(nullptr);
}

TEST_F(TeskD3DDrawTest, ShapesWithoutAMaterialDrawNothing) {
    const float facing[9] = {0, 0, -5, 1, 0, -5, 0, 1, -5};
    TeskD3DFaceSet* fs = triangle(facing);
    ASSERT_TRUE(view->startRender());
    view->currentMaterial = nullptr;
    // Attaching the window and starting the frame record calls too; clearing here leaves those of
    // draw alone.
    dxClearRecord();
    EXPECT_FALSE(fs->draw(view));
    EXPECT_TRUE(recorded("DrawPrimitive").empty());
}

// Without colours a point set takes the unlit emissive appearance (16).
TEST_F(TeskD3DDrawTest, APointSetWithoutColoursDrawsInItsEmissiveColour) {
    const float green[3] = {0, 1, 0};
    material->setEmissiveColor(green);
    const float xyz[3] = {0, 0, -5};
    TeskD3DPointSet* ps = points(xyz, 1);
    ASSERT_TRUE(view->startRender());
    view->setMaterial(material);
    dxClearRecord();
    ASSERT_TRUE(ps->draw(view));
    // A point set puts the emissive colour in the diffuse word with full alpha, where an unlit
    // face set puts it in the specular word.
    EXPECT_EQ(view->getVertices()[0].color, 0xFF00FF00u);
    EXPECT_EQ(recorded("DrawPrimitive"), std::vector<std::string>{"DrawPrimitive(1, 2, 1, 0)"});
}

// One line strip per polyline, coloured per vertex with the unlit alpha.
TEST_F(TeskD3DDrawTest, LineSetsDrawAStripPerPolyline) {
    const float xyz[12] = {0, 0, -5, 1, 0, -5, 1, 1, -5, 0, 1, -5};
    const float rgb[6] = {1, 0, 0, 0, 1, 0};
    coords->setData(xyz, 4);
    auto* colours = static_cast<TeskColorArray*>(StaticTeskFactory.create(TESK_COLOR_ARRAY));
    colours->setData(rgb, 2);
    auto* ls = static_cast<TeskD3DLineSet*>(StaticTeskFactory.create(TESK_LINE_SET));
    objects_.push_back(ls);
    // Two polylines, 0-1-2 and 2-3, each ended by -1. The colour indices run in parallel, with
    // their -1 at the same places.
    const int32_t index[7] = {0, 1, 2, -1, 2, 3, -1};
    const int32_t colourIndex[7] = {0, 1, 0, -1, 1, 1, -1};
    ls->setCoords(coords);
    ls->setCoordIndex(index, 7);
    ls->setColors(colours);
    ls->setColorIndex(colourIndex, 7);
    ls->setFlags(TESK_LINE_COLOR_PER_VERTEX, TESK_LINE_COLOR_PER_VERTEX);
    // The line set has to hold its own reference from here on, as the draw below still reads the
    // colours.
    colours->release();
    ASSERT_TRUE(view->startRender());
    view->setMaterial(material);
    dxClearRecord();
    ASSERT_TRUE(ls->draw(view));
    // Counted in points of one polyline, without the -1: 3, not the 7 entries of the index.
    EXPECT_EQ(ls->getLongestPolyline(), 3);
    EXPECT_EQ(recorded("DrawPrimitive"),
              (std::vector<std::string>{"DrawPrimitive(3, 2, 3, 0)", "DrawPrimitive(3, 2, 2, 0)"}));
    // The last strip: coordinates 2 and 3, both green.
    EXPECT_EQ(view->getVertices()[0].color, 0xFF00FF00u);
    // Coordinate 3 is (0, 1, -5). That the second strip starts at entry 0 shows that a strip
    // overwrites the one before it in the buffer.
    EXPECT_EQ(view->getVertices()[1].x, 0);
    EXPECT_EQ(view->getVertices()[1].y, 1);
}

// Points beyond the colour array take the unlit colour rather than reading
// past the array's end.
TEST_F(TeskD3DDrawTest, PointsBeyondTheirColoursTakeTheUnlitColour) {
    const float xyz[6] = {0, 0, -5, 1, 0, -5}, blue[3] = {0, 0, 1};
    TeskD3DPointSet* ps = points(xyz, 2);
    auto* colours = static_cast<TeskColorArray*>(StaticTeskFactory.create(TESK_COLOR_ARRAY));
    colours->setData(blue, 1);
    ps->setColors(colours);
    colours->release();
    ASSERT_TRUE(view->startRender());
    view->setMaterial(material);
    ASSERT_TRUE(ps->draw(view));
    EXPECT_EQ(view->getVertices()[0].color, 0xFF0000FFu);
    EXPECT_EQ(view->getVertices()[1].color, 0xFFFFFFFFu);  // unlit white
}

TEST_F(TeskD3DDrawTest, BackgroundRangeAndColourOnlyFrames) {
    auto* bg = static_cast<TeskD3DBackground*>(StaticTeskFactory.create(TESK_BACKGROUND));
    objects_.push_back(bg);
    bg->reset(1, 10);
    const float facing[9] = {0, 0, -5, 1, 0, -5, 0, 1, -5};
    bg->addFaceSet(triangle(facing), nullptr);
    // A far value below the near one is refused and the range stays 1 to 10, but the face sets are
    // dropped all the same.
    bg->reset(2.0f, 0.5f);
    EXPECT_EQ(bg->getNear(), 1);
    EXPECT_EQ(bg->getFar(), 10);
    EXPECT_EQ(bg->getFaceSetCount(), 0);

    const float blue[3] = {0, 0, 1};
    bg->setColor(blue);
    view->setBackground(bg);
    dxClearRecord();
    ASSERT_TRUE(view->startRender());
    EXPECT_EQ(recorded("Clear").size(), 1u);
    // With no face sets left, the clear alone has to paint the background.
    EXPECT_TRUE(recorded("DrawPrimitive").empty());
    ASSERT_TRUE(view->finishRender());
    view->setBackground(nullptr);
    auto p = window.pixel(32, 32);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[0], 0);
}

}  // namespace
