#pragma once
// What node classes call on the collision traversal that moves the avatar:
// the box test against the avatar's volume, the matrix stack and the tests
// of geometry. The collision action itself implements it; the tests of the
// base meet nothing.

#include <playercore/YpBox3f.h>

class KqrMatrix;
class TeskObject;

class YpCollisionAction {
public:
    virtual ~YpCollisionAction();

    // True when the box (local coordinates) touches the avatar's volume.
    virtual bool testBoundingBox(const YpBox3f& box) = 0;
    virtual void pushMatrix(const KqrMatrix& m) = 0;
    virtual void popMatrix() = 0;

    // Geometry is tested in this traversal (not during a displacement sweep).
    virtual bool isCollecting() { return true; }
    // Tests a back-end face set against the avatar's volume; nonzero on
    // contact.
    virtual int collideGeometry(TeskObject* faceSet) { return 0; }
    // Tests a sphere of the radius at the local origin.
    virtual bool collideSphere(float radius) { return false; }
};
