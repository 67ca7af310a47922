/*
 * Sends the viewport rectangle to OpenGL when it changes and again when a pop uncovers an older
 * one. notSent marks a region that has been given its initial value but never sent, and push
 * passes the flag up along with the region so that a later set or pop can tell.
 */
#include <scenecore/SoGLViewportRegionElement.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

void SoGLViewportRegionElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLViewportRegionElement, SoViewportRegionElement);
}

void SoGLViewportRegionElement::init(SoState* state) {
    SoViewportRegionElement::init(state);
    notSent = TRUE;
}

void SoGLViewportRegionElement::push(SoState*) {
    const auto* below = static_cast<const SoGLViewportRegionElement*>(getNextInStack());
    region = below->region;
    notSent = below->notSent;
}

void SoGLViewportRegionElement::pop(SoState* state, const SoElement* prevTopElement) {
    const auto* popped = static_cast<const SoGLViewportRegionElement*>(prevTopElement);
    // Never sent here: OpenGL holds what the popped element sent.
    if (notSent) {
        region = popped->region;
        notSent = FALSE;
        return;
    }
    if (state->isCacheOpen()) captureThis(state);
    send();
}

void SoGLViewportRegionElement::setElt(const SbViewportRegion& newRegion) {
    // An equal region can be skipped only if OpenGL has already received one.
    if (!notSent && newRegion == region) return;
    region = newRegion;
    notSent = FALSE;
    send();
}

void SoGLViewportRegionElement::send() const {
    const SbVec2s& origin = region.getViewportOriginPixels();
    const SbVec2s& size = region.getViewportSizePixels();
    gl::Viewport(origin[0], origin[1], size[0], size[1]);
}
