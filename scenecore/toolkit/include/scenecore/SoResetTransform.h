#pragma once
// Undoes the transforms before it, and can restart a bounding box, so
// what follows stands in world space.

#include <scenecore/SoSFBitMask.h>
#include <scenecore/SoTransformation.h>

class SoResetTransform : public SoTransformation {
    SO_NODE_HEADER(SoResetTransform)

public:
    enum ResetType { TRANSFORM = 1, BBOX = 2 };

    SoSFBitMask whatToReset;

    SoResetTransform();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoResetTransform() override;
};
