#pragma once
// What node classes call on the collision traversal that moves the avatar:
// the box test against the avatar's volume, the matrix stack, the tests of
// geometry, the Collision nodes enclosing a contact and the registration of
// the ProximitySensors the avatar's path touches. The collision action
// itself implements it; the tests of the base meet nothing.

#include <playercore/YpBox3f.h>

#include <playerbase/YpTime.h>

#include <portmath/KqrVec3f.h>

class KqrMatrix;
class KqrRotation;
class TeskObject;
class YpNode;

// A Collision node as the action sees it: contacts found while it is the
// innermost pushed one are attributed to it, and it is told their time after
// the traversal.
class YpCollisionContact {
public:
    // The node, referenced by the action while it keeps the contact.
    virtual YpNode* getContactNode() = 0;
    // Sends collideTime unless it already holds t.
    virtual void sendCollideTime(const YpTime& t) = 0;

protected:
    ~YpCollisionContact() = default;
};

// A ProximitySensor as the action's proximity tracking sees it.
class YpProximityTarget {
public:
    // The node, referenced while it is tracked.
    virtual YpNode* getSensorNode() = 0;
    // enabled and live: a sensor that is not is dropped from the tracking.
    virtual bool isTrackable() = 0;
    // The segment a to b (sensor coordinates) against the sensor's box.
    // True when it touches the box; tEnter < 0 then means a lies inside, and
    // tExit > 1 that b does.
    virtual bool intersectSegment(const KqrVec3f& a, const KqrVec3f& b, float& tEnter,
                                  float& tExit) = 0;
    // World to sensor coordinates, as last recorded by a traversal.
    virtual const KqrMatrix& getInverseMatrix() = 0;
    // isActive TRUE, then enterTime.
    virtual void sendEnter(const YpTime& t) = 0;
    // exitTime, then isActive FALSE; the next position is sent whatever it is.
    virtual void sendExit(const YpTime& t) = 0;
    // position_changed when it moved by at least minDistance (or after an
    // exit), orientation_changed when it differs.
    virtual void sendPositionOrientation(const KqrVec3f& position, const KqrRotation& orientation,
                                         float minDistance) = 0;

protected:
    ~YpProximityTarget() = default;
};

class YpCollisionAction {
public:
    virtual ~YpCollisionAction();

    // True when the box (local coordinates) touches the avatar's volume.
    virtual bool testBoundingBox(const YpBox3f& box) = 0;
    virtual void pushMatrix(const KqrMatrix& m) = 0;
    virtual void popMatrix() = 0;
    // Inverse of the current matrix: the action's box units to the current
    // node's coordinates.
    virtual const KqrMatrix& getInverseMatrix() = 0;

    // Geometry is tested in this traversal (not during a displacement sweep,
    // nor below a Collision node that switched it off).
    virtual bool isCollecting() { return true; }
    virtual void setCollecting(bool on) = 0;
    // Tests a back-end face set against the avatar's volume; nonzero on
    // contact.
    virtual int collideGeometry(TeskObject* faceSet) { return 0; }
    // Tests a sphere of the radius at the local origin.
    virtual bool collideSphere(float radius) { return false; }

    // Collision nodes enclosing the traversal position, innermost last.
    virtual void pushCollisionNode(YpCollisionContact* node) = 0;
    virtual void popCollisionNode() = 0;

    // ProximitySensors may register in this traversal. A Collision node holds
    // it off while it traverses its proxy.
    virtual bool isProximityEnabled() = 0;
    virtual void setProximityEnabled(bool on) = 0;
    // The eye's path through the current box, in the action's box units (the
    // space getInverseMatrix maps from).
    virtual KqrVec3f getSegmentStart() = 0;
    virtual KqrVec3f getSegmentEnd() = 0;
    // The sensor was already registered in this frame.
    virtual bool isProximityTracked(YpProximityTarget* sensor) = 0;
    // Registers the sensor with the current matrices.
    virtual void trackProximitySensor(YpProximityTarget* sensor) = 0;
};
