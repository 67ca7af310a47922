#pragma once
// Moves, turns and scales the texture on the shapes that follow, by
// changing the texture matrix.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/SoSubNode.h>

class SoTexture2Transform : public SoNode {
    SO_NODE_HEADER(SoTexture2Transform)

public:
    SoSFVec2f translation;
    // Radians.
    SoSFFloat rotation;
    SoSFVec2f scaleFactor;
    SoSFVec2f center;

    SoTexture2Transform();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoTexture2Transform() override;
};
