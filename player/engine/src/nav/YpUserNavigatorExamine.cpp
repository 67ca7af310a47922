// Examine mode (orbit, pan and zoom about a centre of rotation) and the
// animated moves of the user navigator: seek, straighten and unroll.

#include "NavRotations.h"

#include <playercore/YpNavigatorDashboard.h>
#include <playercore/YpNavigatorServices.h>
#include <playercore/YpPrefs.h>
#include <playercore/YpUserNavigator.h>

#include <algorithm>
#include <cmath>

using navrot::kPi;
using navrot::turned;
using navrot::viewDirection;

namespace {

// Measured in units where half the shorter window side is 1, the scale that rotateByDrag and
// startExamineDrag produce.
constexpr float kProjectorRadius = 0.7f;

// Window fractions tried, in order, for the centre of rotation.
constexpr float kCenterSamples[9][2] = {{0.5f, 0.5f},   {0.5f, 0.507f}, {0.507f, 0.5f},
                                        {0.5f, 0.403f}, {0.403f, 0.5f}, {0.5f, 0.3f},
                                        {0.5f, 0.7f},   {0.3f, 0.5f},   {0.7f, 0.5f}};

// A point of the trackball: the window point on a sphere in front of the
// window centre, flat beyond its rim.
KqrVec3f trackballPoint(float x, float y) {
    // The height reaches 0 exactly at the rim, so the surface has no jump there. The centre (0, 0)
    // gives z = 0.7, (0.5, 0) gives about 0.49, and (0.8, 0) lies on the flat part with z = 0.
    const float r2 = kProjectorRadius * kProjectorRadius;
    const float d2 = x * x + y * y;
    return KqrVec3f(x, y, d2 < r2 ? std::sqrt(r2 - d2) : 0.0f);
}

bool isRolled(const KqrRotation& r) {
    // Roll shows in the camera's right axis: while that stays horizontal, heading and pitch may be
    // anything. The tolerance lets rounding errors pass.
    const KqrVec3f x = turned(r, 1, 0, 0);
    return x.y > 0.001f || x.y < -0.001f;
}

KqrRotation nonRolled(const KqrRotation& r) {
    if (!isRolled(r)) return r;
    const KqrVec3f from = turned(r, 1, 0, 0);
    // Dropping y gives the nearest horizontal direction. Swinging the right axis onto it removes
    // the roll with the smallest turn.
    KqrVec3f to(from.x, 0, from.z);
    to.normalize();
    KqrRotation result = r * KqrRotation(from, to);
    // The swing can leave the camera upside down. A half turn about z flips the up axis and keeps
    // the right axis horizontal.
    if (turned(result, 0, 1, 0).y < 0) result = result * KqrRotation(KqrVec3f(0, 0, 1), kPi);
    return result;
}

bool isStraight(const KqrRotation& r) {
    // With almost no angle the axis carries no meaning, so this has to be settled before the axis
    // is looked at.
    if (r.angle > -0.001f && r.angle < 0.001f) return true;
    KqrVec3f axis(r.x, r.y, r.z);
    axis.normalize();
    // A camera turned about the vertical alone has heading but neither pitch nor roll. The axis
    // may point up or down, depending on the sign of the turn.
    return axis.equals(KqrVec3f(0, 1, 0), 1e-6f) || axis.equals(KqrVec3f(0, -1, 0), 1e-6f);
}

}  // namespace

void YpUserNavigator::startExamineDrag() {
    // The camera is not known here, so applyExamine calls startExamine on the next frame. The flag
    // also makes NavState::any ask for that frame.
    nav_.startExamineRequest = 1;
    YpPrefs* p = prefs();
    const bool simple = !p || p->examine == 0;
    if (simple) {
        // In the simple style the total is measured from the start of the drag, so both it and the
        // part already applied begin at no rotation.
        totalRotation_ = KqrRotation();
        previousRotation_ = KqrRotation();
    } else if (width_ > 0 && height_ > 0) {
        // Scales by the shorter side so the ball stays round. In an 800 by 600 window, pointer
        // (400, 300) maps to (0, 0) and (700, 300) to (1, 0). Window y runs downwards, hence the
        // swapped subtraction.
        const float k = 2.0f / float(std::min(width_, height_));
        trackballLast_ = trackballPoint(k * (x_ - width_ / 2.0f), k * (height_ / 2.0f - y_));
    }
    // Zero makes applyExamine fetch the frustum factors again, so a change since the last drag is
    // picked up.
    frustumWidth_ = frustumHeight_ = 0;
}

void YpUserNavigator::startExamine(const KqrVec3f& position, const KqrRotation& orientation) {
    // The centre is kept from drag to drag and recomputed only after switchEffects has marked it
    // stale.
    if (centerNeedsRecomputing_) {
        examineCenter_ = recomputeExamineCenter(position, orientation);
        centerNeedsRecomputing_ = 0;
    }
    // The offsets exZoomA, exFloatA and exSlideA are applied to these saved points, not to the
    // moving camera.
    dragStartPosition_ = position;
    dragStartCenter_ = examineCenter_;
}

KqrVec3f YpUserNavigator::recomputeExamineCenter(const KqrVec3f& position,
                                                 const KqrRotation& orientation) {
    float distance = 0;
    int hits = 0;
    float nearest = 0;
    if (services_) {
        for (const auto& sample : kCenterSamples) {
            // Three hits are enough, so when the middle of the window is covered the outer samples
            // are never picked.
            if (hits == 3) break;
            YpNavigatorPick pick;
            const int px = int(std::floor(float(width_) * sample[0]));
            const int py = int(std::floor(float(height_) * sample[1]));
            if (!services_->pickAtWindowPoint(px, py, pick)) continue;
            const float d = (pick.hitPoint - position).length();
            ++hits;
            // The first hit is always taken, later ones only when nearer. Hits at 8, 5 and 6 leave
            // the one at 5.
            if (hits > 1 && !(d < nearest)) continue;
            nearest = d;
            // The first box along the path that fits on screen gives the
            // distance; a hit on something filling the view keeps its own.
            distance = pick.hasOnscreenBox ? (pick.onscreenCenter - position).length() : d;
        }
        // With nothing under the samples, the distance to the middle of the world is used. Without
        // services it stays 0 and the centre falls on the camera itself.
        if (hits == 0) distance = (services_->getWorldBoxCenter() - position).length();
    }
    // Only the distance comes from the picks. The centre lies on the line of sight because
    // applyExamine always puts it straight ahead, and one off that line would make the view jump.
    return position + viewDirection(orientation) * distance;
}

void YpUserNavigator::setExamineCenter(const KqrVec3f& point) { examineCenter_ = point; }

void YpUserNavigator::rotateByDrag(int dx, int dy) {
    YpPrefs* p = prefs();
    const bool simple = !p || p->examine == 0;
    if (simple) {
        // Dragging by half the shorter side gives about a quarter turn. In an 800 by 600 window dx
        // = 300 gives rx = 1, an axis of (0, -1, 0) and an angle of 1.57079.
        const int half = std::min(width_, height_) / 2;
        if (half <= 0) return;
        const float rx = float(dx) / float(half), ry = float(dy) / float(half);
        // Back at the starting point there is no axis to normalize, so the rotation is set to none
        // directly.
        if (rx == 0 && ry == 0) {
            totalRotation_ = KqrRotation();
        } else {
            KqrVec3f axis(-ry, -rx, 0);
            const float length = axis.length();
            axis.normalize();
            totalRotation_ = KqrRotation(axis, 1.57079f * length);
        }
    } else {
        if (width_ <= 0 || height_ <= 0) return;
        const float k = 2.0f / float(std::min(width_, height_));
        const KqrVec3f point = trackballPoint(k * (x_ - width_ / 2.0f), k * (height_ / 2.0f - y_));
        // The model follows the pointer: the camera turns the other way.
        totalRotation_ = totalRotation_ * KqrRotation(point, trackballLast_);
        // The next move is measured from here. Steps arriving before a frame is drawn gather in
        // totalRotation_.
        trackballLast_ = point;
    }
    trackballPending_ = 1;
}

void YpUserNavigator::applyExamine(KqrVec3f& position, KqrRotation& orientation, float S, float f,
                                   int& changed) {
    // Has to come first, since the offset branches below build on the drag's starting position and
    // centre.
    if (nav_.startExamineRequest) {
        nav_.startExamineRequest = 0;
        startExamine(position, orientation);
    }
    if (nav_.exZoomV != 0) {
        // Only the camera moves, so zooming changes the orbit distance. Float and slide below
        // shift camera and centre alike and keep it.
        position += turned(orientation, 0, 0, -S * f * 0.3f * nav_.exZoomV);
        changed = 1;
    }
    if (nav_.exFloatV != 0) {
        const KqrVec3f d = turned(orientation, 0, -S * f * 0.2f * nav_.exFloatV, 0);
        position += d;
        examineCenter_ += d;
        changed = 1;
    }
    if (nav_.exSlideV != 0) {
        const KqrVec3f d = turned(orientation, -S * f * 0.2f * nav_.exSlideV, 0, 0);
        position += d;
        examineCenter_ += d;
        changed = 1;
    }
    if (nav_.exZoomA != 0) {
        // Worked out from the start of the drag rather than from the last frame, so bringing the
        // pointer back brings the camera back.
        position = dragStartPosition_ + turned(orientation, 0, 0, -S * 10 * nav_.exZoomA);
        changed = 1;
    }
    if (nav_.exFloatA != 0 || nav_.exSlideA != 0) {
        // The point under the pointer at the centre's distance stays under it.
        const float d = (position - examineCenter_).length();
        // Fetched once per drag, since startExamineDrag sets both to zero.
        if (frustumWidth_ == 0 || frustumHeight_ == 0) {
            if (services_) services_->getFrustumFactors(frustumWidth_, frustumHeight_);
        }
        const KqrVec3f up = turned(orientation, 0, -d * frustumHeight_ * nav_.exFloatA, 0);
        const KqrVec3f right = turned(orientation, -d * frustumWidth_ * nav_.exSlideA, 0, 0);
        position = dragStartPosition_ + up + right;
        examineCenter_ = dragStartCenter_ + up + right;
        changed = 1;
    }
    const float t = 0.2f * (nav_.exTurnV + nav_.thTurnV);
    const float u = 0.2f * (nav_.exTiltV + nav_.thTiltV);
    if (t != 0 || u != 0) {
        const float d = (position - examineCenter_).length();
        KqrVec3f axis(u, t, 0);
        // The vector's direction is the turning axis and its length the angle: u = 0.04 and t =
        // 0.03 turn by 0.05 about one slanted axis.
        const float angle = axis.length();
        axis.normalize();
        // The left factor applies first, so the turn is about the camera's own axes, not the
        // world's.
        orientation = KqrRotation(axis, angle) * orientation;
        // Moves the camera back along its new line of sight, so the centre stays straight ahead at
        // the same distance.
        position = examineCenter_ - viewDirection(orientation) * d;
        changed = 1;
    }
    if (trackballPending_) {
        trackballPending_ = 0;
        const float d = (position - examineCenter_).length();
        YpPrefs* p = prefs();
        if (!p || p->examine == 0) {
            // totalRotation_ covers the whole drag, so the part applied in earlier frames is taken
            // out first. Without this the turn would be added again on every frame.
            orientation = (totalRotation_ * previousRotation_.inverse()) * orientation;
            previousRotation_ = totalRotation_;
        } else {
            orientation = totalRotation_ * orientation;
            // Here the total holds only the steps since the last frame, so it is emptied once
            // applied.
            totalRotation_ = KqrRotation();
        }
        position = examineCenter_ - viewDirection(orientation) * d;
        changed = 1;
    }
}

void YpUserNavigator::requestSeek(int x, int y) {
    seekX_ = x;
    seekY_ = y;
    // Picking waits for applyAnimatedMoves, which has the camera. A second request before that
    // frame replaces the first.
    seekRequest_ = 1;
    requestRedraw();
}

int YpUserNavigator::doSeek(int x, int y, const KqrVec3f& position, const KqrRotation& orientation,
                            KqrVec3f& targetPosition, KqrRotation& targetOrientation,
                            KqrVec3f& newCentre) {
    YpNavigatorPick pick;
    // A miss returns 0 before any output is written.
    if (!services_ || !services_->pickAtWindowPoint(x, y, pick)) return 0;
    const KqrVec3f P = pick.hitPoint;
    const KqrVec3f m = P - position;
    targetPosition = position;
    targetOrientation = orientation;
    if (major_ == kExamine) {
        // Covers 70 percent of the way: a point 10 units off is approached by 7, leaving 3. The
        // camera then turns from its old line of sight to the direction of the hit.
        targetPosition = position + m * 0.7f;
        targetOrientation = orientation * KqrRotation(viewDirection(orientation), m);
    } else if (major_ == kGo) {
        if (gravityOn_) {
            targetPosition = position + m * 0.7f;
            KqrVec3f ground;
            // When ground is found, the target stands on it at avatar height; otherwise the 70
            // percent point is kept.
            if (services_->findGround(targetPosition, ground))
                targetPosition = ground + KqrVec3f(0, services_->getAvatarHeight(), 0);
        } else if ((m.x * m.x + m.z * m.z) * 100 >= m.y * m.y) {
            // Used when the horizontal distance is at least a tenth of the vertical one. The
            // camera takes the height of the point and so looks at it levelly: m = (3, -4, 0)
            // moves it by 2.1 in x and the full 4 down.
            targetPosition.setValue(position.x + 0.7f * m.x, P.y, position.z + 0.7f * m.z);
        } else {
            // For a point nearly straight above or below, taking its height would put the camera
            // almost on top of it, so it goes 70 percent along the line instead. m = (0.5, -10, 0)
            // ends up here, since 25 is less than 100.
            targetPosition = position + m * 0.7f;
        }
        // Looking at the point, level in roll.
        const KqrVec3f C = P - targetPosition;
        // Heading 0 looks along negative z, hence the signs. A point directly above or below has
        // no heading, so 0 is used.
        const float heading = (C.x == 0 && C.z == 0) ? 0.0f : std::atan2(-C.x, -C.z);
        const float length = C.length();
        // Rounding can push the ratio slightly past 1, where asin gives no number, hence the
        // clamp.
        const float pitch =
            (C.y == 0 || length == 0) ? 0.0f : std::asin(std::clamp(C.y / length, -1.0f, 1.0f));
        // Pitch is applied before heading, which keeps the right axis horizontal.
        targetOrientation =
            KqrRotation(KqrVec3f(1, 0, 0), pitch) * KqrRotation(KqrVec3f(0, 1, 0), heading);
    }
    KqrVec3f direction = m;
    direction.normalize();
    // Lies on the line through the hit, at the distance of the shape's centre, so it is straight
    // ahead once the camera has turned. The caller uses it in Examine mode only.
    newCentre = position + direction * (pick.shapeCenter - position).length();
    return 1;
}

void YpUserNavigator::applyAnimatedMoves(KqrVec3f& position, KqrRotation& orientation,
                                         int& changed) {
    if (unrollRequest_) {
        // Each request is cleared before it is looked at, so one that does not apply is dropped,
        // not retried on every frame.
        unrollRequest_ = 0;
        if (isRolled(orientation)) {
            animator_.start(now_, 0.75, position, orientation, 0, position, nonRolled(orientation),
                            0, YpCameraAnimator::kCosine);
        }
    }
    if (straightenRequest_) {
        straightenRequest_ = 0;
        if (major_ == kExamine) {
            const KqrRotation level = navrot::levelRotation(orientation);
            // Levelling turns the line of sight, so in Examine the camera also has to move to keep
            // the centre ahead at the same distance. In Go it turns on the spot.
            const KqrVec3f target =
                examineCenter_ - viewDirection(level) * (position - examineCenter_).length();
            animator_.start(now_, 0.75, position, orientation, 0, target, level, 0,
                            YpCameraAnimator::kQuadraticOut);
        } else if (major_ == kGo) {
            animator_.start(now_, 0.75, position, orientation, 0, position,
                            navrot::levelRotation(orientation), 0, YpCameraAnimator::kQuadraticOut);
        }
    }
    if (seekRequest_) {
        seekRequest_ = 0;
        KqrVec3f target, centre;
        KqrRotation targetOrientation;
        if (doSeek(seekX_, seekY_, position, orientation, target, targetOrientation, centre)) {
            animator_.start(now_, 1.5, position, orientation, 0, target, targetOrientation, 0,
                            YpCameraAnimator::kQuadraticOut);
            // Set only after a hit, so a failed seek leaves the old centre in place.
            if (major_ == kExamine) setExamineCenter(centre);
        }
    }
    // Comes after the requests, so a move started above already takes its first step in this
    // frame. The animated values replace the camera passed in.
    if (animator_.isActive()) {
        float fieldOfView = 0;
        animator_.updateAnimation(now_, position, orientation, fieldOfView);
        changed = 1;
    }
    // Runs last, to judge the orientation this frame ends with.
    echoStraightness(orientation);
}

void YpUserNavigator::echoStraightness(const KqrRotation& orientation) {
    const int enabled = major_ == kNone ? 0 : !isStraight(orientation);
    // The dashboard is told only when the answer changes, not on every frame.
    if (enabled == straightenEnabledSent_) return;
    straightenEnabledSent_ = enabled;
    if (dashboard_) dashboard_->setStraightenEnabled(enabled);
}
