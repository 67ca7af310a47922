/*
 * Holds one matrix as a field and overrides the traversal methods for rendering, callbacks,
 * bounding boxes, matrices and picking.
 */
#pragma once
// Multiplication by a whole matrix.

#include <scenecore/SoSFMatrix.h>
#include <scenecore/SoTransformation.h>

class SoMatrixTransform : public SoTransformation {
    SO_NODE_HEADER(SoMatrixTransform)

public:
    SoSFMatrix matrix;

    SoMatrixTransform();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    // Protected, so outside code can neither make the node a local variable nor delete it
    // directly.
    ~SoMatrixTransform() override;
};
