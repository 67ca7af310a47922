#pragma once
// Group that keeps only the model matrix from leaking out of its children:
// everything else they set stays in force after it.

#include <scenecore/SoGroup.h>
#include <scenecore/SoSubNode.h>

class SoTransformSeparator : public SoGroup {
    SO_NODE_HEADER(SoTransformSeparator)

public:
    SoTransformSeparator();
    explicit SoTransformSeparator(int numChildren);
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoTransformSeparator() override;
};
