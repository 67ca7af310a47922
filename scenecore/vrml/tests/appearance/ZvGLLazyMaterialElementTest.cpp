/*
 * Checks which OpenGL material calls the VRML material element sends, and which it leaves out
 * because OpenGL already has the values. Each test builds a small scene, renders it against the
 * recording backend and searches the recorded lines. The cases cover sharing between shapes,
 * transparency, unlit drawing, textures, and state changed by other nodes, by a replayed cache or
 * by an edit between frames. Render caches are off by default here, as a replayed list would hide
 * the calls.
 */
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvHiddenLinePassElement.h>
#include <scenecore/ZvPixelTexture.h>

#include "AppearanceTestSupport.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The start of the glPolygonStipple line of screen-door pattern n.
std::string stippleLine(int n) {
    const unsigned char* bytes = SoGLLazyElement::getStipplePattern(n);
    std::string line = "glPolygonStipple(";
    // Room for a space, two hex digits and the terminator.
    char hex[4];
    // Eight of the pattern's 128 bytes, two rows of the 32 x 32 mask, are compared; the result is
    // therefore used as a prefix, not as a whole line.
    for (int i = 0; i < 8; ++i) {
        std::snprintf(hex, sizeof hex, i ? " %02x" : "%02x", bytes[i]);
        line += hex;
    }
    return line;
}

}  // namespace

class ZvGLLazyMaterialElementTest : public AppearanceTest {
protected:
    static std::string diffuse(const char* values) {
        return std::string("glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, ") + values + ")";
    }
    // Lives as long as one test. Its destructor restores the earlier cache count, even after a
    // test has set another one itself.
    NoRenderCaches noCaches;
    Recording gl;
};

TEST_F(ZvGLLazyMaterialElementTest, ShapesSharingAMaterialSendItOnceAndTheNextOnlyWhatDiffers) {
    Graph<> scene;
    ZvMaterial* red = material(SbColor(1, 0, 0));
    scene.add(shapeWith(red));
    scene.add(shapeWith(red));
    ZvMaterial* green = material(SbColor(0, 1, 0));
    scene.add(shapeWith(green));

    const Lines lines = render(gl, scene.root);
    // Three draws prove that the shapes were rendered, so a missing material call means it was
    // left out on purpose.
    EXPECT_EQ(countPrefix(lines, "glBegin("), 3u);
    // The first shape: every part; the second: nothing; the third: the two
    // parts made from the diffuse colour.
    EXPECT_EQ(countPrefix(lines, "glMaterialfv("), 4u + 2u);
    // The open parenthesis keeps glMaterialfv lines out of this count. Shininess is the one scalar
    // parameter and is the same for both materials.
    EXPECT_EQ(countPrefix(lines, "glMaterialf("), 1u);
    EXPECT_EQ(countPrefix(lines, "glEnable(GL_LIGHTING)"), 1u);
    EXPECT_TRUE(contains(lines, diffuse("0 1 0 1")));
    // Ambient is the diffuse colour times the default ambient intensity of 0.2, so a new diffuse
    // colour changes both parts.
    EXPECT_TRUE(contains(lines, "glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, 0 0.2 0 1)"));
}

// Screen-door patterns run up to 64 in proportion to transparency: 0.5 gives 32, while 0.01 would
// be 0.64 and gives 0, no stipple. Diffuse alpha then stays 1. Blending uses 1 - transparency as
// alpha instead. Values outside 0 to 1 are clamped, so 3.0 gives pattern 64 or alpha 0, and NaN
// counts as opaque.
TEST_F(ZvGLLazyMaterialElementTest, TransparencyIsAStippleInScreenDoorModeAndAnAlphaWhenBlended) {
    struct Case {
        const char* name;
        float transparency;
        int screenDoor;
        const char* diffuseValues;
        int stipple;  // pattern number; 0: stipple off; -1: not touched
    } cases[] = {
        {"half, screen door", 0.5f, TRUE, "1 0 0 1", 32},
        {"half, blended", 0.5f, FALSE, "1 0 0 0.5", -1},
        {"faint, screen door", 0.01f, TRUE, "1 0 0 1", 0},
        {"above one, screen door", 3.0f, TRUE, "1 0 0 1", 64},
        {"above one, blended", 3.0f, FALSE, "1 0 0 0", -1},
        {"below zero, screen door", -1.0f, TRUE, "1 0 0 1", 0},
        {"below zero, blended", -1.0f, FALSE, "1 0 0 1", -1},
        {"not a number, screen door", std::nanf(""), TRUE, "1 0 0 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph<> scene;
        scene.add(screenDoor(c.screenDoor));
        scene.add(shapeWith(material(SbColor(1, 0, 0), c.transparency)));
        const Lines lines = render(gl, scene.root);
        EXPECT_TRUE(contains(lines, diffuse(c.diffuseValues)));
        if (c.stipple > 0) {
            EXPECT_TRUE(contains(lines, "glEnable(GL_POLYGON_STIPPLE)"));
            EXPECT_EQ(countPrefix(lines, stippleLine(c.stipple)), 1u);
        } else {
            EXPECT_EQ(countPrefix(lines, "glPolygonStipple("), 0u);
            EXPECT_FALSE(contains(lines, "glEnable(GL_POLYGON_STIPPLE)"));
        }
        // Pattern 0 needs an explicit disable, whereas -1 only requires that stippling was not
        // turned on.
        if (c.stipple == 0) {
            EXPECT_TRUE(contains(lines, "glDisable(GL_POLYGON_STIPPLE)"));
        }
    }
}

// With lighting off there is one colour to send. A shape without material is white; lines take the
// emissive colour even when a diffuse one is set; faces take it when diffuse and ambient are both
// zero.
TEST_F(ZvGLLazyMaterialElementTest, UnlitDrawingTakesItsColourFromTheShapeKind) {
    struct Case {
        const char* name;
        SbColor diffuse;
        SbColor emissive;
        float ambient;
        bool hasMaterial;
        bool lines;
        const char* color;
    } cases[] = {
        {"emissive-only faces", {0, 0, 0}, {0, 1, 0}, 0.0f, true, false, "glColor3fv(0 1 0)"},
        {"no material, lines", {0, 0, 0}, {0, 0, 0}, 0.0f, false, true, "glColor3fv(1 1 1)"},
        {"no material, faces", {0, 0, 0}, {0, 0, 0}, 0.0f, false, false, "glColor3fv(1 1 1)"},
        {"lines use the emissive colour",
         {1, 0, 0},
         {0, 0, 1},
         0.2f,
         true,
         true,
         "glColor3fv(0 0 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph<> scene;
        // A null material makes shapeWith leave out the whole appearance.
        ZvMaterial* m = nullptr;
        if (c.hasMaterial) {
            m = material(c.diffuse);
            m->emissiveColor.setValue(c.emissive);
            m->ambientIntensity.setValue(c.ambient);
        }
        ZvShape* shape = scene.add(shapeWith(m));
        geometryOf(shape)->lines.setValue(c.lines);
        const Lines lines = render(gl, scene.root);
        EXPECT_TRUE(contains(lines, "glDisable(GL_LIGHTING)"));
        EXPECT_TRUE(contains(lines, c.color));
        // Without a parenthesis the prefix matches both glMaterialf and glMaterialfv, so no
        // material call at all may occur.
        EXPECT_EQ(countPrefix(lines, "glMaterialf"), 0u);
    }
}

// An RGB image turns the diffuse colour white but keeps the material's transparency, giving alpha
// 0.5 when blended. An RGBA image brings its own alpha, so the material's is dropped and 1 is
// sent.
TEST_F(ZvGLLazyMaterialElementTest, ATextureReplacesTheDiffuseColourOrTheTransparency) {
    struct Case {
        const char* name;
        int components;
        int screenDoor;
        const char* diffuseValues;
    } cases[] = {
        {"RGB, screen door", 3, TRUE, "1 1 1 1"},
        {"RGBA, screen door", 4, TRUE, "1 1 1 1"},
        {"RGB, blended", 3, FALSE, "1 1 1 0.5"},
        {"RGBA, blended", 4, FALSE, "1 1 1 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph<> scene;
        scene.add(screenDoor(c.screenDoor));
        ZvMaterial* red = material(SbColor(1, 0, 0), 0.5f);
        ZvShape* textured = scene.add(shapeWith(red));
        static_cast<ZvAppearance*>(textured->appearance.getValue())
            ->texture.setValue(pixelTexture(c.components));
        // The same material without the texture gets its own colour back.
        scene.add(shapeWith(red));

        const Lines lines = render(gl, scene.root);
        // Keeps the diffuse calls in drawing order: the textured shape first, then the plain one.
        const Lines diffuseLines = [&] {
            Lines result;
            for (const std::string& l : lines)
                if (l.find("GL_DIFFUSE") != std::string::npos) result.push_back(l);
            return result;
        }();
        ASSERT_EQ(diffuseLines.size(), 2u);
        EXPECT_EQ(diffuseLines[0], diffuse(c.diffuseValues));
        EXPECT_EQ(diffuseLines[1], diffuse(c.screenDoor ? "1 0 0 1" : "1 0 0 0.5"));
        // With RGB both shapes use pattern 32 and the second finds it already set; with RGBA only
        // the plain shape needs it. Either way it is sent once.
        if (c.screenDoor) {
            // The alpha texture turns the stipple off; the plain shape turns it on.
            EXPECT_EQ(countPrefix(lines, stippleLine(32)), 1u);
            if (c.components == 4) {
                EXPECT_TRUE(contains(lines, "glDisable(GL_POLYGON_STIPPLE)"));
            }
        }
    }
}

TEST_F(ZvGLLazyMaterialElementTest, AChangedTransparencyStyleResendsTheWholeMaterial) {
    Graph<> scene;
    FnNode* style = scene.add(screenDoor(TRUE));
    scene.add(shapeWith(material(SbColor(1, 0, 0))));
    SoGLRenderAction action(SbViewportRegion(64, 64));
    action.setCacheContext(uniqueContext());
    int flag = TRUE;
    // The callback reads `flag` by reference, so the style can change between frames while scene
    // and action stay the same.
    style->fn = [&flag](SoGLRenderAction* a) {
        ZvGLLazyMaterialElement::setScreenDoor(a->getState(), flag);
        EXPECT_EQ(ZvHiddenLinePassElement::get(a->getState()), 0);
    };

    action.apply(scene.root);
    EXPECT_EQ(gl.count("glMaterialfv("), 4u);
    // Empties the recording, so that the next count covers the next frame alone.
    gl.take();
    action.apply(scene.root);
    // What was sent is remembered across frames of the same context, so an unchanged frame sends
    // no material.
    EXPECT_EQ(gl.count("glMaterialfv("), 0u);
    flag = FALSE;
    action.apply(scene.root);
    const Lines lines = gl.take();
    EXPECT_EQ(countPrefix(lines, "glMaterialfv("), 4u);
    EXPECT_TRUE(contains(lines, "glEnable(GL_BLEND)"));
}

// Toolkit nodes send through SoGLLazyElement, which must learn that the VRML shapes changed OpenGL
// in between. Otherwise the second toolkit send would take its earlier values as still current and
// skip them.
TEST_F(ZvGLLazyMaterialElementTest, ToolkitNodesDrawnAfterwardsSendTheirMaterialAgain) {
    Graph<> scene;
    auto toolkitSend = [](SoGLRenderAction* a) {
        SoState* state = a->getState();
        SoGLLazyElement::getInstance(state)->send(state, SoLazyElement::ALL_MASK);
    };
    scene.add(new FnNode(toolkitSend));
    scene.add(shapeWith(material(SbColor(1, 0, 0))));
    ZvShape* lines = scene.add(shapeWith(nullptr));
    geometryOf(lines)->lines.setValue(TRUE);
    scene.add(new FnNode(toolkitSend));

    const Lines sent = render(gl, scene.root);
    const std::string toolkitDiffuse = diffuse("0.8 0.8 0.8 1");
    // sent.size() stands for "not found"; the comparisons below also rule that out for the
    // lighting lines.
    size_t last = sent.size(), lastUnlit = sent.size(), lastLit = sent.size();
    for (size_t i = 0; i < sent.size(); ++i) {
        if (sent[i] == toolkitDiffuse) last = i;
        if (sent[i] == "glDisable(GL_LIGHTING)") lastUnlit = i;
        if (sent[i] == "glEnable(GL_LIGHTING)") lastLit = i;
    }
    EXPECT_EQ(countPrefix(sent, toolkitDiffuse), 2u);
    // The second toolkit diffuse has to come after the unlit line shape, and lighting has to be
    // turned on again after it too.
    EXPECT_GT(last, lastUnlit);
    ASSERT_LT(lastUnlit, sent.size());
    EXPECT_GT(lastLit, lastUnlit);
    EXPECT_LT(lastLit, sent.size());
}

TEST_F(ZvGLLazyMaterialElementTest, AShapeAfterAReplayedGroupCacheSendsItsMaterialAgain) {
    // Overrides the fixture's 0 before the group is made, since this test needs a cache to be
    // built.
    ZvDB::setNumRenderCaches(2);
    Graph<> scene;
    auto* group = scene.add(new ZvGroup);
    group->addChild(shapeWith(material(SbColor(1, 0, 0))));
    group->addChild(new TestLeaf);
    // The blue shape refuses caching, so its own material calls show up in every frame.
    geometryOf(scene.add(shapeWith(material(SbColor(0, 0, 1)))))->uncacheable.setValue(TRUE);
    runQueues();
    SoGLRenderAction action(SbViewportRegion(64, 64));
    action.setCacheContext(uniqueContext());

    // The test does not rely on when the cache is built; it renders until a frame leaves TestLeaf
    // unvisited, which shows that the group was replayed.
    for (int frame = 0; frame < 10; ++frame) {
        std::vector<SoNode*> traversed;
        TestLeaf::rendered = &traversed;
        gl.take();
        action.apply(scene.root);
        // `traversed` ends with this pass of the loop, so the static pointer to it must be cleared
        // first.
        TestLeaf::rendered = nullptr;
        if (!traversed.empty()) continue;
        // The group's list left red in OpenGL.
        EXPECT_TRUE(contains(gl.take(), diffuse("0 0 1 1")));
        return;
    }
    FAIL() << "the group never replayed a cache";
}

// The edit keeps the same material node, so comparing node addresses alone would miss it. The
// second frame first shows that an unedited material is not sent again.
TEST_F(ZvGLLazyMaterialElementTest, AnEditedMaterialIsSentAgainInTheNextFrame) {
    Graph<> scene;
    ZvMaterial* m = material(SbColor(1, 0, 0));
    scene.add(shapeWith(m));
    SoGLRenderAction action(SbViewportRegion(64, 64));
    action.setCacheContext(uniqueContext());
    action.apply(scene.root);
    gl.take();
    action.apply(scene.root);
    EXPECT_EQ(gl.count("glMaterialfv("), 0u);
    m->diffuseColor.setValue(0, 1, 0);
    gl.take();
    action.apply(scene.root);
    EXPECT_TRUE(contains(gl.take(), diffuse("0 1 0 1")));
}
