/*
 * Holds a light's settings and, when it is switched on, turns them into the eye-space values a
 * view lights with. switchOn first takes a slot from the view, then fills colours, attenuation,
 * position, direction and cone from the view's current matrices, so it has to run after those
 * matrices are set. switchOff gives the slot back.
 */
#include <render_d3d/TeskD3DLight.h>

#include <render_d3d/TeskD3DLog.h>
#include <render_d3d/TeskD3DView.h>

#include <algorithm>
#include <cmath>

namespace {

void d3dNormalise(float v[3]) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector has no direction and stays zero instead of being divided by zero.
    if (length <= 0) return;
    for (int i = 0; i < 3; ++i) v[i] /= length;
}

}  // namespace

void TeskD3DLight::setType(int32_t type) {
    // Relies on the type codes being consecutive, with directional lowest and spot highest.
    if (type < TESK_LIGHT_DIRECTIONAL || type > TESK_LIGHT_SPOT) {
        teskD3DWarn("TeskD3DLight::setType : Invalid light type");
        return;
    }
    type_ = type;
}

void TeskD3DLight::setColor(const float rgb[3]) {
    if (rgb) std::copy_n(rgb, 3, color_);
}

void TeskD3DLight::setDirection(const float xyz[3]) {
    if (xyz) std::copy_n(xyz, 3, direction_);
}

void TeskD3DLight::setLocation(const float xyz[3]) {
    if (xyz) std::copy_n(xyz, 3, location_);
}

void TeskD3DLight::setAmbientIntensity(float intensity) {
    ambientIntensity_ = teskLightIntensity(intensity);
}

void TeskD3DLight::setAttenuation(const float cla[3]) { teskLightAttenuation(cla, attenuation_); }

void TeskD3DLight::switchOn(TeskView* view) {
    auto* d3dView = dynamic_cast<TeskD3DView*>(view);
    if (!d3dView) return;
    const int32_t slot = d3dView->addLight(this);
    // Without a free slot the light keeps its former slot and computed values.
    if (slot < 0) return;
    slot_ = slot;

    for (int i = 0; i < 3; ++i) {
        ambientColor[i] = ambientIntensity_ * color_[i];
        diffuseColor[i] = intensity_ * color_[i];
        specularColor[i] = intensity_ * color_[i];
    }
    ambientColor[3] = diffuseColor[3] = specularColor[3] = 1;

    // The constant term must be above zero because its inverse is taken; otherwise the light does
    // not fade with distance.
    if (type_ != TESK_LIGHT_DIRECTIONAL && attenuation_[0] > 0) {
        constantAttenuation = attenuation_[0];
        inverseConstantAttenuation = 1 / attenuation_[0];
        linearAttenuation = attenuation_[1];
        quadraticAttenuation = attenuation_[2];
    } else {
        constantAttenuation = inverseConstantAttenuation = 1;
        linearAttenuation = quadraticAttenuation = 0;
    }

    const KqrMatrix& modelView = d3dView->getModelView();
    spotExponent = 0;
    // 180 degrees, cosine -1, lets light out in every direction. Only a spot narrows this below.
    cutOffDegrees = 180;
    cutOffCosine = -1;
    spotTable = nullptr;
    isSpot = type_ == TESK_LIGHT_SPOT;
    if (type_ == TESK_LIGHT_DIRECTIONAL) {
        KqrVec3f d;
        modelView.multDirMatrix(KqrVec3f(direction_[0], direction_[1], direction_[2]), d);
        for (int i = 0; i < 3; ++i) {
            eyeDirection[i] = d[i];
            eyePosition[i] = -d[i];
            lightVector[i] = -d[i];
        }
        // A fourth component of 0 marks a direction; point and spot lights set 1 in eyePosition
        // for a place.
        eyeDirection[3] = eyePosition[3] = lightVector[3] = 0;
        d3dNormalise(lightVector);
        for (int i = 0; i < 3; ++i) halfVector[i] = lightVector[i];
        // The viewer is taken to lie along +z. A light vector (1, 0, 0) becomes (1, 0, 1), then
        // about (0.707, 0, 0.707).
        halfVector[2] += 1;
        d3dNormalise(halfVector);
        halfVector[3] = 1;
        return;
    }

    KqrVec3f p;
    modelView.multVecMatrix(KqrVec3f(location_[0], location_[1], location_[2]), p);
    for (int i = 0; i < 3; ++i) eyePosition[i] = p[i];
    eyePosition[3] = 1;
    if (type_ == TESK_LIGHT_POINT) {
        eyeDirection[0] = eyeDirection[1] = 0;
        eyeDirection[2] = -1;
        eyeDirection[3] = 0;
        return;
    }

    KqrVec3f d;
    d3dView->getNormalMatrix().multDirMatrix(KqrVec3f(direction_[0], direction_[1], direction_[2]),
                                             d);
    for (int i = 0; i < 3; ++i) eyeDirection[i] = d[i];
    eyeDirection[3] = 0;
    spotExponent = teskSpotExponent(beamWidth_);
    spotTable = d3dView->getPowerTable(spotExponent);
    // The angle is in radians: 0.785398 becomes 45 degrees and a cosine of about 0.707. Wider
    // cones stop at 90 degrees, cosine 0.
    cutOffDegrees = std::clamp(cutOffAngle_ * 57.295784f, 0.0f, 90.0f);
    cutOffCosine = std::cos(cutOffDegrees * 0.017453292f);
}

void TeskD3DLight::switchOff(TeskView* view) {
    auto* d3dView = dynamic_cast<TeskD3DView*>(view);
    if (slot_ >= 0 && d3dView) d3dView->removeLight(slot_);
    // Cleared whatever the view is, so a second call removes nothing.
    slot_ = -1;
}
