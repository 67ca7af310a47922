/*
 * Stores a light's values and sends them to one of OpenGL's fixed-function lights. The setters
 * only store; switchOn takes a slot from the view and apply sends everything, so a change to a
 * light already on needs another apply. index_ ties the object to its slot and is negative while
 * it has none.
 */
#include <render_gl/TeskGlLight.h>

#include <render_gl/TeskGlView.h>
#include <render_gl/TeskGlWarnings.h>

#include <platformgl/Gl.h>

#include <cmath>
#include <cstring>

void TeskGlLight::setType(int32_t type) {
    // The test relies on the directional code being the lowest and the spot code the highest. A
    // refused code keeps the former type.
    if (type < TESK_LIGHT_DIRECTIONAL || type > TESK_LIGHT_SPOT) {
        teskGlWarning("TeskGlLight::setType : Invalid light type");
        return;
    }
    type_ = type;
}

void TeskGlLight::setColor(const float rgb[3]) { std::memcpy(color_, rgb, sizeof color_); }

void TeskGlLight::setDirection(const float xyz[3]) {
    std::memcpy(direction_, xyz, sizeof direction_);
}

void TeskGlLight::setLocation(const float xyz[3]) { std::memcpy(location_, xyz, sizeof location_); }

void TeskGlLight::setAmbientIntensity(float intensity) {
    ambientIntensity_ = teskLightIntensity(intensity);
}

void TeskGlLight::setAttenuation(const float cla[3]) { teskLightAttenuation(cla, attenuation_); }

void TeskGlLight::switchOn(TeskView* view) {
    auto* glView = dynamic_cast<TeskGlView*>(view);
    if (!glView) return;
    // With all slots taken this is -1, and apply then sends nothing.
    index_ = glView->addLight(this);
    // Position and direction are taken in the model space in force.
    glView->loadModelView();
    apply();
}

void TeskGlLight::switchOff(TeskView* view) {
    if (auto* glView = dynamic_cast<TeskGlView*>(view)) glView->removeLight(index_);
    // disable still needs index_, so it is reset only afterwards; the other way round the OpenGL
    // light would stay on.
    disable();
    index_ = -1;
}

float TeskGlLight::spotExponent() const { return teskSpotExponent(beamWidth_); }

float TeskGlLight::spotCutOff() const {
    // Radians to degrees, held to 0 to 90 because OpenGL accepts only that range and the special
    // value 180. For example 0.7854 gives 45, while 2 gives 114.6 and is cut to 90.
    float degrees = cutOffAngle_ * 57.295784f;
    return degrees < 0 ? 0 : (degrees > 90 ? 90 : degrees);
}

void TeskGlLight::apply() {
    if (index_ < 0) return;
    GLenum light = GL_LIGHT0 + GLenum(index_);
    gl::Enable(light);
    const float diffuse[4] = {color_[0] * intensity_, color_[1] * intensity_,
                              color_[2] * intensity_, 1};
    const float ambient[4] = {color_[0] * ambientIntensity_, color_[1] * ambientIntensity_,
                              color_[2] * ambientIntensity_, 1};
    gl::Lightfv(light, GL_DIFFUSE, diffuse);
    gl::Lightfv(light, GL_SPECULAR, diffuse);
    gl::Lightfv(light, GL_AMBIENT, ambient);
    // A fourth coordinate of 0 makes the position a direction, and OpenGL does not attenuate such
    // a light, hence the early return.
    if (type_ == TESK_LIGHT_DIRECTIONAL) {
        // Towards the light, at infinity.
        const float position[4] = {-direction_[0], -direction_[1], -direction_[2], 0};
        gl::Lightfv(light, GL_POSITION, position);
        gl::Lightf(light, GL_SPOT_EXPONENT, 0);
        gl::Lightf(light, GL_SPOT_CUTOFF, 180);
        return;
    }
    const float position[4] = {location_[0], location_[1], location_[2], 1};
    gl::Lightfv(light, GL_POSITION, position);
    if (type_ == TESK_LIGHT_SPOT) {
        gl::Lightfv(light, GL_SPOT_DIRECTION, direction_);
        gl::Lightf(light, GL_SPOT_EXPONENT, spotExponent());
        gl::Lightf(light, GL_SPOT_CUTOFF, spotCutOff());
    } else {
        // The slot may still hold a spot light's cone; 180 makes the light shine in every
        // direction.
        gl::Lightf(light, GL_SPOT_EXPONENT, 0);
        gl::Lightf(light, GL_SPOT_CUTOFF, 180);
    }
    gl::Lightf(light, GL_CONSTANT_ATTENUATION, attenuation_[0]);
    gl::Lightf(light, GL_LINEAR_ATTENUATION, attenuation_[1]);
    gl::Lightf(light, GL_QUADRATIC_ATTENUATION, attenuation_[2]);
}

void TeskGlLight::disable() {
    if (index_ >= 0) gl::Disable(GL_LIGHT0 + GLenum(index_));
}
