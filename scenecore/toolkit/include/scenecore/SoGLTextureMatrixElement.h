#pragma once
// The OpenGL form of the texture matrix: every change is applied to
// OpenGL's texture matrix, and a pop loads the restored one.

#include <scenecore/SoTextureMatrixElement.h>

class SoGLTextureMatrixElement : public SoTextureMatrixElement {
    SO_ELEMENT_HEADER(SoGLTextureMatrixElement)
    static void initClass();

    void pop(SoState* state, const SoElement* prevTopElement) override;

protected:
    void makeEltIdentity() override;
    void multElt(const SbMatrix& matrix) override;
    void translateEltBy(const SbVec3f& translation) override;
    void rotateEltBy(const SbRotation& rotation) override;
    void scaleEltBy(const SbVec3f& scaleFactor) override;
};
