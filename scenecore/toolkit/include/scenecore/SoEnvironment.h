#pragma once
// Ambient light, light attenuation and fog for the shapes rendered after it.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/SoSubNode.h>

class SoState;

class SoEnvironment : public SoNode {
    SO_NODE_HEADER(SoEnvironment)

public:
    enum FogType { NONE = 0, HAZE = 1, FOG = 2, SMOKE = 3 };

    SoSFFloat ambientIntensity;
    SoSFColor ambientColor;
    // Quadratic, linear and constant factors of point and spot lights.
    SoSFVec3f attenuation;
    SoSFEnum fogType;
    SoSFColor fogColor;
    // The distance at which fog hides everything; 0 is the camera's far plane.
    SoSFFloat fogVisibility;

    SoEnvironment();
    static void initClass();

    // The exponential fog density that fades to e^-4 at the visibility.
    static float computeDensity(float visibility, SbBool squared);

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~SoEnvironment() override;

private:
    void sendFog(SoState* state);
};
