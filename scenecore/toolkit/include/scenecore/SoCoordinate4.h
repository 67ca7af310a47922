#pragma once
// Homogeneous coordinates for the vertex shapes that follow (rational
// curves and surfaces).

#include <scenecore/SoMFVec4f.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoCoordinate4 : public SoNode {
    SO_NODE_HEADER(SoCoordinate4)

public:
    SoMFVec4f point;

    SoCoordinate4();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoCoordinate4() override;
};
