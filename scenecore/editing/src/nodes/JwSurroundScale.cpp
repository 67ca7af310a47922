/*
 * Fits a cube running from -1 to 1 around the geometry of a container some levels up the current
 * path, enlarging it when it would be too small on screen. An action selects the viewport's cache,
 * stores its view inputs if that cache is stale, and lets doAction or getMatrix call updateParams
 * to measure the container. The resulting translation and scale are then applied and listeners
 * told. Changes reported through notify make the caches stale, and they are cleared at the next
 * getCacheOK.
 */
#include <scenecore/JwDragger.h>
#include <scenecore/JwSurroundScale.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewportRegionElement.h>
#include <scenecore/ZvDB.h>

#include <algorithm>

namespace {

// One box measurement shared by every surround scale of the process.
SoGetBoundingBoxAction* jwSurroundBoxAction(const SbViewportRegion& region) {
    // Created on first use and kept for the life of the process. Each caller must set the region
    // again because the previous user may have had another one.
    static SoGetBoundingBoxAction* action = new SoGetBoundingBoxAction(region);
    action->setViewportRegion(region);
    return action;
}

int jwSurroundNoPixels(const SbViewportRegion& region) {
    const SbVec2s size = region.getViewportSizePixels();
    return size[0] == 0 && size[1] == 0;
}

}  // namespace

SO_NODE_SOURCE(JwSurroundScale, SoSurroundScale)

void JwSurroundScale::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwSurroundScale, SoSurroundScale, "JwSurroundScale");
}

JwSurroundScale::JwSurroundScale() {
    SO_NODE_CONSTRUCTOR(JwSurroundScale);
    SO_NODE_ADD_FIELD(minSizeInPixels, (50));
    SO_NODE_ADD_FIELD(sizeInPixelsIfPoint, (20));
    SO_NODE_ADD_FIELD(invalidateAlways, (TRUE));
    isBuiltIn = TRUE;
    setNumViewportCaches(4);
}

JwSurroundScale::~JwSurroundScale() = default;

void JwSurroundScale::setNumViewportCaches(int count) {
    caches.resize(static_cast<size_t>(std::max(count, 0)));
}

const JwSurroundScale::Cache& JwSurroundScale::cache(long vp) const {
    return caches[vp >= 0 && vp < getNumViewportCaches() ? static_cast<size_t>(vp) : 0];
}

float JwSurroundScale::getNaturalSizeToActualSizeMultiplier(long vp) const {
    // Stays 1 unless the minimum pixel size forced an enlargement; then it is the factor that was
    // used.
    return cache(vp).multiplier;
}

void JwSurroundScale::addChangeCallback(ChangeCB* function, void* data) {
    changeCallbacks.push_back({function, data});
}

void JwSurroundScale::removeChangeCallback(ChangeCB* function, void* data) {
    auto it = std::find_if(changeCallbacks.begin(), changeCallbacks.end(), [&](const Listener& l) {
        return l.function == function && l.data == data;
    });
    if (it != changeCallbacks.end()) changeCallbacks.erase(it);
}

void JwSurroundScale::callListeners() {
    // A listener may set off another traversal that ends up here again; the flag stops that from
    // recursing. The copy lets listeners add or remove themselves during the loop.
    if (insideChangeCallbacks) return;
    insideChangeCallbacks = TRUE;
    const std::vector<Listener> listeners = changeCallbacks;
    for (const Listener& l : listeners) l.function(l.data, this);
    insideChangeCallbacks = FALSE;
}

void JwSurroundScale::notify(SoNotList* list) {
    // Only a mark is set here; getCacheOK later clears the caches of all viewports in one go.
    baseStale = TRUE;
    SoSurroundScale::notify(list);
}

void JwSurroundScale::setCurVpInd() {
    // Must run before a reference to a cache is taken, since growing the list can move its
    // elements.
    const long index = ZvDB::getCurrentViewportIndex();
    if (index >= getNumViewportCaches()) setNumViewportCaches(static_cast<int>(index) + 1);
    curVpInd = index < 0 ? 0 : static_cast<int>(index);
}

int JwSurroundScale::getCacheOK() {
    // curVpInd is used without a range check, so setCurVpInd has to come first.
    if (baseStale) {
        for (Cache& c : caches) c.cacheOK = FALSE;
        baseStale = FALSE;
    }
    return caches[static_cast<size_t>(curVpInd)].cacheOK;
}

float JwSurroundScale::distanceOnScreen(const SbVec3f& a, const SbVec3f& b) const {
    const Cache& c = cache(curVpInd);
    SbVec3f sa, sb;
    // Takes world points and relies on the region and volume stored in the current cache. Each
    // axis is scaled by its own pixel count, so a normalized step of 0.5 across 800 pixels counts
    // as 400.
    c.myViewVolume.projectToScreen(a, sa);
    c.myViewVolume.projectToScreen(b, sb);
    const SbVec2s size = c.myVpRegion.getViewportSizePixels();
    return SbVec2f((sb[0] - sa[0]) * size[0], (sb[1] - sa[1]) * size[1]).length();
}

void JwSurroundScale::updateParams(SoAction* action, const SbMatrix& inverse) {
    Cache& c = caches[static_cast<size_t>(curVpInd)];
    const SoPath* current = action->getCurPath();
    const int length = current->getFullLength();
    const int n = numNodesUpToContainer.getValue();
    auto noSize = [&](int ok) {
        c.cachedScale.setValue(1, 1, 1);
        c.cachedInvScale.setValue(1, 1, 1);
        c.cachedTranslation.setValue(0, 0, 0);
        c.multiplier = 1.0f;
        c.cacheOK = ok;
    };
    // The path is too short to climb n levels. The cache stays invalid, so the next traversal
    // tries again.
    if (n < 1 || length - 1 < n) {
        unmodifiedTranslation.setValue(0, 0, 0);
        unmodifiedScale.setValue(1, 1, 1);
        noSize(FALSE);
        return;
    }
    if (c.cacheOK) return;
    // Keeps the nodes down to the container: with 5 nodes in the path and n = 3, the first 2
    // remain, and the last of them is three levels above this node.
    SoPath* containerPath = current->copy(0, length - n);
    containerPath->ref();
    SoPath* resetPath = nullptr;
    const int r = numNodesUpToReset.getValue();
    // The reset point must lie below the container. The box gathered up to and including that node
    // is thrown away, so only what is traversed afterwards counts.
    if (r >= 0 && r < n) {
        resetPath = current->copy(0, length - r);
        resetPath->ref();
    }
    SoGetBoundingBoxAction* measure = jwSurroundBoxAction(c.myVpRegion);
    if (resetPath != nullptr)
        measure->setResetPath(resetPath, FALSE, SoGetBoundingBoxAction::RESET_BBOX);
    const SbBool wasIgnoring = isIgnoreInBbox();
    const int wasIgnoringAll = JwDragger::isIgnoreAllInBbox();
    // The container holds this node, so the measurement would come back into getBoundingBox and
    // measure again without end. Both flags return to their earlier values afterwards.
    setIgnoreInBbox(TRUE);
    JwDragger::setIgnoreAllInBbox(TRUE);
    measure->apply(containerPath);
    setIgnoreInBbox(wasIgnoring);
    JwDragger::setIgnoreAllInBbox(wasIgnoringAll);
    // The action is shared, so it must let go of the reset path before that path is released.
    measure->setResetPath(nullptr);
    SbBox3f box = measure->getXfBoundingBox().project();
    if (resetPath != nullptr) resetPath->unref();
    containerPath->unref();
    // The box was measured from the root in world space; the inverse matrix brings it into this
    // node's own space.
    box.transform(inverse);

    if (box.isEmpty()) {
        unmodifiedTranslation.setValue(0, 0, 0);
        unmodifiedScale.setValue(1, 1, 1);
        // An empty container is a valid answer, so it is cached and not measured again until
        // something changes.
        noSize(TRUE);
        return;
    }
    const SbVec3f center = (box.getMin() + box.getMax()) * 0.5f;
    const SbVec3f half = (box.getMax() - box.getMin()) * 0.5f;
    unmodifiedTranslation = center;
    unmodifiedScale = half;
    const SbVec2s size = c.myVpRegion.getViewportSizePixels();
    // The box is a single point and has no size to fit, so the cube gets a fixed pixel size
    // instead.
    if (half == SbVec3f(0, 0, 0)) {
        noSize(TRUE);
        if (isDoingTranslations()) c.cachedTranslation = center;
        const float p = static_cast<float>(sizeInPixelsIfPoint.getValue());
        if (p > 0.0f && !jwSurroundNoPixels(c.myVpRegion) &&
            c.myViewVolume.getWorldToScreenScale(center, 0.1f) != 0.0f) {
            SbVec3f a, b;
            c.myLocalToWorld.multVecMatrix(center, a);
            c.myLocalToWorld.multVecMatrix(center + SbVec3f(1, 0, 0), b);
            const float d = distanceOnScreen(a, b);
            if (2.0f * d > 0.0f) {
                // One local unit covers d pixels, so the cube from -1 to 1 covers 2 * d. With p =
                // 20 and d = 5 the scale is 20 / 10 = 2.
                const float s = p / (2.0f * d);
                c.cachedScale.setValue(s, s, s);
                c.cachedInvScale.setValue(1.0f / s, 1.0f / s, 1.0f / s);
            }
        }
        return;
    }
    // A flat box keeps a thin but non-zero thickness, so it can be undone.
    SbVec3f scale = half;
    // A half size of (3, 4, 0) has length 5, so the zero becomes 0.05 and the inverse below stays
    // finite.
    const float least = 0.01f * scale.length();
    for (int i = 0; i < 3; ++i)
        if (scale[i] >= 0.0f && scale[i] < least) scale[i] = least;
    c.cachedScale = scale;
    c.cachedInvScale.setValue(1.0f / scale[0], 1.0f / scale[1], 1.0f / scale[2]);
    c.cachedTranslation = isDoingTranslations() ? center : SbVec3f(0, 0, 0);
    c.multiplier = 1.0f;
    // Set before the pixel check, so leaving early there still keeps the fitted scale.
    c.cacheOK = TRUE;

    const float m = static_cast<float>(minSizeInPixels.getValue());
    if (m <= 0.0f || size[0] == 0 || size[1] == 0) return;
    float total = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        SbVec3f offset(0, 0, 0);
        // Measures the cube's full extent along each axis in pixels and averages the three, so an
        // axis pointing at the viewer lowers the result.
        offset[axis] = scale[axis];
        SbVec3f a, b;
        c.myLocalToWorld.multVecMatrix(center - offset, a);
        c.myLocalToWorld.multVecMatrix(center + offset, b);
        total += distanceOnScreen(a, b);
    }
    const float D = total / 3.0f;
    if (D != 0.0f && D < m) {
        // With a minimum of 50 and an average of 20 pixels, k is 2.5. Scale and inverse change
        // together so that they keep cancelling out.
        const float k = m / D;
        c.cachedScale *= k;
        c.cachedInvScale /= k;
        c.multiplier = k;
    }
}

void JwSurroundScale::storeInputs(SoAction* action, int withViewVolume) {
    SoState* state = action->getState();
    Cache& c = caches[static_cast<size_t>(curVpInd)];
    // Elements the action does not carry keep the values of an earlier traversal.
    if (state->isElementEnabled(SoViewportRegionElement::getClassStackIndex()))
        c.myVpRegion = SoViewportRegionElement::get(state);
    if (withViewVolume && state->isElementEnabled(SoViewVolumeElement::getClassStackIndex()))
        c.myViewVolume = SoViewVolumeElement::get(state);
    c.myLocalToWorld = SoModelMatrixElement::get(state);
}

void JwSurroundScale::GLRender(SoGLRenderAction* action) {
    setCurVpInd();
    if (!getCacheOK()) storeInputs(action, TRUE);
    doAction(action);
}

void JwSurroundScale::callback(SoCallbackAction* action) {
    setCurVpInd();
    if (!getCacheOK()) storeInputs(action, TRUE);
    doAction(action);
}

void JwSurroundScale::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (isIgnoreInBbox()) {
        // Measuring itself.
        if (invalidateAlways.getValue()) SoCacheElement::invalidate(action->getState());
        return;
    }
    setCurVpInd();
    if (!getCacheOK()) storeInputs(action, TRUE);
    doAction(action);
}

void JwSurroundScale::pick(SoPickAction* action) {
    setCurVpInd();
    // Other kinds of pick do not update the stored view volume.
    if (!getCacheOK()) storeInputs(action, action->isOfType(SoRayPickAction::getClassTypeId()));
    doAction(action);
}

void JwSurroundScale::doAction(SoAction* action) {
    SoState* state = action->getState();
    Cache& c = caches[static_cast<size_t>(curVpInd)];
    const int wasOK = getCacheOK();
    // The inverse must be taken before the matrix is changed below, because the box is wanted in
    // the space this node starts from.
    if (!wasOK) updateParams(action, SoModelMatrixElement::get(state).inverse());
    // Translation comes before scale so that the cube is sized about its own center. A box from 2
    // to 6 has center 4 and half size 2, and -1 and 1 land on 2 and 6.
    if (isDoingTranslations())
        SoModelMatrixElement::translateBy(state, this, c.cachedTranslation);
    else
        c.cachedTranslation.setValue(0, 0, 0);
    SoModelMatrixElement::scaleBy(state, this, c.cachedScale);
    if (!wasOK) {
        // Only these actions bring view inputs worth keeping.
        if (c.cacheOK && !action->isOfType(SoGLRenderAction::getClassTypeId()) &&
            !action->isOfType(SoGetBoundingBoxAction::getClassTypeId()) &&
            !action->isOfType(SoRayPickAction::getClassTypeId()))
            c.cacheOK = FALSE;
        callListeners();
    }
    if (invalidateAlways.getValue()) SoCacheElement::invalidate(state);
}

void JwSurroundScale::getMatrix(SoGetMatrixAction* action) {
    setCurVpInd();
    Cache& c = caches[static_cast<size_t>(curVpInd)];
    const int wasOK = getCacheOK();
    if (!wasOK) c.myVpRegion = SoViewportRegionElement::get(action->getState());
    // The action carries the matrix itself, so it is read from there and not from the state. It is
    // copied before the multiplications below alter it.
    c.myLocalToWorld = action->getMatrix();
    if (!wasOK) updateParams(action, action->getInverse());
    SbMatrix m;
    if (isDoingTranslations()) {
        m.setTranslate(c.cachedTranslation);
        // Both matrices change step by step: translation and scale go in on the left, their
        // inverses on the right of the inverse matrix in the same order, so the two still cancel
        // out.
        action->getMatrix().multLeft(m);
        m.setTranslate(-c.cachedTranslation);
        action->getInverse().multRight(m);
    } else {
        c.cachedTranslation.setValue(0, 0, 0);
    }
    m.setScale(c.cachedScale);
    action->getMatrix().multLeft(m);
    m.setScale(c.cachedInvScale);
    action->getInverse().multRight(m);
    if (!wasOK) {
        // This action stores no view volume, so the result serves this call only and the next
        // traversal computes it again.
        c.cacheOK = FALSE;
        callListeners();
    }
}
