/*
 * Delays transparent shapes during traversal and draws them afterwards from back to front.
 * handleTransparency records a copy of the current path together with a depth key, and
 * renderTransparentObjs later sorts and applies those paths. The two lists are parallel: entry i
 * of one belongs to entry i of the other, and both are emptied together. The delayObjs flag tells
 * the passes apart, so a shape met in the second pass is blended at once.
 */
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewingMatrixElement.h>
#include <scenecore/ZvRenderAction.h>

#include <platformgl/Gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

void ZvRenderAction::initClass() { SO_ACTION_INIT_CLASS(ZvRenderAction, SoGLRenderAction); }

ZvRenderAction::ZvRenderAction(const SbViewportRegion& region) : SoGLRenderAction(region) {
    SO_ACTION_CONSTRUCTOR(ZvRenderAction);
}

ZvRenderAction::~ZvRenderAction() = default;

// TRUE means the shape has been put off and must not be drawn now; FALSE means draw it at once.
SbBool ZvRenderAction::handleTransparency() {
    if (transpType == STIPPLED) return FALSE;
    if (!delayObjs) {
        enableBlending(TRUE);
        return FALSE;
    }
    SoState* state = getState();
    const auto* path = static_cast<const SoFullPath*>(getCurPath());
    // A path already listed gets no second entry, which would draw and blend it twice.
    if (transpObjPaths.findPath(*path) >= 0) return TRUE;
    if (ssBBoxAction == nullptr) ssBBoxAction = new SoGetBoundingBoxAction(viewport);
    ssBBoxAction->setViewportRegion(viewport);
    ssBBoxAction->setInCameraSpace(FALSE);
    // The tail alone: no camera above it, so the box is in the shape's own space.
    ssBBoxAction->apply(path->getTail());
    SbBox3f box = ssBBoxAction->getBoundingBox();
    float key = -std::numeric_limits<float>::infinity();
    if (!box.isEmpty()) {
        // Model before view, as points are row vectors here. The result is the box in eye space.
        box.transform(SoModelMatrixElement::get(state) * SoViewingMatrixElement::get(state));
        key = box.getCenter()[2];
    }
    // Copied because the action goes on changing its current path as it traverses.
    transpObjPaths.append(path->copy());
    depthKeys_.push_back(key);
    // A cache must not record a scene with this shape left out.
    if (state->isCacheOpen()) SoCacheElement::invalidate(state);
    return TRUE;
}

void ZvRenderAction::renderTransparentObjs() {
    renderingTranspObjs = TRUE;
    delayObjs = FALSE;  // nothing is delayed twice
    // Depth is still tested, so opaque objects hide these shapes, but they do not hide one
    // another.
    gl::DepthMask(GL_FALSE);
    if (!sortObjs) {
        apply(transpObjPaths, TRUE);
    } else {
        // Paths can be in the list without a key; then the whole set is computed anew.
        if (depthKeys_.size() != static_cast<size_t>(transpObjPaths.getLength()))
            computeKeysFromBoxes();
        renderByKeys();
    }
    gl::DepthMask(GL_TRUE);
    delayObjs = TRUE;
    transpObjPaths.truncate(0);
    renderingTranspObjs = FALSE;
    depthKeys_.clear();
}

void ZvRenderAction::computeKeysFromBoxes() {
    if (ssBBoxAction == nullptr) ssBBoxAction = new SoGetBoundingBoxAction(viewport);
    ssBBoxAction->setViewportRegion(viewport);
    ssBBoxAction->setInCameraSpace(TRUE);
    depthKeys_.clear();
    for (int i = 0; i < transpObjPaths.getLength(); ++i) {
        ssBBoxAction->apply(transpObjPaths[i]);
        const SbBox3f box = ssBBoxAction->getBoundingBox();
        // An empty box has no centre, so it sorts as farthest and is drawn first.
        depthKeys_.push_back(box.isEmpty() ? -std::numeric_limits<float>::infinity()
                                           : box.getCenter()[2]);
    }
    // Put back because the action is shared with handleTransparency.
    ssBBoxAction->setInCameraSpace(FALSE);
}

void ZvRenderAction::renderByKeys() {
    // Eye-space z grows towards the viewer, so ascending keys draw back to front.
    auto depthOf = [this](size_t i) {
        const float z = depthKeys_[i];
        // A NaN would break the ordering that the sort relies on, so non-finite keys count as
        // farthest.
        return std::isfinite(z) ? z : -std::numeric_limits<float>::infinity();
    };
    std::vector<size_t> order(depthKeys_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Keys -2, -10, -5 give the order 1, 2, 0. Being stable, the sort keeps shapes of equal depth
    // in traversal order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return depthOf(a) < depthOf(b); });
    // The list is kept apart: a path drawn now must not change what is drawn next.
    SoPathList paths(transpObjPaths);
    for (size_t i : order) {
        if (hasTerminated()) break;
        apply(paths[static_cast<int>(i)]);
    }
}
