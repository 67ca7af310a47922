#pragma once
// A virtual trackball for the examine navigation: window points (scaled
// about the window centre, y upward) are projected onto a sphere of radius
// 0.7 blended into a hyperbolic sheet away from the centre, and the move
// between two successive points becomes a rotation.

#include <portmath/KqrVec3f.h>

class YpSphereProjector {
public:
    // An axis and an angle in radians; the identity is axis (0, 0, 0.1),
    // angle 0.
    struct Rotation {
        KqrVec3f axis{0, 0, 0.1f};
        float angle = 0;
    };

    YpSphereProjector();

    // Resets the projector and keeps the projection of the point.
    void start(float x, float y);
    // The rotation from the last point to this one, which becomes the last.
    Rotation getRotation(float x, float y);

    // Where a point lands (on the sphere or on the sheet).
    KqrVec3f project(float x, float y) const;

private:
    Rotation rotationBetween(const KqrVec3f& a, const KqrVec3f& b) const;

    float planeDistance_ = 0;
    float radius_;
    KqrVec3f lastPoint_;
    KqrVec3f planeNormal_{0, 0, 1};
    KqrVec3f center_;
};
