/*
 * Condenses the settings that decide how shapes are drawn into two bit words, delayFlags and
 * renderCaseMask, plus a few plain fields. Each setter goes through getWritable and touches only
 * its own part, so the setters can be called in different orders and the rest keeps the value push
 * copied from below. Matching compares just the two words.
 */
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>

void SoShapeStyleElement::initClass() { SO_ELEMENT_INIT_CLASS(SoShapeStyleElement, SoElement); }

void SoShapeStyleElement::init(SoState*) {
    delayFlags = 0;
    needNorms = TRUE;
    textureEnabled = FALSE;
    textureFunction = FALSE;
    renderCaseMask = 0xBE;
}

void SoShapeStyleElement::push(SoState* state) {
    // The copied value depends on the element below.
    const auto* below = static_cast<const SoShapeStyleElement*>(getNextInStack());
    delayFlags = below->delayFlags;
    needNorms = below->needNorms;
    textureEnabled = below->textureEnabled;
    textureFunction = below->textureFunction;
    renderCaseMask = below->renderCaseMask;
    if (state->isCacheOpen()) captureBelow(state);
}

const SoShapeStyleElement* SoShapeStyleElement::get(SoState* state) {
    return static_cast<const SoShapeStyleElement*>(getConstElement(state, classStackIndex));
}

// Gives null when the element is not enabled, so setters test the result. It may push a new
// instance for the current depth first, which keeps writes from changing the value that a later
// pop brings back.
SoShapeStyleElement* SoShapeStyleElement::getWritable(SoState* state) {
    return static_cast<SoShapeStyleElement*>(getElement(state, classStackIndex));
}

namespace {
// The bit argument may be a mask of several bits, which are set or cleared together. For word 1001
// and mask 0011 (binary), on gives 1011 and off gives 1000.
void setBit(uint32_t& word, uint32_t bit, bool on) {
    if (on)
        word |= bit;
    else
        word &= ~bit;
}
}  // namespace

void SoShapeStyleElement::setDrawStyle(SoState* state, int32_t style) {
    if (auto* elt = getWritable(state)) setBit(elt->delayFlags, INVISIBLE_BIT, style == 3);
}

void SoShapeStyleElement::setComplexityType(SoState* state, int32_t type) {
    if (auto* elt = getWritable(state)) setBit(elt->delayFlags, BBOX_BIT, type == 2);
}

void SoShapeStyleElement::setTransparencyType(SoState* state, int32_t type) {
    if (auto* elt = getWritable(state)) setBit(elt->delayFlags, DELAY_TRANSP_BIT, type != 0);
}

void SoShapeStyleElement::setTextureEnabled(SoState* state, SbBool enabled) {
    if (auto* elt = getWritable(state)) {
        elt->textureEnabled = enabled;
        // Must follow the assignment: setTexCoordBit takes no argument and can work only from what
        // the element already holds.
        elt->setTexCoordBit();
    }
}

void SoShapeStyleElement::setTextureFunction(SoState* state, SbBool function) {
    if (auto* elt = getWritable(state)) {
        elt->textureFunction = function;
        setBit(elt->renderCaseMask, TEXFUNC_BIT, function);
        elt->setTexCoordBit();
    }
}

void SoShapeStyleElement::setLightModel(SoState* state, int32_t model) {
    if (auto* elt = getWritable(state)) {
        // Model 0 means no normals. The mask bits are derived from needNorms, so the two change
        // together.
        elt->needNorms = model != 0;
        setBit(elt->renderCaseMask, LIGHTING_BITS, elt->needNorms);
    }
}

void SoShapeStyleElement::setOverrides(SoState* state, SbBool overrides) {
    if (auto* elt = getWritable(state)) setBit(elt->renderCaseMask, OVERRIDE_BIT, overrides);
}

SbBool SoShapeStyleElement::isScreenDoor(SoState* state) {
    const SoShapeStyleElement* elt = getWritable(state);
    return elt != nullptr && (elt->delayFlags & DELAY_TRANSP_BIT) == 0;
}

SbBool SoShapeStyleElement::matches(const SoElement* elt) const {
    const auto* other = static_cast<const SoShapeStyleElement*>(elt);
    return other->delayFlags == delayFlags && other->renderCaseMask == renderCaseMask;
}

SoElement* SoShapeStyleElement::copyMatchInfo() const {
    auto* copy = static_cast<SoShapeStyleElement*>(createSameType());
    if (copy == nullptr) return nullptr;
    // All five members are copied, although matches reads only the two words.
    copy->delayFlags = delayFlags;
    copy->needNorms = needNorms;
    copy->textureEnabled = textureEnabled;
    copy->textureFunction = textureFunction;
    copy->renderCaseMask = renderCaseMask;
    return copy;
}
