#pragma once
// Rotation by an angle about the x, y or z axis.

#include <scenecore/SbRotation.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoTransformation.h>

class SoRotationXYZ : public SoTransformation {
    SO_NODE_HEADER(SoRotationXYZ)

public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    SoSFEnum axis;
    // Radians.
    SoSFFloat angle;

    SoRotationXYZ();
    static void initClass();

    // The rotation the node applies: none while the angle is skipped.
    SbRotation getRotation() const;

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoRotationXYZ() override;
};
