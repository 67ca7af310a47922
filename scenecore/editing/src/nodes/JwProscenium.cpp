/*
 * A separator whose contents are drawn over what is already on screen. Its render entry points
 * each run the SoSeparator version inside one helper, which lets fragments pass the depth test
 * regardless of depth and squeezes them into a thin slice at the near end.
 */
#include <platformgl/Gl.h>
#include <scenecore/JwProscenium.h>

namespace {

// Saves depth function and range, draws in front, restores them.
template <typename Draw>
void jwProsceniumInFront(Draw draw) {
    GLint depthFunction = GL_LESS;
    GLfloat depthRange[2] = {0.0f, 1.0f};
    gl::GetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    gl::GetFloatv(GL_DEPTH_RANGE, depthRange);
    // Children are not sorted by depth among themselves either: unless one changes the depth
    // function, what is drawn later covers what came earlier.
    gl::DepthFunc(GL_ALWAYS);
    gl::DepthRange(0.0, 0.0001);
    draw();
    gl::DepthFunc(static_cast<GLenum>(depthFunction));
    gl::DepthRange(depthRange[0], depthRange[1]);
}

}  // namespace

SO_NODE_SOURCE(JwProscenium, SoSeparator)

void JwProscenium::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwProscenium, SoSeparator, "JwProscenium");
}

JwProscenium::JwProscenium() {
    SO_NODE_CONSTRUCTOR(JwProscenium);
    isBuiltIn = TRUE;
}

JwProscenium::~JwProscenium() = default;

void JwProscenium::GLRenderBelowPath(SoGLRenderAction* action) {
    jwProsceniumInFront([&] { SoSeparator::GLRenderBelowPath(action); });
}

void JwProscenium::GLRenderInPath(SoGLRenderAction* action) {
    jwProsceniumInFront([&] { SoSeparator::GLRenderInPath(action); });
}

void JwProscenium::GLRenderOffPath(SoGLRenderAction* action) {
    jwProsceniumInFront([&] { SoSeparator::GLRenderOffPath(action); });
}
