/*
 * Keeps an update area as fractions of the window and turns it into OpenGL's scissor rectangle. A
 * set sends when the area changes or nothing was sent yet; a pop sends the uncovered area again,
 * unless that area was never sent. In that case the element adopts what the popped one left in
 * OpenGL. Sending sets the rectangle but doesn't switch the scissor test itself.
 */
#include <scenecore/SoGLUpdateAreaElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewportRegionElement.h>

#include <platformgl/Gl.h>

void SoGLUpdateAreaElement::initClass() { SO_ELEMENT_INIT_CLASS(SoGLUpdateAreaElement, SoElement); }

void SoGLUpdateAreaElement::init(SoState*) {
    origin = getDefaultOrigin();
    size = getDefaultSize();
    notSent = TRUE;
}

void SoGLUpdateAreaElement::push(SoState*) {
    const auto* below = static_cast<const SoGLUpdateAreaElement*>(getNextInStack());
    origin = below->origin;
    size = below->size;
    notSent = below->notSent;
}

void SoGLUpdateAreaElement::pop(SoState* state, const SoElement* prevTopElement) {
    const auto* popped = static_cast<const SoGLUpdateAreaElement*>(prevTopElement);
    // An area that was never sent gives way to the popped values, because those are what OpenGL
    // holds now.
    if (notSent) {
        origin = popped->origin;
        size = popped->size;
        notSent = FALSE;
        return;
    }
    if (state->isCacheOpen()) captureThis(state);
    send(state);
}

void SoGLUpdateAreaElement::set(SoState* state, const SbVec2f& newOrigin, const SbVec2f& newSize) {
    auto* elt = static_cast<SoGLUpdateAreaElement*>(getElement(state, classStackIndex));
    if (elt == nullptr) return;
    if (!elt->notSent && newOrigin == elt->origin && newSize == elt->size) return;
    elt->origin = newOrigin;
    elt->size = newSize;
    elt->notSent = FALSE;
    elt->send(state);
}

SbBool SoGLUpdateAreaElement::get(SoState* state, SbVec2f& outOrigin, SbVec2f& outSize) {
    const auto* elt =
        static_cast<const SoGLUpdateAreaElement*>(getConstElementNoCapture(state, classStackIndex));
    // With no element in the state the default area is reported, and TRUE says that it is the
    // default.
    if (elt == nullptr) {
        outOrigin = getDefaultOrigin();
        outSize = getDefaultSize();
        return TRUE;
    }
    // The element was fetched without a capture, so the dependence is recorded here, after the
    // null test.
    if (state->isCacheOpen()) elt->captureThis(state);
    outOrigin = elt->origin;
    outSize = elt->size;
    return outOrigin == getDefaultOrigin() && outSize == getDefaultSize();
}

void SoGLUpdateAreaElement::send(SoState* state) const {
    SbVec2s window = state->isElementEnabled(SoViewportRegionElement::getClassStackIndex())
                         ? SoViewportRegionElement::get(state).getWindowSize()
                         : SbVec2s(0, 0);
    auto scaled = [](short side, float fraction) {
        // The cast drops the fraction: a window side of 801 at 0.25 gives 200.25, so 200 pixels.
        // Offsets and sizes are cut separately.
        return static_cast<GLint>(static_cast<float>(side) * fraction);
    };
    gl::Scissor(scaled(window[0], origin[0]), scaled(window[1], origin[1]),
                scaled(window[0], size[0]), scaled(window[1], size[1]));
}

SbBool SoGLUpdateAreaElement::matches(const SoElement* elt) const {
    const auto* other = static_cast<const SoGLUpdateAreaElement*>(elt);
    // notSent stays out of the comparison: it tells what OpenGL has received, not what the area
    // is.
    return other->origin == origin && other->size == size;
}

SoElement* SoGLUpdateAreaElement::copyMatchInfo() const {
    auto* copy = static_cast<SoGLUpdateAreaElement*>(createSameType());
    if (copy != nullptr) {
        copy->origin = origin;
        copy->size = size;
    }
    return copy;
}
