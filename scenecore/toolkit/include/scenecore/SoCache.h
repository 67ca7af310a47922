#pragma once
// Base of every cache (render, bounding box, normals): a result kept with
// match copies of the elements it was computed from, so that it can be
// reused while the traversal state still matches. Reference counted.

#include <cstdint>
#include <vector>

#include <scenecore/SbBasic.h>

class SoElement;
class SoState;

class SoCache {
public:
    // Made at the state's current depth.
    explicit SoCache(SoState* state);
    SoCache(const SoCache&) = delete;
    SoCache& operator=(const SoCache&) = delete;

    void ref() { ++refCount; }
    // Destroys the cache when the last reference goes.
    void unref(SoState* state = nullptr);
    int getRefCount() const { return refCount; }

    // Records a dependency on `elt`, set outside the cache's scope; one per stack.
    void addElement(const SoElement* elt);
    // Takes over the dependencies of `cache`, as the state's elements now stand.
    virtual void addCacheDependency(const SoState* state, SoCache* cache);
    // Not invalidated, and every dependency matches the state's current element.
    virtual SbBool isValid(const SoState* state) const;
    // The first current element a dependency no longer matches, or null.
    const SoElement* getInvalidElement(const SoState* state) const;
    void invalidate() { invalidated = TRUE; }
    int getDepth() const { return depth; }

protected:
    virtual void destroy(SoState* state);
    virtual ~SoCache();

private:
    std::vector<SoElement*> elements;
    std::vector<uint8_t> elementsAdded;  // one bit per stack index
    int refCount = 0;
    SbBool invalidated = FALSE;
    int depth;
};
