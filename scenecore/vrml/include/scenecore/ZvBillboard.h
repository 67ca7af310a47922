#pragma once
// The VRML97 Billboard node: turns its children about an axis (or freely,
// with a zero axis) so that their local z axis faces the viewer.

#include <scenecore/SbRotation.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvCullingGroup.h>

class SoState;

class ZvBillboard : public ZvCullingGroup {
    SO_NODE_HEADER(ZvBillboard);

public:
    static void initClass();
    ZvBillboard();

    SoSFVec3f axisOfRotation;

    // The rotation of the last traversal that had a view.
    const SbRotation& getRotationAmount() const { return rotation_; }

    void getMatrix(SoGetMatrixAction* action) override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void callbackChildren(SoCallbackAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    void getBoundingBoxChildren(SoGetBoundingBoxAction* action) override;
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvBillboard() override;

private:
    // Computes the rotation and applies it to the model matrix.
    void doBillboard(SoAction* action);
    // Keeps the previous rotation where the view gives no answer.
    void computeRotation(SoState* state);

    SbRotation rotation_ = SbRotation::identity();
};
