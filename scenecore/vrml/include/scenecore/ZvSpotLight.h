#pragma once
// The VRML97 SpotLight: a point light limited to a cone, sent by the scene
// manager like every global light.

#include <scenecore/ZvPointLight.h>

class ZvSpotLight : public ZvPointLight {
    SO_NODE_HEADER(ZvSpotLight);

public:
    static void initClass();
    ZvSpotLight();

    SoSFVec3f direction;
    SoSFFloat beamWidth;
    SoSFFloat cutOffAngle;

    void globalRender(SoGLRenderAction* action, const SbMatrix& worldMatrix) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;

    // The GL spot exponent for a beam width: never above GL's limit of 128.
    static float spotExponent(float beamWidth);

protected:
    ~ZvSpotLight() override;
};
