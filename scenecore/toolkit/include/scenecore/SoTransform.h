#pragma once
// The general transform: translation, rotation, scale about a centre with
// its own orientation. Fields at their defaults (or ignored) add nothing.
// Editors set it from a matrix, move its centre, and combine it with others.

#include <scenecore/SbMatrix.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/SoTransformation.h>

class SoTransform : public SoTransformation {
    SO_NODE_HEADER(SoTransform)

public:
    SoSFVec3f translation;
    SoSFRotation rotation;
    SoSFVec3f scaleFactor;
    SoSFRotation scaleOrientation;
    SoSFVec3f center;

    SoTransform();
    static void initClass();

    // Stands at `fromPoint`, its -z axis turned towards `toPoint`; other fields at defaults.
    void pointAt(const SbVec3f& fromPoint, const SbVec3f& toPoint);
    // The node's space up to its scale, its rotation, and all of it, with inverses.
    void getScaleSpaceMatrix(SbMatrix& mat, SbMatrix& inv) const;
    void getRotationSpaceMatrix(SbMatrix& mat, SbMatrix& inv) const;
    void getTranslationSpaceMatrix(SbMatrix& mat, SbMatrix& inv) const;
    // The node's matrix becomes mat times it, or it times mat.
    void multLeft(const SbMatrix& mat);
    void multRight(const SbMatrix& mat);
    void combineLeft(SoTransformation* node);
    void combineRight(SoTransformation* node);
    // Fields that give the matrix, keeping the centre. A matrix whose 3 x 3
    // part is singular is refused with a message.
    void setMatrix(const SbMatrix& mat);
    // Moves the centre without changing the node's matrix.
    void recenter(const SbVec3f& newCenter);

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoTransform() override;

private:
    // The fields set from the factors of T(c)·M·T(-c), each only when changed.
    // FALSE when the matrix cannot be factored.
    bool setFromCentred(const SbMatrix& matrix, const SbVec3f& newCenter, bool setCenter);
};
