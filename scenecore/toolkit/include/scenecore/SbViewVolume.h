#pragma once
// The space a camera sees: an orthographic box or a perspective frustum, with
// its projection matrices, pick lines through screen points, narrowing,
// culling tests and screen-scale measures. Normalized screen points run from
// (0, 0) at the lower left to (1, 1) at the upper right.

#include <scenecore/SbBasic.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>

class SbBox3f;
class SbLine;
class SbMatrix;
class SbPlane;
class SbRotation;

class SbViewVolume {
public:
    enum ProjectionType { ORTHOGRAPHIC = 0, PERSPECTIVE = 1 };

    SbViewVolume() {}

    void ortho(float left, float right, float bottom, float top, float nearDist, float farDist);
    void perspective(float fovy, float aspect, float nearDist, float farDist);

    void getMatrices(SbMatrix& affine, SbMatrix& proj) const;
    SbMatrix getMatrix() const;
    SbMatrix getCameraSpaceMatrix() const;

    void projectPointToLine(const SbVec2f& pt, SbLine& line) const;
    void projectPointToLine(const SbVec2f& pt, SbVec3f& line0, SbVec3f& line1) const;
    void projectToScreen(const SbVec3f& src, SbVec3f& dst) const;
    // Size of the box's projected bounding rectangle in normalized screen units.
    SbVec2f projectBox(const SbBox3f& box) const;

    SbPlane getPlane(float distFromEye) const;
    SbVec3f getSightPoint(float distFromEye) const;
    SbVec3f getPlanePoint(float distFromEye, const SbVec2f& normPoint) const;
    // Unit normal of the near rectangle, pointing back toward the viewer.
    SbVec3f zVector() const;

    SbViewVolume narrow(float left, float bottom, float right, float top) const;
    SbViewVolume narrow(const SbBox3f& box) const;
    // Fractions of the depth: 1 at the near plane, 0 at the far plane.
    SbViewVolume zNarrow(float nearVal, float farVal) const;
    void scale(float factor);
    void scaleWidth(float ratio);
    void scaleHeight(float ratio);
    void translateCamera(const SbVec3f& v);
    void rotateCamera(const SbRotation& r);
    void transform(const SbMatrix& matrix);

    SbBool intersect(const SbVec3f& point) const;
    // Conservative: a box is accepted unless it lies outside one bounding plane.
    SbBool intersect(const SbBox3f& box) const;
    SbBool intersect(const SbVec3f& p0, const SbVec3f& p1, SbVec3f& closestPoint) const;
    SbBool outsideTest(const SbPlane& p, const SbVec3f& min, const SbVec3f& max) const;

    // The world length spanning normalized screen distance normRadius at worldCenter.
    float getWorldToScreenScale(const SbVec3f& worldCenter, float normRadius) const;
    SbRotation getAlignRotation(SbBool rightAnglesOnly = FALSE) const;

    ProjectionType getProjectionType() const { return type; }
    const SbVec3f& getProjectionPoint() const { return projPoint; }
    const SbVec3f& getProjectionDirection() const { return projDir; }
    float getNearDist() const { return nearDist; }
    float getWidth() const { return (lrfO - llfO).length(); }
    float getHeight() const { return (ulfO - llfO).length(); }
    float getDepth() const { return nearToFar; }

private:
    void setAbsoluteCorners();
    void boundingPlanes(SbPlane planes[6]) const;
    // Where the pick line through s meets the plane through p with normal n.
    SbBool pickOnPlane(const SbVec2f& s, const SbVec3f& p, const SbVec3f& n, SbVec3f& hit) const;

    ProjectionType type;
    SbVec3f projPoint;
    SbVec3f projDir;
    float nearDist;
    float nearToFar;
    SbVec3f llf, lrf, ulf;
    SbVec3f llfO, lrfO, ulfO;
};
