#pragma once
// The viewing matrix set by the camera in force: it takes world coordinates
// to the camera's eye coordinates.

#include <scenecore/SbMatrix.h>
#include <scenecore/SoReplacedElement.h>

class SoViewingMatrixElement : public SoReplacedElement {
    SO_ELEMENT_HEADER(SoViewingMatrixElement)
    static void initClass();

    static void set(SoState* state, SoNode* node, const SbMatrix& matrix);
    static const SbMatrix& get(SoState* state);

    void init(SoState* state) override;

protected:
    virtual void setElt(const SbMatrix& newMatrix) { matrix = newMatrix; }

    SbMatrix matrix;
};
