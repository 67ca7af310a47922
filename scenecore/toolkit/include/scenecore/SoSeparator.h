#pragma once
// Group that keeps what its children do to the traversal state from leaking
// out, by pushing the state before them and popping it after; the root of
// every scene read from a file. It is also where rendering is made cheap:
// render caches, a bounding-box cache, and culling of the whole subtree.

#include <scenecore/SoGroup.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSubNode.h>

class SoBoundingBoxCache;
class SoGLCacheList;
class SbViewportRegion;

class SoSeparator : public SoGroup {
    SO_NODE_HEADER(SoSeparator)

public:
    enum CacheEnabled { OFF = 0, ON = 1, AUTO = 2 };

    SoSFEnum renderCaching;
    SoSFEnum boundingBoxCaching;
    SoSFEnum renderCulling;
    SoSFEnum pickCulling;

    SoSeparator();
    explicit SoSeparator(int numChildren);

    static void initClass();
    // Render caches each separator made afterwards may keep; 0 or less: none.
    static void setNumRenderCaches(int howMany) { numRenderCaches = howMany; }
    static int getNumRenderCaches() { return numRenderCaches; }

    bool affectsState() const override { return false; }
    // The children between a push and a pop of the state; nothing off a path.
    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void GLRenderBelowPath(SoGLRenderAction* action) override;
    void GLRenderInPath(SoGLRenderAction* action) override;
    void GLRenderOffPath(SoGLRenderAction* action) override {}
    void callback(SoCallbackAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void rayPick(SoRayPickAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    // Along a path only: what lies below a separator does not reach past it.
    void getMatrix(SoGetMatrixAction* action) override;
    void search(SoSearchAction* action) override;
    // Drops the caches, which the change may have made wrong.
    void notify(SoNotList* list) override;

    // Non-zero when the subtree's box lies outside the view volume; clears
    // the bits of the planes it lies wholly inside.
    virtual int cullTest(SoGLRenderAction* action, int& cullResults);

protected:
    ~SoSeparator() override;

    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    void init();
    // Whether the separator stands off every path the action follows.
    static bool isOffPath(SoAction* action);
    // The box cache, built by a bounding-box action along the current path when it is stale.
    SoBoundingBoxCache* validBoxCache(SoAction* action, const SbViewportRegion& region,
                                      bool classWideAction);
    // Builds the box cache while the action gathers the children's box.
    void buildBoxCache(SoGetBoundingBoxAction* action);

    static int numRenderCaches;

    SoBoundingBoxCache* bboxCache_ = nullptr;
    SoGLCacheList* cacheList_;
};
