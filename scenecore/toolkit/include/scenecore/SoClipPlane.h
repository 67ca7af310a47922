#pragma once
// Clips away what lies on the far side of a plane (in the current model
// space) for the shapes after it.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFPlane.h>
#include <scenecore/SoSubNode.h>

class SoClipPlane : public SoNode {
    SO_NODE_HEADER(SoClipPlane)

public:
    SoSFPlane plane;
    SoSFBool on;

    SoClipPlane();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoClipPlane() override;
};
