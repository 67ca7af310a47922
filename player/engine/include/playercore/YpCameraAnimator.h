#pragma once
// Moves a camera smoothly from one place to another over a given time: the
// navigation glides to a newly bound viewpoint with it, the user navigator
// straightens and seeks. The owner copies the values it gives into the
// camera.

#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

class YpCameraAnimator {
public:
    enum Easing { kLinear = 0, kCosine = 1, kQuadraticOut = 2 };

    // Idle.
    void stop();
    void start(double startTime, double duration, const KqrVec3f& startPosition,
               const KqrRotation& startOrientation, float startFieldOfView,
               const KqrVec3f& endPosition, const KqrRotation& endOrientation, float endFieldOfView,
               int easing);
    // New end values; times, start values and easing stay.
    void retarget(const KqrVec3f& endPosition, const KqrRotation& endOrientation,
                  float endFieldOfView);
    // The values at `now`: the start values before the start (still
    // running), the end values from the end on (then idle).
    void updateAnimation(double now, KqrVec3f& position, KqrRotation& orientation,
                         float& fieldOfView);
    bool isActive() const { return active_; }
    const KqrVec3f& getEndPosition() const { return endPosition_; }
    const KqrRotation& getEndOrientation() const { return endOrientation_; }

private:
    bool active_ = false;
    double duration_ = 0;
    double startTime_ = 0;
    KqrVec3f startPosition_;
    KqrRotation startOrientation_;
    float startFieldOfView_ = 0;
    KqrVec3f endPosition_;
    KqrRotation endOrientation_;
    float endFieldOfView_ = 0;
    int easing_ = kLinear;
};
