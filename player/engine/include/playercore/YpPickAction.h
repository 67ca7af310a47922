#pragma once
// What node classes call on the pick traversal while it looks for the first
// thing a ray meets: the matrix and path stacks, the box test that lets a
// subtree be skipped, the pick mode and the camera. The pick action itself
// implements it.

#include <playercore/YpBox3f.h>

class KqrMatrix;
class YpCamera;
class YpNode;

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
};
