#pragma once
// A separator's render caches: decides frame by frame whether its children
// are worth compiling into a display list, keeps up to a fixed number of
// caches in least-recently-used order and replays the valid one.
//
// Order of calls in a render traversal: push; if call() answers TRUE, pop
// and stop; otherwise, when no cache is open, open(); render the children;
// pop; close() exactly when open() was called.

#include <scenecore/SbBasic.h>

class SoElement;
class SoGLRenderAction;
class SoGLRenderCache;
class SoState;

class SoGLCacheList {
public:
    // A maximum of 0 or less never builds a cache.
    explicit SoGLCacheList(int numCaches = 2);
    ~SoGLCacheList();
    SoGLCacheList(const SoGLCacheList&) = delete;
    SoGLCacheList& operator=(const SoGLCacheList&) = delete;

    // Replays a valid cache; TRUE when one was replayed.
    SbBool call(SoGLRenderAction* action);
    // `autoCache` FALSE forces a cache to be built now.
    void open(SoGLRenderAction* action, SbBool autoCache = TRUE);
    void close(SoGLRenderAction* action);
    // Drops every cache (the separator's children changed).
    void invalidateAll();

    // How many unchanged frames must pass before a cache is built.
    int getThreshold() const { return threshold; }
    int getNumCaches() const { return numEntries; }

private:
    struct Entry {
        SoGLRenderCache* cache = nullptr;
        Entry* prev = nullptr;
        Entry* next = nullptr;
    };

    // The auto-caching heuristic: whether unchanged frames outnumber the threshold.
    bool shouldBuild(SoState* state);
    void blow(SoState* state, Entry* entry);
    void growThreshold();
    Entry* getLRU();
    void makeMRU(Entry* entry);
    void makeLRU(Entry* entry);
    void unlink(Entry* entry);
    void insertBeforeHead(Entry* entry);

    Entry* mru = nullptr;
    int maxCaches;
    int numEntries = 0;
    Entry* building = nullptr;
    int threshold = 1;
    int numFramesOK = 0;
    SoElement* invalidElement = nullptr;
    SbBool savedInvalid = FALSE;
    // The children's auto-cache bits from their last traversal (the outer
    // traversal's between open and close); 1 lets the first frame count.
    int autoCacheBits = 1;
};
