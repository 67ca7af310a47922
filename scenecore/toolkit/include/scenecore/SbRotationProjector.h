#pragma once
// What the cylinder and sphere projectors share: turning two projected
// points into a rotation, the choice of the near or far intersection, and
// orienting their set-up toward the eye.

#include <scenecore/SbProjector.h>
#include <scenecore/SbRotation.h>

class SbRotationProjector : public SbProjector {
public:
    // Projects point (updating the last point) and sets rotation to the turn
    // from the previous last point to the new one.
    SbVec3f projectAndGetRotation(const SbVec2f& point, SbRotation& rotation);
    // The rotation that carries point1 to point2.
    virtual SbRotation getRotation(const SbVec3f& point1, const SbVec3f& point2) = 0;

    void setOrientToEye(SbBool orient);
    SbBool isOrientToEye() const { return orientToEye; }
    // TRUE: use the intersection nearer the eye.
    void setFront(SbBool isFront);
    SbBool isFront() const { return intersectFront; }
    void setWorkingSpace(const SbMatrix& space) override;

protected:
    SbRotationProjector(SbBool orient);

    // (0, 0, 1) without orient-to-eye; else toward the viewer from a point.
    SbVec3f getEyeDirection(const SbVec3f& from) const;
    // The point of the sheet above q, a point d from the shape's centre line
    // in the plane through it: it rises toward the viewer by r²/2d, meeting
    // the shape smoothly at d = r/√2. eyePoint is the working-space eye kept
    // at set-up (perspective).
    SbVec3f sheetPoint(const SbVec3f& q, float d, float r, const SbVec3f& eyePoint) const;

    SbBool intersectFront;
    SbBool orientToEye;
    SbBool needSetup;
    SbVec3f lastPoint;
};
