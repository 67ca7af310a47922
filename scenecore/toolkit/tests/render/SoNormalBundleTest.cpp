/*
 * Shows that a normal bundle asks for generated normals only while the state holds none. The first
 * bundle generates them for one triangle and puts them into the state until it is destroyed, which
 * is why it has a block of its own.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoNormalBundle.h>
#include <scenecore/SoNormalElement.h>

#include <memory>

namespace {

class SoNormalBundleTest : public RenderTest {
protected:
    Recording gl;
};

}  // namespace

TEST_F(SoNormalBundleTest, NormalsAreGeneratedOnlyWithoutNormalsInTheState) {
    std::unique_ptr<SbVec3f[]> generated;
    renderFn([&](SoGLRenderAction* a) {
        SoState* state = a->getState();
        {
            SoNormalBundle bundle(a, TRUE);
            ASSERT_TRUE(bundle.shouldGenerate(3));
            bundle.triangle(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0));
            // Normal i of the result belongs to vertex 2 + i.
            bundle.generate(2, TRUE);
            generated.reset(bundle.getGeneratedNormals());
            // The three vertices take places 2, 3 and 4, so the array has 2 + 3 = 5 entries.
            EXPECT_EQ(bundle.getNumGeneratedNormals(), 5);
            EXPECT_EQ(SoNormalElement::getInstance(state)->getNum(), 5);
            EXPECT_EQ(bundle.get(4), SbVec3f(0, 0, 1));
            gl.take();
            bundle.send(2);
            EXPECT_EQ(gl.take(), std::vector<std::string>{"glNormal3fv(0 0 1)"});
        }
        // The bundle's push is gone with it.
        EXPECT_EQ(SoNormalElement::getInstance(state)->getNum(), 0);

        static const SbVec3f one(0, 1, 0);
        SoNormalElement::set(state, a->getCurPathTail(), 1, &one);
        SoNormalBundle bundle(a, TRUE);
        // One normal in the state is enough for the answer no, even though 100 are asked for.
        EXPECT_FALSE(bundle.shouldGenerate(100));
    });
}
