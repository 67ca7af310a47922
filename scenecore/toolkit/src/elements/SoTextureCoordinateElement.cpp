/*
 * Holds the current texture coordinates, either as an explicit array of 2D or 4D points or as a
 * function that computes them from a point and normal. The setters record the source and its node,
 * then tell SoShapeStyleElement whether a function is in use, so both elements must change
 * together. Readers take the instance, check its kind, and call get for a function or get2 and
 * get4 for an array.
 */
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoTextureCoordinateElement.h>

void SoTextureCoordinateElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoTextureCoordinateElement, SoReplacedElement);
}

void SoTextureCoordinateElement::init(SoState* state) {
    SoReplacedElement::init(state);
    whatKind = EXPLICIT;
    function = nullptr;
    functionData = nullptr;
    numCoords = 0;
    coords2 = nullptr;
    coords4 = nullptr;
}

void SoTextureCoordinateElement::setDefault(SoState* state, SoNode* node) {
    if (auto* elt =
            static_cast<SoTextureCoordinateElement*>(getElement(state, classStackIndex, node))) {
        elt->whatKind = EXPLICIT;
        elt->numCoords = 0;
        elt->coords2 = nullptr;
        elt->coords4 = nullptr;
    }
    // Done outside the test above, so the shape style is updated even when this element is not
    // enabled.
    SoShapeStyleElement::setTextureFunction(state, FALSE);
}

void SoTextureCoordinateElement::setFunction(SoState* state, SoNode* node,
                                             SoTextureCoordinateFunctionCB* func, void* userData) {
    if (auto* elt =
            static_cast<SoTextureCoordinateElement*>(getElement(state, classStackIndex, node))) {
        elt->whatKind = FUNCTION;
        elt->function = func;
        elt->functionData = userData;
    }
    SoShapeStyleElement::setTextureFunction(state, TRUE);
}

void SoTextureCoordinateElement::set2(SoState* state, SoNode* node, int32_t num,
                                      const SbVec2f* coords) {
    setExplicit(state, node, num, coords, nullptr);
}

void SoTextureCoordinateElement::set4(SoState* state, SoNode* node, int32_t num,
                                      const SbVec4f* coords) {
    setExplicit(state, node, num, nullptr, coords);
}

void SoTextureCoordinateElement::setExplicit(SoState* state, SoNode* node, int32_t num,
                                             const SbVec2f* coords2D, const SbVec4f* coords4D) {
    if (auto* elt =
            static_cast<SoTextureCoordinateElement*>(getElement(state, classStackIndex, node))) {
        elt->whatKind = EXPLICIT;
        elt->numCoords = num;
        // The 4D pointer alone decides the format: set2 passes null for it and is recorded as 2D,
        // and so is a set4 call with a null array. Only the pointer is stored, so the caller's
        // array must stay alive while the element can be read.
        elt->coordsAre2D = coords4D == nullptr;
        if (elt->coordsAre2D)
            elt->coords2 = coords2D;
        else
            elt->coords4 = coords4D;
    }
    SoShapeStyleElement::setTextureFunction(state, FALSE);
}

SoTextureCoordinateElement::CoordType SoTextureCoordinateElement::getType(SoState* state) {
    return getInstance(state)->getType();
}

const SoTextureCoordinateElement* SoTextureCoordinateElement::getInstance(SoState* state) {
    return static_cast<const SoTextureCoordinateElement*>(getConstElement(state, classStackIndex));
}

SbVec4f SoTextureCoordinateElement::get(const SbVec3f& point, const SbVec3f& normal) const {
    // Without a function the point has no coordinates of its own.
    return function != nullptr ? function(functionData, point, normal)
                               : SbVec4f(0.0f, 0.0f, 0.0f, 1.0f);
}

// The index is not checked, so it must lie within the array last set.
const SbVec2f& SoTextureCoordinateElement::get2(int i) const {
    if (coordsAre2D) return coords2[i];
    const SbVec4f& c = coords4[i];
    // A fourth component of 1 needs no division and 0 would divide by zero, so both take the first
    // two as they are. For example (2, 4, 0, 2) gives (1, 2).
    if (c[3] != 0.0f && c[3] != 1.0f)
        convert2.setValue(c[0] / c[3], c[1] / c[3]);
    else
        convert2.setValue(c[0], c[1]);
    // The reference is to a member that the next converting call overwrites, so copy the result
    // before asking for another point.
    return convert2;
}

const SbVec4f& SoTextureCoordinateElement::get4(int i) const {
    if (!coordsAre2D) return coords4[i];
    const SbVec2f& c = coords2[i];
    // A fourth component of 1 leaves the first two unchanged under division: (0.5, 0.25) becomes
    // (0.5, 0.25, 0, 1).
    convert4.setValue(c[0], c[1], 0.0f, 1.0f);
    return convert4;
}
