#pragma once
// The OpenGL form of the model matrix: every change is mirrored on the
// model-view matrix, which holds the model matrix times the viewing matrix.
// A push pushes the OpenGL matrix stack and a pop pops it.

#include <cstdint>

#include <scenecore/SoModelMatrixElement.h>

class SoGLModelMatrixElement : public SoModelMatrixElement {
    SO_ELEMENT_HEADER(SoGLModelMatrixElement)
    static void initClass();

    void init(SoState* state) override;
    void push(SoState* state) override;
    void pop(SoState* state, const SoElement* prevTopElement) override;

protected:
    void makeEltIdentity() override;
    void setElt(const SbMatrix& matrix) override;
    void multElt(const SbMatrix& matrix) override;
    void translateEltBy(const SbVec3f& translation) override;
    void rotateEltBy(const SbRotation& rotation) override;
    void scaleEltBy(const SbVec3f& scaleFactor) override;
    SbMatrix pushMatrixElt() override;
    void popMatrixElt(const SbMatrix& matrix) override;

private:
    // Loads matrix x viewing matrix.
    void loadWithViewing(const SbMatrix& matrix);

    SoState* state = nullptr;
    uint64_t viewingNodeId = 0;
};
