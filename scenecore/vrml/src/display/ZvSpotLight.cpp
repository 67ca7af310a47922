/*
 * Turns a VRML spot light into a GL one. Position and the rest of the light setup come from
 * sendLightToGL(), and globalRender() then adds direction, falloff and cone to the GL light it
 * returned. isValid() reports angles out of range, while rendering clamps them by itself and does
 * not depend on that check.
 */
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPList.h>
#include <scenecore/SbString.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvSpotLight.h>

#include <platformgl/Gl.h>

#include <cmath>

SO_NODE_SOURCE(ZvSpotLight, ZvPointLight);

namespace {
constexpr double kHalfPi = 1.5707963267948966;
// The widest angle a file may give: a right angle written with four
// decimals and room for rounding, so that 1.5709 still passes.
constexpr float kWidestAngle = 1.5709f;

// Zero, negative and NaN angles all fail the first comparison.
bool isLegalSpotAngle(float angle) { return angle > 0.0f && !(angle > kWidestAngle); }
}  // namespace

void ZvSpotLight::initClass() { SO_NODE_INIT_CLASS(ZvSpotLight, ZvPointLight, "SpotLight"); }

ZvSpotLight::ZvSpotLight() {
    SO_NODE_CONSTRUCTOR(ZvSpotLight);
    SO_NODE_ADD_FIELD(direction, (0.0f, 0.0f, -1.0f));
    SO_NODE_ADD_FIELD(beamWidth, (0.785398f));
    SO_NODE_ADD_FIELD(cutOffAngle, (1.570796f));
}

ZvSpotLight::~ZvSpotLight() = default;

ZvNode::FieldAccess ZvSpotLight::getFieldAccess(const SoField* field) const {
    if (field == &direction || field == &beamWidth || field == &cutOffAngle) return EXPOSED_FIELD;
    return ZvPointLight::getFieldAccess(field);
}

// Picks the exponent e for which cos(width)^e equals the square root of 0.5, about 0.707. For the
// default 0.785398 both logarithms are -0.3466, which gives 1. A width of 0.05 would give about
// 277 and is held at 128, the largest exponent GL accepts.
float ZvSpotLight::spotExponent(float width) {
    if (width >= kHalfPi) return 0.0f;
    const double c = std::cos(static_cast<double>(width));
    // A zero (or negative) width would give ln(1) = 0 below: the narrowest beam.
    if (!(c < 1.0)) return 128.0f;
    const double exponent = 0.5 * std::log(0.5) / std::log(c);
    if (!(exponent <= 128.0)) return 128.0f;
    return static_cast<float>(exponent);
}

void ZvSpotLight::globalRender(SoGLRenderAction* action, const SbMatrix& worldMatrix) {
    const int sent = sendLightToGL(action, worldMatrix);
    // A negative result means there is no GL light to set up further.
    if (sent < 0) return;
    const auto light = static_cast<GLenum>(sent);
    SbVec3f d;
    worldMatrix.multDirMatrix(direction.getValue(), d);
    const GLfloat dir[3] = {d[0], d[1], d[2]};
    gl::Lightfv(light, GL_SPOT_DIRECTION, dir);
    gl::Lightf(light, GL_SPOT_EXPONENT, spotExponent(beamWidth.getValue()));
    // Radians to degrees. The widest legal angle, 1.5709, gives 90.006 and is brought back to 90,
    // as GL refuses values just above it; negative and NaN angles become 0.
    float cutOff = cutOffAngle.getValue() * 57.29578f;
    if (!(cutOff >= 0.0f)) cutOff = 0.0f;
    if (cutOff > 90.0f) cutOff = 90.0f;
    gl::Lightf(light, GL_SPOT_CUTOFF, cutOff);
}

// All checks run even after a failure, so the node can be listed more than once, each time with
// its own message at the matching place.
SbBool ZvSpotLight::isValid(SoNodeList& badNodes, SbStringList& messages) {
    SbBool ok = TRUE;
    if (!beamWidth.isDefault() && !isLegalSpotAngle(beamWidth.getValue())) {
        badNodes.append(this);
        messages.append(new SbString("illegal beamWidth value"));
        ok = FALSE;
    }
    if (!cutOffAngle.isDefault() && !isLegalSpotAngle(cutOffAngle.getValue())) {
        badNodes.append(this);
        messages.append(new SbString("illegal cutOffAngle value"));
        ok = FALSE;
    }
    const SbBool pointOk = ZvPointLight::isValid(badNodes, messages);
    return ok && pointOk;
}
