/*
 * Checks the default texture coordinates that a bundle derives from a shape's bounding box, first
 * as values returned by get() and then as the planes sent to OpenGL. The box travels through a
 * static variable: a test sets it, and the registered callback hands it to the bundle built during
 * a render traversal. Recorded GL calls are drained with take(), so each comparison sees just what
 * was sent since the previous drain.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoTextureCoordinateBundle.h>

#include <cmath>

namespace {

class SoTextureCoordinateBundleTest : public RenderTest {
protected:
    static void SetUpTestSuite() {
        RenderTest::SetUpTestSuite();
        // The lambda captures nothing and reads the static shapeBox, so one registration serves
        // the whole suite. An empty box has no meaningful centre, so the origin is given instead.
        SoTextureCoordinateBundle::setShapeBBoxFunction(
            [](SoAction*, SoNode*, SbBox3f& box, SbVec3f& center) {
                box = shapeBox;
                center = box.isEmpty() ? SbVec3f(0, 0, 0) : box.getCenter();
            });
    }
    static void TearDownTestSuite() { SoTextureCoordinateBundle::setShapeBBoxFunction(nullptr); }

    static inline SbBox3f shapeBox;
    Recording gl;
};

}  // namespace

TEST_F(SoTextureCoordinateBundleTest, DefaultCoordinatesSpanTheShapesLongestSides) {
    struct Case {
        const char* name;
        SbBox3f box;
        SbVec3f low, high;  // two points of the box
        SbVec4f atLow, atHigh;
    };
    SbBox3f empty;
    // In the first case both coordinates divide by the longest side, 4: at (2, 1, 1) S is (2 + 2)
    // / 4 = 1 and T is (1 + 1) / 4 = 0.5. The point and empty boxes use scale 1 with S along z and
    // T along y, so (2, 3, 4) less the corner (1, 1, 1) gives S = 3 and T = 2.
    const Case cases[] = {
        // S along x from 0 to 1, T along y with the same scale.
        {"4 x 2 x 1", SbBox3f(-2, -1, 0, 2, 1, 1), SbVec3f(-2, -1, 0), SbVec3f(2, 1, 1),
         SbVec4f(0, 0, 0, 1), SbVec4f(1, 0.5f, 0, 1)},
        // Equal extents take the later axis: S along z, T along y.
        {"cube", SbBox3f(0, 0, 0, 2, 2, 2), SbVec3f(0, 0, 0), SbVec3f(1, 2, 2), SbVec4f(0, 0, 0, 1),
         SbVec4f(1, 1, 0, 1)},
        // A flat or empty box once gave infinite coordinates.
        {"point", SbBox3f(1, 1, 1, 1, 1, 1), SbVec3f(1, 1, 1), SbVec3f(2, 3, 4),
         SbVec4f(0, 0, 0, 1), SbVec4f(3, 2, 0, 1)},
        {"empty", empty, SbVec3f(0, 0, 0), SbVec3f(2, 3, 4), SbVec4f(0, 0, 0, 1),
         SbVec4f(4, 3, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the bundle is built, because the callback reads this box.
        shapeBox = c.box;
        renderFn([&](SoGLRenderAction* a) {
            SoTextureCoordinateBundle forShapes(a, FALSE, TRUE);
            ASSERT_TRUE(forShapes.isFunction());
            SbVec3f normal(0, 0, 1);
            EXPECT_TRUE(forShapes.get(c.low, normal).equals(c.atLow, 1e-6f));
            EXPECT_TRUE(forShapes.get(c.high, normal).equals(c.atHigh, 1e-6f));
        });
    }
}

TEST_F(SoTextureCoordinateBundleTest, OpenGLGeneratesTheDefaultsOnlyWhileTexturing) {
    shapeBox = SbBox3f(-2, -1, 0, 2, 1, 1);
    renderFn([&](SoGLRenderAction* a) {
        SoState* state = a->getState();
        {
            SoTextureCoordinateBundle off(a, TRUE);
            EXPECT_FALSE(off.needCoordinates());
        }
        SoGLTextureEnabledElement::set(state, TRUE);
        // Drops what enabling texturing recorded, so the next take() holds the bundle's own calls
        // alone.
        gl.take();
        {
            // The inner scope matters: the bundle's destructor sends the two glDisable calls
            // expected after it.
            SoTextureCoordinateBundle on(a, TRUE);
            EXPECT_FALSE(on.needCoordinates());
            // The planes encode S = 0.25x + 0.5 and T = 0.25y + 0.25: x from -2 to 2 gives S from
            // 0 to 1, and y from -1 to 1 gives T from 0 to 0.5.
            EXPECT_EQ(gl.take(), (std::vector<std::string>{
                                     "glEnable(GL_TEXTURE_GEN_S)", "glEnable(GL_TEXTURE_GEN_T)",
                                     "glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR)",
                                     "glTexGenfv(GL_S, GL_OBJECT_PLANE, 0.25 0 0 0.5)",
                                     "glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR)",
                                     "glTexGenfv(GL_T, GL_OBJECT_PLANE, 0 0.25 0 0.25)"}));
        }
        EXPECT_EQ(gl.take(), (std::vector<std::string>{"glDisable(GL_TEXTURE_GEN_S)",
                                                       "glDisable(GL_TEXTURE_GEN_T)"}));

        static const SbVec2f coords[2] = {SbVec2f(0.5f, 1), SbVec2f(1, 0)};
        SoTextureCoordinateElement::set2(state, a->getCurPathTail(), 2, coords);
        SoTextureCoordinateBundle explicitOnes(a, TRUE);
        EXPECT_TRUE(explicitOnes.needCoordinates());
        // Indices start at 0, so 1 sends the second pair, (1, 0).
        explicitOnes.send(1);
        EXPECT_EQ(gl.take(), std::vector<std::string>{"glTexCoord2fv(1 0)"});
    });
}
