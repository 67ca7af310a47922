/*
 * Sends diffuse colours through a material bundle during a render traversal and compares the
 * recorded OpenGL calls. The colours are first set in the state, which the bundle reaches through
 * the action. A single colour goes out as a material call; several on a lit shape go out as plain
 * colour calls, with colour material switched on while the bundle lives.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoGLLazyElement.h>

namespace {

using Lines = std::vector<std::string>;

class SoMaterialBundleTest : public RenderTest {
protected:
    Recording gl;
    SoColorPacker packer;
};

bool contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST_F(SoMaterialBundleTest, OneMaterialIsSentOnceWithoutColourMaterial) {
    renderFn([&](SoGLRenderAction* a) {
        SoState* state = a->getState();
        static const SbColor red(1, 0, 0);
        SoLazyElement::setDiffuse(state, a->getCurPathTail(), 1, &red, &packer);
        gl.take();
        SoMaterialBundle bundle(a);
        bundle.sendFirst();
        bundle.send(0, TRUE);
        Lines lines = gl.take();
        EXPECT_TRUE(contains(lines, "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 1 0 0 1)"));
        EXPECT_FALSE(contains(lines, "glEnable(GL_COLOR_MATERIAL)"));
        EXPECT_FALSE(bundle.isColorOnly());
    });
}

TEST_F(SoMaterialBundleTest, SeveralColoursOnALitShapeUseColourMaterialForTheShape) {
    renderFn([&](SoGLRenderAction* a) {
        SoState* state = a->getState();
        static const SbColor colors[3] = {SbColor(1, 0, 0), SbColor(0, 1, 0), SbColor(0, 0, 1)};
        SoLazyElement::setDiffuse(state, a->getCurPathTail(), 3, colors, &packer);
        gl.take();
        {
            SoMaterialBundle bundle(a);
            bundle.sendFirst();
            Lines first = gl.take();
            EXPECT_TRUE(contains(first, "glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE)"));
            EXPECT_TRUE(contains(first, "glEnable(GL_COLOR_MATERIAL)"));
            EXPECT_TRUE(contains(first, "glColor4ubv(ff 00 00 ff)"));
            bundle.send(2, TRUE);
            bundle.send(2, TRUE);  // the same index twice: once
            bundle.send(1, TRUE);
            // Three sends give two lines: blue for index 2, whose repeat is skipped, then green
            // for index 1.
            EXPECT_EQ(gl.take(), (Lines{"glColor4ubv(00 00 ff ff)", "glColor4ubv(00 ff 00 ff)"}));
        }
        // Afterwards colour material is off again and the diffuse colour pending.
        SoGLLazyElement* lazy = SoGLLazyElement::getInstance(state);
        // While colour material is on, a glColor call also changes the diffuse material. What
        // OpenGL holds after the bundle is the last colour sent, here green, so the diffuse colour
        // has to be sent again.
        EXPECT_NE(lazy->getPendingMask() & SoLazyElement::DIFFUSE_MASK, 0u);
        lazy->send(state, SoLazyElement::ALL_MASK);
        // The recording reaches back to the last take, so it covers the end of the bundle as well
        // as this send. The material returns to the first colour, red.
        EXPECT_EQ(gl.take(), (Lines{"glDisable(GL_COLOR_MATERIAL)",
                                    "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 1 0 0 1)"}));
    });
}
