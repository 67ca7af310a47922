/*
 * Holds the current coordinates as either 3D or 4D points and converts on reading when the other
 * form is asked for. The setters keep only the caller's pointer, so the array must outlive its use
 * here. coordsAre3D tells which pointer is current.
 */
#include <scenecore/SoCoordinateElement.h>

void SoCoordinateElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoCoordinateElement, SoReplacedElement);
}

void SoCoordinateElement::init(SoState* state) {
    SoReplacedElement::init(state);
    // One default point makes index 0 readable before any coordinates are set.
    numCoords = 1;
    coords3 = &defaultCoord3;
    coords4 = nullptr;
    coordsAre3D = TRUE;
}

void SoCoordinateElement::set3(SoState* state, SoNode* node, int32_t num, const SbVec3f* coords) {
    auto* elt = static_cast<SoCoordinateElement*>(getElement(state, classStackIndex, node));
    if (elt == nullptr) return;
    elt->numCoords = num;
    elt->coords3 = coords;
    elt->coordsAre3D = TRUE;
}

void SoCoordinateElement::set4(SoState* state, SoNode* node, int32_t num, const SbVec4f* coords) {
    auto* elt = static_cast<SoCoordinateElement*>(getElement(state, classStackIndex, node));
    if (elt == nullptr) return;
    elt->numCoords = num;
    elt->coords4 = coords;
    elt->coordsAre3D = FALSE;
}

const SoCoordinateElement* SoCoordinateElement::getInstance(SoState* state) {
    return static_cast<const SoCoordinateElement*>(getConstElement(state, classStackIndex));
}

// A converted result lives in a member that the next converting call overwrites, so copy it to
// keep it. The index is not checked.
const SbVec3f& SoCoordinateElement::get3(int i) const {
    if (coordsAre3D) return coords3[i];
    // A w of 0 (a point at infinity) gives its direction.
    const SbVec4f& c = coords4[i];
    // The point (2, 4, 6, 2) becomes (1, 2, 3); a w of 1 needs no division.
    if (c[3] != 0.0f && c[3] != 1.0f)
        convert3.setValue(c[0] / c[3], c[1] / c[3], c[2] / c[3]);
    else
        convert3.setValue(c[0], c[1], c[2]);
    return convert3;
}

const SbVec4f& SoCoordinateElement::get4(int i) const {
    if (!coordsAre3D) return coords4[i];
    const SbVec3f& c = coords3[i];
    convert4.setValue(c[0], c[1], c[2], 1.0f);
    return convert4;
}
