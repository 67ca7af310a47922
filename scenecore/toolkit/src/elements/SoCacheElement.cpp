/*
 * Tracks the caches being built at each depth of the state and passes element reads on to them.
 * set opens a cache and pop closes it, each holding or dropping a reference and updating the
 * state's cache-open flag. While that flag is set, SoElement sends reads to addElement, which
 * walks down the stack to the caches that depend on the element. invalidate marks the open caches
 * and a flag shared by the class.
 */
#include <scenecore/SoCache.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoError.h>
#include <scenecore/SoState.h>

void SoCacheElement::initClass() { SO_ELEMENT_INIT_CLASS(SoCacheElement, SoElement); }

void SoCacheElement::init(SoState*) { cache = nullptr; }

void SoCacheElement::set(SoState* state, SoCache* newCache) {
    auto* elt = static_cast<SoCacheElement*>(getElement(state, classStackIndex));
    if (elt == nullptr) {
        SoDebugError::post("SoCacheElement::set", "unable to access element");
        return;
    }
    // A second cache at the same depth replaces the first.
    if (newCache != nullptr) newCache->ref();
    if (elt->cache != nullptr) elt->cache->unref();
    elt->cache = newCache;
    state->setCacheOpen(newCache != nullptr);
}

SbBool SoCacheElement::anyOpen(SoState* state) {
    const SoElement* elt = state->getConstElement(classStackIndex);
    return elt != nullptr && static_cast<const SoCacheElement*>(elt)->cache != nullptr;
}

SoCache* SoCacheElement::getCurrentCache(SoState* state) {
    const SoElement* elt = state->getConstElement(classStackIndex);
    return elt != nullptr ? static_cast<const SoCacheElement*>(elt)->cache : nullptr;
}

void SoCacheElement::invalidate(SoState* state) {
    invalidated = TRUE;
    auto* elt = static_cast<const SoCacheElement*>(state->getConstElement(classStackIndex));
    // The walk ends at the first entry without a cache; the caches above it are all marked.
    for (; elt != nullptr && elt->cache != nullptr; elt = elt->getNextCacheElement())
        elt->cache->invalidate();
}

// Returns the previous value so that a caller can restore it later.
SbBool SoCacheElement::setInvalid(SbBool newValue) {
    SbBool old = invalidated;
    invalidated = newValue;
    return old;
}

void SoCacheElement::addElement(SoState* state, const SoElement* elt) {
    // Only the caches opened deeper than the element was set depend on it.
    auto* cacheElt = static_cast<const SoCacheElement*>(state->getConstElement(classStackIndex));
    // For an element set at depth 2 and caches at depths 5, 3 and 1, those at 5 and 3 are told and
    // the walk stops at 1.
    for (; cacheElt != nullptr && cacheElt->getDepth() > elt->getDepth();
         cacheElt = cacheElt->getNextCacheElement()) {
        if (cacheElt->cache != nullptr) cacheElt->cache->addElement(elt);
    }
}

void SoCacheElement::addCacheDependency(SoState* state, SoCache* usedCache) {
    auto* elt = static_cast<const SoCacheElement*>(state->getConstElement(classStackIndex));
    for (; elt != nullptr && elt->cache != nullptr; elt = elt->getNextCacheElement())
        elt->cache->addCacheDependency(state, usedCache);
}

void SoCacheElement::pop(SoState* state, const SoElement* prevTopElement) {
    // The popped depth's cache is closed; the element instance is reused later.
    auto* popped = const_cast<SoCacheElement*>(static_cast<const SoCacheElement*>(prevTopElement));
    if (popped->cache != nullptr) popped->cache->unref();
    popped->cache = nullptr;
    // Here cache belongs to this element, the one below the popped one, so the flag again reflects
    // the enclosing depth.
    state->setCacheOpen(cache != nullptr);
}

SbBool SoCacheElement::matches(const SoElement*) const {
    SoDebugError::post("SoCacheElement::matches", "cache elements should never be compared!!!");
    return FALSE;
}

SoElement* SoCacheElement::copyMatchInfo() const {
    SoDebugError::post("SoCacheElement::copyMatchInfo", "cache elements should never be copied!");
    return nullptr;
}
