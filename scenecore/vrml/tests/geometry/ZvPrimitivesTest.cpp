/*
 * Covers the box, cone and cylinder from several sides: triangle counts and bounds, ray picks with
 * their parts, normals and texture coordinates, and the GL calls made when drawing. Shapes are
 * changed by switching parts on and off or resizing them, and results are compared with values
 * worked out from the geometry. Most scenes hang from one root that the fixture references for the
 * length of a test. Where offscreen GL is built in, a last test renders real pixels and picks
 * through a camera.
 */
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoPickedPointList.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvBoxDetail.h>
#include <scenecore/ZvCone.h>
#include <scenecore/ZvConeDetail.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvCylinder.h>
#include <scenecore/ZvCylinderDetail.h>
#include <scenecore/ZvMaterial.h>

#include "GeometryTestSupport.h"

#include <RenderTestSupport.h>

#if NIMBRA_GL_OFFSCREEN
#include <platformgl/GlOffscreen.h>
#endif

#include <cmath>
#include <functional>
#include <memory>

class ZvPrimitivesTest : public VrmlTest {
protected:
    void SetUp() override {
        root = new SoSeparator;
        // A new node starts with a reference count of zero. This reference keeps the root alive
        // while actions reference and release it, and TearDown gives it back.
        root->ref();
    }
    void TearDown() override { root->unref(); }

    // The part of the detail a picked point carries for the geometry, or -1.
    static int partOf(const SoPickedPoint* pp, const SoNode* node) {
        const SoDetail* d = pp->getDetail(node);
        if (d == nullptr) return -1;
        // Each shape has its own detail class with its own part numbering, so a number means
        // something only together with the shape. A detail of another type gives -1, just as a
        // missing one does.
        if (d->isOfType(ZvBoxDetail::getClassTypeId()))
            return static_cast<const ZvBoxDetail*>(d)->getPart();
        if (d->isOfType(ZvConeDetail::getClassTypeId()))
            return static_cast<const ZvConeDetail*>(d)->getPart();
        if (d->isOfType(ZvCylinderDetail::getClassTypeId()))
            return static_cast<const ZvCylinderDetail*>(d)->getPart();
        return -1;
    }

    static void expectNear(const SbVec3f& got, const SbVec3f& want, float tolerance = 1e-4f) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "component " << i;
    }

    SoSeparator* root = nullptr;
};

TEST_F(ZvPrimitivesTest, TriangleCountsAndBoundingBoxesFollowTheParts) {
    // Round shapes have sixteen sides. The cone counts 16 side and 16 bottom triangles; the
    // cylinder 32 for its side and 16 for each cap, 64 in all. The box has two for each of six
    // faces.
    struct Case {
        const char* name;
        std::function<ZvGeometry*()> make;
        int triangles;
        SbBox3f box;         // empty when nothing is on
        int generated = -1;  // triangles generated, when not the count
    } cases[] = {
        {"box 2 4 6",
         [] {
             auto* b = new ZvBox;
             // Three different sizes, so that swapped axes show up in the bounds, which reach half
             // of each size from the origin.
             b->size.setValue(2, 4, 6);
             return b;
         },
         12, SbBox3f(-1, -2, -3, 1, 2, 3)},
        // The side strip repeats the apex: 16 of its 32 triangles are degenerate.
        {"default cone", [] { return new ZvCone; }, 32, SbBox3f(-1, -1, -1, 1, 1, 1), 48},
        {"cone without side",
         [] {
             // Only the bottom disc is left, so the box is flat at y = -2, half the height of 4
             // below the origin.
             auto* c = new ZvCone;
             c->side.setValue(FALSE);
             c->height.setValue(4);
             return c;
         },
         16, SbBox3f(-1, -2, -1, 1, -2, 1)},
        {"cone with nothing",
         [] {
             auto* c = new ZvCone;
             c->side.setValue(FALSE);
             c->bottom.setValue(FALSE);
             return c;
         },
         0, SbBox3f()},
        {"default cylinder", [] { return new ZvCylinder; }, 64, SbBox3f(-1, -1, -1, 1, 1, 1)},
        {"cylinder with only top",
         [] {
             // With the top alone the box is flat at y = 1 and 2 wide to each side, following the
             // radius.
             auto* c = new ZvCylinder;
             c->side.setValue(FALSE);
             c->bottom.setValue(FALSE);
             c->radius.setValue(2);
             return c;
         },
         16, SbBox3f(-2, 1, -2, 2, 1, 2)},
        {"cylinder with only bottom",
         [] {
             auto* c = new ZvCylinder;
             c->side.setValue(FALSE);
             c->top.setValue(FALSE);
             return c;
         },
         16, SbBox3f(-1, -1, -1, 1, -1, 1)},
        {"cylinder with nothing",
         [] {
             auto* c = new ZvCylinder;
             c->side.setValue(FALSE);
             c->top.setValue(FALSE);
             c->bottom.setValue(FALSE);
             return c;
         },
         0, SbBox3f()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvGeometry* node = c.make();
        // Needed before the first action: applying one to a node with no references would delete
        // it when the action lets go.
        node->ref();
        ZvCountAction count;
        count.apply(node);
        EXPECT_EQ(count.getNumTriangles(), c.triangles);
        SoGetBoundingBoxAction bbox(SbViewportRegion(100, 100));
        bbox.apply(node);
        const SbBox3f box = bbox.getBoundingBox();
        EXPECT_EQ(box.isEmpty(), c.box.isEmpty());
        // An empty box has no meaningful corners, so for that case only the emptiness is compared.
        if (!c.box.isEmpty()) {
            expectNear(box.getMin(), c.box.getMin());
            expectNear(box.getMax(), c.box.getMax());
        }
        // Generated triangles include degenerate ones, which the count action leaves out. For the
        // default cone that is 32 from the side strip and 16 from the bottom, 48 against a count
        // of 32.
        EXPECT_EQ(static_cast<int>(captureTriangles(node).size()),
                  c.generated >= 0 ? c.generated : c.triangles);
        node->unref();
    }
}

TEST_F(ZvPrimitivesTest, BoxPickGivesTheFaceHit) {
    auto* box = new ZvBox;
    box->size.setValue(2, 4, 6);
    root->addChild(box);
    // Rays start 9 units out on an axis and head for the origin, so they stop at half the box
    // size: 3, 1 or 2. Faces are numbered +z, -z, -x, +x, +y, -y.
    struct Case {
        SbVec3f from, direction, point;
        int face;
    } cases[] = {
        {{0, 0, 9}, {0, 0, -1}, {0, 0, 3}, 0},  {{0, 0, -9}, {0, 0, 1}, {0, 0, -3}, 1},
        {{-9, 0, 0}, {1, 0, 0}, {-1, 0, 0}, 2}, {{9, 0, 0}, {-1, 0, 0}, {1, 0, 0}, 3},
        {{0, 9, 0}, {0, -1, 0}, {0, 2, 0}, 4},  {{0, -9, 0}, {0, 1, 0}, {0, -2, 0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        SoRayPickAction pick(SbViewportRegion(100, 100));
        SoPickedPoint* pp = pickAlong(pick, root, c.from, c.direction);
        // Ends the test before the null pointer is used below.
        ASSERT_NE(pp, nullptr);
        expectNear(pp->getPoint(), c.point);
        EXPECT_EQ(partOf(pp, box), c.face);
        EXPECT_EQ(pp->getDetail(box)->getTypeId(), ZvBoxDetail::getClassTypeId());
    }
}

TEST_F(ZvPrimitivesTest, ConeIsPickedAnalyticallyOnSideAndBottom) {
    auto* cone = new ZvCone;
    cone->bottomRadius.setValue(3);
    cone->height.setValue(2);
    root->addChild(cone);
    // Rays run straight down at the given x, with the rim at radius 3. Part 1 is the side and part
    // 2 the bottom, so a ray from above meets them in that order.
    struct Case {
        const char* name;
        float x;
        bool side;
        std::vector<int> parts;  // nearest first
    } cases[] = {
        {"inside the rim", 2.5f, true, {1, 2}},
        {"outside the rim", 3.5f, true, {}},
        {"inside the rim, no side", 2.5f, false, {2}},
    };
    // Without height the cone has no unit space to pick in, and no surface.
    cone->height.setValue(0);
    SoRayPickAction flat(SbViewportRegion(100, 100));
    // The ray at x = 1 is well within the rim, so the zero height alone accounts for the miss.
    EXPECT_EQ(pickAlong(flat, root, SbVec3f(1, 10, 0), SbVec3f(0, -1, 0)), nullptr);
    // The cases below share this cone and need its height back.
    cone->height.setValue(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cone->side.setValue(c.side);
        SoRayPickAction pick(SbViewportRegion(100, 100));
        // Keeps all the hits instead of the nearest one, so that the bottom behind the side is
        // reported as well.
        pick.setPickAll(TRUE);
        pickAlong(pick, root, SbVec3f(c.x, 10, 0), SbVec3f(0, -1, 0));
        const SoPickedPointList& hits = pick.getPickedPointList();
        // Equal lengths are required before the loop uses the hit index on the expected parts.
        ASSERT_EQ(hits.getLength(), static_cast<int>(c.parts.size()));
        for (int i = 0; i < hits.getLength(); ++i) EXPECT_EQ(partOf(hits[i], cone), c.parts[i]);
        // The side drops 2 units over a radius of 3 from the apex at y = 1, so y = 1 - 2 * 2.5 / 3
        // = -2/3. The bottom's normal points down although the ray reaches it from above.
        if (c.parts.size() == 2) {
            // The side at radius 2.5 of a cone 3 wide and 2 high lies at y = -2/3.
            expectNear(hits[0]->getPoint(), SbVec3f(2.5f, -2.0f / 3.0f, 0));
            expectNear(hits[1]->getPoint(), SbVec3f(2.5f, -1, 0));
            expectNear(hits[1]->getNormal(), SbVec3f(0, -1, 0));
        }
    }
}

TEST_F(ZvPrimitivesTest, PickedSidesReportTheTrueNormalsAndTextureCoordinates) {
    // A cone four times as high as its radius: the slope is 1 in 4.
    auto* cone = new ZvCone;
    // The apex is at y = 2 and the rim at y = -2 with radius 1, so halfway up the radius is 0.5
    // and the ray hits at z = 0.5.
    cone->height.setValue(4);
    root->addChild(cone);
    SoRayPickAction pick(SbViewportRegion(100, 100));
    SoPickedPoint* pp = pickAlong(pick, root, SbVec3f(0, 0, 9), SbVec3f(0, 0, -1));
    ASSERT_NE(pp, nullptr);
    expectNear(pp->getPoint(), SbVec3f(0, 0, 0.5f));
    // The side normal leans up by radius over height, 1/4, for each unit outwards.
    SbVec3f slope(0, 0.25f, 1);
    slope.normalize();
    expectNear(pp->getNormal(), slope);

    // The cone has to go, or it would still be in the scene for the cylinder picks.
    root->removeAllChildren();
    auto* cylinder = new ZvCylinder;
    cylinder->radius.setValue(2);
    root->addChild(cylinder);
    pp = pickAlong(pick, root, SbVec3f(-9, 0, 0), SbVec3f(1, 0, 0));
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(partOf(pp, cylinder), 1);
    // The first coordinate runs round the side from the seam at -z, and -x is a quarter of the
    // way. The second is 0.5 because y = 0 is halfway up.
    EXPECT_NEAR(pp->getTextureCoords()[0], 0.25f, 1e-5f);
    EXPECT_NEAR(pp->getTextureCoords()[1], 0.5f, 1e-5f);
    expectNear(pp->getNormal(), SbVec3f(-1, 0, 0));
    // The seam at the back.
    pp = pickAlong(pick, root, SbVec3f(0, 0, -9), SbVec3f(0, 0, 1));
    ASSERT_NE(pp, nullptr);
    const float s = pp->getTextureCoords()[0];
    // Both 0 and 1 name the seam, and rounding may give either, so both are accepted.
    EXPECT_TRUE(std::abs(s) < 1e-5f || std::abs(s - 1) < 1e-5f) << s;
}

TEST_F(ZvPrimitivesTest, CylinderCapsArePickedWhenTheSideIsNotHitTwice) {
    auto* cylinder = new ZvCylinder;
    root->addChild(cylinder);
    // The ray runs parallel to the axis at x = 0.5, inside the radius, and never meets the side.
    // Part 2 is the top and part 4 the bottom, which stays on throughout; with the top open the
    // ray passes through and hits the bottom from within.
    struct Case {
        const char* name;
        bool side, top;
        std::vector<int> parts;
    } cases[] = {
        {"closed", true, true, {2, 4}},
        {"open top", true, false, {4}},
        {"caps only", false, true, {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are set in each case because the cylinder carries its state over from the
        // one before.
        cylinder->side.setValue(c.side);
        cylinder->top.setValue(c.top);
        SoRayPickAction pick(SbViewportRegion(100, 100));
        pick.setPickAll(TRUE);
        pickAlong(pick, root, SbVec3f(0.5f, 9, 0), SbVec3f(0, -1, 0));
        const SoPickedPointList& hits = pick.getPickedPointList();
        ASSERT_EQ(hits.getLength(), static_cast<int>(c.parts.size()));
        for (int i = 0; i < hits.getLength(); ++i) EXPECT_EQ(partOf(hits[i], cylinder), c.parts[i]);
    }
}

TEST_F(ZvPrimitivesTest, DrawingSendsSixteenSidesAndOpensShapesOnlyWhenAPartIsOff) {
    // The node class has to be registered before the first FnNode is constructed.
    FnNode::initClass();
    // Texturing on for the box, so that it sends texture coordinates too.
    auto* texturing = new FnNode(
        [](SoGLRenderAction* a) { SoGLTextureEnabledElement::set(a->getState(), TRUE); });
    auto* cone = new ZvCone;
    root->addChild(new ZvMaterial);
    root->addChild(cone);
    {
        // A recording of its own for each block keeps the calls of one render out of the counts of
        // the next.
        Recording gl;
        SoGLRenderAction render(SbViewportRegion(64, 64));
        render.apply(root);
        const std::vector<std::string> lines = gl.take();
        // Vertices per begin/end block, in order.
        std::vector<std::pair<std::string, int>> blocks;
        for (const std::string& line : lines) {
            // Searching backwards from position 0 matches only at the start of the line, so this
            // tests for a prefix. Vertices are credited to the block opened last.
            if (line.rfind("glBegin(", 0) == 0) blocks.push_back({line, 0});
            if (line.rfind("glVertex3", 0) == 0 && !blocks.empty()) ++blocks.back().second;
        }
        ASSERT_EQ(blocks.size(), 2u);
        // Sixteen sides need 17 vertex pairs, as the first is repeated to close the strip: 34
        // vertices.
        EXPECT_EQ(blocks[0], std::make_pair(std::string("glBegin(GL_TRIANGLE_STRIP)"), 34));
        // The fan has a centre and 17 rim points, the first repeated: 18 vertices for 16
        // triangles.
        EXPECT_EQ(blocks[1], std::make_pair(std::string("glBegin(GL_TRIANGLE_FAN)"), 18));
        // One normal a strip pair, one for the bottom; a closed cone keeps
        // one-sided lighting.
        size_t normals = 0, twoSided = 0;
        for (const std::string& line : lines) {
            normals += line.rfind("glNormal3", 0) == 0;
            twoSided += line == "glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1)";
        }
        // That makes 17 normals for the strip and one for the fan.
        EXPECT_EQ(normals, 18u);
        EXPECT_EQ(twoSided, 0u);
    }
    {
        // Without its side the cone is open and its bottom can be seen from behind, so two-sided
        // lighting has to be turned on.
        cone->side.setValue(FALSE);
        Recording gl;
        SoGLRenderAction render(SbViewportRegion(64, 64));
        render.apply(root);
        EXPECT_GE(gl.count("glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1)"), 1u);
        EXPECT_EQ(gl.count("glBegin(GL_TRIANGLE_STRIP)"), 0u);
    }
    root->removeAllChildren();
    root->addChild(new ZvMaterial);
    // Comes before the box so that texturing is already enabled in the state when the box is
    // drawn.
    root->addChild(texturing);
    root->addChild(new ZvBox);
    {
        Recording gl;
        SoGLRenderAction render(SbViewportRegion(64, 64));
        render.apply(root);
        EXPECT_EQ(gl.count("glBegin(GL_QUADS)"), 1u);
        // Six faces of four vertices in a single begin/end block. Texture coordinates go with each
        // vertex, normals only with each face.
        EXPECT_EQ(gl.count("glVertex3fv("), 24u);
        EXPECT_EQ(gl.count("glTexCoord2fv("), 24u);
        EXPECT_EQ(gl.count("glNormal3fv("), 6u);
    }
}

#if NIMBRA_GL_OFFSCREEN
TEST_F(ZvPrimitivesTest, BoxWithoutMaterialFillsTheCentreWhiteAndIsPickedThroughTheCamera) {
    plat::GlOffscreenSurface surface(64, 64);
    std::string error;
    // Declared after the surface, so it is destroyed before the surface it was created from.
    std::unique_ptr<plat::GlContext> context = surface.createContext(plat::GlFormat{}, &error);
    ASSERT_NE(context, nullptr) << error;
    ASSERT_TRUE(context->makeCurrent());
    // The context must be current by now. Clearing to black gives the corner pixel a known value
    // to be checked against.
    gl::ClearColor(0, 0, 0, 0);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    auto* camera = new SoPerspectiveCamera;
    camera->position.setValue(0, 0, 5);
    auto* box = new ZvBox;
    // The camera precedes the box because it affects only what is traversed after it, both in
    // drawing and in picking.
    root->addChild(camera);
    root->addChild(box);
    SoGLRenderAction render(SbViewportRegion(64, 64));
    render.apply(root);

    // The scene has neither a material nor a light, and the box is expected in full white rather
    // than shaded.
    const std::array<uint8_t, 4> centre = surface.pixel(32, 32);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 255);
    const std::array<uint8_t, 4> corner = surface.pixel(0, 0);
    EXPECT_EQ(corner[0], 0);
    EXPECT_EQ(corner[1], 0);
    EXPECT_EQ(corner[2], 0);
    context->releaseCurrent();

    SoRayPickAction pick(SbViewportRegion(64, 64));
    // Gives a window position instead of a ray, so the ray has to come from the camera in the
    // scene. The middle of the 64 x 64 viewport looks straight at the box.
    pick.setPoint(SbVec2s(32, 32));
    pick.apply(root);
    SoPickedPoint* pp = pick.getPickedPoint();
    ASSERT_NE(pp, nullptr);
    // The default box is 2 units deep, so its front face, part 0, lies at z = 1, facing the camera
    // at z = 5.
    EXPECT_NEAR(pp->getPoint()[2], 1.0f, 1e-4f);
    EXPECT_EQ(partOf(pp, box), 0);
}
#endif
