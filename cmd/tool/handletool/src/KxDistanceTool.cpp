/*
 * Moves the selection in depth, by vertical mouse drags or by the up and down arrow keys, with a
 * ruler along the viewing direction shown during a drag. A press freezes the view, the selection's
 * centre and the ruler; later mouse moves turn height on the screen into an amount, which runs as
 * motion commands in three stages: start, continue, end. Ctrl moves along the ruler's direction
 * instead of the line of sight, and Shift during a drag adds scale compensation. Drag and arrow
 * moves share the amount and the view state, so each refuses to begin while the other runs.
 */
#include "KxManipToolSupport.h"

#include <app/KxTarnelViewer.h>
#include <framework/KxTranslateInLineGesture.h>
#include <framework/KxTranslateLineOfSightGesture.h>
#include <handletool/KxDistanceTool.h>
#include <handletool/KxManipGuideLines.h>
#include <motion/KxMotionCmds.h>
#include <platformui/Services.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoFaceSet.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoViewVolumeElement.h>
#include <toolcommand/KxToolEvents.h>

#include <algorithm>
#include <cmath>
#include <vector>

SO_NODE_SOURCE(KxDistanceTool, KxHandleTool);

namespace {

// Amounts shown to the user are in points.
constexpr float kxDistancePoints = 72.0f;
// A far plane far away must not turn into millions of ticks.
constexpr int kxDistanceMaxTicks = 1000;

// Whole units that fit in the length, capped: 3.7 gives 3 and 5000 gives 1000. The negated test
// also sends a NaN to 0, and the cap is applied before the cast so that a huge length can't
// overflow the int.
int kxDistanceTickCount(float length) {
    if (!(length > 0)) return 0;
    return int(std::min(std::floor(length), float(kxDistanceMaxTicks)));
}

}  // namespace

// The base type is set up first because a node type registers under its parent. The isBad test
// makes repeated calls harmless, which matters as every constructor calls this.
void KxDistanceTool::initClass() {
    KxHandleTool::initClass();
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxDistanceTool, KxHandleTool, "KxDistanceTool");
}

// The tool takes its own reference on the guide lines, so the pointer stays valid whatever happens
// to the field's value. They start disabled and are shown only while a drag has a ruler.
KxDistanceTool::KxDistanceTool() : dragProjector(FALSE), rulerProjector(FALSE) {
    initClass();
    SO_NODE_CONSTRUCTOR(KxDistanceTool);
    SO_NODE_ADD_FIELD(myGuideLinesField, (nullptr));
    guideLines = new KxManipGuideLines;
    guideLines->ref();
    guideLines->enable(false);
    myGuideLinesField.setValue(guideLines);
    registerSFNode(&myGuideLinesField);
}

// The ruler goes first, since removing it still calls into guideLines; the reference is given up
// after that.
KxDistanceTool::~KxDistanceTool() {
    removeDepthRuler();
    guideLines->unref();
}

// Ends whichever move is running, committing the amount reached so far. release() does nothing
// without a drag, and an arrow move is closed here because the key's release may never arrive once
// the tool stops getting events.
void KxDistanceTool::finishMoves() {
    release();
    if (!arrowMoving) return;
    endTranslation(true, false);
    arrowMoving = false;
    amount = 0;
}

// ---- events ----

void KxDistanceTool::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    if (event == nullptr) return;
    // While the tool is current no other node sees the events.
    action->setHandled();
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1))
        press(action);
    else if (SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1))
        release();
    else if (event->isOfType(SoLocation2Event::getClassTypeId()))
        mouseMove(action);
    else if (event->isOfType(SoKeyboardEvent::getClassTypeId()))
        keyEvent(action);
}

// Starts a drag but runs no motion command yet; that waits for the first mouse move past the
// threshold. The press is refused with a beep when no tangible asset is selected or an arrow move
// is still open.
void KxDistanceTool::press(SoHandleEventAction* action) {
    if (!selectionOkForManip() || arrowMoving) {
        plat::ui::beep(0);
        return;
    }
    const SoEvent* event = action->getEvent();
    pastThreshold = false;
    // The view volume and the viewport region must be stored before initTranslation, which reads
    // both to place the planes and the selection's centre.
    viewVolume = SoViewVolumeElement::get(action->getState());
    KxManipTool::clearSubSelection(getMetaMgr());
    viewportRegion = action->getViewportRegion();
    dragging = true;
    firstSincePress = true;
    moved = false;
    lineOfSight = !event->wasCtrlDown();
    keepSize = event->wasShiftDown();
    pressPosition = event->getPosition();
    pressNormalized = event->getNormalizedPosition(viewportRegion);
    initTranslation();
    // Needs the plane that initTranslation has just set. The x is fixed at 0 here and in
    // mouseMove, so sideways movement adds nothing to the distance between the two projected
    // points.
    pressPoint = dragProjector.project(SbVec2f(0, pressNormalized[1]));
    initDepthRuler();
}

// Ends the drag in the mode its last start stage used. A click that never passed the threshold has
// moved still false, so it only takes the ruler down and leaves the selection as it was.
void KxDistanceTool::release() {
    if (!dragging) return;
    removeDepthRuler();
    if (moved) endTranslation(lineOfSight, keepSize);
    moved = false;
    dragging = false;
}

void KxDistanceTool::mouseMove(SoHandleEventAction* action) {
    if (!dragging) return;
    const SoEvent* event = action->getEvent();
    const SbVec2s at = event->getPosition();
    const int dx = at[0] - pressPosition[0], dy = at[1] - pressPosition[1];
    // Up to 4 pixels from the press count as a click: an offset of (4, 0) gives 16 and is ignored,
    // (3, 3) gives 18 and starts the move. Once passed, the threshold stays passed, so the user
    // can drag back to the starting point.
    if (!pastThreshold && dx * dx + dy * dy <= 16) return;
    pastThreshold = true;
    // Only the vertical position counts.
    const SbVec2f n = event->getNormalizedPosition(action->getViewportRegion());
    const SbVec3f p = dragProjector.project(SbVec2f(0, n[1]));
    // A length has no sign, so the direction comes from the screen: below the press point the
    // amount is negative, above it positive.
    amount = (p - pressPoint).length();
    if (n[1] < pressNormalized[1]) amount = -amount;
    const bool sight = !event->wasCtrlDown(), keep = event->wasShiftDown();
    if (moved && (sight != lineOfSight || keep != keepSize)) {
        // The modifiers changed without a key event reaching the tool: a
        // running move must not continue in another mode than it started.
        cancelTranslation(lineOfSight, keepSize);
        firstSincePress = false;
        moved = false;
    }
    lineOfSight = sight;
    keepSize = keep;
    // The first move of a drag and the first after a cancel both arrive with moved false, so each
    // run gets one start stage. Later moves only continue it.
    if (!moved) startTranslation(lineOfSight, keepSize);
    continueTranslation(lineOfSight, keepSize);
    updateDepthMarkers();
    moved = true;
}

// The view volume is refreshed on each key event because an arrow move may begin here without any
// press having stored one.
void KxDistanceTool::keyEvent(SoHandleEventAction* action) {
    viewVolume = SoViewVolumeElement::get(action->getState());
    const auto* key = static_cast<const SoKeyboardEvent*>(action->getEvent());
    const int32_t code = key->getKey();
    const bool down = key->getState() == SoButtonEvent::DOWN;
    // True only when the key changes the mode. Pressing Ctrl (down true) matters while lineOfSight
    // is true, releasing it while lineOfSight is false; an auto-repeated press matches neither.
    // Shift is compared the other way round because keepSize is true while it is held.
    if (KxToolEvents::isControlKey(code) && moved && down == lineOfSight)
        handleShiftCtrlKey(key);
    else if (KxToolEvents::isShiftKey(code) && moved && down != keepSize)
        handleShiftCtrlKey(key);
    else if (code == KxToolEvents::kUpArrow || code == KxToolEvents::kDownArrow)
        handleArrowKey(action);
}

// Swaps the mode in mid-drag: the running move is taken back in its old mode, then started again
// in the new one with the same amount. The cancel must come before the two flags change. Clearing
// firstSincePress lets the end stages that follow be chained.
void KxDistanceTool::handleShiftCtrlKey(const SoKeyboardEvent* event) {
    cancelTranslation(lineOfSight, keepSize);
    lineOfSight = !event->wasCtrlDown();
    keepSize = event->wasShiftDown();
    startTranslation(lineOfSight, keepSize);
    continueTranslation(lineOfSight, keepSize);
    updateStatus(amount);
    firstSincePress = false;
}

// The first key press opens the move, repeats add to it and the release ends it, so holding a key
// makes one move. It runs along the line of sight without scale compensation, since Shift here
// selects the larger step.
void KxDistanceTool::handleArrowKey(SoHandleEventAction* action) {
    const auto* key = static_cast<const SoKeyboardEvent*>(action->getEvent());
    if (key->getState() != SoButtonEvent::DOWN) {
        if (!arrowMoving) return;
        endTranslation(true, false);
        arrowMoving = false;
        amount = 0;
        return;
    }
    // A mouse drag owns the move until its release.
    if (dragging) return;
    if (!arrowMoving) {
        if (!selectionOkForManip()) {
            plat::ui::beep(0);
            return;
        }
        arrowMoving = true;
        // Every arrow move measures from the view and selection of now, not
        // from those of the last press.
        viewportRegion = action->getViewportRegion();
        initTranslation();
        startTranslation(true, false);
        amount = 0;
    }
    // The steps are 1/72 and 10/72, which the status shows as 1 and 10 points. Two presses up and
    // one with Shift down give 2 - 10 = -8 points.
    const float step = key->wasShiftDown() ? 0.1388889f : 0.013888889f;
    amount += key->getKey() == KxToolEvents::kDownArrow ? -step : step;
    continueTranslation(true, false);
}

// ---- moves ----

void KxDistanceTool::initTranslation() {
    selectionCenter = getSelectionBoundingBoxCenter(viewportRegion);
    const SbVec3f projection = viewVolume.getProjectionDirection();
    dragProjector.setViewVolume(viewVolume);
    dragProjector.setWorkingSpace(SbMatrix::identity());
    dragProjector.setPlane(SbPlane(projection, selectionCenter));
    eyePoint = viewVolume.getProjectionPoint();
    gestureMatrix = SbMatrix::identity();
    // These defaults serve when there is no viewer: the ruler then follows the projection
    // direction through the world origin.
    SbVec3f up(0, 1, 0), direction = projection, origin(0, 0, 0);
    if (KxTarnelViewer* viewer = KxManipTool::viewer(getMetaMgr())) {
        float fieldOfView = 0;
        int id = 0;
        viewer->getViewBasis(up, direction, origin, fieldOfView, id);
    }
    // A zero direction would define neither a line nor a plane, so the projection direction takes
    // its place.
    if (direction.length() == 0) direction = projection;
    depthLine = SbLine(origin, origin + direction);
    sightLine = SbLine(eyePoint, selectionCenter);
    rulerProjector.setViewVolume(viewVolume);
    rulerProjector.setWorkingSpace(SbMatrix::identity());
    rulerProjector.setPlane(SbPlane(direction, origin));
    initialised = true;
}

// Builds a fresh gesture and command for one stage: 0 starts, 1 continues, 2 ends. The value is
// the total amount since the start, not the step since the last call, so an earlier value need not
// be undone first.
void KxDistanceTool::runTranslation(bool sight, bool keep, int stage, float value, bool chainable) {
    JwMotionGesture* gesture = nullptr;
    KxMotionCmd* cmd = nullptr;
    if (sight) {
        auto* g = new KxTranslateLineOfSightGesture(gestureMatrix, eyePoint);
        g->setScaleCompensation(keep);
        g->setMotionAmount(value);
        gesture = g;
        cmd = new KxTranslateLineOfSightCmd(QbString(), getMetaMgr());
    } else {
        auto* g = new KxTranslateInLineGesture(gestureMatrix, depthLine);
        if (keep) {
            g->setScaleCompensation(true);
            g->setViewPoint(eyePoint);
        }
        g->setMotionAmount(value);
        gesture = g;
        cmd = new KxTranslateInLineCmd(QbString(), getMetaMgr());
    }
    gesture->setWhatToMove(JwMotionGesture::SELECTION);
    cmd->setGesture(gesture);
    cmd->setGestureStage(stage);
    // Only end stages ask for chaining, and only after a mode change within the same drag. This
    // ties the pieces of one drag together, while the first piece and arrow moves stay unchained.
    if (chainable && !firstSincePress && !arrowMoving) cmd->setChained(true);
    KxManipTool::execute(getMetaMgr(), cmd);
}

void KxDistanceTool::startTranslation(bool sight, bool keep) {
    runTranslation(sight, keep, 0, 0, false);
}

void KxDistanceTool::continueTranslation(bool sight, bool keep) {
    runTranslation(sight, keep, 1, amount, false);
    updateStatus(amount);
}

void KxDistanceTool::endTranslation(bool sight, bool keep) {
    runTranslation(sight, keep, 2, amount, true);
    KxManipTool::clearStatus();
}

// Sets the move back to amount 0 before ending it, so that the end stage closes a gesture with no
// displacement left.
void KxDistanceTool::cancelTranslation(bool sight, bool keep) {
    runTranslation(sight, keep, 1, 0, false);
    runTranslation(sight, keep, 2, 0, true);
    KxManipTool::clearStatus();
}

// ---- the depth ruler ----

void KxDistanceTool::initDepthRuler() {
    removeDepthRuler();
    const SbViewVolume& volume = rulerProjector.getViewVolume();
    SbVec3f screen;
    volume.projectToScreen(selectionCenter, screen);
    // The ruler stands in the half of the screen away from the selection: a centre at x = 0.7 puts
    // it at 0.25, one at 0.3 puts it at 0.75.
    const SbVec2f at = screen[0] >= 0.5f ? SbVec2f(0.25f, 0.5f) : SbVec2f(0.75f, 0.5f);
    const SbVec3f base = rulerProjector.project(at);
    SbVec3f dir = depthLine.getDirection();
    dir.normalize();
    const SbLine line(base, base + dir);

    const float nearDist = std::min(volume.getNearDist(), 1.0f);
    const SbPlane nearPlane = volume.getPlane(nearDist);
    const float farDist = std::max(
        dragProjector.getPlane().getDistanceFromOrigin() + 2 * nearPlane.getDistanceFromOrigin(),
        volume.getNearDist() + volume.getDepth());
    const SbPlane farPlane = volume.getPlane(farDist);
    SbVec3f hitNear = base, hitFar = base;
    // If either plane is missed, both tick counts become 0 and no ticks are drawn.
    const bool crosses = nearPlane.intersect(line, hitNear) && farPlane.intersect(line, hitFar);
    const int m = crosses ? kxDistanceTickCount((hitFar - base).length()) : 0;
    const int t = crosses ? kxDistanceTickCount((hitNear - base).length()) : 0;

    // A unit vector pointing down the screen within the ruler's plane. As dir is that plane's
    // normal, the cross product is a unit vector too; scaled to 0.05, they give ticks 0.05 long
    // and a marker square 0.1 wide.
    SbVec3f w = rulerProjector.getVector(SbVec2f(0.25f, 0.5f), SbVec2f(0.25f, 0.4f));
    w.normalize();
    SbVec3f across = w.cross(dir);
    w *= 0.05f;
    across *= 0.05f;
    std::vector<SbVec3f> points{hitNear, hitFar};
    for (int i = 0; i < m; ++i) {
        points.push_back(base + dir * float(i));
        points.push_back(base + dir * float(i) + w);
    }
    // Starts at 1 because the first loop has already drawn the tick at the base itself.
    for (int i = 1; i < t; ++i) {
        points.push_back(base - dir * float(i));
        points.push_back(base - dir * float(i) + w);
    }
    guideLines->setLines(uint32_t(points.size() / 2), points.data());

    auto* root = new SoSeparator;
    root->ref();
    auto* square = new SoCoordinate3;
    square->point.set1Value(0, across + w);
    square->point.set1Value(1, across - w);
    square->point.set1Value(2, -across - w);
    square->point.set1Value(3, -across + w);
    root->addChild(square);
    auto* light = new SoLightModel;
    light->model.setValue(SoLightModel::BASE_COLOR);
    root->addChild(light);
    // One face set serves both markers. Its default vertex count takes in all four corners of the
    // square placed above it in the scene.
    auto* faces = new SoFaceSet;
    auto* yellow = new SoSeparator;
    auto* yellowColor = new SoBaseColor;
    yellowColor->rgb.setValue(SbColor(1, 1, 0));
    yellow->addChild(yellowColor);
    markerTransform = new SoTransform;
    // The tool holds its own reference because updateDepthMarkers moves this node on later mouse
    // moves; removeDepthRuler releases it.
    markerTransform->ref();
    yellow->addChild(markerTransform);
    yellow->addChild(faces);
    root->addChild(yellow);
    markerBase = line.getClosestPoint(selectionCenter);
    markerTransform->translation.setValue(markerBase);
    // The page plane's marker only where the ruler really crosses it.
    SbVec3f onPage;
    // A dot product of 0.05 means the ruler is within about 3 degrees of parallel to the plane z =
    // 0, where the crossing would lie very far off.
    if (std::fabs(dir.dot(SbVec3f(0, 0, 1))) > 0.05f &&
        SbPlane(SbVec3f(0, 0, 1), 0.0f).intersect(line, onPage)) {
        auto* cyan = new SoSeparator;
        auto* cyanColor = new SoBaseColor;
        cyanColor->rgb.setValue(SbColor(0, 1, 1));
        cyan->addChild(cyanColor);
        auto* place = new SoTransform;
        place->translation.setValue(onPage);
        cyan->addChild(place);
        cyan->addChild(faces);
        root->addChild(cyan);
    }
    guideLines->setGeometry(root);
    // The guide lines hold the new geometry by now, so dropping this reference leaves its lifetime
    // to them.
    root->unref();
    guideLines->enable(true);
}

// Moves the yellow marker from its starting place by the part of the movement that lies along the
// ruler. For a line-of-sight move at 60 degrees to the ruler, an amount of 2 shifts the marker by
// 1.
void KxDistanceTool::updateDepthMarkers() {
    if (markerTransform == nullptr) return;
    SbVec3f dir = depthLine.getDirection();
    dir.normalize();
    SbVec3f move = dir * amount;
    if (lineOfSight) {
        SbVec3f sight = sightLine.getDirection();
        sight.normalize();
        move = dir * (sight * amount).dot(dir);
    }
    markerTransform->translation.setValue(markerBase + move);
}

void KxDistanceTool::removeDepthRuler() {
    if (markerTransform != nullptr) markerTransform->unref();
    markerTransform = nullptr;
    guideLines->setGeometry(nullptr);
    guideLines->enable(false);
}

// The sign is told by the choice of text, so the number itself is shown without one. An amount of
// -0.5 shows text 206 with 36.00; zero takes text 207.
void KxDistanceTool::updateStatus(float distance) {
    const float points = distance * kxDistancePoints;
    KxManipTool::showStatus(KxManipTool::text(points < 0 ? 206 : 207) +
                            KxManipTool::format("%.2f", std::fabs(points)) +
                            KxManipTool::text(208));
}
