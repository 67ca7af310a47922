/*
 * Renders small scenes of shapes and checks what comes out: the recorded OpenGL calls, the order
 * in which geometries are drawn, or the pixels. Most tests build a Graph with shapeWith(), render
 * it into the Recording and look for the text of a call, often only in the part before or after a
 * certain glBegin or glEnd. Tests of single calls hold a NoRenderCaches, since a replayed display
 * list shows up as one glCallList; the cache tests leave it out and draw several frames with one
 * action. A few tests draw nothing and ask the nodes directly.
 */
#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvPixelTexture.h>
#include <scenecore/ZvRenderAction.h>
#include <scenecore/ZvTextureTransform.h>

#include "AppearanceTestSupport.h"

#include <string>
#include <vector>

namespace {

// Answers lines.size() when nothing matches, so "found" means a result below the size. A start
// beyond the end is allowed: the loop is not entered and the size comes back.
size_t indexOf(const Lines& lines, const std::string& prefix, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].compare(0, prefix.size(), prefix) == 0) return i;
    return lines.size();
}

}  // namespace

class ZvShapeTest : public AppearanceTest {
protected:
    // One recording serves the whole test. Tests that apply their own action empty it with take()
    // around each frame.
    Recording gl;
};

// The shape under test is always the second one in the scene, so a second glBegin tells whether it
// has drawn.
TEST_F(ZvShapeTest, WhatAShapeDrawsWithoutGeometryAppearanceOrMaterial) {
    NoRenderCaches noCaches;
    struct Case {
        const char* name;
        bool geometry;
        bool appearance;
        // Counts only together with `appearance`, since the material is stored in the appearance
        // node.
        bool material;
        bool invisible;
        bool drawn;
    } cases[] = {
        {"no geometry", false, true, true, false, false},
        {"invisible draw style", true, true, true, true, false},
        {"no appearance", true, false, false, false, true},
        {"appearance without material", true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph<> scene;
        // A lit shape first: the null material must take over from it.
        scene.add(shapeWith(material(SbColor(1, 0, 0))));
        // Placed between the two shapes, the node changes the draw style for the second one only.
        if (c.invisible)
            scene.add(new FnNode([](SoGLRenderAction* a) {
                SoDrawStyleElement::set(a->getState(), SoDrawStyleElement::INVISIBLE);
            }));
        ZvShape* shape = scene.add(new ZvShape);
        if (c.appearance) {
            auto* appearance = new ZvAppearance;
            if (c.material) appearance->material.setValue(material(SbColor(0, 0, 1)));
            shape->appearance.setValue(appearance);
        }
        if (c.geometry) shape->geometry.setValue(new QuadGeometry);

        const Lines lines = render(gl, scene.root);
        // The second search starts one line past the first glBegin. If only the first shape drew,
        // it runs to the end and answers lines.size(), which makes `second < lines.size()` false.
        const size_t second = indexOf(lines, "glBegin(", indexOf(lines, "glBegin(") + 1);
        EXPECT_EQ(second < lines.size(), c.drawn);
        if (!c.drawn) {
            // The prefix stops before the alpha value, so blue is noticed at any alpha. A shape
            // that is not drawn must not send its material either.
            EXPECT_EQ(countPrefix(lines, "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 0 0 1"), 0u);
            continue;
        }
        // Starting at the first glEnd leaves out the setup of the red shape, whose calls could
        // otherwise meet the expectations below.
        const Lines tail(lines.begin() + static_cast<long>(indexOf(lines, "glEnd(")), lines.end());
        // Having no appearance and having an appearance without a material come to the same: unlit
        // and white.
        EXPECT_TRUE(contains(tail, "glDisable(GL_LIGHTING)"));
        EXPECT_TRUE(contains(tail, "glColor3fv(1 1 1)"));
    }
}

TEST_F(ZvShapeTest, AnUnchangedShapeReplaysItsCacheAndAMaterialChangeRebuildsIt) {
    Graph<> scene;
    ZvMaterial* red = material(SbColor(1, 0, 0));
    scene.add(shapeWith(red));
    SoGLRenderAction action(SbViewportRegion(64, 64));
    // Render caches belong to a cache context, so the same action and context have to serve all
    // the frames; a new context would have no list to replay.
    action.setCacheContext(uniqueContext());

    bool replayed = false;
    // A cache need not be built on the first frame or replayed on the second, so the loop allows
    // up to four frames and stops at the first replay.
    for (int frame = 0; frame < 4 && !replayed; ++frame) {
        // Drops what was recorded earlier, so that the next take() holds this frame alone.
        gl.take();
        action.apply(scene.root);
        const Lines lines = gl.take();
        replayed = countPrefix(lines, "glCallList(") > 0;
        // The material and the geometry are now inside the list, so neither may be sent beside it.
        if (replayed) {
            EXPECT_EQ(countPrefix(lines, "glMaterialfv("), 0u);
            EXPECT_EQ(countPrefix(lines, "glBegin("), 0u);
        }
    }
    // Without a replay there would be no cache for the material change to invalidate, and the rest
    // would prove nothing.
    ASSERT_TRUE(replayed);

    red->diffuseColor.setValue(0, 1, 0);
    // The loop ended with a take(), so the lines below belong to this frame alone.
    action.apply(scene.root);
    const Lines lines = gl.take();
    EXPECT_EQ(countPrefix(lines, "glCallList("), 0u);
    EXPECT_TRUE(contains(lines, "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 0 1 0 1)"));
}

// A display list changes OpenGL's material without the calls passing through the traversal. The
// shape behind it must therefore not rely on what was last sent.
TEST_F(ZvShapeTest, AShapeAfterAReplayedCacheSendsItsMaterialAgain) {
    Graph<> scene;
    scene.add(shapeWith(material(SbColor(1, 0, 0))));
    ZvShape* uncached = scene.add(shapeWith(material(SbColor(0, 0, 1))));
    // Keeps the blue shape out of the caches: its calls stay visible in each frame while the red
    // shape before it turns into a list.
    geometryOf(uncached)->uncacheable.setValue(TRUE);
    SoGLRenderAction action(SbViewportRegion(64, 64));
    action.setCacheContext(uniqueContext());

    for (int frame = 0; frame < 4; ++frame) {
        gl.take();
        action.apply(scene.root);
        const Lines lines = gl.take();
        // Until the first replay both shapes send their calls directly, and such a frame says
        // nothing about the state a list leaves behind.
        if (countPrefix(lines, "glCallList(") == 0) continue;
        // The replayed list left red in OpenGL.
        EXPECT_TRUE(contains(lines, "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 0 0 1 1)"));
        return;
    }
    // Getting here means the case was never reached, which must not pass as a success.
    FAIL() << "the first shape never replayed a cache";
}

// First the material alone is asked, then an appearance that combines it with several kinds of
// texture.
TEST_F(ZvShapeTest, TwoPassesOnlyForOpaqueTexturesUnderBrightMaterials) {
    // Emissive and specular count together: 0.005 + 0.005 reaches the limit of 0.01, while 0.004 +
    // 0.005 = 0.009 stays below it. Doubling 0.005f gives exactly 0.01f, so the first case tests
    // the limit itself.
    struct MaterialCase {
        const char* name;
        SbColor emissive;
        SbColor specular;
        bool twoPasses;
    } materials[] = {
        {"sum reaches 0.01", {0.005f, 0, 0}, {0.005f, 0, 0}, true},
        {"sum below 0.01", {0.004f, 0, 0}, {0.005f, 0, 0}, false},
        {"one channel is enough", {0, 0, 0}, {0, 0, 0.5f}, true},
        {"black", {0, 0, 0}, {0, 0, 0}, false},
    };
    for (const MaterialCase& c : materials) {
        SCOPED_TRACE(c.name);
        auto* m = new ZvMaterial;
        // New nodes start with a count of zero; this reference keeps the node alive, and the
        // unref() below deletes it.
        m->ref();
        m->emissiveColor.setValue(c.emissive);
        m->specularColor.setValue(c.specular);
        EXPECT_EQ(m->needsTwoPasses() != FALSE, c.twoPasses);
        m->unref();
    }

    // One and three components carry no alpha and allow two passes; two and four carry alpha,
    // which makes the appearance transparent and rules out the second pass. A texture without an
    // image counts like no texture.
    struct AppearanceCase {
        const char* name;
        int components;  // 0: a texture without image; -1: none
        bool twoPasses;
        bool transparent;
    } appearances[] = {
        {"RGB", 3, true, false},
        {"luminance", 1, true, false},
        {"RGBA", 4, false, true},
        {"luminance-alpha", 2, false, true},
        {"texture without image", 0, false, false},
        {"no texture", -1, false, false},
    };
    for (const AppearanceCase& c : appearances) {
        SCOPED_TRACE(c.name);
        auto* appearance = new ZvAppearance;
        appearance->ref();
        ZvMaterial* m = material(SbColor(1, 1, 1));
        // Specular 0.5 is well above the limit, so from here on the answer depends on the texture
        // alone.
        m->specularColor.setValue(0.5f, 0, 0);
        appearance->material.setValue(m);
        if (c.components >= 0) {
            ZvPixelTexture* texture = pixelTexture(0);
            if (c.components > 0) {
                // Sixteen bytes cover 2 x 2 pixels of four components; the smaller formats use
                // only the front part.
                static const unsigned char bytes[16] = {};
                texture->image.setValue(SbVec2s(2, 2), c.components, bytes);
            }
            appearance->texture.setValue(texture);
        }
        EXPECT_EQ(appearance->needsTwoPasses() != 0, c.twoPasses);
        EXPECT_EQ(appearance->isTransparent() != 0, c.transparent);
        // The cached answers follow a change below.
        m->transparency.setValue(0.3f);
        EXPECT_TRUE(appearance->isTransparent());
        appearance->unref();
    }
}

// The first pass draws the glow over black diffuse without the texture; the second adds the
// texture under white diffuse and no glow. In a single pass the texture would also tint the glow.
TEST_F(ZvShapeTest, TwoPassesDrawTheHighlightsUntexturedThenAddTheTexture) {
    NoRenderCaches noCaches;
    for (int twoPass : {TRUE, FALSE}) {
        SCOPED_TRACE(twoPass ? "two passes" : "one pass");
        ZvShape::setTwoPassTextureRendering(twoPass);
        Graph<> scene;
        ZvMaterial* m = material(SbColor(1, 0, 0));
        m->emissiveColor.setValue(0, 0, 0.5f);
        ZvShape* shape = scene.add(shapeWith(m));
        appearanceOf(shape)->texture.setValue(pixelTexture(3));
        const Lines lines = render(gl, scene.root);
        // The switch is static and would reach into other tests. It goes back to TRUE before the
        // first check, because a failed ASSERT leaves the test at once.
        ZvShape::setTwoPassTextureRendering(TRUE);

        if (!twoPass) {
            EXPECT_EQ(countPrefix(lines, "glBegin("), 1u);
            EXPECT_EQ(countPrefix(lines, "glPushAttrib("), 0u);
            continue;
        }
        ASSERT_EQ(countPrefix(lines, "glBegin("), 2u);
        const size_t first = indexOf(lines, "glBegin(");
        // Everything up to the first glBegin is the state the first pass draws with.
        const Lines pass1(lines.begin(), lines.begin() + static_cast<long>(first));
        EXPECT_EQ(countPrefix(pass1, "glEnable(GL_TEXTURE_2D)"), 0u);
        EXPECT_TRUE(contains(pass1, "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 0 0 0 1)"));
        EXPECT_TRUE(contains(pass1, "glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, 0 0 0.5 1)"));

        // Runs to the end of the recording, so it also holds the state set for the second pass and
        // its restoring.
        const Lines pass2(lines.begin() + static_cast<long>(first) + 1, lines.end());
        // The second pass lies at the same depth as the first, so the depth test must let equal
        // values through. GL_ONE keeps what is already in the frame buffer and adds to it. Only
        // the presence of the lines is checked, not their order.
        for (const char* line :
             {"glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT)",
              "glBlendFunc(GL_SRC_ALPHA, GL_ONE)", "glEnable(GL_BLEND)", "glDepthFunc(GL_LEQUAL)",
              "glEnable(GL_TEXTURE_2D)", "glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, 0 0 0 1)",
              "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 1 1 1 1)", "glPopAttrib()"}) {
            SCOPED_TRACE(line);
            EXPECT_TRUE(contains(pass2, line));
        }
    }
}

// The transparent shape comes first in the scene but must be drawn last, or the opaque one could
// not show through it.
TEST_F(ZvShapeTest, TransparentShapesWaitForTheDelayedPass) {
    NoRenderCaches noCaches;
    Graph<> scene;
    ZvShape* clear = scene.add(shapeWith(material(SbColor(1, 0, 0), 0.5f)));
    ZvShape* opaque = scene.add(shapeWith(material(SbColor(0, 1, 0))));
    std::vector<SoNode*> drawn;
    // The geometry class reports its draws through this static pointer. It points to a local
    // vector and must be null again before the test ends.
    QuadGeometry::drawn = &drawn;
    RenderOptions options;
    options.type = SoGLRenderAction::DELAYED_BLENDED;
    const Lines lines = render(gl, scene.root, options);
    QuadGeometry::drawn = nullptr;
    EXPECT_EQ(drawn, (std::vector<SoNode*>{geometryOf(opaque), geometryOf(clear)}));
    // Transparent surfaces are drawn without writing depth.
    EXPECT_LT(indexOf(lines, "glDepthMask(GL_FALSE)"), lines.size());
}

TEST_F(ZvShapeTest, AReadPixelTextureDrawsWithWhiteDiffuse) {
    NoRenderCaches noCaches;
    // readNode() hands over a reference, which the unref() at the end releases.
    SoNode* shape = readNode(
        "Shape { appearance Appearance {"
        "  material Material { diffuseColor 1 0 0 }"
        "  texture PixelTexture { image 2 2 3 0xff0000 0x00ff00 0x0000ff 0xffffff } }"
        " geometry TestQuadGeometry {} }");
    ASSERT_NE(shape, nullptr);
    const Lines lines = render(gl, shape);
    // The RGB texture replaces the red diffuse colour: white leaves the colours of the image
    // unchanged.
    EXPECT_TRUE(contains(lines, "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 1 1 1 1)"));
    EXPECT_TRUE(contains(lines, "glEnable(GL_TEXTURE_2D)"));

    SoNodeList bad;
    SbStringList messages;
    EXPECT_TRUE(static_cast<ZvShape*>(shape)->isValid(bad, messages));
    shape->unref();
}

// The appearance lies beside the path and not on it, yet its transform must count for the
// geometry.
TEST_F(ZvShapeTest, TheTextureTransformAppliesOnThePathToTheGeometry) {
    Graph<> scene;
    ZvShape* shape = scene.add(shapeWith(material(SbColor(1, 1, 1))));
    auto* transform = new ZvTextureTransform;
    transform->translation.setValue(0.5f, 0.0f);
    transform->scale.setValue(2.0f, 2.0f);
    appearanceOf(shape)->textureTransform.setValue(transform);
    runQueues();

    SoPath* path = new SoPath(shape);
    path->ref();
    // Child 1 of the shape is its geometry, which the next line confirms.
    path->append(1);
    ASSERT_EQ(path->getNode(path->getFullLength() - 1), shape->geometry.getValue());
    SoGetMatrixAction action(SbViewportRegion(64, 64));
    action.apply(path);
    SbVec3f mapped;
    action.getTextureMatrix().multVecMatrix(SbVec3f(0, 0, 0), mapped);
    // Translation comes before scale: (0 + 0.5) * 2 = 1. The other order would give 0 * 2 + 0.5 =
    // 0.5.
    EXPECT_NEAR(mapped[0], 1.0f, 1e-6f);
    EXPECT_NEAR(mapped[1], 0.0f, 1e-6f);
    path->unref();
}

TEST_F(ZvShapeTest, TheVrmlActionDrawsTransparentShapesFarToNear) {
    NoRenderCaches noCaches;
    Graph<> scene;
    // The nearer shape is added first, so plain scene order would give the wrong result and only
    // sorting by distance can pass.
    ZvShape* nearer = scene.add(shapeWith(material(SbColor(1, 0, 0), 0.5f), -5.0f));
    ZvShape* farther = scene.add(shapeWith(material(SbColor(0, 1, 0), 0.5f), -10.0f));
    std::vector<SoNode*> drawn;
    QuadGeometry::drawn = &drawn;
    ZvRenderAction action(SbViewportRegion(64, 64));
    action.setCacheContext(uniqueContext());
    action.setTransparencyType(SoGLRenderAction::SORTED_BLENDED);
    action.apply(scene.root);
    QuadGeometry::drawn = nullptr;
    EXPECT_EQ(drawn, (std::vector<SoNode*>{geometryOf(farther), geometryOf(nearer)}));
}

// The fields accept a node of the wrong kind without complaint; only isValid() finds it.
TEST_F(ZvShapeTest, NodeFieldsOfTheWrongKindMakeTheShapeInvalid) {
    struct Case {
        const char* name;
        bool geometryIsMaterial;
        bool materialIsTransform;
        bool valid;
    } cases[] = {
        {"right kinds", false, false, true},
        {"material as geometry", true, false, false},
        {"texture transform as material", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvShape* shape = shapeWith(material(SbColor(1, 1, 1)));
        shape->ref();
        if (c.geometryIsMaterial) shape->geometry.setValue(new ZvMaterial);
        if (c.materialIsTransform) appearanceOf(shape)->material.setValue(new ZvTextureTransform);
        SoNodeList bad;
        SbStringList messages;
        EXPECT_EQ(shape->isValid(bad, messages) != FALSE, c.valid);
        // The node list and the messages must agree with the answer: both empty for a valid shape,
        // both filled for an invalid one.
        EXPECT_EQ(bad.getLength() == 0, c.valid);
        EXPECT_EQ(messages.getLength() == 0, c.valid);
        // The list holds only pointers, so the strings are deleted by the caller.
        for (int i = 0; i < messages.getLength(); ++i) delete messages[i];
        shape->unref();
    }
}

TEST_F(ZvShapeTest, PixelsOfLitUnlitTexturedTwoPassAndScreenDoorShapes) {
    NoRenderCaches noCaches;
    static const unsigned char kBlue[2 * 2 * 3] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255};
    struct Case {
        const char* name;
        SbColor diffuse;
        SbColor emissive;
        float transparency;
        bool texture;
        // The bounds leave about five levels for rounding. In the two-pass case a glow of 0.5 is
        // about 127 of 255, hence 120 to 136 in red, with the full blue of the texture added.
        SbVec3f lowest, highest;  // of the centre pixel
    } cases[] = {
        {"lit red", {1, 0, 0}, {0, 0, 0}, 0.0f, false, {250, 0, 0}, {255, 5, 5}},
        {"emissive only", {0, 0, 0}, {0, 1, 0}, 0.0f, false, {0, 250, 0}, {5, 255, 5}},
        // The texture takes the place of the red diffuse colour.
        {"textured", {1, 0, 0}, {0, 0, 0}, 0.0f, true, {0, 0, 250}, {5, 5, 255}},
        // The glow first, then the texture added on top.
        {"two passes", {1, 0, 0}, {0.5f, 0, 0}, 0.0f, true, {120, 0, 250}, {136, 5, 255}},
    };
    // Returns the root with a reference that each caller releases. The default directional light
    // shines along -z, the way the camera looks, so a surface facing the camera gets the full
    // diffuse colour.
    auto sceneWith = [](ZvShape* shape) {
        auto* root = new SoSeparator;
        root->ref();
        auto* camera = new SoOrthographicCamera;
        camera->position.setValue(0, 0, 5);
        root->addChild(camera);
        root->addChild(new SoDirectionalLight);
        root->addChild(shape);
        return root;
    };
    // Rows of 64 pixels with three bytes each: pixel (32, 32) starts at byte (32 * 64 + 32) * 3 =
    // 6240.
    auto pixelAt = [](SoOffscreenRenderer& renderer, int x, int y) {
        const unsigned char* p = renderer.getBuffer() + (y * 64 + x) * 3;
        return SbVec3f(p[0], p[1], p[2]);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvMaterial* m = material(c.diffuse, c.transparency);
        m->emissiveColor.setValue(c.emissive);
        if (c.diffuse == SbColor(0, 0, 0)) m->ambientIntensity.setValue(0);
        ZvShape* shape = shapeWith(m);
        if (c.texture) {
            auto* texture = new ZvPixelTexture;
            texture->image.setValue(SbVec2s(2, 2), 3, kBlue);
            appearanceOf(shape)->texture.setValue(texture);
        }
        SoSeparator* root = sceneWith(shape);
        SoOffscreenRenderer renderer(SbViewportRegion(64, 64));
        ASSERT_TRUE(renderer.render(root));
        const SbVec3f centre = pixelAt(renderer, 32, 32);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(centre[i], c.lowest[i]) << i;
            EXPECT_LE(centre[i], c.highest[i]) << i;
        }
        // Near the corner the background must show, which proves that the shape does not fill the
        // whole picture.
        EXPECT_EQ(pixelAt(renderer, 2, 2), SbVec3f(0, 0, 0));
        root->unref();
    }

    // Screen door: half the pixels of a transparency of 0.5 are drawn, none
    // of a transparency of 1 (or more, clamped to 1).
    struct Door {
        float transparency;
        // The block holds 256 pixels, so half of them is exactly 128.
        int red;  // pixels of the 16 x 16 centre
    } doors[] = {{0.5f, 128}, {1.0f, 0}, {1.5f, 0}};
    for (const Door& d : doors) {
        SCOPED_TRACE(d.transparency);
        SoSeparator* root = sceneWith(shapeWith(material(SbColor(1, 0, 0), d.transparency)));
        // No transparency type is set, so the default of the renderer, screen door, applies.
        SoOffscreenRenderer renderer(SbViewportRegion(64, 64));
        ASSERT_TRUE(renderer.render(root));
        int red = 0;
        // From 24 up to 39 in both directions, which lies around the centre pixel and inside the
        // shape.
        for (int y = 24; y < 40; ++y)
            for (int x = 24; x < 40; ++x) red += pixelAt(renderer, x, y)[0] > 200 ? 1 : 0;
        EXPECT_EQ(red, d.red);
        root->unref();
    }
}
