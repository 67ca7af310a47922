#pragma once
// The OpenGL form of the clip planes: each added plane becomes the next
// OpenGL clip plane while OpenGL has one left; a pop disables the planes
// added below it.

#include <scenecore/SoClipPlaneElement.h>

class SoGLClipPlaneElement : public SoClipPlaneElement {
    SO_ELEMENT_HEADER(SoGLClipPlaneElement)
    static void initClass() { SO_ELEMENT_INIT_CLASS(SoGLClipPlaneElement, SoClipPlaneElement); }

    // The number of clip planes OpenGL offers.
    static int getMaxGLPlanes();

    void pop(SoState* state, const SoElement* prevTopElement) override;

protected:
    void addToElt(const SbPlane& plane, const SbMatrix& modelMatrix) override;
};
