#pragma once
// Projects the pointer onto a plane in working space: two-axis translation.
// With orient-to-eye the plane turns to face the viewer through its anchor
// point (normal times distance).

#include <scenecore/SbPlane.h>
#include <scenecore/SbProjector.h>

class SbPlaneProjector : public SbProjector {
public:
    // The plane z = 0 unless given.
    SbPlaneProjector(SbBool orient = FALSE);
    SbPlaneProjector(const SbPlane& plane, SbBool orient = FALSE);

    // Where the pick line meets the plane. Seen edge-on in an orthographic view
    // the anchor point is the answer; in perspective, pointers at or beyond the
    // plane's horizon are held just short of it; a pick line parallel to the
    // plane gives the previous point.
    SbVec3f project(const SbVec2f& point) override;
    SbProjector* copy() const override;

    void setPlane(const SbPlane& plane);
    // The plane in use, which is the oriented one after orienting to the eye.
    const SbPlane& getPlane() const { return plane; }
    void setOrientToEye(SbBool orient);
    SbBool isOrientToEye() const { return orientToEye; }

    virtual SbVec3f getVector(const SbVec2f& point);
    virtual SbVec3f getVector(const SbVec2f& point1, const SbVec2f& point2);
    void setStartPosition(const SbVec2f& point) { lastPoint = project(point); }
    void setStartPosition(const SbVec3f& point) { lastPoint = point; }

protected:
    void setupPlane();

    SbPlane plane;
    SbBool orientToEye;
    SbBool needSetup;
    SbPlane nonOrientPlane;
    SbVec3f lastPoint;
};
