#pragma once
// Keeps the geometry after it usable on screen at any zoom: scales it so
// the local cube from -1 to 1 spans at least minSizeInPixels and, when set,
// at most maxSizeInPixels pixels. One graph is drawn in several viewports,
// so inputs and results are kept per viewport index.

#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSubNode.h>
#include <scenecore/SoTransformation.h>

#include <vector>

class SoState;

class JwMinSizeMaxSize : public SoTransformation {
    SO_NODE_HEADER(JwMinSizeMaxSize);

public:
    static void initClass();
    JwMinSizeMaxSize();

    SoSFInt32 minSizeInPixels;
    SoSFInt32 maxSizeInPixels;
    SoSFBool recalcAlways;
    SoSFBool invalidateAlways;

    // Recomputes every viewport's scale at its next render or pick.
    void recalc();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void pick(SoPickAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;

protected:
    ~JwMinSizeMaxSize() override;

    int getNumViewportCaches() const { return static_cast<int>(caches.size()); }
    void setNumViewportCaches(int count);
    // Per-viewport records; an index outside the caches uses cache 0.
    SbVec3f getCachedScale(int vp) const { return cache(vp).cachedScale; }
    SbVec3f getCachedInvScale(int vp) const { return cache(vp).cachedInvScale; }
    int getRecalcNextTime(int vp) const { return cache(vp).recalcNextTime; }
    int getCurVpInd() const { return curVpInd; }

private:
    struct Cache {
        SbVec3f cachedScale{1.0f, 1.0f, 1.0f};
        SbVec3f cachedInvScale{1.0f, 1.0f, 1.0f};
        int recalcNextTime = TRUE;
        SbViewVolume myViewVolume;
        SbViewportRegion myVpRegion;
        SbMatrix myLocalToWorld = SbMatrix::identity();
        int prevMinSize = -1;
        int prevMaxSize = -1;
    };
    const Cache& cache(int vp) const;
    Cache& cache(int vp);
    void setCurVpInd();
    int recalcWanted() const;
    void calcResizingScale();
    int setElementsAndCheckIfAllIsSameAsLastTime(SoState* state, int vp, int checkRegion,
                                                 int checkViewVolume, int checkMatrix);
    void storeLimits(int vp);
    void renderWrapper(SoAction* action);

    int sameAsLastTime = FALSE;
    int curVpInd = 0;
    std::vector<Cache> caches;
};
