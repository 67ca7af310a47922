#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLDisplayList.h>
#include <scenecore/SoGLRenderCache.h>
#include <scenecore/SoState.h>

SoGLRenderCache::SoGLRenderCache(SoState* s) : SoCache(s) {}

SoGLRenderCache::~SoGLRenderCache() {
    for (SoGLDisplayList* nested : nestedLists) nested->unref();
    delete lazyCopy;
}

SbBool SoGLRenderCache::open(SoState* s) {
    auto* newList = new SoGLDisplayList(s, SoGLDisplayList::DISPLAY_LIST);
    if (!newList->isValid()) {
        // OpenGL gave no list: the caller draws the children uncached.
        newList->ref();
        newList->unref(s);
        return FALSE;
    }
    openFlag = TRUE;
    SoCacheElement::set(s, this);
    // The list belongs to this context and transparency mode.
    SoGLCacheContextElement::get(s);
    state = s;
    delete lazyCopy;
    lazyCopy = SoGLLazyElement::copyLazyMatchInfo(s);
    checkGLMask = checkStateMask = sendFirstMask = 0;
    list = newList;
    list->ref();
    list->open(s);
    return TRUE;
}

void SoGLRenderCache::close() {
    openFlag = FALSE;
    if (SoGLLazyElement* lazy = state != nullptr ? SoGLLazyElement::getInstance(state) : nullptr) {
        if (lazyCopy != nullptr) lazy->getCopyGL(lazyCopy, glState);
    }
    if (list != nullptr) list->close(state);
}

void SoGLRenderCache::call(SoState* s) {
    SoCacheElement::addCacheDependency(s, this);
    list->call(s);
    SoGLLazyElement* lazy = SoGLLazyElement::getInstance(s);
    if (s->isCacheOpen()) {
        // An outer cache being built takes over what this one relies on.
        if (auto* outer = dynamic_cast<SoGLRenderCache*>(SoCacheElement::getCurrentCache(s))) {
            for (SoGLDisplayList* nested : nestedLists) outer->addNestedCache(nested);
            if (lazy != nullptr && lazyCopy != nullptr)
                lazy->mergeCacheInfo(this, outer, sendFirstMask, checkStateMask, checkGLMask);
        }
    }
    if (lazy != nullptr && lazyCopy != nullptr) lazy->copyBackGL(lazyCopy, glState);
}

SbBool SoGLRenderCache::isValid(const SoState* constState) const {
    if (!SoCache::isValid(constState)) return FALSE;
    // Deciding may send state: the list relies on OpenGL holding it.
    auto* s = const_cast<SoState*>(constState);
    SoGLLazyElement* lazy = SoGLLazyElement::getInstance(s);
    if (lazy == nullptr || lazyCopy == nullptr) return TRUE;
    if (sendFirstMask != 0 && ((sendFirstMask & lazy->getPendingMask()) != 0 || s->isCacheOpen()))
        lazy->reallySend(s, sendFirstMask);
    return lazyCopy->lazyMatches(checkGLMask, checkStateMask, lazy);
}

void SoGLRenderCache::addNestedCache(SoGLDisplayList* nested) {
    nested->ref();
    nestedLists.push_back(nested);
}

void SoGLRenderCache::destroy(SoState* s) {
    if (openFlag) close();
    // Deleted when its context is next set: a cache may die in another one.
    if (list != nullptr) list->unref();
    list = nullptr;
    delete lazyCopy;
    lazyCopy = nullptr;
    SoCache::destroy(s);
}
