#pragma once
// How finely the shapes that follow are tessellated, and the quality of
// their textures.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSubNode.h>

class SoComplexity : public SoNode {
    SO_NODE_HEADER(SoComplexity)

public:
    enum Type { OBJECT_SPACE = 0, SCREEN_SPACE = 1, BOUNDING_BOX = 2 };

    SoSFEnum type;
    // 0 to 1.
    SoSFFloat value;
    SoSFFloat textureQuality;

    SoComplexity();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoComplexity() override;
};
