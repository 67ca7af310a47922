#pragma once
// Light shining from a point in every direction.

#include <scenecore/SoLight.h>
#include <scenecore/SoSFVec3f.h>

class SoPointLight : public SoLight {
    SO_NODE_HEADER(SoPointLight)

public:
    SoSFVec3f location;

    SoPointLight();
    static void initClass();

    void GLRender(SoGLRenderAction* action) override;

protected:
    ~SoPointLight() override;
};
