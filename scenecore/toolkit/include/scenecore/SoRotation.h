/*
 * Holds one orientation field and overrides one method per kind of action, so a change in how it
 * is applied must be made consistently in all of them.
 */
#pragma once
// Rotation by an orientation.

#include <scenecore/SoSFRotation.h>
#include <scenecore/SoTransformation.h>

class SoRotation : public SoTransformation {
    SO_NODE_HEADER(SoRotation)

public:
    SoSFRotation rotation;

    SoRotation();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoRotation() override;
};
