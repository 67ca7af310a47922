// The per-frame half of the user navigator: the frame interval, the
// navigation state's velocities applied to the camera place, gravity and
// the momentum of the arrow keys.

#include "NavRotations.h"

#include <playercore/YpNavigatorDashboard.h>
#include <playercore/YpNavigatorServices.h>
#include <playercore/YpUserNavigator.h>

#include <playerbase/YpLog.h>
#include <playerbase/YpTime.h>

#include <algorithm>
#include <cmath>

namespace {

using navrot::kPi;
using navrot::turned;
constexpr float kGravity = 9.8f;

// Moves a momentum towards 0 by step, stopping there.
float decay(float momentum, float step) {
    // The max and min stop the momentum at 0, so a long frame cannot push it past rest into the
    // other direction.
    if (momentum > 0) return std::max(0.0f, momentum - step);
    return std::min(0.0f, momentum + step);
}

// One arrow axis: both keys or none held, or one held building up.
float buildMomentum(float momentum, int minusKey, int plusKey, float build, float decayRate,
                    double interval) {
    // Opposite keys cancel at once, without the gradual decay of a released key.
    if (minusKey && plusKey) return 0;
    if (!minusKey && !plusKey) return decay(momentum, float(decayRate * interval));
    const float direction = plusKey ? 1.0f : -1.0f;
    // Reversing direction starts from rest instead of first working off the old momentum.
    if (momentum * direction < 0) momentum = 0;
    // At a build rate of 2 and 0.1 second frames the momentum grows by 0.2 a frame and reaches its
    // limit of 1 after half a second.
    return std::clamp(momentum + float(direction * build * interval), -1.0f, 1.0f);
}

}  // namespace

void YpUserNavigator::updateFrameTime(const YpTime& now, int) { updateFrameTime(now.getSeconds()); }

void YpUserNavigator::updateFrameTime(double now) {
    now_ = now;
    // On the first frame there is no earlier tick, so one 0.1 seconds ago is assumed.
    if (lastTick_ == 0) lastTick_ = now - 0.1;
    double interval = now - lastTick_;
    if (intervalReset_) {
        interval = 0.1;
        intervalReset_ = 0;
    }
    // Two frames at the same time still advance by 0.01. A negative, NaN or over 1000 second
    // interval becomes 0.1; the test is written as !(interval > 0) because NaN fails every
    // comparison.
    if (interval == 0)
        interval = 0.01;
    else if (!(interval > 0) || interval > 1000)
        interval = 0.1;
    previousTick_ = lastTick_;
    lastTick_ = now;
    lastTickInterval_ = interval;
}

void YpUserNavigator::clearThrowState() { nav_.thTiltV = nav_.thTurnV = 0; }

void YpUserNavigator::setGravityState(int on) {
    gravityOn_ = on;
    if (dashboard_) dashboard_->setGravityState(on);
    if (on) {
        requestRedraw();
        // The first frame of falling counts as 0.1 seconds, however long ago the last frame was.
        intervalReset_ = 1;
    }
    updateCursor();
}

void YpUserNavigator::setOverTerrainState(bool overTerrain, bool landed) {
    overTerrain_ = overTerrain ? 1 : 0;
    // applyGravity adds to this speed frame by frame; landing resets it, so the next fall starts
    // from rest.
    if (landed) gravityVelocity_ = 0;
}

void YpUserNavigator::applyGravity(const KqrVec3f& startPosition, int& changed,
                                   KqrVec3f& endPosition) {
    changed = 0;
    // Set before the early returns, so the caller gets a valid position even when gravity does
    // nothing.
    endPosition = startPosition;
    if (!gravityOn_ || major_ != kGo) return;
    if (animator_.isActive()) return;
    // updateFrameTime lets intervals up to 1000 seconds through; the cap keeps a stalled frame
    // from causing a huge drop.
    const float dt = float(std::min(lastTickInterval_, 1.0));
    // The speed grows before it is used: from rest, a 0.1 second frame gives 1.96 and lowers the
    // camera by 0.196.
    gravityVelocity_ += 2 * kGravity * dt;
    endPosition.y = startPosition.y - dt * gravityVelocity_;
    changed = 1;
}

float YpUserNavigator::getMoveSpeed() const {
    // Uses the weights of applyUserNavigation with 10 in place of interval * 10, which makes the
    // result a distance per second. A move of 1 at speed and factor 1 gives 3.
    const float k = (services_ ? services_->getSpeed() : 1.0f) * speedFactor_ * 10;
    KqrVec3f v;
    if (major_ == kGo)
        v.setValue(k * 0.2f * nav_.slide, k * 0.2f * nav_.floatV, k * 0.3f * nav_.move);
    else if (major_ == kExamine)
        v.setValue(k * 0.2f * nav_.exSlideV, k * 0.2f * nav_.exFloatV, k * 0.3f * nav_.exZoomV);
    return v.length();
}

int YpUserNavigator::updateArrowKeyNavigation(double interval) {
    // The starting values let the code below recognise the frame in which a momentum reaches 0.
    const float startX = momentumX_, startY = momentumY_;
    const bool anyKey = arrowLeft_ || arrowRight_ || arrowUp_ || arrowDown_;
    if (startX == 0 && startY == 0 && anyKey && major_ == kExamine) nav_.startExamineRequest = 1;

    momentumX_ = buildMomentum(momentumX_, arrowLeft_, arrowRight_, 2.0f, 10.0f, interval);
    momentumY_ = buildMomentum(momentumY_, arrowDown_, arrowUp_, 1.25f, 3.33f, interval);

    float mx = 1, my = 1;
    if (turbo_) {
        if (major_ == kExamine) {
            if (minor_ == kRotate)
                mx = my = 2;
            else if (minor_ == kExPan || minor_ == kZoom)
                mx = my = 5;
        } else if (minor_ == kPan) {
            mx = my = 5;
        } else if (minor_ == kTilt) {
            mx = my = 2;
        } else {
            // Turbo walking is five times faster, but turning doubles only when neither the up nor
            // the down key is held.
            my = 5;
            mx = (arrowUp_ || arrowDown_) ? 1 : 2;
        }
    }
    // Turbo scales a held key; after its release the plain momentum runs out.
    const float x = (arrowLeft_ || arrowRight_) ? momentumX_ * mx : momentumX_;
    const float y = (arrowUp_ || arrowDown_) ? momentumY_ * my : momentumY_;

    if (x != 0) {
        if (major_ == kExamine) {
            if (minor_ == kExPan)
                nav_.exSlideV = x / 3;
            else if (minor_ != kZoom)
                nav_.exTurnV = -x / 2;
        } else if (minor_ == kPan) {
            nav_.slide = -x / 3;
        } else {
            nav_.turn = -x / 2;
        }
    } else if (startX != 0) {
        // Runs just in the frame where the momentum ends. Clearing these whenever x is 0 would
        // wipe out the velocities that dragStep sets for the mouse.
        nav_.slide = nav_.turn = nav_.exSlideV = nav_.exSlideA = nav_.exTurnV = 0;
    }
    if (y != 0) {
        if (major_ == kExamine) {
            if (minor_ == kExPan)
                nav_.exFloatV = y / 3;
            else if (minor_ == kZoom)
                nav_.exZoomV = y / 3;
            else
                nav_.exTiltV = y / 2;
        } else if (minor_ == kPan) {
            nav_.floatV = -y / 3;
        } else if (minor_ == kTilt) {
            nav_.tilt = y / 2;
        } else {
            nav_.move = y / 3;
        }
    } else if (startY != 0) {
        nav_.floatV = nav_.tilt = nav_.move = 0;
        nav_.exFloatV = nav_.exFloatA = nav_.exTiltV = nav_.exZoomV = nav_.exZoomA = 0;
    }
    // The stopping frame also counts as a change, because velocities were cleared in it.
    return x != 0 || y != 0 || startX != 0 || startY != 0;
}

void YpUserNavigator::updateAbsoluteTurnAndTilt(KqrRotation& orientation) {
    // Rebuilt from the saved orientation instead of added to the current one, so a given drag
    // gives the same view however many frames it took.
    orientation = KqrRotation(KqrVec3f(1, 0, 0), nav_.tiltAbs) *
                  (savedOrientation_ * KqrRotation(KqrVec3f(0, 1, 0), nav_.turnAbs));
    // The up vector is needed because an upside-down view can also have a level axis; up.y > 0
    // keeps it from being flipped upright.
    const KqrVec3f up = turned(orientation, 0, 1, 0);
    const KqrVec3f axis = turned(orientation, 0, 0, 1);
    // Within about 7.5 degrees of level the view snaps to exactly level.
    if (std::fabs(axis.y) <= 0.13f && up.y > 0) orientation = navrot::levelRotation(orientation);
}

void YpUserNavigator::applyUserNavigation(const KqrVec3f& startPosition,
                                          const KqrRotation& startOrientation, int& changed,
                                          KqrVec3f& newPosition, KqrRotation& newOrientation) {
    changed = 0;
    // Runs first because it writes the velocities that the steps below apply.
    if (major_ != kNone && updateArrowKeyNavigation(lastTickInterval_)) changed = 1;
    KqrVec3f position = startPosition;
    KqrRotation orientation = startOrientation;
    // Speeds are per tenth of a second: a 0.1 second frame gives f = 1, so a move of 1 at S = 1
    // covers 0.3 units.
    const float f = float(lastTickInterval_ * 10);
    const float S = (services_ ? services_->getSpeed() : 1.0f) * speedFactor_;

    if (nav_.move != 0) {
        const KqrVec3f d = turned(orientation, 0, 0, -S * f * 0.3f * nav_.move);
        position.x += d.x;
        position.z += d.z;
        // Under gravity, walking ignores the view's pitch, so looking up or down does not lift or
        // sink the camera; height is left to applyGravity.
        if (!gravityOn_) position.y += d.y;
        changed = 1;
    }
    if (nav_.floatV != 0) {
        bool rise = true;
        // A weak upward push on the ground does not lift off; a stronger one
        // switches gravity off where the NavigationInfo allows flying.
        if (nav_.floatV < 0 && gravityOn_ && overTerrain_) {
            // The up arrow in pan mode gives -momentum / 3, so without turbo it passes this limit
            // only above a momentum of about 0.99, close to its maximum.
            if (nav_.floatV >= -0.33f) {
                rise = false;
            } else if (services_ && services_->gravityEnabled()) {
                setGravityState(0);
            } else {
                rise = false;
            }
        }
        if (rise) position += turned(orientation, 0, -S * f * 0.2f * nav_.floatV, 0);
        changed = 1;
    }
    if (nav_.slide != 0) {
        position += turned(orientation, -S * f * 0.2f * nav_.slide, 0, 0);
        changed = 1;
    }
    if (nav_.tilt != 0) {
        orientation = KqrRotation(KqrVec3f(1, 0, 0), f * 0.1f * nav_.tilt * kPi / 10) * orientation;
        changed = 1;
    }
    if (nav_.turn != 0) {
        // Turn multiplies on the right, tilt and bank on the left. Rotations do not commute, so
        // swapping sides would change the axis they act about. A turn of 1 makes 9 degrees in 0.1
        // seconds.
        orientation = orientation * KqrRotation(KqrVec3f(0, 1, 0), f * 0.5f * nav_.turn * kPi / 10);
        changed = 1;
    }
    if (nav_.bank != 0) {
        orientation = KqrRotation(KqrVec3f(0, 0, 1), f * 0.2f * nav_.bank * kPi / 10) * orientation;
        changed = 1;
    }
    // Must come before the absolute angles are applied: the first frame of a tilt drag may carry
    // both the request and angles that build on the saved orientation.
    if (nav_.saveOrientationRequest) {
        savedOrientation_ = orientation;
        nav_.saveOrientationRequest = 0;
    }
    if (nav_.restoreOrientationRequest) {
        orientation = savedOrientation_;
        nav_.restoreOrientationRequest = 0;
    }
    if (nav_.turnAbs != 0 || nav_.tiltAbs != 0) {
        updateAbsoluteTurnAndTilt(orientation);
        changed = 1;
    }
    applyExamine(position, orientation, S, f, changed);
    applyAnimatedMoves(position, orientation, changed);
    if (dumpUndoRequest_) {
        dumpUndoRequest_ = 0;
        if (YpLog::theLog) YpLog::theLog->debug("%s", undo_.listUndoStack().c_str());
    }
    // Sensors react to the scene moving under a still pointer.
    const bool buttonDown = buttons_[0] || buttons_[1] || buttons_[2];
    // The pointer has not moved, so its last position is sent again; a held button or a seek mode
    // suppresses this.
    if (changed && !buttonDown && getSeekState() == kSeekOff && inWindow_ && services_) {
        services_->handlePointerEvent(YpNavigatorServices::kMouseMove, x_, y_);
        updateCursor();
    }
    newPosition = position;
    newOrientation = orientation;
}
