#pragma once
// The OpenGL form of the shape hints: a known vertex ordering sets the
// front face, and solid shapes cull back faces with one-sided lighting;
// anything else is lit on both sides.

#include <scenecore/SoShapeHintsElement.h>

class SoGLShapeHintsElement : public SoShapeHintsElement {
    SO_ELEMENT_HEADER(SoGLShapeHintsElement)
    static void initClass();

    void init(SoState* state) override;
    void push(SoState* state) override;
    void pop(SoState* state, const SoElement* prevTopElement) override;

protected:
    void setElt(VertexOrdering ordering, ShapeType shape, FaceType face) override;

private:
    void send();
    SoState* copiedFrom = nullptr;
};
