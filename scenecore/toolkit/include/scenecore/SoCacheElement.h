#pragma once
// Keeps the caches being built during a traversal: the cache opened at each
// depth. Elements read while a cache is open are recorded in every open
// cache opened above the depth where they were set.

#include <scenecore/SoSubElement.h>

class SoCache;

class SoCacheElement : public SoElement {
    SO_ELEMENT_HEADER(SoCacheElement)
    static void initClass();

    // Opens `cache` at the current depth; the pop of that depth closes it.
    static void set(SoState* state, SoCache* cache);
    static SbBool anyOpen(SoState* state);
    // Marks every cache being built as invalid.
    static void invalidate(SoState* state);
    // Answers the previous value of the process-wide invalidated flag.
    static SbBool setInvalid(SbBool newValue);
    static void addElement(SoState* state, const SoElement* elt);
    // A cache used while others are built passes its dependencies on.
    static void addCacheDependency(SoState* state, SoCache* cache);
    static SoCache* getCurrentCache(SoState* state);

    SoCache* getCache() const { return cache; }
    SoCacheElement* getNextCacheElement() const {
        return static_cast<SoCacheElement*>(getNextInStack());
    }

    void init(SoState* state) override;
    void pop(SoState* state, const SoElement* prevTopElement) override;
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

private:
    static inline SbBool invalidated = FALSE;
    SoCache* cache = nullptr;
};
