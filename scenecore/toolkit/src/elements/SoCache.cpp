/*
 * Records which state elements a cached result was built from and later tells whether the state
 * still matches them. addElement stores one match copy per stack, and getInvalidElement compares
 * these copies with the state's current elements. The cache owns the copies and deletes itself
 * when its last reference goes.
 */
#include <scenecore/SoCache.h>
#include <scenecore/SoElement.h>
#include <scenecore/SoState.h>

SoCache::SoCache(SoState* state)
    : elementsAdded(static_cast<size_t>((SoElement::getNumStackIndices() + 7) / 8), 0),
      depth(state != nullptr ? state->getDepth() : 0) {}

SoCache::~SoCache() {
    for (SoElement* elt : elements) delete elt;
}

void SoCache::unref(SoState* state) {
    if (--refCount == 0) destroy(state);
}

void SoCache::destroy(SoState*) { delete this; }

void SoCache::addElement(const SoElement* elt) {
    // Set inside the cached part: not a dependency.
    if (elt->getDepth() >= depth) return;
    int index = elt->getStackIndex();
    if (index < 0) return;
    size_t byte = static_cast<size_t>(index / 8);
    // Stack 19 maps to byte 2 and bit 3, mask 8.
    auto bit = static_cast<uint8_t>(1u << (index % 8));
    // Stacks registered after the cache was made.
    if (byte >= elementsAdded.size()) elementsAdded.resize(byte + 1, 0);
    if ((elementsAdded[byte] & bit) != 0) return;
    SoElement* copy = elt->copyMatchInfo();
    if (copy == nullptr) return;
    copy->setDepth(elt->getDepth());
    elements.push_back(copy);
    elementsAdded[byte] |= bit;
}

void SoCache::addCacheDependency(const SoState* state, SoCache* cache) {
    for (const SoElement* copy : cache->elements) {
        // Passes the live element rather than the other cache's copy, so the depth test uses the
        // depth at which the state holds it now.
        if (const SoElement* current = state->getConstElement(copy->getStackIndex()))
            addElement(current);
    }
}

SbBool SoCache::isValid(const SoState* state) const {
    return !invalidated && getInvalidElement(state) == nullptr;
}

const SoElement* SoCache::getInvalidElement(const SoState* state) const {
    for (const SoElement* copy : elements) {
        const SoElement* current = state->getConstElement(copy->getStackIndex());
        // A stack the state no longer holds cannot match.
        if (current == nullptr) return copy;
        if (current != copy && !copy->matches(current)) return current;
    }
    return nullptr;
}
