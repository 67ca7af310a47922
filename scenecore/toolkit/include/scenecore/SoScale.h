/*
 * Holds one factor per axis and overrides one method per kind of action, which must agree on the
 * same scaling.
 */
#pragma once
// Scaling along the three axes.

#include <scenecore/SoSFVec3f.h>
#include <scenecore/SoTransformation.h>

class SoScale : public SoTransformation {
    SO_NODE_HEADER(SoScale)

public:
    SoSFVec3f scaleFactor;

    SoScale();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    // Protected, so outside code can neither delete a node directly nor put one on the stack.
    ~SoScale() override;
};
