/*
 * Declares a transformation node with a single vector field and an override for each kind of
 * traversal it takes part in, so drawing, bounding boxes, matrix queries and picking can all
 * follow the same field.
 */
#pragma once
// Translation by a vector.

#include <scenecore/SoSFVec3f.h>
#include <scenecore/SoTransformation.h>

class SoTranslation : public SoTransformation {
    SO_NODE_HEADER(SoTranslation)

public:
    SoSFVec3f translation;

    SoTranslation();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoTranslation() override;
};
