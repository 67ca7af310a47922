#pragma once
// The OpenGL form of the projection matrix: loaded into OpenGL's
// projection matrix on every set and again on a pop.

#include <scenecore/SoProjectionMatrixElement.h>

class SoGLProjectionMatrixElement : public SoProjectionMatrixElement {
    SO_ELEMENT_HEADER(SoGLProjectionMatrixElement)
    static void initClass();

    void pop(SoState* state, const SoElement* prevTopElement) override;

protected:
    void setElt(const SbMatrix& newMatrix) override;

private:
    void send() const;
};
