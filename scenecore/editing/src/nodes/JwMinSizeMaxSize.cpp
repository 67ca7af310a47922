/*
 * Scales what follows it so that its size on screen stays between a minimum and a maximum number
 * of pixels. An action first selects the cache of the current viewport, then compares region, view
 * volume, matrix and limits with those stored there, and recomputes the scale only if something
 * differs. The result is applied to the model matrix, or to the action's own matrices in
 * getMatrix. curVpInd and sameAsLastTime carry the state between these steps, so they must be set
 * before doAction or calcResizingScale runs.
 */
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewportRegionElement.h>
#include <scenecore/ZvDB.h>

#include <algorithm>
#include <cmath>

namespace {

// Near-face width and height vectors of a volume.
void jwMinMaxNearFace(const SbViewVolume& volume, SbVec3f& width, SbVec3f& height) {
    SbVec3f ll, lr, ul, far;
    // The first point returned lies on the near plane; the far one is not used.
    volume.projectPointToLine(SbVec2f(0, 0), ll, far);
    volume.projectPointToLine(SbVec2f(1, 0), lr, far);
    volume.projectPointToLine(SbVec2f(0, 1), ul, far);
    width = lr - ll;
    height = ul - ll;
}

int jwMinMaxWithin(const SbVec3f& a, const SbVec3f& b, float tolerance) {
    const SbVec3f d = a - b;
    // The tolerance is compared with the squared distance, so 0.0001 allows vectors to differ by
    // 0.01 in length units.
    return d.dot(d) <= tolerance;
}

// Equal enough that the scale would not change.
int jwMinMaxSameView(const SbViewVolume& a, const SbViewVolume& b) {
    if (a.getProjectionType() != b.getProjectionType() ||
        a.getProjectionPoint() != b.getProjectionPoint() ||
        a.getProjectionDirection() != b.getProjectionDirection())
        return FALSE;
    if (a.getProjectionType() == SbViewVolume::PERSPECTIVE) {
        // Only the shape of the view matters in perspective, so distances are compared relative to
        // width: near 1 with width 2 equals near 2 with width 4. A zero width cannot be divided by
        // and counts as changed.
        if (a.getWidth() == 0.0f || b.getWidth() == 0.0f) return FALSE;
        return std::fabs(a.getNearDist() / a.getWidth() - b.getNearDist() / b.getWidth()) <
                   0.001f &&
               std::fabs(a.getHeight() / a.getWidth() - b.getHeight() / b.getWidth()) < 0.001f;
    }
    // A parallel view has no such ratio to go by; the size and orientation of its near face
    // decide.
    SbVec3f wa, ha, wb, hb;
    jwMinMaxNearFace(a, wa, ha);
    jwMinMaxNearFace(b, wb, hb);
    return jwMinMaxWithin(wa, wb, 0.0001f) && jwMinMaxWithin(ha, hb, 0.0001f);
}

}  // namespace

SO_NODE_SOURCE(JwMinSizeMaxSize, SoTransformation)

void JwMinSizeMaxSize::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwMinSizeMaxSize, SoTransformation, "JwMinSizeMaxSize");
}

JwMinSizeMaxSize::JwMinSizeMaxSize() {
    SO_NODE_CONSTRUCTOR(JwMinSizeMaxSize);
    SO_NODE_ADD_FIELD(minSizeInPixels, (50));
    // A limit of zero or less is switched off, so by default there is no maximum.
    SO_NODE_ADD_FIELD(maxSizeInPixels, (0));
    SO_NODE_ADD_FIELD(recalcAlways, (TRUE));
    SO_NODE_ADD_FIELD(invalidateAlways, (TRUE));
    isBuiltIn = TRUE;
    setNumViewportCaches(4);
}

JwMinSizeMaxSize::~JwMinSizeMaxSize() = default;

void JwMinSizeMaxSize::setNumViewportCaches(int count) {
    caches.resize(static_cast<size_t>(std::max(count, 0)));
}

const JwMinSizeMaxSize::Cache& JwMinSizeMaxSize::cache(int vp) const {
    // An index out of range falls back to slot 0, so at least one cache must exist.
    return caches[vp >= 0 && vp < getNumViewportCaches() ? vp : 0];
}

JwMinSizeMaxSize::Cache& JwMinSizeMaxSize::cache(int vp) {
    return caches[vp >= 0 && vp < getNumViewportCaches() ? vp : 0];
}

void JwMinSizeMaxSize::setCurVpInd() {
    const long index = ZvDB::getCurrentViewportIndex();
    // Grows the list on demand: index 6 with 4 caches makes 7. Growing can move the caches, so
    // take references to them after this call.
    if (index >= getNumViewportCaches()) setNumViewportCaches(static_cast<int>(index) + 1);
    curVpInd = index < 0 ? 0 : static_cast<int>(index);
}

int JwMinSizeMaxSize::recalcWanted() const {
    return recalcAlways.getValue() || cache(curVpInd).recalcNextTime;
}

void JwMinSizeMaxSize::recalc() {
    // With recalcAlways off, this is how a new computation is requested, separately for each
    // viewport.
    for (Cache& c : caches) c.recalcNextTime = TRUE;
    touch();
}

void JwMinSizeMaxSize::calcResizingScale() {
    // The cached scale still fits, so it is left as it is.
    if (sameAsLastTime) return;
    Cache& c = cache(curVpInd);
    // Starts from no scaling, so the early returns below leave the geometry at its own size.
    c.cachedScale.setValue(1, 1, 1);
    c.cachedInvScale.setValue(1, 1, 1);
    const SbVec2s size = c.myVpRegion.getViewportSizePixels();
    if (size[0] == 0 && size[1] == 0) return;
    const float min = static_cast<float>(minSizeInPixels.getValue());
    const float max = static_cast<float>(maxSizeInPixels.getValue());
    if (min <= 0.0f && max <= 0.0f) return;
    const float l = static_cast<float>(std::min(size[0], size[1]));
    SbVec3f center;
    c.myLocalToWorld.multVecMatrix(SbVec3f(0, 0, 0), center);
    // World length that covers a tenth of the view at the node's origin. Times 10 it covers the
    // whole view, times 0.5 it becomes a half size comparable with unit. With a short side of 500
    // pixels and a minimum of 50, w = 2 gives minWorld = 2 * 0.1 * 0.5 * 10 = 1.
    const float w = c.myViewVolume.getWorldToScreenScale(center, 0.1f);
    const float minWorld = w * (min / l) * 0.5f * 10.0f;
    const float maxWorld = w * (max / l) * 0.5f * 10.0f;
    float unit = 0.0f;
    // Averages the world half lengths of the three local axes from -1 to 1, so the limits treat
    // the contents as a cube of that size. Axis scales of 1, 2 and 3 give unit = 2.
    for (int axis = 0; axis < 3; ++axis) {
        SbVec3f lo(0, 0, 0), hi(0, 0, 0);
        lo[axis] = -1.0f;
        hi[axis] = 1.0f;
        SbVec3f a, b;
        c.myLocalToWorld.multVecMatrix(lo, a);
        c.myLocalToWorld.multVecMatrix(hi, b);
        unit += (b - a).length() * 0.5f;
    }
    unit /= 3.0f;
    // Written this way round so that NaN is caught along with zero, before unit is used as a
    // divisor.
    if (!(unit > 0.0f)) return;
    float s;
    if (min > 0.0f && unit < minWorld)
        s = minWorld / unit;  // the minimum wins over the maximum
    else if (max > 0.0f && unit > maxWorld)
        s = maxWorld / unit;
    else
        return;
    // One factor for all axes keeps proportions. With minWorld = 1 and unit = 0.25 the scale is 4
    // and its inverse 0.25.
    c.cachedScale.setValue(s, s, s);
    c.cachedInvScale.setValue(1.0f / s, 1.0f / s, 1.0f / s);
}

int JwMinSizeMaxSize::setElementsAndCheckIfAllIsSameAsLastTime(SoState* state, int vp,
                                                               int checkRegion, int checkViewVolume,
                                                               int checkMatrix) {
    Cache& c = cache(vp);
    int same = TRUE;
    if (checkRegion && state->isElementEnabled(SoViewportRegionElement::getClassStackIndex())) {
        const SbViewportRegion& region = SoViewportRegionElement::get(state);
        if (!(region == c.myVpRegion)) {
            c.myVpRegion = region;
            same = FALSE;
        }
    }
    // Actions that carry no view volume leave the stored one alone.
    if (checkViewVolume && state->isElementEnabled(SoViewVolumeElement::getClassStackIndex())) {
        const SbViewVolume& volume = SoViewVolumeElement::get(state);
        // The stored volume is replaced only when the difference counts. Slow drift is therefore
        // measured against the last accepted view and shows up once it adds up past the tolerance.
        if (!jwMinMaxSameView(volume, c.myViewVolume)) {
            c.myViewVolume = volume;
            same = FALSE;
        }
    }
    if (checkMatrix) {
        const SbMatrix& matrix = SoModelMatrixElement::get(state);
        if (matrix != c.myLocalToWorld) {
            c.myLocalToWorld = matrix;
            same = FALSE;
        }
    }
    if (!same) return FALSE;
    // Limits are compared with those noted by storeLimits after the previous traversal.
    return minSizeInPixels.getValue() == c.prevMinSize &&
           maxSizeInPixels.getValue() == c.prevMaxSize;
}

void JwMinSizeMaxSize::storeLimits(int vp) {
    cache(vp).prevMinSize = minSizeInPixels.getValue();
    cache(vp).prevMaxSize = maxSizeInPixels.getValue();
}

void JwMinSizeMaxSize::renderWrapper(SoAction* action) {
    setCurVpInd();
    sameAsLastTime = TRUE;
    if (recalcWanted())
        sameAsLastTime = setElementsAndCheckIfAllIsSameAsLastTime(action->getState(), curVpInd,
                                                                  TRUE, TRUE, TRUE);
    doAction(action);
}

void JwMinSizeMaxSize::GLRender(SoGLRenderAction* action) { renderWrapper(action); }
void JwMinSizeMaxSize::callback(SoCallbackAction* action) { renderWrapper(action); }
void JwMinSizeMaxSize::getBoundingBox(SoGetBoundingBoxAction* action) { renderWrapper(action); }

void JwMinSizeMaxSize::pick(SoPickAction* action) {
    setCurVpInd();
    sameAsLastTime = TRUE;
    // Only a ray pick is taken to bring a view volume; other picks keep the stored one.
    const int rayPick = action->isOfType(SoRayPickAction::getClassTypeId());
    if (recalcWanted())
        sameAsLastTime = setElementsAndCheckIfAllIsSameAsLastTime(action->getState(), curVpInd,
                                                                  TRUE, rayPick, TRUE);
    doAction(action);
}

void JwMinSizeMaxSize::doAction(SoAction* action) {
    SoState* state = action->getState();
    if (recalcWanted()) calcResizingScale();
    // Other actions leave the request standing, so the next render or ray pick in this viewport
    // still recomputes.
    if (action->isOfType(SoGLRenderAction::getClassTypeId()) ||
        action->isOfType(SoRayPickAction::getClassTypeId()))
        cache(curVpInd).recalcNextTime = FALSE;
    SoModelMatrixElement::scaleBy(state, this, cache(curVpInd).cachedScale);
    // The scale depends on the view, so caches being built around this node must not keep it.
    if (invalidateAlways.getValue()) SoCacheElement::invalidate(state);
    storeLimits(curVpInd);
}

void JwMinSizeMaxSize::getMatrix(SoGetMatrixAction* action) {
    setCurVpInd();
    Cache& c = cache(curVpInd);
    sameAsLastTime = TRUE;
    const int wanted = recalcWanted();
    // The current matrix is held by the action rather than the state, so the check skips it and it
    // is compared below. The view volume stays the one stored by an earlier action.
    if (wanted)
        sameAsLastTime = setElementsAndCheckIfAllIsSameAsLastTime(action->getState(), curVpInd,
                                                                  TRUE, FALSE, FALSE);
    if (action->getMatrix() != c.myLocalToWorld) {
        c.myLocalToWorld = action->getMatrix();
        sameAsLastTime = FALSE;
    }
    if (wanted) calcResizingScale();
    SbMatrix m;
    m.setScale(c.cachedScale);
    // The scale goes in before the existing matrix, so the inverse needs the opposite scale on the
    // other side: the inverse of S * M is inverse M * inverse S.
    action->getMatrix().multLeft(m);
    m.setScale(c.cachedInvScale);
    action->getInverse().multRight(m);
    storeLimits(curVpInd);
}
