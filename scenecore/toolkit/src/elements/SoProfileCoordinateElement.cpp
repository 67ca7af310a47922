#include <scenecore/SoProfileCoordinateElement.h>

void SoProfileCoordinateElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoProfileCoordinateElement, SoReplacedElement);
}

void SoProfileCoordinateElement::init(SoState* state) {
    SoReplacedElement::init(state);
    numCoords = 1;
    coords2 = &defaultCoord2;
    coords3 = nullptr;
    coordsAre2D = TRUE;
}

void SoProfileCoordinateElement::set2(SoState* state, SoNode* node, int32_t num,
                                      const SbVec2f* coords) {
    auto* elt = static_cast<SoProfileCoordinateElement*>(getElement(state, classStackIndex, node));
    if (elt == nullptr) return;
    elt->numCoords = num;
    elt->coords2 = coords;
    elt->coordsAre2D = TRUE;
}

void SoProfileCoordinateElement::set3(SoState* state, SoNode* node, int32_t num,
                                      const SbVec3f* coords) {
    auto* elt = static_cast<SoProfileCoordinateElement*>(getElement(state, classStackIndex, node));
    if (elt == nullptr) return;
    elt->numCoords = num;
    elt->coords3 = coords;
    elt->coordsAre2D = FALSE;
}

const SoProfileCoordinateElement* SoProfileCoordinateElement::getInstance(SoState* state) {
    return static_cast<const SoProfileCoordinateElement*>(getConstElement(state, classStackIndex));
}

const SbVec2f& SoProfileCoordinateElement::get2(int i) const {
    if (coordsAre2D) return coords2[i];
    // As for coordinates: a third component of 0 gives no infinities.
    const SbVec3f& c = coords3[i];
    if (c[2] != 0.0f && c[2] != 1.0f)
        convert2.setValue(c[0] / c[2], c[1] / c[2]);
    else
        convert2.setValue(c[0], c[1]);
    return convert2;
}

const SbVec3f& SoProfileCoordinateElement::get3(int i) const {
    if (!coordsAre2D) return coords3[i];
    const SbVec2f& c = coords2[i];
    convert3.setValue(c[0], c[1], 1.0f);
    return convert3;
}
