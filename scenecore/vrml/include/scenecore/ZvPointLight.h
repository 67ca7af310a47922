#pragma once
// The VRML97 PointLight: a global light sent by the scene manager at the
// start of every render with the matrix of its path, lighting the whole
// scene. Base of the spot light.

#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvGlobalLight.h>

class ZvPointLight : public ZvGlobalLight {
    SO_NODE_HEADER(ZvPointLight);

public:
    static void initClass();
    ZvPointLight();

    SoSFVec3f location;
    SoSFFloat radius;
    SoSFVec3f attenuation;

    // Sends colours, position and attenuation; the GL light used, or a
    // negative value when the light is off or no light id is left.
    int sendLightToGL(SoGLRenderAction* action, const SbMatrix& worldMatrix);
    void globalRender(SoGLRenderAction* action, const SbMatrix& worldMatrix) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvPointLight() override;
};
