/*
 * Stores a bounding box, its projected form and its centre, so that they can be reused without
 * another traversal.
 */
#include <scenecore/SoBoundingBoxCache.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoState.h>

SoBoundingBoxCache::SoBoundingBoxCache(SoState* state) : SoCache(state) {}

void SoBoundingBoxCache::set(const SbXfBox3f& boundingBox, SbBool isCenterSet,
                             const SbVec3f& centerPoint) {
    box = boundingBox;
    projectedBox = box.project();
    centerSet = isCenterSet;
    center = centerPoint;
}

void SoBoundingBoxCache::setHasLinesOrPoints(SoState* state) {
    auto* elt = static_cast<const SoCacheElement*>(
        state->getConstElement(SoCacheElement::getClassStackIndex()));
    // Walks through the enclosing caches too, since they also contain the lines or points; caches
    // of other kinds are passed over.
    for (; elt != nullptr; elt = elt->getNextCacheElement()) {
        if (auto* cache = dynamic_cast<SoBoundingBoxCache*>(elt->getCache()))
            cache->linesOrPoints = TRUE;
    }
}
