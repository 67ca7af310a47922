#pragma once
// Light whose rays are parallel, falling along a direction, as from far away.

#include <scenecore/SoLight.h>
#include <scenecore/SoSFVec3f.h>

class SoDirectionalLight : public SoLight {
    SO_NODE_HEADER(SoDirectionalLight)

public:
    SoSFVec3f direction;

    SoDirectionalLight();
    static void initClass();

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~SoDirectionalLight() override;
};
