/*
 * Numbers the light sources of nested scopes and enables the matching OpenGL light for each id
 * below the limit. The value is the id of the latest light; push copies it, so inner scopes count
 * on from the outer one. Pop disables the lights added in the scope it ends.
 */
#include <scenecore/SoGLLightIdElement.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

namespace {
// Asked once; an answer of 0 (no context yet) is asked again.
int32_t maxLights = 0;
}  // namespace

void SoGLLightIdElement::initClass() { SO_ELEMENT_INIT_CLASS(SoGLLightIdElement, SoInt32Element); }

void SoGLLightIdElement::init(SoState*) { value = getDefault(); }

void SoGLLightIdElement::push(SoState*) {
    value = static_cast<const SoGLLightIdElement*>(getNextInStack())->value;
}

int32_t SoGLLightIdElement::getMaxGLSources() {
    if (maxLights <= 0) {
        GLint answer = 0;
        gl::GetIntegerv(GL_MAX_LIGHTS, &answer);
        maxLights = answer;
    }
    return maxLights;
}

int32_t SoGLLightIdElement::increment(SoState* state) {
    auto* elt = static_cast<SoGLLightIdElement*>(getElement(state, classStackIndex));
    if (elt == nullptr) return -1;
    // The count grows even past the last light, so pops stay balanced.
    ++elt->value;
    // With 8 lights, id 7 is enabled and id 8 gives -1.
    if (elt->value >= getMaxGLSources()) return -1;
    gl::Enable(GL_LIGHT0 + static_cast<GLenum>(elt->value));
    return elt->value;
}

void SoGLLightIdElement::pop(SoState* state, const SoElement* prevTopElement) {
    if (state->isCacheOpen()) captureThis(state);
    int32_t max = getMaxGLSources();
    for (int32_t id = static_cast<const SoGLLightIdElement*>(prevTopElement)->value; id > value;
         --id) {
        // Ids past the limit were counted but not enabled.
        if (id < max) gl::Disable(GL_LIGHT0 + static_cast<GLenum>(id));
    }
}
