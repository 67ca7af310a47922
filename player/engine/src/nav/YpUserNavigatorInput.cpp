// The user navigator's pointer input: which mode a press selects, when a
// press belongs to a pointing sensor, how a drag becomes velocities, and
// what a release does.

#include <playercore/YpNavigatorDashboard.h>
#include <playercore/YpNavigatorServices.h>
#include <playercore/YpPrefs.h>
#include <playercore/YpUserNavigator.h>

#include <playerbase/YpLog.h>

#include <algorithm>
#include <cmath>

namespace {

// Half a turn in radians; dragStep uses it to turn drag distances into absolute tilt and turn
// angles.
constexpr float kPi = 3.14159265358979f;

// |d| below the zone counts as no drag; beyond it d shrinks by the zone.
int enforceDeadZone(int d, int zone) {
    // With a zone of 10, a drag of 9 gives 0, 10 gives 10 - 10 = 0 and 25 gives 15, so the
    // response grows from zero at the edge instead of jumping.
    if (std::abs(d) < zone) return 0;
    return d > 0 ? d - zone : d + zone;
}

float scaleDragDistance(float d, float range, bool square, bool clamp) {
    if (clamp) d = std::clamp(d, -range, range);
    float r = d / range;
    // Multiplying by |r| squares the size but keeps the sign: d = -100 over a range of 200 gives
    // -0.5, then -0.25. Small drags become finer, and a clamped result stays within -1 to 1.
    if (square) r *= std::fabs(r);
    return r;
}

}  // namespace

int YpUserNavigator::buttonAction(int button) const {
    YpPrefs* p = prefs();
    // Without prefs the middle button tilts and the right one slides. The left button has no
    // action of its own and gives -1.
    if (button == kMiddle) return p ? p->mButton : kActionTilt;
    if (button == kRight) return p ? p->rButton : kActionSlide;
    return -1;
}

bool YpUserNavigator::ctrlAltReversed() const {
    YpPrefs* p = prefs();
    return p && p->mouse == 1;
}

bool YpUserNavigator::shiftIsTurbo() const {
    YpPrefs* p = prefs();
    // mouseShift 0 means turbo alone, 2 perpetual seek alone, and 1 or missing prefs both at once,
    // so this test and shiftIsPerpetualSeek can hold together.
    return !p || p->mouseShift == 0 || p->mouseShift == 1;
}

bool YpUserNavigator::shiftIsPerpetualSeek() const {
    YpPrefs* p = prefs();
    return !p || p->mouseShift == 1 || p->mouseShift == 2;
}

// Computed on demand from shift, then a held seek button, then the dashboard's mode. The first two
// override dashSeekMode_ without changing it, so letting go of them brings the dashboard's mode
// back.
int YpUserNavigator::getSeekState() const {
    if (shift_ && shiftIsPerpetualSeek() && seekEnabled_) return kSeekPerpetual;
    if (mouseDown_ && seekEnabled_ && (activeButton_ == kMiddle || activeButton_ == kRight) &&
        buttonAction(activeButton_) == kActionSeek) {
        return kSeekPerpetual;
    }
    return dashSeekMode_;
}

int YpUserNavigator::getSpecialMinorMode(int button, bool examine, int requestedMinor) const {
    switch (buttonAction(button)) {
        case kActionSeek: return requestedMinor;
        case kActionSlide: return examine ? kExPan : kPan;
        case kActionTilt: return examine ? kZoom : kTilt;
        default: return requestedMinor;
    }
}

void YpUserNavigator::updateNavMode() {
    const bool reversed = ctrlAltReversed();
    // The prefs can swap the two keys. The pan key is tested first below, so holding both keys
    // pans.
    const int panKey = reversed ? ctrl_ : alt_;
    const int tiltKey = reversed ? alt_ : ctrl_;
    major_ = requestedMajor_;
    if (major_ == kNone) {
        minor_ = kUndefined;
        return;
    }
    // Any other major mode leaves minor_ as it was.
    if (major_ != kGo && major_ != kExamine) {
        if (YpLog::theLog) YpLog::theLog->debug("WARNING: update_nav_mode: bad major_nav_mode");
        return;
    }
    const bool examine = major_ == kExamine;
    // A modifier key beats the pressed button, which beats the requested mode. The left button has
    // no special mode and falls through to requestedMinor_.
    if (panKey)
        minor_ = examine ? kExPan : kPan;
    else if (tiltKey)
        minor_ = examine ? kZoom : kTilt;
    else if (mouseDown_ && activeButton_ != kLeft)
        minor_ = getSpecialMinorMode(activeButton_, examine, requestedMinor_);
    else
        minor_ = requestedMinor_;
}

void YpUserNavigator::tellDashboardNavMode() {
    if (dashboard_ && (major_ == kGo || major_ == kExamine)) dashboard_->setNavMode(major_, minor_);
}

void YpUserNavigator::updateInWindow() {
    if (width_ <= 0 || height_ <= 0) return;
    // The right and bottom edges are outside: at a width of 100, x = 99 is inside and x = 100 is
    // not.
    const int inside = x_ >= 0 && x_ < width_ && y_ >= 0 && y_ < height_;
    if (inside != inWindow_ && services_) {
        services_->handlePointerEvent(
            inside ? YpNavigatorServices::kMouseEnter : YpNavigatorServices::kMouseExit, x_, y_);
    }
    inWindow_ = inside;
}

void YpUserNavigator::handleMouseButtonsEvent(int left, int middle, int right, double now) {
    const int next[3] = {left, middle, right};
    // Must be read before the loop overwrites buttons_.
    const bool wasAllUp = !buttons_[0] && !buttons_[1] && !buttons_[2];
    int changes = 0, changed = kLeft;
    for (int b = 0; b < 3; ++b) {
        if (next[b] != buttons_[b]) {
            ++changes;
            changed = b;
        }
        // Stored even when the event is dropped below, so the next event is compared with the
        // latest button state.
        buttons_[b] = next[b];
    }
    // Unchanged events and several changes at once are dropped.
    if (changes != 1) return;
    const bool nowAllUp = !left && !middle && !right;
    const bool seekButton =
        (changed == kMiddle || changed == kRight) && buttonAction(changed) == kActionSeek;

    if (wasAllUp) {
        // Both fields are set before getSeekState and updateNavMode run, since those read them to
        // find out whether a seek or special button is held.
        mouseDown_ = 1;
        activeButton_ = changed;
        updateInWindow();
        // Sensors are offered the press first, unless a seek is on. When one takes it, navigating_
        // stays 0, which sends the following moves and the release to the sensors as well.
        if (!navigating_ && getSeekState() == kSeekOff && inWindow_ && services_ &&
            services_->handlePointerEvent(YpNavigatorServices::kMouseDown, x_, y_)) {
            updateCursor();
            return;
        }
        navigating_ = 1;
        // The mode has to be settled before mouseDown, which copies it to lastMajor_ and
        // lastMinor_ and prepares a tilt or examine drag from it.
        updateNavMode();
        tellDashboardNavMode();
        if (seekButton && dashboard_) dashboard_->setSeekMode(getSeekState());
        mouseDown();
        return;
    }
    if (nowAllUp) {
        // Clearing this first means getSeekState no longer counts a held seek button; mouseUp is
        // told about it through seekButton instead.
        mouseDown_ = 0;
        updateInWindow();
        if (!navigating_ && getSeekState() == kSeekOff) {
            if (services_) services_->handlePointerEvent(YpNavigatorServices::kMouseUp, x_, y_);
            // A sensor press ends with the sensors: it never navigates.
            updateCursor();
            return;
        }
        navigating_ = 0;
        updateNavMode();
        tellDashboardNavMode();
        if (seekButton && dashboard_) dashboard_->setSeekMode(getSeekState());
        mouseUp(now, seekButton);
        return;
    }
    // A chord change: another button joins or leaves while one stays down.
    activeButton_ = right ? kRight : middle ? kMiddle : kLeft;
    // Of the buttons still down, right wins over middle and middle over left, so the mode follows
    // the new active button.
    updateNavMode();
    tellDashboardNavMode();
    if (dashboard_ && (activeButton_ != kLeft) && buttonAction(activeButton_) == kActionSeek)
        dashboard_->setSeekMode(getSeekState());
    // Applies the new mode without waiting for a move. Once a drag has been timed, time 0 fails
    // dragStep's now > lastDragTime_ test, so the throw speed is left alone.
    if (mouseDown_ && navigating_) dragStep(0);
}

void YpUserNavigator::mouseDown() {
    recordUndoPoint();
    // Makes the next frame count as 0.1 seconds, so idle time before the press does not become one
    // large step.
    intervalReset_ = 1;
    draggedInPerpetualSeek_ = 0;
    // Matching the last mode to the current one keeps the first dragStep from seeing a mode change
    // and moving the drag's origin.
    lastMajor_ = major_;
    lastMinor_ = minor_;
    lastTurbo_ = turbo_;
    downX_ = x_;
    downY_ = y_;
    throwVx_ = throwVy_ = 0;
    clearNavigationState();
    // A tilt drag sets angles relative to a saved orientation; applyUserNavigation saves it on its
    // next run, before it uses the angles.
    if (minor_ == kTilt) nav_.saveOrientationRequest = 1;
    if (major_ == kExamine) startExamineDrag();
    if (animator_.isActive()) animator_.stop();
    if (services_) services_->stopAnimation();
}

void YpUserNavigator::mouseUp(double now, bool seekClick) {
    // A flick counts if the last timed move was at most 0.2 seconds ago and the smoothed speed
    // exceeds 100 pixels per second on either axis.
    const bool fresh = now - lastDragTime_ <= 0.2;
    const bool fast = std::fabs(throwVx_) > 100 || std::fabs(throwVy_) > 100;
    clearNavigationState();
    // Uses the mode of the last drag step, because updateNavMode has already run for the released
    // button and may have changed minor_. A throwVx_ of 300 gives a thTurnV of -0.5.
    if (lastMajor_ == kExamine && lastMinor_ == kRotate && fresh && fast) {
        // The model keeps spinning at the rate of the flick.
        nav_.thTurnV = -throwVx_ / 600;
        nav_.thTiltV = -throwVy_ / 600;
    }
    if (major_ != kGo && major_ != kExamine) return;
    switch (getSeekState()) {
        case kSeekOneShot:
            if (inWindow_) requestSeek(x_, y_);
            // One release ends the one-shot mode, even when it falls outside the window and seeks
            // nothing.
            dashSeekMode_ = kSeekOff;
            if (dashboard_) dashboard_->setSeekMode(kSeekOff);
            break;
        case kSeekPerpetual:
            if (inWindow_ && !draggedInPerpetualSeek_) requestSeek(x_, y_);
            draggedInPerpetualSeek_ = 0;
            // Shift can turn a pending one-shot seek into a perpetual one; this release uses up
            // the one-shot too.
            if (dashSeekMode_ == kSeekOneShot) {
                dashSeekMode_ = kSeekOff;
                if (dashboard_) dashboard_->setSeekMode(kSeekOff);
            }
            break;
        default:
            // Reached by a seek button's click: with the button up, the state has dropped back to
            // the dashboard's mode.
            if (seekClick && inWindow_ && !draggedInPerpetualSeek_) requestSeek(x_, y_);
            draggedInPerpetualSeek_ = 0;
            break;
    }
}

void YpUserNavigator::handleMouseMove(int x, int y, double now) {
    x_ = x;
    y_ = y;
    // While a button is held inWindow_ stays as it was at the press; enter and exit are worked out
    // again on release.
    if (!mouseDown_) updateInWindow();
    if (!navigating_ && getSeekState() == kSeekOff && (mouseDown_ || inWindow_) && services_ &&
        services_->handlePointerEvent(YpNavigatorServices::kMouseMove, x, y)) {
        updateCursor();
        return;
    }
    if (mouseDown_ && navigating_) dragStep(now);
    // Updated after dragStep, which needs the previous position to measure the pointer's speed.
    prevX_ = x;
    prevY_ = y;
}

void YpUserNavigator::handleModifiers(int alt, int ctrl, int shift) {
    const bool shiftChanged = shift != shift_;
    alt_ = alt;
    ctrl_ = ctrl;
    shift_ = shift;
    if (shiftChanged) {
        turbo_ = shiftIsTurbo() ? shift : 0;
        if (dashboard_) dashboard_->setModifierState(turbo_);
        if (shiftIsPerpetualSeek() && seekEnabled_ && dashboard_)
            dashboard_->setSeekMode(getSeekState());
    }
    updateNavMode();
    tellDashboardNavMode();
    // Turbo or a changed mode takes effect at once, even if the pointer rests.
    if (mouseDown_ && navigating_) dragStep(0);
}

void YpUserNavigator::dragStep(double now) {
    const int seek = getSeekState();
    // In one-shot mode the press picks a target, so the drag moves nothing.
    if (seek == kSeekOneShot) return;
    // Without a window size the drag has no scale: nothing moves.
    if (width_ <= 0 || height_ <= 0) return;

    if ((x_ != prevX_ || y_ != prevY_) && now > lastDragTime_) {
        const double dt = now - lastDragTime_;
        const float vx = float((x_ - prevX_) / dt), vy = float((y_ - prevY_) / dt);
        if (std::fabs(vx) >= 100 || std::fabs(vy) >= 100) {
            // Averages the speed over several steps. From rest, two steps at 200 pixels per second
            // give 0.3 * 200 = 60, then 60 + 0.7 * 60 = 102, just enough for a throw.
            throwVx_ = 0.3f * vx + 0.7f * throwVx_;
            throwVy_ = 0.3f * vy + 0.7f * throwVy_;
        } else {
            // One slow step forgets the throw, so slowing down before the release leaves the model
            // still.
            throwVx_ = throwVy_ = 0;
        }
        lastDragTime_ = now;
    }

    // Distances mean different things in different modes, so entering or leaving tilt, or a change
    // in examine mode, restarts the drag at the pointer. Otherwise the distance so far would show
    // as a jump. Walk and pan share an origin.
    if (minor_ != lastMinor_) {
        if (minor_ == kTilt) {
            nav_.saveOrientationRequest = 1;
            downX_ = x_;
            downY_ = y_;
        } else if (lastMinor_ == kTilt) {
            downX_ = x_;
            downY_ = y_;
        }
        if (major_ == kExamine) {
            downX_ = x_;
            downY_ = y_;
            startExamineDrag();
        }
    }

    int dx = x_ - downX_, dy = y_ - downY_;
    // Tilt, zoom and examine pan respond from the first pixel; rotate has a dead zone for vertical
    // movement alone.
    if (minor_ == kWalk || minor_ == kPan || minor_ == kUndefined) {
        dx = enforceDeadZone(dx, 10);
        dy = enforceDeadZone(dy, 10);
    } else if (minor_ == kRotate) {
        dy = enforceDeadZone(dy, 10);
    }

    const float T = turbo_ ? 10.0f : 1.0f;
    if (major_ == kGo) {
        // Each mode below sets just some of these, so a velocity left from the previous mode would
        // keep moving the camera.
        nav_.move = nav_.floatV = nav_.slide = nav_.tilt = nav_.turn = nav_.bank = 0;
        nav_.turnAbs = nav_.tiltAbs = 0;
        if (minor_ == kPan) {
            // A drag of 110 pixels is 100 after the dead zone: 100 / 200 = 0.5, squared 0.25, so
            // slide is -0.25, or -2.5 with turbo.
            nav_.slide = -T * scaleDragDistance(float(dx), 200, true, true);
            nav_.floatV = T * scaleDragDistance(float(dy), 200, true, true);
        } else if (minor_ == kTilt) {
            // These are angles from the saved orientation, not speeds. 300 pixels turn by 157.5
            // degrees and further without limit, while tilt stops at 80 degrees.
            nav_.turnAbs = -(float(dx) / 300) * 0.875f * kPi;
            nav_.tiltAbs = -scaleDragDistance(float(dy), 300, false, true) * (80.0f * kPi / 180);
        } else {
            nav_.turn = -scaleDragDistance(float(dx), 200, true, true);
            nav_.move = -T * scaleDragDistance(float(dy), 300, true, true);
        }
    } else if (major_ == kExamine) {
        nav_.exZoomA = nav_.exFloatA = nav_.exSlideA = 0;
        if (minor_ == kExPan) {
            // Proportional to the window: a drag across its full width gives 1, or 10 with turbo.
            nav_.exSlideA = T * float(dx) / float(width_);
            nav_.exFloatA = -T * float(dy) / float(height_);
        } else if (minor_ == kZoom) {
            // Not clamped, so it grows past the range: 600 pixels give 2, squared 4.
            nav_.exZoomA = -T * scaleDragDistance(float(dy), 300, true, false);
        } else {
            rotateByDrag(dx, dy);
        }
    }

    // Marks the press as a drag, so mouseUp does not seek. In walk mode dx has already lost 10
    // pixels, so it takes 21 pixels to get here, but 11 in tilt mode.
    if (seek == kSeekPerpetual && (enforceDeadZone(dx, 10) || enforceDeadZone(dy, 10)))
        draggedInPerpetualSeek_ = 1;
    lastMajor_ = major_;
    lastMinor_ = minor_;
    lastTurbo_ = turbo_;
}

void YpUserNavigator::updateCursor() {
    if (!dashboard_) return;
    // With the pointer outside and no button down, the cursor is left as it is.
    if (!(mouseDown_ || inWindow_)) return;
    const int seek = getSeekState();
    // After a real drag the release no longer seeks, so the plain navigation cursor is shown.
    const bool perpetual = seek == kSeekPerpetual && !draggedInPerpetualSeek_;
    int code;
    // The sensor cursor gives way to any seek mode, just as presses then bypass the sensors.
    if (services_ && services_->getPointerState() != 0 && seek == kSeekOff) {
        code = mouseDown_ ? 8 : 7;
    } else if (seek == kSeekOneShot) {
        code = inWindow_ ? 6 : 9;
    } else if (major_ == kGo) {
        code = minor_ == kTilt  ? (perpetual ? 15 : 1)
               : minor_ == kPan ? (perpetual ? 20 : 2)
                                : (perpetual ? 10 : 0);
    } else if (major_ == kExamine) {
        code = minor_ == kExPan  ? (perpetual ? 25 : 4)
               : minor_ == kZoom ? (perpetual ? 27 : 5)
                                 : (perpetual ? 26 : 3);
    } else {
        code = 9;
    }
    dashboard_->setCursor(code);
}
