#pragma once
// The editor's surround scale: fits the cube from -1 to 1 round the box of a
// container higher up the path, keeps the result at least minSizeInPixels
// large, gives a box of no size sizeInPixelsIfPoint pixels, and tells
// listeners each time it recomputes. Results are kept per viewport index.

#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSurroundScale.h>

#include <vector>

class JwSurroundScale : public SoSurroundScale {
    SO_NODE_HEADER(JwSurroundScale);

public:
    using ChangeCB = void(void* data, JwSurroundScale* node);

    static void initClass();
    JwSurroundScale();

    SoSFInt32 minSizeInPixels;
    SoSFInt32 sizeInPixelsIfPoint;
    SoSFBool invalidateAlways;

    void addChangeCallback(ChangeCB* function, void* data);
    void removeChangeCallback(ChangeCB* function, void* data);

    // Per viewport; an index outside the caches uses cache 0.
    float getNaturalSizeToActualSizeMultiplier(long vp) const;
    SbVec3f getCachedScale(long vp) const { return cache(vp).cachedScale; }
    SbVec3f getCachedInvScale(long vp) const { return cache(vp).cachedInvScale; }
    SbVec3f getCachedTranslation(long vp) const { return cache(vp).cachedTranslation; }
    const SbVec3f& getUnmodifiedTranslation() const { return unmodifiedTranslation; }
    const SbVec3f& getUnmodifiedScale() const { return unmodifiedScale; }
    int getNumViewportCaches() const { return static_cast<int>(caches.size()); }
    void setNumViewportCaches(int count);

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void pick(SoPickAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    // The base's invalidate touches the node: every viewport goes stale.
    void notify(SoNotList* list) override;

protected:
    ~JwSurroundScale() override;

private:
    struct Cache {
        SbVec3f cachedScale{1.0f, 1.0f, 1.0f};
        SbVec3f cachedInvScale{1.0f, 1.0f, 1.0f};
        SbVec3f cachedTranslation{0.0f, 0.0f, 0.0f};
        int cacheOK = FALSE;
        SbViewVolume myViewVolume;
        SbViewportRegion myVpRegion;
        SbMatrix myLocalToWorld = SbMatrix::identity();
        float multiplier = 1.0f;
    };
    struct Listener {
        ChangeCB* function;
        void* data;
    };
    const Cache& cache(long vp) const;
    void setCurVpInd();
    int getCacheOK();
    void updateParams(SoAction* action, const SbMatrix& inverse);
    float distanceOnScreen(const SbVec3f& a, const SbVec3f& b) const;
    void callListeners();
    void storeInputs(SoAction* action, int withViewVolume);

    std::vector<Listener> changeCallbacks;
    int insideChangeCallbacks = FALSE;
    int baseStale = TRUE;
    SbVec3f unmodifiedTranslation{0.0f, 0.0f, 0.0f};
    SbVec3f unmodifiedScale{1.0f, 1.0f, 1.0f};
    int curVpInd = 0;
    std::vector<Cache> caches;
};
