#pragma once
// Light shining from a point into a cone around a direction, dimmer
// towards the cone's edge.

#include <scenecore/SoLight.h>
#include <scenecore/SoSFVec3f.h>

class SoSpotLight : public SoLight {
    SO_NODE_HEADER(SoSpotLight)

public:
    SoSFVec3f location;
    SoSFVec3f direction;
    // 0 to 1: how fast the light dims away from the cone's axis.
    SoSFFloat dropOffRate;
    // The half-angle of the cone, in radians (at most π/2).
    SoSFFloat cutOffAngle;

    SoSpotLight();
    static void initClass();

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~SoSpotLight() override;
};
