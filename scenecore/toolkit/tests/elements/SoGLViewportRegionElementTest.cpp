/*
 * Checks when the viewport and scissor calls are sent: on the first traversal, not again while
 * nothing changes, and with the scissor test on only for a partial update area. One action is
 * applied repeatedly, so what it sent before carries over to the next apply.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoGLUpdateAreaElement.h>
#include <scenecore/SoGLViewportRegionElement.h>

namespace {

using Lines = std::vector<std::string>;

class SoGLViewportRegionElementTest : public RenderTest {
protected:
    Recording gl;
};

}  // namespace

TEST_F(SoGLViewportRegionElementTest, TheViewportIsSentOnceAndTheUpdateAreaAsScissor) {
    Graph<> g;
    SbViewportRegion region(100, 100);  // equal to the element's initial region
    SoGLRenderAction action(region);
    action.setCacheContext(uniqueContext());
    action.apply(g.root);
    // The first apply must send the region although the element already holds an equal one, as GL
    // has not had it yet.
    EXPECT_EQ(gl.recorder.linesStartingWith("glViewport("), Lines{"glViewport(0, 0, 100, 100)"});
    EXPECT_EQ(gl.recorder.linesStartingWith("glScissor("), Lines{"glScissor(0, 0, 100, 100)"});
    EXPECT_EQ(gl.count("glEnable(GL_SCISSOR_TEST)"), 0u);
    gl.take();
    action.apply(g.root);
    EXPECT_EQ(gl.count("glViewport("), 0u);
    EXPECT_EQ(gl.count("glScissor("), 0u);

    bool whole = false;
    g.add(new FnNode([&](SoGLRenderAction* a) {
        SbVec2f origin, size;
        whole = SoGLUpdateAreaElement::get(a->getState(), origin, size);
    }));
    action.apply(g.root);
    EXPECT_TRUE(whole);
    // The area is given as fractions of the viewport: half of 100 pixels gives x 50 and width 50.
    action.setUpdateArea(SbVec2f(0.5f, 0), SbVec2f(0.5f, 1));
    gl.take();
    action.apply(g.root);
    EXPECT_FALSE(whole);
    EXPECT_EQ(gl.take(), (Lines{"glScissor(50, 0, 50, 100)", "glEnable(GL_SCISSOR_TEST)",
                                "glDisable(GL_SCISSOR_TEST)"}));
}
