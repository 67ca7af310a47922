#pragma once
// The model matrix during a bounding-box traversal: every change is also
// made to the local bounding-box matrix, and reset points of the action
// start both afresh.

#include <scenecore/SoModelMatrixElement.h>

class SoBBoxModelMatrixElement : public SoModelMatrixElement {
    SO_ELEMENT_HEADER(SoBBoxModelMatrixElement)
    static void initClass();

    // Identity for both matrices, all the way down the local stack.
    static void reset(SoState* state, SoNode* node);
    static void pushMatrix(SoState* state, SbMatrix& modelMatrix, SbMatrix& localMatrix);
    static void popMatrix(SoState* state, const SbMatrix& modelMatrix, const SbMatrix& localMatrix);

    void init(SoState* state) override;
    void push(SoState* state) override;

protected:
    void makeEltIdentity() override;
    void setElt(const SbMatrix& matrix) override;
    void multElt(const SbMatrix& matrix) override;
    void translateEltBy(const SbVec3f& translation) override;
    void rotateEltBy(const SbRotation& rotation) override;
    void scaleEltBy(const SbVec3f& scaleFactor) override;

private:
    SoState* state = nullptr;
};
