/*
 * Traverses the children between a state push and pop, so what they set does not reach the nodes
 * after the separator, and saves work with render caches and one bounding box cache. buildBoxCache
 * fills the box cache during a bounding box traversal; render culling and ray picking read it
 * through validBoxCache, which starts such a traversal when the cache is missing or stale. notify
 * drops the box cache and invalidates the render caches, so a change below leads to a rebuild.
 */
#include <scenecore/SoSeparator.h>

#include <scenecore/SoBoundingBoxCache.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLCacheList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoLocalBBoxMatrixElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewportRegionElement.h>

#include <cstdlib>

SO_NODE_SOURCE(SoSeparator, SoGroup)

int SoSeparator::numRenderCaches = 2;

namespace {
// Leading decimal digits, as the environment gives them; no number is 0.
int leadingNumber(const char* text) {
    // "12abc" gives 12 and "abc" gives 0. The clamp to a million either way keeps the value within
    // int: 5000000 gives 1000000.
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text) return 0;
    if (value > 1000000) return 1000000;
    if (value < -1000000) return -1000000;
    return static_cast<int>(value);
}
}  // namespace

void SoSeparator::initClass() {
    SO_NODE_INIT_CLASS(SoSeparator, SoGroup, "Separator");
    // init hands this limit to each new SoGLCacheList, so it has to be set before the first
    // separator is made.
    if (const char* max = std::getenv("OT_SEPARATOR_MAX_CACHES"))
        numRenderCaches = leadingNumber(max);
    // The caches separators build (the render context joins with OpenGL).
    SoGLRenderAction::enableElement(SoCacheElement::getClassTypeId(),
                                    SoCacheElement::getClassStackIndex());
    SoGLRenderAction::enableElement(SoGLCacheContextElement::getClassTypeId(),
                                    SoGLCacheContextElement::getClassStackIndex());
    SoGetBoundingBoxAction::enableElement(SoCacheElement::getClassTypeId(),
                                          SoCacheElement::getClassStackIndex());
}

SoSeparator::SoSeparator() { init(); }

SoSeparator::SoSeparator(int numChildren) : SoGroup(numChildren) { init(); }

void SoSeparator::init() {
    SO_NODE_CONSTRUCTOR(SoSeparator);
    // AUTO differs by field: for render caching it is passed on to the cache list, for render
    // culling it acts as OFF because the code tests for ON, and for box caching and pick culling
    // it acts as ON because the code tests for OFF.
    SO_NODE_ADD_FIELD(renderCaching, (AUTO));
    SO_NODE_ADD_FIELD(boundingBoxCaching, (AUTO));
    SO_NODE_ADD_FIELD(renderCulling, (AUTO));
    SO_NODE_ADD_FIELD(pickCulling, (AUTO));
    SO_NODE_DEFINE_ENUM_VALUE(CacheEnabled, ON);
    SO_NODE_DEFINE_ENUM_VALUE(CacheEnabled, OFF);
    SO_NODE_DEFINE_ENUM_VALUE(CacheEnabled, AUTO);
    SO_NODE_SET_SF_ENUM_TYPE(renderCaching, CacheEnabled);
    SO_NODE_SET_SF_ENUM_TYPE(boundingBoxCaching, CacheEnabled);
    SO_NODE_SET_SF_ENUM_TYPE(renderCulling, CacheEnabled);
    SO_NODE_SET_SF_ENUM_TYPE(pickCulling, CacheEnabled);
    SO_NODE_IS_BUILT_IN();
    cacheList_ = new SoGLCacheList(numRenderCaches);
}

SoSeparator::~SoSeparator() {
    if (bboxCache_ != nullptr) bboxCache_->unref();
    delete cacheList_;
}

bool SoSeparator::isOffPath(SoAction* action) {
    int numIndices;
    const int* indices;
    return action->getPathCode(numIndices, indices) == SoAction::PATH_OFF;
}

void SoSeparator::doAction(SoAction* action) {
    SoAction::PathCode code;
    // Children after the last one on the path cannot affect it and are left out. PATH_OFF can
    // return early because the pop would undo what the children set anyway.
    int last = lastChildToVisit(action, code);
    if (code == SoAction::PATH_OFF) return;
    SoState* state = action->getState();
    state->push();
    children_->traverse(action, 0, last);
    state->pop();
}

void SoSeparator::callback(SoCallbackAction* action) { SoSeparator::doAction(action); }

void SoSeparator::handleEvent(SoHandleEventAction* action) { SoSeparator::doAction(action); }

// ---- rendering ----------------------------------------------------------------

void SoSeparator::GLRender(SoGLRenderAction* action) {
    switch (action->getCurPathCode()) {
        case SoAction::PATH_NONE:
        case SoAction::PATH_BELOW: GLRenderBelowPath(action); break;
        case SoAction::PATH_IN: GLRenderInPath(action); break;
        case SoAction::PATH_OFF: break;
    }
}

void SoSeparator::GLRenderBelowPath(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // Culling: a subtree outside the view volume is skipped whole.
    const bool culling = renderCulling.getValue() == ON;
    const int entryCullBits = action->getCullTestResults();
    // Zero bits leave no plane to test. Otherwise the test narrows a copy, and the children start
    // from the narrowed bits, so planes the box is wholly inside are not tested again below.
    if (culling && entryCullBits != 0) {
        int bits = entryCullBits;
        if (cullTest(action, bits) != 0) {
            // What is drawn now depends on the view, so an enclosing cache left to automatic
            // choice should not record it.
            SoGLCacheContextElement::shouldAutoCache(state,
                                                     SoGLCacheContextElement::DONT_AUTO_CACHE);
            return;
        }
        action->setCullTestResults(bits);
    }

    const int caching = renderCaching.getValue();
    // When an enclosing cache is open, this separator's drawing goes into that one and no second
    // cache is started; an existing cache may still be called.
    const bool buildCache = caching != OFF && !state->isCacheOpen();
    state->push();
    if (caching != OFF && cacheList_->call(action)) {
        state->pop();
    } else {
        if (buildCache) cacheList_->open(action, caching == AUTO);
        action->pushCurPath();
        for (int i = 0; i < children_->getLength() && !action->hasTerminated(); ++i) {
            action->popPushCurPath(i);
            renderChild(action, (*children_)[i], &SoNode::GLRenderBelowPath);
        }
        action->popCurPath();
        state->pop();
        if (buildCache) cacheList_->close(action);
    }

    if (culling) {
        // The nodes after this one must be tested against the planes that were open on entry.
        action->setCullTestResults(entryCullBits);
        SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DONT_AUTO_CACHE);
    }
}

void SoSeparator::GLRenderInPath(SoGLRenderAction* action) {
    int numIndices;
    const int* indices;
    SoAction::PathCode code = action->getPathCode(numIndices, indices);
    if (code == SoAction::PATH_BELOW || code == SoAction::PATH_NONE) {
        GLRenderBelowPath(action);
        return;
    }
    if (code != SoAction::PATH_IN) return;
    SoState* state = action->getState();
    state->push();
    // With indices 2 and 5, children 0 and 1 are rendered off path, 2 in path, 3 and 4 off path
    // and 5 in path; children past 5 are not visited. Off-path children that do not affect the
    // state are skipped.
    int next = 0;  // the first child not yet visited
    for (int k = 0; k < numIndices && !action->hasTerminated(); ++k) {
        // What stands before the next child on the path still sets the state.
        for (int j = next; j < indices[k] && !action->hasTerminated(); ++j) {
            SoNode* child = (*children_)[j];
            if (!child->affectsState()) continue;
            action->pushCurPath(j);
            renderChild(action, child, &SoNode::GLRenderOffPath);
            action->popCurPath(code);
        }
        if (action->hasTerminated()) break;
        action->pushCurPath(indices[k]);
        renderChild(action, (*children_)[indices[k]], &SoNode::GLRenderInPath);
        action->popCurPath(code);
        next = indices[k] + 1;
    }
    state->pop();
}

int SoSeparator::cullTest(SoGLRenderAction* action, int& cullResults) {
    // Zero means not culled, and a missing cache gives zero too: without a box the subtree has to
    // be drawn.
    if (boundingBoxCaching.getValue() == OFF) return 0;
    SoState* state = action->getState();
    SoBoundingBoxCache* cache = validBoxCache(action, SoViewportRegionElement::get(state), true);
    if (cache == nullptr) return 0;
    return cache->getProjectedBox().outside(SoModelMatrixElement::getCombinedCullMatrix(state),
                                            cullResults);
}

SoBoundingBoxCache* SoSeparator::validBoxCache(SoAction* action, const SbViewportRegion& region,
                                               bool classWideAction) {
    // A valid cache is returned at once. Otherwise a bounding box action runs along the current
    // path to this node, and its getBoundingBox fills bboxCache_ as a side effect.
    if (bboxCache_ != nullptr && bboxCache_->isValid(action->getState())) return bboxCache_;
    // Building the box along the current path leaves this separator's cache behind.
    auto* path = const_cast<SoPath*>(action->getCurPath());
    if (classWideAction) {
        static SoGetBoundingBoxAction* bboxAction = nullptr;
        if (bboxAction == nullptr)
            bboxAction = new SoGetBoundingBoxAction(region);
        else
            bboxAction->setViewportRegion(region);
        bboxAction->apply(path);
    } else {
        SoGetBoundingBoxAction bboxAction(region);
        bboxAction.apply(path);
    }
    // This can still be null if the traversal stored nothing, as with boundingBoxCaching OFF, so
    // callers test it.
    return bboxCache_;
}

// ---- boxes, picking, search, matrices -----------------------------------------

void SoSeparator::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoAction::PathCode code;
    lastChildToVisit(action, code);
    if (code == SoAction::PATH_OFF) return;
    SoState* state = action->getState();
    // The cached box stands for the whole subtree in the separator's own frame. A path through the
    // children covers part of them, and camera space or a reset path changes how the box is
    // gathered, so these cases go uncached.
    const bool useCache = code != SoAction::PATH_IN && boundingBoxCaching.getValue() != OFF &&
                          !action->isInCameraSpace() && action->getResetPath() == nullptr;
    if (!useCache) {
        state->push();
        SoGroup::getBoundingBox(action);
        state->pop();
        return;
    }
    if (bboxCache_ != nullptr && bboxCache_->isValid(state)) {
        // A box cache being built further up now rests on this one and takes over its
        // dependencies; the lines-or-points flag is passed up for the same reason.
        SoCacheElement::addCacheDependency(state, bboxCache_);
        action->extendBy(bboxCache_->getBox());
        if (bboxCache_->isCenterSet()) action->setCenter(bboxCache_->getCenter(), TRUE);
        if (bboxCache_->hasLinesOrPoints()) SoBoundingBoxCache::setHasLinesOrPoints(state);
        return;
    }
    buildBoxCache(action);
}

void SoSeparator::buildBoxCache(SoGetBoundingBoxAction* action) {
    SoState* state = action->getState();
    // The children's box is gathered alone, in the separator's own frame.
    SbXfBox3f outerBox = action->getXfBoundingBox();
    action->getXfBoundingBox().makeEmpty();
    action->getXfBoundingBox().setTransform(SbMatrix::identity());
    state->push();
    SoLocalBBoxMatrixElement::makeIdentity(state);
    // The cache is installed only once built: a box measured from inside
    // the children (a surround scale fitting itself) must not find it half
    // done and take its empty box.
    auto* building = new SoBoundingBoxCache(state);
    // This reference keeps the cache alive past the pop and then becomes the one bboxCache_ owns.
    building->ref();
    SoCacheElement::set(state, building);
    SoGroup::getBoundingBox(action);
    state->pop();

    // These copies are taken before the action's box is put back to the outer one; extendBy then
    // adds the children's box under the outer local matrix restored by the pop.
    SbXfBox3f childrenBox = action->getXfBoundingBox();
    SbBool centerSet = action->isCenterSet();
    SbVec3f center = action->getCenter();
    building->set(childrenBox, centerSet, center);
    if (bboxCache_ != nullptr) bboxCache_->unref();
    bboxCache_ = building;
    action->getXfBoundingBox() = outerBox;
    action->extendBy(childrenBox);
    // The children's centre is in the separator's frame; it is cleared and set again with TRUE, so
    // that it is transformed like the box.
    if (centerSet) {
        action->resetCenter();
        action->setCenter(center, TRUE);
    }
}

void SoSeparator::rayPick(SoRayPickAction* action) {
    if (isOffPath(action)) return;
    // A ray that misses the box misses everything below.
    if (action->isCullingEnabled() && pickCulling.getValue() != OFF && action->hasWorldSpaceRay()) {
        SoBoundingBoxCache* cache = validBoxCache(action, action->getViewportRegion(), false);
        if (cache != nullptr) {
            // The box is in the separator's frame, so the ray is brought there first. Lines and
            // points can be picked by a near miss, so the test is told whether there are any
            // below.
            action->setObjectSpace();
            if (!action->intersect(cache->getBox().project(), cache->hasLinesOrPoints())) return;
        }
    }
    SoState* state = action->getState();
    state->push();
    SoNode::rayPick(action);
    state->pop();
}

void SoSeparator::getMatrix(SoGetMatrixAction* action) {
    SoAction::PathCode code;
    int last = lastChildToVisit(action, code);
    // Children matter just when the path runs through them, up to the last one on it; a separator
    // at the path's end adds none of their transforms.
    if (code == SoAction::PATH_IN) children_->traverse(action, 0, last);
}

void SoSeparator::search(SoSearchAction* action) {
    // A search for all looks off the paths too.
    if (!action->isSearchingAll()) {
        if (isOffPath(action)) return;
    }
    SoState* state = action->getState();
    state->push();
    SoGroup::search(action);
    state->pop();
}

// ---- reading and changes -------------------------------------------------------

bool SoSeparator::readInstance(SoInput* in, unsigned short flags) {
    // Reading would otherwise notify for each field set. Notification is turned back on even when
    // the read fails.
    SoSFEnum* fields[] = {&renderCaching, &boundingBoxCaching, &renderCulling, &pickCulling};
    for (SoSFEnum* field : fields) field->enableNotify(FALSE);
    bool ok = SoGroup::readInstance(in, flags);
    for (SoSFEnum* field : fields) field->enableNotify(TRUE);
    return ok;
}

void SoSeparator::notify(SoNotList* list) {
    // The caches go before the notice travels on, so a parent that reacts by asking for the box
    // does not get the old one.
    if (bboxCache_ != nullptr) {
        bboxCache_->unref();
        bboxCache_ = nullptr;
    }
    cacheList_->invalidateAll();
    SoGroup::notify(list);
}
