#pragma once
// What node classes call on the pick traversal while it looks for the first
// thing a ray meets: the matrix and path stacks, the box test that lets a
// subtree be skipped, the pick mode, the camera, and the tests of geometry
// with the hit they record. The pick action itself implements it; the tests
// of the base meet nothing.

#include <playercore/YpBox3f.h>

class KqrMatrix;
class TeskObject;
class YpCamera;
class YpNode;
class YpRenderAction;

class YpPickAction {
public:
    // Mode 1: a navigation pick, which tests the second (collision) boxes.
    enum { kPickRender = 0, kPickNavigation = 1 };

    virtual ~YpPickAction();

    virtual int getMode() const = 0;
    // 1 when the ray can meet the box (local coordinates) before the nearest
    // hit so far.
    virtual int pickBoundingBox(const YpBox3f& box) = 0;
    virtual void pushMatrix(const KqrMatrix& m) = 0;
    virtual void popMatrixFast() = 0;
    virtual void pushPath(YpNode* node, int childIndex) = 0;
    virtual void popPath() = 0;
    virtual YpCamera* getCamera() = 0;
    // The current local-to-world matrix.
    virtual const KqrMatrix& getMatrix() = 0;

    // The render action whose renderer geometry is built for; null when
    // none.
    virtual YpRenderAction* getRenderAction() { return nullptr; }
    // 1 on a new nearest hit of the ray with a back-end face set, a segment
    // or a point (current local coordinates).
    virtual int pickGeometry(TeskObject* faceSet) { return 0; }
    virtual int intersectSegment(const float p1[3], const float p2[3]) { return 0; }
    virtual int intersectPoint(const float p[3]) { return 0; }
    // The node records itself as the hit just found, with part and detail.
    virtual void setHit(int part, int detail, YpNode* node) {}
};
