#pragma once
// Action that accumulates the transformation and texture matrices along a
// path (picked points and draggers use it), with their inverses.

#include <scenecore/SbMatrix.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoSubAction.h>

class SoGetMatrixAction : public SoAction {
    SO_ACTION_HEADER(SoGetMatrixAction)
    static void initClass();

    explicit SoGetMatrixAction(const SbViewportRegion& region);

    void setViewportRegion(const SbViewportRegion& region) { viewport = region; }
    const SbViewportRegion& getViewportRegion() const { return viewport; }
    // Transform nodes multiply into these.
    SbMatrix& getMatrix() { return matrix; }
    SbMatrix& getInverse() { return inverse; }
    SbMatrix& getTextureMatrix() { return textureMatrix; }
    SbMatrix& getTextureInverse() { return textureInverse; }

protected:
    void beginTraversal(SoNode* node) override;

private:
    SbMatrix matrix;
    SbMatrix inverse;
    SbMatrix textureMatrix;
    SbMatrix textureInverse;
    SbViewportRegion viewport;
};
