/*
 * Keeps a ring of render caches for one subgraph and decides when building another is worthwhile.
 * call() replays the first cache that is valid for the state. When it returns FALSE, open() and
 * close() bracket the drawing of the children, and open() starts a new cache if the caller forces
 * it or enough traversals have gone well. The counter numFramesOK and the adaptive threshold hold
 * that judgement: hits lower the threshold, discarded caches raise it.
 */
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLCacheList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLRenderCache.h>
#include <scenecore/SoState.h>

#include <algorithm>

SoGLCacheList::SoGLCacheList(int numCaches) : maxCaches(numCaches) {}

SoGLCacheList::~SoGLCacheList() {
    // The ring has no null end, so the count stops the loop. next is read before the entry is
    // deleted.
    for (int i = 0; i < numEntries; ++i) {
        Entry* next = mru->next;
        if (mru->cache != nullptr) mru->cache->unref();
        delete mru;
        mru = next;
    }
    delete invalidElement;
}

SbBool SoGLCacheList::call(SoGLRenderAction* action) {
    SoState* state = action->getState();
    Entry* entry = mru;
    for (int i = 0; i < numEntries; ++i, entry = entry->next) {
        if (entry->cache == nullptr || !entry->cache->isValid(state)) continue;
        entry->cache->call(state);
        makeMRU(entry);
        numFramesOK = 0;
        delete invalidElement;
        invalidElement = nullptr;
        // A hit makes the next build easier: 10 drops to 7, then 5, but not below 1.
        threshold = std::max(1, threshold * 3 / 4);
        return TRUE;
    }
    return FALSE;
}

bool SoGLCacheList::shouldBuild(SoState* state) {
    // Only when something below asked for caching and nothing asked against it.
    if (autoCacheBits != SoGLCacheContextElement::DO_AUTO_CACHE) return false;
    // invalidElement is a copy of the state element that spoiled the latest cache. A traversal
    // counts as good only while that element keeps matching; a change replaces the copy and
    // restarts the count.
    if (invalidElement != nullptr) {
        const SoElement* current = state->getConstElement(invalidElement->getStackIndex());
        if (current != nullptr && invalidElement->matches(current)) {
            ++numFramesOK;
        } else {
            delete invalidElement;
            invalidElement = current != nullptr ? current->copyMatchInfo() : nullptr;
            numFramesOK = 0;
        }
    } else {
        if (mru != nullptr && mru->cache != nullptr) {
            if (const SoElement* bad = mru->cache->getInvalidElement(state))
                invalidElement = bad->copyMatchInfo();
        }
        ++numFramesOK;
    }
    return numFramesOK > threshold;
}

// Does nothing while another cache is open or when no caches are allowed. With autoCache off it
// builds at once, without asking shouldBuild().
void SoGLCacheList::open(SoGLRenderAction* action, SbBool autoCache) {
    SoState* state = action->getState();
    if (SoCacheElement::anyOpen(state) || maxCaches <= 0) return;
    if (!autoCache || shouldBuild(state)) {
        // The least recently used entry is reused, and blow() empties it before the new cache goes
        // in.
        Entry* entry = getLRU();
        blow(state, entry);
        auto* cache = new SoGLRenderCache(state);
        cache->ref();
        if (cache->open(state)) {
            entry->cache = cache;
            building = entry;
        } else {
            cache->unref(state);
        }
        numFramesOK = 0;
    }
    // With no cache being built, the invalid flag is cleared and saved, so that close() can tell
    // whether the children set it.
    if (building == nullptr) savedInvalid = SoCacheElement::setInvalid(FALSE);
    // The children start from clean auto-cache bits.
    autoCacheBits = SoGLCacheContextElement::resetAutoCacheBits(state);
}

void SoGLCacheList::close(SoGLRenderAction* action) {
    SoState* state = action->getState();
    if (building != nullptr) {
        building->cache->close();
        makeMRU(building);
        building = nullptr;
    } else if (SoCacheElement::setInvalid(savedInvalid)) {
        // The children invalidated caches: outer separators must learn it too.
        SoCacheElement::setInvalid(TRUE);
        numFramesOK = 0;
    }
    // The enclosing bits held since open() are merged with the children's and handed back outward.
    // The children's bits alone are kept for the next shouldBuild().
    int childBits = SoGLCacheContextElement::resetAutoCacheBits(state);
    SoGLCacheContextElement::setAutoCacheBits(state, autoCacheBits | childBits);
    autoCacheBits = childBits;
}

// Empties the entries but leaves them in the ring for reuse. The threshold grows once for each
// cache dropped.
void SoGLCacheList::invalidateAll() {
    Entry* entry = mru;
    for (int i = 0; i < numEntries; ++i, entry = entry->next) {
        if (entry->cache == nullptr) continue;
        entry->cache->unref();
        entry->cache = nullptr;
        growThreshold();
    }
    numFramesOK = 0;
}

void SoGLCacheList::blow(SoState* state, Entry* entry) {
    if (entry->cache == nullptr) return;
    entry->cache->unref(state);
    entry->cache = nullptr;
    makeLRU(entry);
    numFramesOK = 0;
    growThreshold();
}

void SoGLCacheList::growThreshold() {
    // From 1 it goes 4, 10, 22, 46, 94, 190 and then stops growing.
    if (threshold < 100) threshold = threshold * 2 + 2;
}

// ---- the ring: mru is the head, mru->prev the least recently used ----

SoGLCacheList::Entry* SoGLCacheList::getLRU() {
    if (numEntries == 0) {
        auto* entry = new Entry;
        entry->prev = entry->next = entry;
        mru = entry;
        numEntries = 1;
    } else if (numEntries < maxCaches) {
        auto* entry = new Entry;
        insertBeforeHead(entry);
        ++numEntries;
    }
    return mru->prev;
}

void SoGLCacheList::unlink(Entry* entry) {
    // The head must move on before its entry leaves, or mru would point outside the ring.
    if (entry == mru) mru = entry->next;
    entry->prev->next = entry->next;
    entry->next->prev = entry->prev;
    entry->prev = entry->next = entry;
}

void SoGLCacheList::insertBeforeHead(Entry* entry) {
    entry->next = mru;
    entry->prev = mru->prev;
    mru->prev->next = entry;
    mru->prev = entry;
}

void SoGLCacheList::makeMRU(Entry* entry) {
    if (entry == mru) return;
    unlink(entry);
    // The place before the head is the tail; moving mru onto the entry turns that same place into
    // the front.
    insertBeforeHead(entry);
    mru = entry;
}

void SoGLCacheList::makeLRU(Entry* entry) {
    if (entry == mru->prev || numEntries == 1) return;
    unlink(entry);
    insertBeforeHead(entry);
}
