/*
 * Turns light nodes into OpenGL light settings during rendering. Each kind first calls
 * beginGLLight, which claims a light number from the state and sends the colours, and stops if
 * none was given. It then sends its placement under that number, and the point and spot lights add
 * the attenuation from the state. Numbers can be used again by later lights, so each kind sends
 * its exponent and cut-off even when it has no cone.
 */
#include <platformgl/Gl.h>

#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoGLLightIdElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoLightAttenuationElement.h>
#include <scenecore/SoPointLight.h>
#include <scenecore/SoSpotLight.h>

#include <algorithm>

#include "SoEnableElements.h"

SO_NODE_ABSTRACT_SOURCE(SoLight, SoNode)
SO_NODE_SOURCE(SoDirectionalLight, SoLight)
SO_NODE_SOURCE(SoPointLight, SoLight)
SO_NODE_SOURCE(SoSpotLight, SoLight)

void SoLight::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(SoLight, SoNode, "Light");
    enableElements<SoGLRenderAction, SoGLLightIdElement, SoLightAttenuationElement>();
}

SoLight::SoLight() {
    SO_NODE_CONSTRUCTOR(SoLight);
    SO_NODE_ADD_FIELD(on, (TRUE));
    SO_NODE_ADD_FIELD(intensity, (1.0f));
    SO_NODE_ADD_FIELD(color, (1.0f, 1.0f, 1.0f));
}

SoLight::~SoLight() = default;

int SoLight::beginGLLight(SoGLRenderAction* action) {
    // A light that is off returns before the increment, so it uses up no light number.
    if (!on.getValue()) return -1;
    int id = SoGLLightIdElement::increment(action->getState(), this);
    // A negative number means no OpenGL light is to be had; callers take -1 as the sign to send
    // nothing more.
    if (id < 0) return -1;
    const auto light = static_cast<GLenum>(GL_LIGHT0 + id);
    // Intensity scales the colour before it is sent: 0.5 with (1, 0.5, 0) gives (0.5, 0.25, 0).
    // The same result serves diffuse and specular, while the light's own ambient part stays black.
    SbColor c = color.getValue() * intensity.getValue();
    const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat colour[4] = {c[0], c[1], c[2], 1.0f};
    gl::Lightfv(light, GL_AMBIENT, ambient);
    gl::Lightfv(light, GL_DIFFUSE, colour);
    gl::Lightfv(light, GL_SPECULAR, colour);
    return id;
}

void SoLight::sendPlacement(int id, const SbVec3f& where, float w, float exponent, float cutOff) {
    const auto light = static_cast<GLenum>(GL_LIGHT0 + id);
    const GLfloat position[4] = {where[0], where[1], where[2], w};
    // OpenGL transforms the position by the modelview matrix current at this call, so it must be
    // sent while the node is being traversed. A w of 0 makes it a direction, and 1 a point.
    gl::Lightfv(light, GL_POSITION, position);
    gl::Lightf(light, GL_SPOT_EXPONENT, exponent);
    gl::Lightf(light, GL_SPOT_CUTOFF, cutOff);
}

void SoLight::sendAttenuation(SoGLRenderAction* action, int id) {
    const auto light = static_cast<GLenum>(GL_LIGHT0 + id);
    const SbVec3f& attenuation = SoLightAttenuationElement::get(action->getState());
    // The element keeps the quadratic factor first and the constant one last, so the indices run
    // backwards here: (0, 0, 1) means no fall-off.
    gl::Lightf(light, GL_CONSTANT_ATTENUATION, attenuation[2]);
    gl::Lightf(light, GL_LINEAR_ATTENUATION, attenuation[1]);
    gl::Lightf(light, GL_QUADRATIC_ATTENUATION, attenuation[0]);
}

// ---- directional ------------------------------------------------------------------

void SoDirectionalLight::initClass() {
    SO_NODE_INIT_CLASS(SoDirectionalLight, SoLight, "DirectionalLight");
}

SoDirectionalLight::SoDirectionalLight() {
    SO_NODE_CONSTRUCTOR(SoDirectionalLight);
    SO_NODE_ADD_FIELD(direction, (0.0f, 0.0f, -1.0f));
    SO_NODE_IS_BUILT_IN();
}

SoDirectionalLight::~SoDirectionalLight() = default;

void SoDirectionalLight::GLRender(SoGLRenderAction* action) {
    int id = beginGLLight(action);
    if (id < 0) return;
    // OpenGL takes the direction towards the light (0 - d: no negative zeros).
    const SbVec3f& d = direction.getValue();
    // A cut-off of 180 means no cone. Attenuation is not sent, because OpenGL does not apply it to
    // a light with w at 0.
    sendPlacement(id, SbVec3f(0.0f - d[0], 0.0f - d[1], 0.0f - d[2]), 0.0f, 0.0f, 180.0f);
}

// ---- point ------------------------------------------------------------------------

void SoPointLight::initClass() { SO_NODE_INIT_CLASS(SoPointLight, SoLight, "PointLight"); }

SoPointLight::SoPointLight() {
    SO_NODE_CONSTRUCTOR(SoPointLight);
    SO_NODE_ADD_FIELD(location, (0.0f, 0.0f, 1.0f));
    SO_NODE_IS_BUILT_IN();
}

SoPointLight::~SoPointLight() = default;

void SoPointLight::GLRender(SoGLRenderAction* action) {
    int id = beginGLLight(action);
    if (id < 0) return;
    sendPlacement(id, location.getValue(), 1.0f, 0.0f, 180.0f);
    sendAttenuation(action, id);
}

// ---- spot -------------------------------------------------------------------------

void SoSpotLight::initClass() { SO_NODE_INIT_CLASS(SoSpotLight, SoLight, "SpotLight"); }

SoSpotLight::SoSpotLight() {
    SO_NODE_CONSTRUCTOR(SoSpotLight);
    SO_NODE_ADD_FIELD(location, (0.0f, 0.0f, 1.0f));
    SO_NODE_ADD_FIELD(direction, (0.0f, 0.0f, -1.0f));
    SO_NODE_ADD_FIELD(dropOffRate, (0.0f));
    // The angle is in radians, measured from the axis to the edge of the cone: 0.785398 is 45
    // degrees.
    SO_NODE_ADD_FIELD(cutOffAngle, (0.785398f));
    SO_NODE_IS_BUILT_IN();
}

SoSpotLight::~SoSpotLight() = default;

void SoSpotLight::GLRender(SoGLRenderAction* action) {
    int id = beginGLLight(action);
    if (id < 0) return;
    // OpenGL refuses exponents outside 0..128 and cut-offs outside 0..90
    // (but 180), and the light would keep what an earlier light left.
    float rate = dropOffRate.getValue();
    // A rate of 0.25 gives 32, and rates of 1 or more give 128. Zero, negative and NaN rates fail
    // the test and give 0.01, inside the accepted range.
    float exponent = rate > 0.0f ? std::min(128.0f * rate, 128.0f) : 0.01f;
    float cutOff = cutOffAngle.getValue() * 57.29577951308232f;
    if (!(cutOff >= 0.0f)) cutOff = 0.0f;  // NaN too
    // The upper limit is applied here: 2 radians is about 114.6 degrees and is sent as 90, so a
    // spot light never reaches the special value 180.
    sendPlacement(id, location.getValue(), 1.0f, exponent, std::min(cutOff, 90.0f));
    const SbVec3f& d = direction.getValue();
    const GLfloat spotDirection[3] = {d[0], d[1], d[2]};
    // Like the position, the direction is transformed by the modelview matrix current at the call.
    gl::Lightfv(static_cast<GLenum>(GL_LIGHT0 + id), GL_SPOT_DIRECTION, spotDirection);
    sendAttenuation(action, id);
}
