/*
 * Checks that marking lines or points reaches each nested bounding box cache on a hand-built
 * state, and that a cache returns the box it was given.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoBoundingBoxCache.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoState.h>

namespace {

class SoBoundingBoxCacheTest : public ToolkitTest {};

}  // namespace

TEST_F(SoBoundingBoxCacheTest, LinesOrPointsMarkEveryCacheBeingBuilt) {
    SoTypeList types;
    types.append(SoCacheElement::getClassTypeId());
    SoState state(nullptr, types);
    state.push();
    auto* outer = new SoBoundingBoxCache(&state);
    outer->ref();
    SoCacheElement::set(&state, outer);
    state.push();
    auto* inner = new SoBoundingBoxCache(&state);
    inner->ref();
    SoCacheElement::set(&state, inner);

    // One call at the inner level must mark the outer cache too, though it was set a level below.
    SoBoundingBoxCache::setHasLinesOrPoints(&state);
    EXPECT_TRUE(inner->hasLinesOrPoints());
    EXPECT_TRUE(outer->hasLinesOrPoints());
    state.pop();
    state.pop();

    inner->set(SbXfBox3f(SbBox3f(0, 0, 0, 1, 2, 3)), TRUE, SbVec3f(0.5f, 1, 1.5f));
    EXPECT_EQ(inner->getProjectedBox().getMax(), SbVec3f(1, 2, 3));
    EXPECT_TRUE(inner->isCenterSet());
    // These references kept both caches alive after the pops, which inner needed to be filled and
    // read.
    inner->unref();
    outer->unref();
}
