#pragma once
// What node classes call on the collision traversal that moves the avatar:
// the box test against the avatar's volume and the matrix stack. The
// collision action itself implements it.

#include <playercore/YpBox3f.h>

class KqrMatrix;

class YpCollisionAction {
public:
    virtual ~YpCollisionAction();

    // True when the box (local coordinates) touches the avatar's volume.
    virtual bool testBoundingBox(const YpBox3f& box) = 0;
    virtual void pushMatrix(const KqrMatrix& m) = 0;
    virtual void popMatrix() = 0;
};
