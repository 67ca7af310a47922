#pragma once
// Whether the shapes that follow are lit (PHONG) or take their base colour
// as it is.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSubNode.h>

class SoLightModel : public SoNode {
    SO_NODE_HEADER(SoLightModel)

public:
    enum Model { BASE_COLOR = 0, PHONG = 1 };

    SoSFEnum model;

    SoLightModel();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;

protected:
    ~SoLightModel() override;
};
