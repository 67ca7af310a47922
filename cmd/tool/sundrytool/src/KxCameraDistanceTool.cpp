/*
 * Turns a vertical drag into a camera move with a matching field of view, applied to both the
 * viewer's camera and the document's default viewpoint. A press checks that both exist and records
 * the starting state, a move applies the pixels travelled since the previous one, and the release
 * ends the view change and clears the status bar. Moves and releases without an accepted press do
 * nothing, because the dragging flag gates both.
 */
#include <app/KxChildFrame.h>
#include <app/KxDoc.h>
#include <app/KxTarnelViewer.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <platformui/Services.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/ZvViewpoint.h>
#include <sundrytool/KxCameraDistanceTool.h>

#include "KxSundryToolSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

SO_NODE_SOURCE(KxPerspectiveTool, ZvChildNode);

namespace {

// Five points of distance per pixel of drag.
constexpr float kxPerspectiveStep = 0.0694444f;
// Floor for the distance; it keeps the divisor in kxPerspectiveMove above zero.
constexpr float kxPerspectiveNearest = 0.1f;
constexpr double kxPerspectiveDegrees = 57.29577951308232;
// Half the page in units of 72 pixels.
constexpr double kxPerspectiveHalfInch = 0.006944444444444444;

// Gives null both for a missing manager and for a document of another class, so callers test the
// result.
KxDoc* kxPerspectiveDoc(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxDoc*>(meta->getDoc()) : nullptr;
}

struct KxPerspectiveCamera {
    SbVec3f position, direction;
    float fieldOfView, distance;
};

// The same camera seen from `dy` pixels of drag: the visible height at the
// point looked at stays.
void kxPerspectiveMove(KxPerspectiveCamera& camera, int dy) {
    // Half the height visible at the target. Example: a half-angle tangent of 0.5 at distance 10
    // gives 5; dy = 72 adds 5 to the distance, and at 15 the new tangent is 1/3, so the angle
    // narrows from about 53 to 37 degrees.
    const float halfHeight = std::tan(camera.fieldOfView / 2) * camera.distance;
    // Computed before position and distance are overwritten; direction must have unit length for
    // this point to be right.
    const SbVec3f target = camera.position + camera.direction * camera.distance;
    const float newDistance =
        std::max(camera.distance + float(dy) * kxPerspectiveStep, kxPerspectiveNearest);
    camera.fieldOfView = 2 * std::atan(halfHeight / newDistance);
    camera.position = target - camera.direction * newDistance;
    camera.distance = newDistance;
}

std::string kxPerspectiveNumber(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%3.0f", value);
    return buffer;
}

}  // namespace

void KxPerspectiveTool::initClass() {
    if (classTypeId.isBad())
        SO_NODE_INIT_CLASS(KxPerspectiveTool, ZvChildNode, "KxPerspectiveTool");
}

KxPerspectiveTool::KxPerspectiveTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxPerspectiveTool);
}

KxPerspectiveTool::~KxPerspectiveTool() = default;

void KxPerspectiveTool::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1))
        press(action);
    else if (SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1))
        release(action);
    else if (event->isOfType(SoLocation2Event::getClassTypeId()))
        move(action);
}

void KxPerspectiveTool::press(SoHandleEventAction* action) {
    action->setHandled();
    KxDoc* doc = kxPerspectiveDoc(metaMgr);
    KxTarnelViewer* viewer = doc != nullptr ? doc->getViewer() : nullptr;
    if (viewer == nullptr || doc->getDefaultViewpoint() == nullptr) {
        // Both cameras move together or not at all.
        plat::ui::beep(0);
        return;
    }
    dragging = true;
    // Read before the drag alters the field of view; release looks up the zoom's angle by this
    // index.
    zoomIndex = doc->getZoomIndex(viewer->getFieldOfView());
    lastPosition = action->getEvent()->getPosition();
    viewer->recordViewStart(true);
    moveCount = 0;
    SbVec3f up, direction, origin, position;
    float fieldOfView = 0;
    int id = 0;
    viewer->getViewBasis(up, direction, origin, fieldOfView, id);
    // Measured once, to the origin of the view basis; move then carries the value along itself,
    // with the floor applied.
    cameraDistance = (viewer->getCameraPosition(position) - origin).length();
    updateStatus();
}

void KxPerspectiveTool::release(SoHandleEventAction* action) {
    if (!dragging) return;
    KxDoc* doc = kxPerspectiveDoc(metaMgr);
    KxTarnelViewer* viewer = doc != nullptr ? doc->getViewer() : nullptr;
    // Sideways motion counts too, so any motion during the drag leads here, while a plain click
    // skips the block.
    if (moveCount > 0 && viewer != nullptr) {
        viewer->recordViewStart(false);
        viewer->endViewChange(false);
        SbVec3f up, direction, origin;
        float fieldOfView = 0;
        int id = 0;
        viewer->getViewBasis(up, direction, origin, fieldOfView, id);
        // Up, direction, origin and id go back as just read; only the angle is replaced, by the
        // one for the zoom index saved at the press.
        viewer->applyViewBasis(up, direction, origin, doc->getZoomFieldOfView(zoomIndex), id);
        // The frame's caption shows the zoom.
        for (plat::ui::Window* w = viewer->parent(); w != nullptr; w = w->parent())
            if (auto* frame = dynamic_cast<KxChildFrame*>(w)) {
                frame->onUpdateFrameTitle();
                break;
            }
    }
    dragging = false;
    moveCount = 0;
    action->setHandled();
    clearStatus();
}

void KxPerspectiveTool::move(SoHandleEventAction* action) {
    if (!dragging) return;
    ++moveCount;
    const SbVec2s at = action->getEvent()->getPosition();
    // Counted from the previous move, not from the press, since both cameras already hold the
    // earlier steps.
    const int dy = int(at[1]) - int(lastPosition[1]);
    if (dy == 0) return;
    lastPosition = at;
    KxDoc* doc = kxPerspectiveDoc(metaMgr);
    if (doc == nullptr) return;
    if (KxTarnelViewer* viewer = doc->getViewer()) {
        KxPerspectiveCamera camera;
        viewer->getCameraPosition(camera.position);
        viewer->getViewDirection(camera.direction);
        camera.fieldOfView = viewer->getFieldOfView();
        camera.distance = cameraDistance;
        kxPerspectiveMove(camera, dy);
        viewer->setCameraPosition(camera.position);
        viewer->setFieldOfView(camera.fieldOfView);
        cameraDistance = camera.distance;
    }
    if (ZvViewpoint* viewpoint = doc->getDefaultViewpoint()) {
        KxPerspectiveCamera camera;
        camera.position = viewpoint->position.getValue();
        // The viewpoint is taken to look down the negative z axis at the plane z = 0, so its z is
        // its distance. From z = 10, dy = -36 takes off 2.5 and leaves z = 7.5, with x and y
        // unchanged.
        camera.direction.setValue(0, 0, -1);
        camera.fieldOfView = viewpoint->fieldOfView.getValue();
        camera.distance = camera.position[2];
        kxPerspectiveMove(camera, dy);
        viewpoint->position.setValue(camera.position);
        viewpoint->fieldOfView.setValue(camera.fieldOfView);
        if (KxAssetMgr* assets = doc->getAssetMgr()) assets->invokeCameraChangedCallbacks();
    }
    updateStatus();
}

void KxPerspectiveTool::updateStatus() {
    KxDoc* doc = kxPerspectiveDoc(metaMgr);
    ZvViewpoint* viewpoint = doc != nullptr ? doc->getDefaultViewpoint() : nullptr;
    KxDocPropertiesMgr* page = doc != nullptr ? doc->getDocPropertiesMgr() : nullptr;
    if (viewpoint == nullptr || page == nullptr) return;
    const double z = viewpoint->position.getValue()[2];
    // Full angle across the page from distance z. A width of 720 gives a half-width of 5; at z = 5
    // that is 2 * atan(1), or 90 degrees, and the distance shows as 360.
    const double across =
        2 * std::atan(double(page->getWidth()) * kxPerspectiveHalfInch / z) * kxPerspectiveDegrees;
    const double down =
        2 * std::atan(double(page->getHeight()) * kxPerspectiveHalfInch / z) * kxPerspectiveDegrees;
    kxSundryStatus(kxPerspectiveNumber(across) + kxSundryText(5) + kxPerspectiveNumber(down) +
                   kxSundryText(7) + kxPerspectiveNumber(z * 72) + kxSundryText(6));
}

void KxPerspectiveTool::clearStatus() { kxSundryStatus(std::string(16, ' ')); }
