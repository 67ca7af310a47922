#pragma once
// The VRML97 TextureTransform node: changes the texture matrix of the
// geometry that follows, in the VRML97 order -C × S × R × C × T. Fields at
// their defaults add no step.

#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/ZvNode.h>

class ZvTextureTransform : public ZvNode {
    SO_NODE_HEADER(ZvTextureTransform);

public:
    static void initClass();
    ZvTextureTransform();

    SoSFVec2f translation;
    SoSFFloat rotation;
    SoSFVec2f scale;
    SoSFVec2f center;

    FieldAccess getFieldAccess(const SoField* field) const override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void callbackChildren(SoCallbackAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    // Multiplies the action's texture matrix (and its inverse).
    void getMatrix(SoGetMatrixAction* action) override;

protected:
    ~ZvTextureTransform() override;

private:
    template <class Steps>
    void applySteps(Steps& steps) const;
    void doTextureTransform(SoAction* action);
};
