#pragma once
// The OpenGL form of the viewing matrix: loads the model matrix times the
// viewing matrix (world to eye) into the model-view matrix.

#include <cstdint>

#include <scenecore/SoViewingMatrixElement.h>

class SoGLViewingMatrixElement : public SoViewingMatrixElement {
    SO_ELEMENT_HEADER(SoGLViewingMatrixElement)
    static void initClass();

    // The id of the node that set the current viewing matrix (0: none).
    static uint64_t getNodeId(SoState* state);

    void init(SoState* state) override;
    void push(SoState* state) override;
    void pop(SoState* state, const SoElement* prevTopElement) override;

protected:
    void setElt(const SbMatrix& newMatrix) override;

private:
    void send();

    SoState* state = nullptr;
};
