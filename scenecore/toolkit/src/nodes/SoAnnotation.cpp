/*
 * Draws its children late and without depth testing, so that nearer geometry drawn before them
 * does not hide them. GLRender first only queues a copy of the current path, and does the drawing
 * when the action comes back for its delayed paths.
 */
#include <platformgl/Gl.h>

#include <scenecore/SoAnnotation.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoPath.h>

SO_NODE_SOURCE(SoAnnotation, SoSeparator)

void SoAnnotation::initClass() { SO_NODE_INIT_CLASS(SoAnnotation, SoSeparator, "Annotation"); }

SoAnnotation::SoAnnotation() {
    SO_NODE_CONSTRUCTOR(SoAnnotation);
    SO_NODE_IS_BUILT_IN();
}

SoAnnotation::~SoAnnotation() = default;

void SoAnnotation::GLRender(SoGLRenderAction* action) {
    if (!action->isRenderingDelayedPaths()) {
        // Drawn later: a cache of this pass must not hold it.
        SoCacheElement::invalidate(action->getState());
        action->addDelayedPath(action->getCurPath()->copy());
        return;
    }
    // Turned back on afterwards only if it was on here, so the surrounding state is kept.
    const bool depthTest = gl::IsEnabled(GL_DEPTH_TEST) != GL_FALSE;
    if (depthTest) gl::Disable(GL_DEPTH_TEST);
    SoSeparator::GLRender(action);
    if (depthTest) gl::Enable(GL_DEPTH_TEST);
}
