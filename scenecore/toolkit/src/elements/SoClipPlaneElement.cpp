/*
 * Accumulates clipping planes down the state stack, each with the model matrix in force when it
 * was added. push copies the record pointers from the element below, and startIndex marks where
 * this element's own records begin. Only records from that index on are deleted by pop or the
 * destructor.
 */
#include <scenecore/SoClipPlaneElement.h>
#include <scenecore/SoModelMatrixElement.h>

void SoClipPlaneElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoClipPlaneElement, SoAccumulatedElement);
}

SoClipPlaneElement::~SoClipPlaneElement() {
    for (size_t i = static_cast<size_t>(startIndex); i < planes.size(); ++i) delete planes[i];
}

void SoClipPlaneElement::init(SoState*) {
    planes.clear();
    startIndex = 0;
}

void SoClipPlaneElement::push(SoState*) {
    // The inherited records stay owned by the element below.
    const auto* below = static_cast<const SoClipPlaneElement*>(getNextInStack());
    planes = below->planes;
    // With two inherited planes startIndex is 2, so a plane added next lands at index 2 and is the
    // only one pop deletes.
    startIndex = static_cast<int>(planes.size());
    copyNodeIds(below);
}

void SoClipPlaneElement::pop(SoState*, const SoElement* prevTopElement) {
    auto* popped =
        const_cast<SoClipPlaneElement*>(static_cast<const SoClipPlaneElement*>(prevTopElement));
    for (size_t i = static_cast<size_t>(popped->startIndex); i < popped->planes.size(); ++i)
        delete popped->planes[i];
    // Clearing the list keeps the destructor from deleting the same records again.
    popped->planes.clear();
    popped->startIndex = 0;
}

void SoClipPlaneElement::add(SoState* state, SoNode* node, const SbPlane& plane) {
    auto* elt = static_cast<SoClipPlaneElement*>(getElement(state, classStackIndex));
    if (elt == nullptr) return;
    elt->addToElt(plane, SoModelMatrixElement::get(state));
    elt->addNodeId(node);
}

void SoClipPlaneElement::addToElt(const SbPlane& plane, const SbMatrix& modelMatrix) {
    planes.push_back(new PlaneRecord{plane, plane, modelMatrix, FALSE});
}

const SoClipPlaneElement* SoClipPlaneElement::getInstance(SoState* state) {
    return static_cast<const SoClipPlaneElement*>(getConstElement(state, classStackIndex));
}

const SbPlane& SoClipPlaneElement::get(int index, SbBool inWorldSpace) const {
    // The index is not checked; it must lie between 0 and the number of planes minus 1.
    PlaneRecord* record = planes[static_cast<size_t>(index)];
    if (!inWorldSpace) return record->objPlane;
    // transform works in place, so it starts from a fresh copy of the object-space plane on each
    // call.
    record->worldPlane = record->objPlane;
    record->worldPlane.transform(record->objToWorld);
    record->worldPlaneValid = TRUE;
    return record->worldPlane;
}
