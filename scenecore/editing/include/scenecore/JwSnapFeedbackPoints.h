#pragma once
// Marks the points of a point-based snap source: a screen glyph per point
// telling along how many axes it snapped, and, for snapped points, a small
// square across each snapped axis. Cleared geometry marks go to a pool and
// are used again.

#include <scenecore/SbMatrix.h>
#include <scenecore/SoInteractionKit.h>
#include <scenecore/SoSubKit.h>

#include <vector>

class JwSnapSource;
class SoSeparator;

class JwSnapFeedbackPoints : public SoInteractionKit {
    SO_KIT_HEADER(JwSnapFeedbackPoints);

public:
    SoSFNode allSwitch;
    SoSFNode allXf;
    SoSFNode bitmapFBSwitch;
    SoSFNode bitmapProscenium;
    SoSFNode noSnapCoords;
    SoSFNode maskColor0;
    SoSFNode noSnapBitmapMask;
    SoSFNode bitmapColor0;
    SoSFNode noSnapBitmap;
    SoSFNode oneSnapCoords;
    SoSFNode maskColor1;
    SoSFNode oneSnapBitmapMask;
    SoSFNode bitmapColor1;
    SoSFNode oneSnapBitmap;
    SoSFNode twoSnapCoords;
    SoSFNode maskColor2;
    SoSFNode twoSnapBitmapMask;
    SoSFNode bitmapColor2;
    SoSFNode twoSnapBitmap;
    SoSFNode threeSnapCoords;
    SoSFNode maskColor3;
    SoSFNode threeSnapBitmapMask;
    SoSFNode bitmapColor3;
    SoSFNode threeSnapBitmap;
    SoSFNode geomFBSwitch;

    static void initClass();
    JwSnapFeedbackPoints();

    int show(int on);
    int isShown();
    void setFeedbackStyle(const int& bitmapsOn, const int& geometryOn);
    void getFeedbackStyle(int& bitmapsOn, int& geometryOn);
    void setMatrix(const SbMatrix& matrix);
    SbMatrix getMatrix();
    // Adds a mark per source point; a point without a result value counts
    // as not snapped along that axis.
    void showHighlights(JwSnapSource* source, const SbMatrix& matrix);
    void addFeedbackForPoint(const SbVec3f& point, const int& x, const int& y, const int& z);
    void clearAllPointFeedback();

    int getNumPooledSubgraphs() const { return static_cast<int>(pool.size()); }

protected:
    ~JwSnapFeedbackPoints() override;
    void setAllDefaultParts();
    void initBitmapNodes();
    void initGeomFBNodes();
    SoSeparator* getUnusedGeomSubgraph(const SbVec3f& point, const int& x, const int& y,
                                       const int& z);
    void releaseUnusedGeomSubgraph(SoSeparator* subgraph);

private:
    SoNode* snapGeom[3] = {nullptr, nullptr, nullptr};
    std::vector<SoSeparator*> pool;
};
