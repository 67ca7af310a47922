/*
 * Keeps one matrix as an element of the traversal state, reached through static functions that
 * take the state.
 */
#pragma once
// The projection matrix set by the camera in force.

#include <scenecore/SbMatrix.h>
#include <scenecore/SoReplacedElement.h>

class SoProjectionMatrixElement : public SoReplacedElement {
    SO_ELEMENT_HEADER(SoProjectionMatrixElement)
    static void initClass();

    static void set(SoState* state, SoNode* node, const SbMatrix& matrix);
    static const SbMatrix& get(SoState* state);

    void init(SoState* state) override;

protected:
    // An override must call this one or assign the member itself, or the old matrix stays.
    virtual void setElt(const SbMatrix& newMatrix) { matrix = newMatrix; }

    SbMatrix matrix;
};
