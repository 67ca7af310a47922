#pragma once
// A transformation that undoes non-uniform scaling above it: what follows
// keeps the rotation and translation of the transforms above but one uniform
// scale, chosen by `sizing`, so dragger knobs stay round when stretched.

#include <scenecore/SbMatrix.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSubNode.h>
#include <scenecore/SoTransformation.h>

class SoAntiSquish : public SoTransformation {
    SO_NODE_HEADER(SoAntiSquish)

public:
    enum Sizing {
        X = 0,
        Y = 1,
        Z = 2,
        AVERAGE_DIMENSION = 3,
        BIGGEST_DIMENSION = 4,
        SMALLEST_DIMENSION = 5,
        LONGEST_DIAGONAL = 6
    };

    SoSFEnum sizing;
    SoSFBool recalcAlways;

    SoAntiSquish();
    static void initClass();

    // Recomputes at the next traversal (when recalcAlways is FALSE).
    void recalc();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;

    // U with U·M keeping M's rotation and translation at one uniform scale;
    // its inverse goes to `inverse`. Both are kept in the node.
    SbMatrix getUnsquishingMatrix(const SbMatrix& squishedMatrix, SbBool calcInverse,
                                  SbMatrix& inverse);

protected:
    ~SoAntiSquish() override;

private:
    SbMatrix savedAnswer = SbMatrix::identity();
    SbMatrix savedInverseAnswer = SbMatrix::identity();
    SbBool recalcNextTime = FALSE;
};
