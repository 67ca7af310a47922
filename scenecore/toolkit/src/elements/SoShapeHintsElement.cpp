/*
 * Holds three shape hints that can be set independently of each other. A push copies them from the
 * element below, and setElt then overwrites just those not given as "as is", so a partial set
 * keeps the rest. Matching compares the three values themselves, since no node id is recorded
 * here.
 */
#include <scenecore/SoShapeHintsElement.h>

void SoShapeHintsElement::initClass() { SO_ELEMENT_INIT_CLASS(SoShapeHintsElement, SoElement); }

void SoShapeHintsElement::init(SoState*) {
    vertexOrdering = getDefaultVertexOrdering();
    shapeType = getDefaultShapeType();
    faceType = getDefaultFaceType();
}

void SoShapeHintsElement::push(SoState*) {
    // Hints left "as is" keep the inherited value.
    const auto* below = static_cast<const SoShapeHintsElement*>(getNextInStack());
    vertexOrdering = below->vertexOrdering;
    shapeType = below->shapeType;
    faceType = below->faceType;
}

void SoShapeHintsElement::set(SoState* state, VertexOrdering ordering, ShapeType shape,
                              FaceType face) {
    if (auto* elt = static_cast<SoShapeHintsElement*>(getElement(state, classStackIndex)))
        elt->setElt(ordering, shape, face);
}

void SoShapeHintsElement::setElt(VertexOrdering ordering, ShapeType shape, FaceType face) {
    // Each hint is tested on its own: with ORDERING_AS_IS, a real shape type and FACE_TYPE_AS_IS,
    // only shapeType changes.
    if (ordering != ORDERING_AS_IS) vertexOrdering = ordering;
    if (shape != SHAPE_TYPE_AS_IS) shapeType = shape;
    if (face != FACE_TYPE_AS_IS) faceType = face;
}

void SoShapeHintsElement::get(SoState* state, VertexOrdering& ordering, ShapeType& shape,
                              FaceType& face) {
    auto* elt = static_cast<const SoShapeHintsElement*>(getConstElement(state, classStackIndex));
    ordering = elt->vertexOrdering;
    shape = elt->shapeType;
    face = elt->faceType;
}

SbBool SoShapeHintsElement::matches(const SoElement* elt) const {
    const auto* other = static_cast<const SoShapeHintsElement*>(elt);
    return other->vertexOrdering == vertexOrdering && other->shapeType == shapeType &&
           other->faceType == faceType;
}

SoElement* SoShapeHintsElement::copyMatchInfo() const {
    auto* copy = static_cast<SoShapeHintsElement*>(createSameType());
    // createSameType may give null, which is passed on to the caller, who must test for it.
    if (copy != nullptr) {
        copy->vertexOrdering = vertexOrdering;
        copy->shapeType = shapeType;
        copy->faceType = faceType;
    }
    return copy;
}
