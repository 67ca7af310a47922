#pragma once
// A transformation that scales and moves what follows so that the cube from
// -1 to 1 fits the bounding box of an ancestor (the container), so that
// dragger geometry surrounds the object a manip is attached to.

#include <scenecore/SbVec3f.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSubNode.h>
#include <scenecore/SoTransformation.h>

class SbMatrix;

class SoSurroundScale : public SoTransformation {
    SO_NODE_HEADER(SoSurroundScale)

public:
    SoSFInt32 numNodesUpToContainer;
    SoSFInt32 numNodesUpToReset;

    SoSurroundScale();
    static void initClass();

    // Measures again at the next traversal.
    void invalidate();

    SbBool isDoingTranslations() const { return doTranslations; }
    void setDoingTranslations(SbBool newVal) { doTranslations = newVal; }
    SbBool isIgnoreInBbox() const { return ignoreInBbox; }
    void setIgnoreInBbox(SbBool newVal) { ignoreInBbox = newVal; }

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;

protected:
    ~SoSurroundScale() override;

private:
    // Measures the container's box in this node's space, seen through `inverse`.
    void updateMySurroundParams(SoAction* action, const SbMatrix& inverse);
    void setNoContainer(SbBool valid);

    SbVec3f cachedScale{1.0f, 1.0f, 1.0f};
    SbVec3f cachedInvScale{1.0f, 1.0f, 1.0f};
    SbVec3f cachedTranslation{0.0f, 0.0f, 0.0f};
    SbBool cacheOK = FALSE;
    SbBool doTranslations = TRUE;
    SbBool ignoreInBbox = FALSE;
};
