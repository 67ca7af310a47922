#pragma once
// The part of the model matrix set since the last separator started a new
// frame (makeIdentity) during a bounding-box traversal, so that a separator
// gathers its children's box in its own frame.

#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoSubElement.h>

class SoLocalBBoxMatrixElement : public SoElement {
    SO_ELEMENT_HEADER(SoLocalBBoxMatrixElement)
    static void initClass();

    // Starts a new frame at the model matrix in force.
    static void makeIdentity(SoState* state);
    // The local part of the full model matrix `matrix`.
    static void set(SoState* state, const SbMatrix& matrix);
    static void mult(SoState* state, const SbMatrix& matrix);
    static void translateBy(SoState* state, const SbVec3f& translation);
    static void rotateBy(SoState* state, const SbRotation& rotation);
    static void scaleBy(SoState* state, const SbVec3f& scaleFactor);
    static SbMatrix pushMatrix(SoState* state);
    static void popMatrix(SoState* state, const SbMatrix& matrix);
    // Identity in the current element and every one below it.
    static void resetAll(SoState* state);
    static const SbMatrix& get(SoState* state);

    void init(SoState* state) override;
    void push(SoState* state) override;
    // Never read while a cache is open: both post an error.
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

private:
    static SoLocalBBoxMatrixElement* getWritable(SoState* state);

    SbMatrix localMatrix;
    // Inverse of the model matrix where the frame started: the model matrix
    // is always localMatrix times its inverse.
    SbMatrix modelInverseMatrix;
};
