/*
 * Sends a scene's ambient light and fog to OpenGL while rendering and records the light
 * attenuation in the state. GLRender does the three in turn and leaves the fog to sendFog, which
 * settles on a visibility distance before it picks one of three fog equations. Ambient light and
 * fog go directly to OpenGL, whereas the attenuation waits in its element for whoever reads it.
 */
#include <platformgl/Gl.h>

#include <scenecore/SoEnvironment.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoLightAttenuationElement.h>
#include <scenecore/SoViewVolumeElement.h>

#include "SoEnableElements.h"

SO_NODE_SOURCE(SoEnvironment, SoNode)

void SoEnvironment::initClass() {
    SO_NODE_INIT_CLASS(SoEnvironment, SoNode, "Environment");
    enableElements<SoGLRenderAction, SoLightAttenuationElement, SoViewVolumeElement>();
}

SoEnvironment::SoEnvironment() {
    SO_NODE_CONSTRUCTOR(SoEnvironment);
    SO_NODE_ADD_FIELD(ambientIntensity, (0.2f));
    SO_NODE_ADD_FIELD(ambientColor, (1.0f, 1.0f, 1.0f));
    SO_NODE_ADD_FIELD(attenuation, (0.0f, 0.0f, 1.0f));
    SO_NODE_ADD_FIELD(fogType, (NONE));
    SO_NODE_ADD_FIELD(fogColor, (1.0f, 1.0f, 1.0f));
    SO_NODE_ADD_FIELD(fogVisibility, (0.0f));
    SO_NODE_DEFINE_ENUM_VALUE(FogType, NONE);
    SO_NODE_DEFINE_ENUM_VALUE(FogType, HAZE);
    SO_NODE_DEFINE_ENUM_VALUE(FogType, FOG);
    SO_NODE_DEFINE_ENUM_VALUE(FogType, SMOKE);
    SO_NODE_SET_SF_ENUM_TYPE(fogType, FogType);
    SO_NODE_IS_BUILT_IN();
}

SoEnvironment::~SoEnvironment() = default;

// Both densities leave the same share of an object's colour at the visibility distance. For a
// visibility of 100 they are 0.04 and 0.02: GL_EXP gives exp(-0.04 * 100) and GL_EXP2 gives
// exp(-(0.02 * 100)^2), both exp(-4) or about 2 percent. The visibility must not be zero, which
// sendFog rules out first.
float SoEnvironment::computeDensity(float visibility, SbBool squared) {
    return (squared ? 2.0f : 4.0f) / visibility;
}

void SoEnvironment::GLRender(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // With the default intensity of 0.2 and white, each component becomes 0.2.
    SbColor ambient = ambientColor.getValue() * ambientIntensity.getValue();
    const GLfloat ambientValue[4] = {ambient[0], ambient[1], ambient[2], 1.0f};
    gl::LightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientValue);
    SoLightAttenuationElement::set(state, this, attenuation.getValue());
    sendFog(state);
}

void SoEnvironment::sendFog(SoState* state) {
    const int type = fogType.getValue();
    if (type != HAZE && type != FOG && type != SMOKE) {
        gl::Disable(GL_FOG);
        return;
    }
    float visibility = fogVisibility.getValue();
    // Written as a negated comparison so that a NaN is caught as well.
    if (!(visibility > 0.0f)) {
        // Up to the camera's far plane (also for a negative visibility,
        // which would give a density OpenGL refuses).
        const SbViewVolume& volume = SoViewVolumeElement::get(state);
        // A near distance of 1 and a depth of 99 give a visibility of 100.
        visibility = volume.getNearDist() + volume.getDepth();
    }
    // The view volume may not give a positive distance either. Fog is then turned off, since the
    // density would be a division by zero or come out negative.
    if (!(visibility > 0.0f)) {
        gl::Disable(GL_FOG);
        return;
    }
    const SbColor& colour = fogColor.getValue();
    const GLfloat colourValue[4] = {colour[0], colour[1], colour[2], 1.0f};
    gl::Enable(GL_FOG);
    gl::Fogfv(GL_FOG_COLOR, colourValue);
    switch (type) {
        case HAZE:
            gl::Fogi(GL_FOG_MODE, GL_LINEAR);
            gl::Fogf(GL_FOG_START, 0.0f);
            gl::Fogf(GL_FOG_END, visibility);
            break;
        case FOG:
            gl::Fogi(GL_FOG_MODE, GL_EXP);
            gl::Fogf(GL_FOG_DENSITY, computeDensity(visibility, FALSE));
            break;
        default:
            gl::Fogi(GL_FOG_MODE, GL_EXP2);
            gl::Fogf(GL_FOG_DENSITY, computeDensity(visibility, TRUE));
            break;
    }
}
