/*
 * Sends a light with a position in space to GL, using the world matrix it is given instead of the
 * traversal state. sendLightToGL does the part that does not depend on a cone and returns the GL
 * light, so that globalRender can then add the spot settings. Validation is separate and does not
 * stop rendering.
 */
#include <scenecore/SbMatrix.h>
#include <scenecore/SbString.h>
#include <scenecore/SoGLLightIdElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvPointLight.h>

#include <platformgl/Gl.h>

#include <scenecore/SbPList.h>

SO_NODE_SOURCE(ZvPointLight, ZvGlobalLight);

void ZvPointLight::initClass() { SO_NODE_INIT_CLASS(ZvPointLight, ZvGlobalLight, "PointLight"); }

ZvPointLight::ZvPointLight() {
    SO_NODE_CONSTRUCTOR(ZvPointLight);
    SO_NODE_ADD_FIELD(location, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(radius, (100.0f));
    SO_NODE_ADD_FIELD(attenuation, (1.0f, 0.0f, 0.0f));
}

ZvPointLight::~ZvPointLight() = default;

ZvNode::FieldAccess ZvPointLight::getFieldAccess(const SoField* field) const {
    if (field == &location || field == &radius || field == &attenuation) return EXPOSED_FIELD;
    return ZvGlobalLight::getFieldAccess(field);
}

// Returns the GL enum as an int, or a negative value if the light is off or no id was available.
// Spot parameters are left untouched, so the caller must set them.
int ZvPointLight::sendLightToGL(SoGLRenderAction* action, const SbMatrix& worldMatrix) {
    if (!on.getValue()) return -1;
    const int32_t id = SoGLLightIdElement::increment(action->getState(), this);
    if (id < 0) return id;
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(id);
    sendColors(static_cast<int>(light));
    SbVec3f where;
    worldMatrix.multVecMatrix(location.getValue(), where);
    // With w = 1 this is a point, already in world space. GL still applies the current modelview
    // matrix, which should therefore hold the viewing transform alone.
    const GLfloat position[4] = {where[0], where[1], where[2], 1.0f};
    gl::Lightfv(light, GL_POSITION, position);
    SbVec3f a = attenuation.getValue();
    // No attenuation at all is no light at all in GL: treat it as none.
    if (a[0] == 0.0f && a[1] == 0.0f && a[2] == 0.0f) a.setValue(1.0f, 0.0f, 0.0f);
    // GL divides the light by a[0] + a[1] * d + a[2] * d * d: with (1, 0, 1), a surface at
    // distance 2 gets one fifth.
    gl::Lightf(light, GL_CONSTANT_ATTENUATION, a[0]);
    gl::Lightf(light, GL_LINEAR_ATTENUATION, a[1]);
    gl::Lightf(light, GL_QUADRATIC_ATTENUATION, a[2]);
    return static_cast<int>(light);
}

void ZvPointLight::globalRender(SoGLRenderAction* action, const SbMatrix& worldMatrix) {
    const int light = sendLightToGL(action, worldMatrix);
    if (light < 0) return;
    // A cutoff of 180 shines in all directions and overrides a cone left on this GL light.
    gl::Lightf(static_cast<GLenum>(light), GL_SPOT_EXPONENT, 0.0f);
    gl::Lightf(static_cast<GLenum>(light), GL_SPOT_CUTOFF, 180.0f);
}

SbBool ZvPointLight::isValid(SoNodeList& badNodes, SbStringList& messages) {
    SbBool ok = TRUE;
    // Written as a negated >= so that NaN is rejected along with negative values.
    if (!radius.isDefault() && !(radius.getValue() >= 0.0f)) {
        badNodes.append(this);
        messages.append(new SbString("negative radius value"));
        ok = FALSE;
    }
    const SbVec3f a = attenuation.getValue();
    if (!attenuation.isDefault() && !(a[0] >= 0.0f && a[1] >= 0.0f && a[2] >= 0.0f)) {
        // The node is added once for each message, so a light with a bad radius and bad
        // attenuation appears twice.
        badNodes.append(this);
        messages.append(new SbString("negative attenuation values"));
        ok = FALSE;
    }
    const SbBool nodeOk = ZvGlobalLight::isValid(badNodes, messages);
    return ok && nodeOk;
}
