/*
 * Turns a clip plane added to the traversal state into an OpenGL clip plane at once, numbered by
 * its position in the element. Popping a scope disables the planes that scope added. Planes past
 * the OpenGL limit stay in the element's count but are not sent.
 */
#include <scenecore/SoGLClipPlaneElement.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

#include <algorithm>

namespace {
int maxPlanes = 0;  // asked once; 0 (no context yet) is asked again
}  // namespace

int SoGLClipPlaneElement::getMaxGLPlanes() {
    if (maxPlanes <= 0) {
        GLint answer = 0;
        gl::GetIntegerv(GL_MAX_CLIP_PLANES, &answer);
        maxPlanes = answer;
    }
    return maxPlanes;
}

void SoGLClipPlaneElement::addToElt(const SbPlane& plane, const SbMatrix& modelMatrix) {
    SoClipPlaneElement::addToElt(plane, modelMatrix);
    int index = getNum() - 1;
    if (index >= getMaxGLPlanes()) return;
    // OpenGL keeps the side where a x + b y + c z + d >= 0.
    const SbVec3f& normal = plane.getNormal();
    // OpenGL transforms the equation by the modelview matrix current at this call.
    const GLdouble equation[4] = {normal[0], normal[1], normal[2], -plane.getDistanceFromOrigin()};
    gl::ClipPlane(GL_CLIP_PLANE0 + static_cast<GLenum>(index), equation);
    gl::Enable(GL_CLIP_PLANE0 + static_cast<GLenum>(index));
}

void SoGLClipPlaneElement::pop(SoState* state, const SoElement* prevTopElement) {
    if (state->isCacheOpen()) captureThis(state);
    // With 2 planes left of 4 and a limit of 6, planes 2 and 3 are disabled.
    int last = std::min(static_cast<const SoGLClipPlaneElement*>(prevTopElement)->getNum(),
                        getMaxGLPlanes());
    for (int i = getNum(); i < last; ++i) gl::Disable(GL_CLIP_PLANE0 + static_cast<GLenum>(i));
    SoClipPlaneElement::pop(state, prevTopElement);
}
