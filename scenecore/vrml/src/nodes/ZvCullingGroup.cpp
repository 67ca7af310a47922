/*
 * Draws, measures and picks a group of children, and skips them when their box lies outside the
 * view or off the pick ray. One bounding box cache serves both tests; it is filled from bboxCenter
 * and bboxSize when a box is declared, and otherwise by measuring the children. Rendering also
 * uses a list of render caches, but only when no cull bits are left to test. A notification drops
 * the box and invalidates the render caches, so later traversals build them again from the changed
 * scene.
 */
#include <scenecore/ZvCullingGroup.h>

#include <scenecore/JwObject.h>
#include <scenecore/SoBoundingBoxCache.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLCacheList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLocalBBoxMatrixElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGLLazyMaterialElement.h>

SO_NODE_ABSTRACT_SOURCE(ZvCullingGroup, ZvBaseGroup);

void ZvCullingGroup::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(ZvCullingGroup, ZvBaseGroup, "CullingGroup");
}

ZvCullingGroup::ZvCullingGroup() {
    SO_NODE_CONSTRUCTOR(ZvCullingGroup);
    // First: setting the fields' defaults already notifies.
    renderCaches_ = new SoGLCacheList(ZvDB::getNumRenderCaches());
    SO_NODE_ADD_FIELD(children, (nullptr));
    SO_NODE_ADD_FIELD(bboxCenter, (0.0f, 0.0f, 0.0f));
    // In VRML97 a size of -1 -1 -1 means that no box is declared, so the group has to measure its
    // children.
    SO_NODE_ADD_FIELD(bboxSize, (-1.0f, -1.0f, -1.0f));
    SO_NODE_ADD_FIELD(addChildren, (nullptr));
    SO_NODE_ADD_FIELD(removeChildren, (nullptr));
    // Adding a field with a nullptr default leaves one null entry in it, so each list is emptied.
    // Changing a field clears its default flag, which is why the flag is set again afterwards.
    for (ZvMFNode* list : {&children, &addChildren, &removeChildren}) {
        list->setNum(0);
        list->setDefault(TRUE);
    }
    registerChildrenField(&children);
}

ZvCullingGroup::~ZvCullingGroup() {
    releaseBBoxCache();
    delete renderCaches_;
    delete boxAction_;
}

ZvNode::FieldAccess ZvCullingGroup::getFieldAccess(const SoField* field) const {
    if (field == &children) return EXPOSED_FIELD;
    if (field == &bboxCenter || field == &bboxSize) return FIELD;
    if (field == &addChildren || field == &removeChildren) return EVENT_IN;
    return ZvBaseGroup::getFieldAccess(field);
}

// The cache is reference counted, so the group gives up its own reference instead of deleting it.
// The null pointer is what makes cullTest and rayPick ask for a new cache.
void ZvCullingGroup::releaseBBoxCache() {
    if (bboxCache_ == nullptr) return;
    bboxCache_->unref();
    bboxCache_ = nullptr;
}

// Both caches are dropped before the base class passes the change on, so nothing that reacts to
// the change can meet the old box through this group.
void ZvCullingGroup::notify(SoNotList* list) {
    releaseBBoxCache();
    renderCaches_->invalidateAll();
    ZvBaseGroup::notify(list);
}

// One action is made on first use, pointed at the given region on each later call and deleted with
// the group. Its result is overwritten by the next apply, so take what you need from it before
// calling again.
SoGetBoundingBoxAction* ZvCullingGroup::boxAction(const SbViewportRegion& region) {
    if (boxAction_ == nullptr)
        boxAction_ = new SoGetBoundingBoxAction(region);
    else
        boxAction_->setViewportRegion(region);
    return boxAction_;
}

// ---- rendering ----

void ZvCullingGroup::GLRender(SoGLRenderAction* action) {
    if (!shouldTraverse(action)) return;
    SoState* state = action->getState();
    // Set bits stand for cull tests still to be made. Zero means that nothing is left to test, so
    // the group is drawn without looking at its box.
    cullBitsOnEntry_ = action->getCullTestResults();
    cullBitsAfterTest_ = cullBitsOnEntry_;
    if (cullBitsAfterTest_ != 0) {
        // Nothing has been pushed or set on the action at this point, so the early return has
        // nothing to undo. The flag is kept for count.
        if (cullTest(action, cullBitsAfterTest_)) {
            culledAtLastRender_ = TRUE;
            return;
        }
        action->setCullTestResults(cullBitsAfterTest_);
    }
    // Kept in locals: a child may render this group again (DEF/USE).
    const int entryBits = cullBitsOnEntry_;
    const int workingBits = cullBitsAfterTest_;
    culledAtLastRender_ = FALSE;
    traverseObjectBefore(action);

    const bool inPath = action->getCurPathCode() == SoAction::PATH_IN;
    // A path that goes on below this group draws only part of it, which must not be recorded as
    // the whole. When a cache is already open further up, that one records this group's drawing.
    const bool canCache = !inPath && !state->isCacheOpen();
    state->push();
    // A list is replayed only when no cull bits are left. With bits left, groups below may cull
    // themselves, and such a drawing would be right for this one view only.
    if (workingBits == 0 && !inPath && renderCaches_->call(action)) {
        state->pop();
        SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DO_AUTO_CACHE);
        // The replayed list left its own material in OpenGL.
        ZvGLLazyMaterialElement::clearSent(state);
    } else {
        const bool opened = workingBits == 0 && canCache;
        // Opened after the push and closed after the pop, so whatever the pop sends to OpenGL
        // still falls inside the recording.
        if (opened) renderCaches_->open(action, TRUE);
        // A cache being built records the whole material of its shapes.
        if (opened && SoCacheElement::anyOpen(state)) ZvGLLazyMaterialElement::clearSent(state);
        GLRenderChildren(action);
        action->setCullTestResults(entryBits);
        state->pop();
        if (opened) renderCaches_->close(action);
        if (workingBits == 0)
            SoGLCacheContextElement::shouldAutoCache(state,
                                                     SoGLCacheContextElement::DONT_AUTO_CACHE);
    }
    traverseObjectAfter(action);
}

// Returns TRUE when the group need not be drawn. Otherwise outside() clears the bits of the planes
// that the box lies wholly within, and the caller passes the remaining bits down, so the children
// repeat fewer tests.
SbBool ZvCullingGroup::cullTest(SoGLRenderAction* action, int& cullBits) {
    SoState* state = action->getState();
    if (bboxCache_ == nullptr) createBBoxCache(state, action->getViewportRegion());
    // Without a box nothing can be proved about visibility, so the group counts as visible.
    if (bboxCache_ == nullptr) return FALSE;
    SbBox3f box;
    if (JwObject* object = getObject()) {
        // The editable object's feedback counts as part of the group.
        SbXfBox3f xfBox = bboxCache_->getBox();
        // This may be the same action that has just measured the children. Their box was copied
        // from the cache above, so applying the action again loses nothing.
        SoGetBoundingBoxAction* measure = boxAction(action->getViewportRegion());
        const int including = JwObject::setIncludingObjectInBBox(TRUE);
        measure->apply(object);
        JwObject::setIncludingObjectInBBox(including);
        xfBox.extendBy(measure->getXfBoundingBox());
        box = xfBox.project();
    } else {
        box = bboxCache_->getProjectedBox();
    }
    if (box.isEmpty()) return TRUE;
    return box.outside(SoModelMatrixElement::getCombinedCullMatrix(state), cullBits);
}

// Fills bboxCache_ in one of two ways. The measuring way can leave it null, for instance when
// getBoundingBox returns early, so callers have to check the pointer afterwards.
void ZvCullingGroup::createBBoxCache(SoState* state, const SbViewportRegion& region) {
    if (!hasDeclaredBox()) {
        // Our own getBoundingBox builds the cache.
        ref();
        // Applying an action refs and unrefs its node, which would delete a group that nobody
        // holds yet. The extra reference prevents that, and unrefNoDelete gives it back without
        // deleting.
        boxAction(region)->apply(this);
        unrefNoDelete();
        return;
    }
    releaseBBoxCache();
    bboxCache_ = new SoBoundingBoxCache(state);
    bboxCache_->ref();
    // A centre of (1, 0, 0) and a size of (2, 4, 6) give a box from (0, -2, -3) to (2, 2, 3).
    const SbVec3f half = bboxSize.getValue() / 2.0f;
    const SbVec3f& centre = bboxCenter.getValue();
    bboxCache_->set(SbXfBox3f(centre - half, centre + half), TRUE, centre);
}

// ---- boxes ----

void ZvCullingGroup::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (!shouldTraverse(action)) return;
    SoState* state = action->getState();
    traverseObjectBefore(action);
    // The final centre is the plain average of up to three: the one set before this group, the one
    // of its contents and the one left by the object hook. Centres of (0, 0, 0) and (4, 0, 0) give
    // (2, 0, 0).
    SbVec3f centreSum(0.0f, 0.0f, 0.0f);
    int centres = 0;
    // Clearing each centre once it is taken matters: otherwise the next call would count the same
    // one twice, and buildBBoxCache would store a centre that came from outside.
    auto takeCentre = [&]() {
        if (!action->isCenterSet()) return;
        centreSum += action->getCenter();
        action->resetCenter();
        ++centres;
    };
    takeCentre();

    if (!hasDeclaredBox()) {
        const bool canCache = action->getCurPathCode() != SoAction::PATH_IN &&
                              !action->isInCameraSpace() && !action->isResetPath();
        if (canCache && bboxCache_ != nullptr && bboxCache_->isValid(state)) {
            // An enclosing cache that is being built now depends on this one, just as if the
            // children had been traversed.
            SoCacheElement::addCacheDependency(state, bboxCache_);
            action->extendBy(bboxCache_->getBox());
            if (bboxCache_->isCenterSet()) action->setCenter(bboxCache_->getCenter(), TRUE);
            if (bboxCache_->hasLinesOrPoints()) SoBoundingBoxCache::setHasLinesOrPoints(state);
        } else if (canCache) {
            buildBBoxCache(action);
        } else {
            state->push();
            getBoundingBoxChildren(action);
            state->pop();
        }
    } else {
        const SbVec3f half = bboxSize.getValue() / 2.0f;
        const SbVec3f& centre = bboxCenter.getValue();
        action->extendBy(SbBox3f(centre - half, centre + half));
        // The declared centre is in this group's space, as its box is.
        action->setCenter(centre, TRUE);
    }

    takeCentre();
    traverseObjectAfter(action);
    takeCentre();
    // FALSE because the action holds centres that are already transformed; transforming the
    // average again would move it.
    if (centres != 0) action->setCenter(centreSum / static_cast<float>(centres), FALSE);
}

void ZvCullingGroup::buildBBoxCache(SoGetBoundingBoxAction* action) {
    SoState* state = action->getState();
    // The children are measured alone, in this group's frame.
    const SbXfBox3f outerBox = action->getXfBoundingBox();
    action->getXfBoundingBox().makeEmpty();
    action->getXfBoundingBox().setTransform(SbMatrix::identity());
    state->push();
    SoLocalBBoxMatrixElement::makeIdentity(state);
    releaseBBoxCache();
    bboxCache_ = new SoBoundingBoxCache(state);
    bboxCache_->ref();
    // The cache must be on the state before the children are traversed, since it notes the
    // elements they read. The isValid test in getBoundingBox compares against those.
    SoCacheElement::set(state, bboxCache_);
    getBoundingBoxChildren(action);
    state->pop();

    const SbXfBox3f childrenBox = action->getXfBoundingBox();
    const SbBool centreSet = action->isCenterSet();
    const SbVec3f centre = action->getCenter();
    bboxCache_->set(childrenBox, centreSet, centre);
    action->getXfBoundingBox() = outerBox;
    // After the pop the state has this group's own matrix again, so extendBy carries the
    // children's box from the group's frame to the outer one. The centre below is set with TRUE
    // for the same reason.
    action->extendBy(childrenBox);
    if (centreSet) {
        action->resetCenter();
        action->setCenter(centre, TRUE);
    }
}

// ---- other traversals ----

void ZvCullingGroup::rayPick(SoRayPickAction* action) {
    if (!shouldTraverse(action)) return;
    bool skip = false;
    // Without culling or a world space ray there is nothing to test against, so skip stays false
    // and the children are picked.
    if (action->isCullingEnabled() && action->hasWorldSpaceRay()) {
        if (bboxCache_ == nullptr) createBBoxCache(action->getState(), action->getViewportRegion());
        if (bboxCache_ == nullptr || bboxCache_->getProjectedBox().isEmpty()) {
            skip = true;
        } else {
            // The cached box is in this group's space, so the ray has to be brought there before
            // the two are compared.
            action->setObjectSpace();
            skip =
                !action->intersect(bboxCache_->getBox().project(), bboxCache_->hasLinesOrPoints());
        }
    }
    // The object hooks run even when the children are skipped, because the cached box does not
    // include the object.
    traverseObjectBefore(action);
    if (!skip) {
        action->getState()->push();
        rayPickChildren(action);
        action->getState()->pop();
    }
    traverseObjectAfter(action);
}

void ZvCullingGroup::callback(SoCallbackAction* action) {
    if (!shouldTraverse(action)) return;
    traverseObjectBefore(action);
    action->getState()->push();
    callbackChildren(action);
    action->getState()->pop();
    traverseObjectAfter(action);
}

void ZvCullingGroup::count(ZvCountAction* action) {
    // The answer comes from the last GLRender, not from a new test. If the group is used in
    // several places, the place rendered last decides.
    if (action->isCulling() && culledAtLastRender_) return;
    if (!shouldTraverse(action)) return;
    traverseObjectBefore(action);
    action->getState()->push();
    countChildren(action);
    action->getState()->pop();
    traverseObjectAfter(action);
}
