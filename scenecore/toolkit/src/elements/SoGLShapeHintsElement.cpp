/*
 * Turns vertex ordering and shape type into OpenGL's culling, winding and two-sided lighting.
 * After a push, copiedFrom stays non-null until setElt sends or a pop clears it. In that time
 * OpenGL's setting still comes from below, so a set that changes nothing makes an open cache
 * depend on the elements below.
 */
#include <scenecore/SoGLShapeHintsElement.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

void SoGLShapeHintsElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLShapeHintsElement, SoShapeHintsElement);
}

void SoGLShapeHintsElement::init(SoState* state) {
    SoShapeHintsElement::init(state);
    copiedFrom = nullptr;
}

void SoGLShapeHintsElement::push(SoState* state) {
    SoShapeHintsElement::push(state);
    copiedFrom = state;
}

void SoGLShapeHintsElement::pop(SoState* state, const SoElement* prevTopElement) {
    if (state->isCacheOpen()) captureThis(state);
    copiedFrom = nullptr;
    const auto* popped = static_cast<const SoGLShapeHintsElement*>(prevTopElement);
    if (popped->vertexOrdering != vertexOrdering || popped->shapeType != shapeType) send();
}

void SoGLShapeHintsElement::setElt(VertexOrdering ordering, ShapeType shape, FaceType face) {
    VertexOrdering oldOrdering = vertexOrdering;
    ShapeType oldShape = shapeType;
    SoShapeHintsElement::setElt(ordering, shape, face);
    // Only ordering and shape type reach OpenGL.
    if (vertexOrdering == oldOrdering && shapeType == oldShape) {
        if (copiedFrom != nullptr && copiedFrom->isCacheOpen()) captureBelow(copiedFrom);
        return;
    }
    send();
    copiedFrom = nullptr;
}

void SoGLShapeHintsElement::send() {
    if (vertexOrdering == UNKNOWN_ORDERING || vertexOrdering == ORDERING_AS_IS) {
        // Without a known winding, front and back can't be told apart, so nothing is culled and
        // lighting is one-sided.
        gl::Disable(GL_CULL_FACE);
        gl::LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
        return;
    }
    gl::FrontFace(vertexOrdering == CLOCKWISE ? GL_CW : GL_CCW);
    if (shapeType == SOLID) {
        // Back faces of a closed solid can't be seen, so they are culled; other shapes may show
        // both sides and have both lit.
        gl::Enable(GL_CULL_FACE);
        gl::LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    } else {
        gl::Disable(GL_CULL_FACE);
        gl::LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    }
}
