/*
 * Moves a camera from one position, orientation and field of view to another over a span of time.
 * start records both ends, retarget replaces the far end, and updateAnimation works out the state
 * for a given time and clears active_ on arrival. The times passed in must come from one clock and
 * share the duration's unit.
 */
#include <playercore/YpCameraAnimator.h>

#include <cmath>

void YpCameraAnimator::stop() {
    active_ = false;
    duration_ = 0;
}

void YpCameraAnimator::start(double startTime, double duration, const KqrVec3f& startPosition,
                             const KqrRotation& startOrientation, float startFieldOfView,
                             const KqrVec3f& endPosition, const KqrRotation& endOrientation,
                             float endFieldOfView, int easing) {
    startTime_ = startTime;
    duration_ = duration;
    startPosition_ = startPosition;
    startOrientation_ = startOrientation;
    startFieldOfView_ = startFieldOfView;
    endPosition_ = endPosition;
    endOrientation_ = endOrientation;
    endFieldOfView_ = endFieldOfView;
    easing_ = easing;
    active_ = true;
}

// Start values, start time and duration stay as they were, so the next update interpolates from
// the original start towards the new end.
void YpCameraAnimator::retarget(const KqrVec3f& endPosition, const KqrRotation& endOrientation,
                                float endFieldOfView) {
    endPosition_ = endPosition;
    endOrientation_ = endOrientation;
    endFieldOfView_ = endFieldOfView;
}

void YpCameraAnimator::updateAnimation(double now, KqrVec3f& position, KqrRotation& orientation,
                                       float& fieldOfView) {
    const double t = now - startTime_;
    // Before the start time the start values are held and the animation stays active.
    if (t < 0) {
        position = startPosition_;
        orientation = startOrientation_;
        fieldOfView = startFieldOfView_;
        return;
    }
    // Gives the exact end values, free of rounding. It also protects the division below, since a
    // duration of zero or less always ends here.
    if (t >= duration_) {
        active_ = false;
        position = endPosition_;
        orientation = endOrientation_;
        fieldOfView = endFieldOfView_;
        return;
    }
    // Easing reshapes the elapsed fraction. At 0.25 kCosine gives about 0.146, kQuadraticOut gives
    // 0.4375, and any other value leaves 0.25, a linear move.
    double s = t / duration_;
    if (easing_ == kCosine)
        s = 0.5 - 0.5 * std::cos(M_PI * s);
    else if (easing_ == kQuadraticOut)
        s = 1 - (1 - s) * (1 - s);
    const float f = float(s);
    position = startPosition_ + f * (endPosition_ - startPosition_);
    orientation = KqrRotation::slerp(startOrientation_, endOrientation_, f);
    fieldOfView = startFieldOfView_ + f * (endFieldOfView_ - startFieldOfView_);
}
