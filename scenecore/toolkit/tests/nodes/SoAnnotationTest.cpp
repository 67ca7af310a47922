// Annotations: drawn after everything else, without the depth test.

#include "NodeTestSupport.h"

namespace {

// Renders a scene where an annotation comes before a plain callback, and checks the visiting
// order, the depth test during both visits, and its state after the render.
class SoAnnotationTest : public NodeTest {};

}  // namespace

TEST_F(SoAnnotationTest, AnAnnotationIsDrawnLastWithoutTheDepthTest) {
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\n"
        "Separator { Group { Annotation { DEF A Callback {} } } DEF B Callback {} }");
    ASSERT_NE(root, nullptr);
    // Goes in at index 0, ahead of both callbacks, so that B is reached with the depth test on and
    // "flat" at A must come from the annotation.
    root->insertChild(new FnNode([](SoGLRenderAction*) { gl::Enable(GL_DEPTH_TEST); }), 0);
    VisitLog log(
        root,
        [](SoAction*) { return gl::IsEnabled(GL_DEPTH_TEST) ? std::string("depth") : "flat"; },
        SoGLRenderAction::getClassTypeId());
    std::vector<std::string> lines = renderRecorded(root);
    EXPECT_EQ(log.text(), "B:depth A:flat");
    // The test is on again afterwards.
    EXPECT_EQ(lines.back(), "glEnable(GL_DEPTH_TEST)") << lines.back();
    root->unref();
}
