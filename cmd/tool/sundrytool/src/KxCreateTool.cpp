/*
 * Runs the gesture shared by the creation tools as a small state machine over mouse and key
 * events. The press stores the start point and view volume, the drag creates the asset once and
 * then resizes it from the stored points, and a modifier key resizes it again without pointer
 * motion. The release handles the click case, finishes paths, selects the asset and leaves the
 * tool. A null asset while the button is down means nothing has been created yet, and a failed
 * creation sets a flag that ends the tool at the next event.
 */
#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <light/KxLightAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxResourceMgr.h>
#include <path/KxPathAsset.h>
#include <path/KxPathEditCmds.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/ZvTransform.h>
#include <selection/KxSetSelectionCmd.h>
#include <sundrytool/KxCreateTool.h>
#include <toolcommand/KxSetToolCommand.h>

#include "KxSundryToolSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

SO_NODE_ABSTRACT_SOURCE(KxCreateTool, KxAssetTool);

namespace {

constexpr int32_t kxCreateLeftShift = 0xFFE1, kxCreateRightShift = 0xFFE2;
constexpr int32_t kxCreateLeftAlt = 0xFFE9, kxCreateRightAlt = 0xFFEA;
// How far a new light stands off the plane it was drawn on: 200 points.
constexpr float kxCreateLightLift = 2.7777777f;
// Keeps a purely horizontal or vertical drag from giving a scale of zero on the other axis.
constexpr float kxCreateMinExtent = 0.001f;

// The cast is unchecked, so the event must be a keyboard event; handleEvent tests the type before
// it calls key().
bool kxCreateIsKey(const SoEvent* event, int32_t a, int32_t b, bool press) {
    auto* keyboard = static_cast<const SoKeyboardEvent*>(event);
    if (keyboard->getKey() != a && keyboard->getKey() != b) return false;
    return press ? SoKeyboardEvent::isKeyPressEvent(event, keyboard->getKey())
                 : SoKeyboardEvent::isKeyReleaseEvent(event, keyboard->getKey());
}

// Shows 72 points per unit, so 0.5 becomes "36.00".
std::string kxCreateSize(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%5.2f", double(value * 72.0f));
    return buffer;
}

}  // namespace

void KxCreateTool::initClass() {
    KxAssetTool::initClass();
    if (classTypeId.isBad()) SO_NODE_INIT_ABSTRACT_CLASS(KxCreateTool, KxAssetTool, "KxCreateTool");
}

KxCreateTool::KxCreateTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxCreateTool);
}

KxCreateTool::~KxCreateTool() = default;

bool KxCreateTool::run(KxCmd* cmd, bool chained) {
    cmd->setChained(chained);
    const QbCmd::Result result = KxCmdMgr::executeFor(metaMgr, cmd);
    return result != QbCmd::Failed && result != QbCmd::Cancelled;
}

void KxCreateTool::handleEvent(SoHandleEventAction* action) {
    // Switching tools removes this node from the tool group; it stays alive
    // until this handling returns.
    const KxSundryKeepAlive keep(this);
    const SoEvent* event = action->getEvent();
    // After a failed creation the next event, whatever its kind, only switches the tool and is not
    // processed further.
    if (cancelled) {
        KxSetToolCommand::setTool(QbString("Selection"));
        return;
    }
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1))
        press(action);
    else if (SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1))
        release(action);
    else if (event->isOfType(SoLocation2Event::getClassTypeId()))
        drag(action);
    else if (event->isOfType(SoKeyboardEvent::getClassTypeId()))
        key(event);
}

void KxCreateTool::press(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    buttonDown = true;
    altDown = event->wasAltDown();
    shiftDown = event->wasShiftDown();
    cancelled = false;
    action->setHandled();
    pressViewVolume = SoViewVolumeElement::get(action->getState());
    planeFromPick = getDrawPlaneFromMousePick(action);
    pressPosition = event->getPosition();
    startPoint = currentPoint = getWorldSpacePoint(action);
    asset = nullptr;
}

void KxCreateTool::release(SoHandleEventAction* action) {
    if (!buttonDown) return;
    buttonDown = false;
    dragging = false;
    action->setHandled();
    if (asset == nullptr) {
        if (!cancelled) {
            // A click: the default size, centred on the press point.
            altDown = true;
            // With altDown set, createAsset adds no corner offset, which puts the centre on the
            // press point.
            createAsset();
        }
        if (asset == nullptr) {
            clearStatus();
            KxSetToolCommand::setTool(QbString("Selection"));
            return;
        }
    }
    ZvTransform* scale = asset->getScaleTransform();
    if (!shiftDown && scale != nullptr && asset->isOfType(KxPathAsset::getClassTypeId())) {
        // The drag's scale goes into the path's points.
        auto* bake = new KxPathScalePointsCmd(QbString(), nullptr);
        bake->setPathId(asset->getId());
        bake->setScaleFactor(scale->scale.getValue());
        run(bake, true);
        // The points now carry the scale, so the transform returns to 1; otherwise the path would
        // be scaled twice. With Shift down this block is skipped and the scale stays on the
        // transform.
        scale->scale.setValue(1, 1, 1);
    }
    if (!hasDepth) {
        if (auto* assets = dynamic_cast<KxAssetMgr*>(metaMgr->getAssetMgr()))
            assets->invokeCreatedCallbacks(asset);
    }
    auto* select = new KxSetSelectionCmd(QbString(), nullptr);
    select->setSelection(asset);
    run(select, true);
    finish();
}

void KxCreateTool::finish() {
    asset = nullptr;
    clearStatus();
    KxSetToolCommand::setTool(QbString("Selection"));
}

void KxCreateTool::drag(SoHandleEventAction* action) {
    if (!buttonDown) return;
    const SoEvent* event = action->getEvent();
    const SbVec2s at = event->getPosition();
    const int dx = int(at[0]) - int(pressPosition[0]);
    const int dy = int(at[1]) - int(pressPosition[1]);
    action->setHandled();
    // Offsets up to 4 pixels from the press are ignored, so (4, 0) does nothing and (5, 0) goes
    // on. Coming back inside this radius later leaves the asset at its last size.
    if (dx * dx + dy * dy <= 16) return;
    dragging = true;
    altDown = event->wasAltDown();
    shiftDown = event->wasShiftDown();
    if (asset == nullptr) {
        // A diagonal offset of (3, 3) passes the radius test with 18 but fails here, so no asset
        // is made yet, and a release at that point still counts as a click.
        if (!cancelled && (std::abs(dx) > 3 || std::abs(dy) > 3)) createAsset();
        if (asset == nullptr) return;
    }
    if (!fixedSize) {
        currentPoint = getWorldSpacePoint(action);
        scaleAsset();
    }
    if (!hasDepth) {
        if (auto* assets = dynamic_cast<KxAssetMgr*>(metaMgr->getAssetMgr()))
            assets->invokeCreatedCallbacks(asset);
    }
}

void KxCreateTool::key(const SoEvent* event) {
    if (!dragging) return;
    // Only a change against the stored state counts: a repeated press of a modifier already held
    // is ignored.
    const bool take =
        (!altDown && kxCreateIsKey(event, kxCreateLeftAlt, kxCreateRightAlt, true)) ||
        (altDown && kxCreateIsKey(event, kxCreateLeftAlt, kxCreateRightAlt, false)) ||
        (!shiftDown && kxCreateIsKey(event, kxCreateLeftShift, kxCreateRightShift, true)) ||
        (shiftDown && kxCreateIsKey(event, kxCreateLeftShift, kxCreateRightShift, false));
    if (take) handleAltShiftKey(event);
}

void KxCreateTool::handleAltShiftKey(const SoEvent* event) {
    altDown = event->wasAltDown();
    shiftDown = event->wasShiftDown();
    // currentPoint still holds the last drag position, so the new modifiers apply at once.
    if (!fixedSize) scaleAsset();
}

void KxCreateTool::createAsset() {
    if (asset != nullptr) return;
    doCreateAsset();
    if (asset == nullptr) {
        cancelCreation();
        return;
    }
    ZvTransform* xf = asset->getTransform();
    if (xf == nullptr) return;
    // The matrix goes in first because the translation read below is part of it; set afterwards,
    // it would overwrite the placement.
    if (hasTransform) xf->setMatrix(assetTransform);
    // Without Alt the press point becomes a corner: with defaultSize 1 and unit axes the centre
    // moves by half a unit along x and minus half a unit along y.
    const SbVec3f offset =
        altDown || fixedSize ? SbVec3f(0, 0, 0) : (xAxis - yAxis) * (defaultSize * 0.5f);
    SbVec3f t = xf->translation.getValue() + startPoint + offset;
    if (asset->isOfType(KxLightAsset::getClassTypeId())) {
        if (planeFromPick && drawPlane != nullptr) {
            t += drawPlane->getNormal() * kxCreateLightLift;
        } else {
            // This vector runs from the projection point to the press point, so subtracting it
            // brings the light nearer the viewer.
            SbVec3f towardsEye = startPoint - pressViewVolume.getProjectionPoint();
            towardsEye.normalize();
            t -= towardsEye * kxCreateLightLift;
        }
    }
    xf->translation.setValue(t);
}

void KxCreateTool::cancelCreation() {
    cancelled = true;
    // Clearing the button state makes the rest of this drag and its release do nothing.
    buttonDown = false;
    dragging = false;
    clearStatus();
}

void KxCreateTool::scaleAsset() {
    // A modifier key can arrive while dragging is set but no asset exists yet.
    if (asset == nullptr) return;
    const SbVec3f diff = currentPoint - startPoint;
    const float w = std::max(std::fabs(diff.dot(xAxis)) * xAxis.length(), kxCreateMinExtent);
    const float h = std::max(std::fabs(diff.dot(yAxis)) * yAxis.length(), kxCreateMinExtent);
    SbVec3f size, centre;
    if (shiftDown) {
        const float s = std::max(w, h);
        size.setValue(s, s, s);
        if (altDown) {
            centre = startPoint;
            size *= 2.0f;
        } else {
            // The signs follow the pointer, so the press point stays a corner of the square. A
            // drag of (3, -1) gives side 3 and a centre at (1.5, -1.5) from the start.
            const SbVec3f sx = diff.dot(xAxis) < 0 ? -xAxis : xAxis;
            const SbVec3f sy = diff.dot(yAxis) < 0 ? -yAxis : yAxis;
            centre = startPoint + (sx + sy) * (s * 0.5f);
        }
    } else {
        // Depth copies the width. A drag of (3, -1) gives size (3, 1, 3) centred halfway, or with
        // Alt (6, 2, 6) centred on the press point.
        size.setValue(w, h, w);
        centre = (startPoint + currentPoint) * 0.5f;
        if (altDown) {
            centre = startPoint;
            size *= 2.0f;
        }
    }
    ZvTransform* scale = asset->getScaleTransform();
    if (scale == nullptr) return;
    scale->scale.setValue(size);
    if (ZvTransform* xf = asset->getTransform()) {
        xf->translation.setValue(centre);
        updateStatus(size);
    }
}

void KxCreateTool::updateStatus(const SbVec3f& size) {
    const std::string gap = kxSundryText(5), end = kxSundryText(6);
    std::string text = kxCreateSize(size[0]) + gap + kxCreateSize(size[1]);
    // Flat assets show two numbers, although their scale also has a third component.
    if (hasDepth) text += gap + kxCreateSize(size[2]);
    text += end;
    kxSundryStatus(text);
}

void KxCreateTool::clearStatus() { kxSundryStatus(std::string(32, ' ')); }
