/*
 * Sets up a GL light that shines in one direction, at the point where traversal reaches the node.
 * It takes a light id from the state, sends the colours through the base class, then the
 * direction, and last hands over to the base class traversal.
 */
#include <scenecore/SoGLLightIdElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/ZvDirectionalLight.h>

#include <platformgl/Gl.h>

SO_NODE_SOURCE(ZvDirectionalLight, ZvLight);

void ZvDirectionalLight::initClass() {
    SO_NODE_INIT_CLASS(ZvDirectionalLight, ZvLight, "DirectionalLight");
}

ZvDirectionalLight::ZvDirectionalLight() {
    SO_NODE_CONSTRUCTOR(ZvDirectionalLight);
    SO_NODE_ADD_FIELD(direction, (0.0f, 0.0f, -1.0f));
}

ZvDirectionalLight::~ZvDirectionalLight() = default;

ZvNode::FieldAccess ZvDirectionalLight::getFieldAccess(const SoField* field) const {
    if (field == &direction) return EXPOSED_FIELD;
    return ZvLight::getFieldAccess(field);
}

void ZvDirectionalLight::GLRenderChildren(SoGLRenderAction* action) {
    // Tested before the increment, so a light that is off uses up no id.
    if (!on.getValue()) return;
    const int32_t id = SoGLLightIdElement::increment(action->getState(), this);
    if (id < 0) return;
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(id);
    sendColors(static_cast<int>(light));
    const SbVec3f d = direction.getValue();
    // w = 0: a light at infinity shining along the direction.
    const GLfloat position[4] = {-d[0], -d[1], -d[2], 0.0f};
    gl::Lightfv(light, GL_POSITION, position);
    // GL keeps spot settings per light, so values left by a spotlight on this id must be cleared.
    gl::Lightf(light, GL_SPOT_EXPONENT, 0.0f);
    gl::Lightf(light, GL_SPOT_CUTOFF, 180.0f);
    ZvLight::GLRenderChildren(action);
}

void ZvDirectionalLight::GLRenderOffPath(SoGLRenderAction* action) { GLRenderBelowPath(action); }
