/*
 * Scales the selection by mouse drag or by the Up and Down keys. A press makes initScale measure
 * base lengths from the centre; each move divides the new lengths by them in setScaleAmounts,
 * setCmdType picks the scale type, and runScale sends it as a command with stage 0, 1 or 2.
 * Without Shift the axes scale freely; with Shift the axis or diagonal nearest the cursor decides.
 * When the type changes in mid-drag, resetDrag closes the running scale at factor 1 and measures
 * again from the press point. Guide lines follow the type during a drag.
 */
#include "KxManipToolSupport.h"

#include <app/KxTarnelViewer.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxScale3DGesture.h>
#include <framework/KxTriSkewerServices.h>
#include <handletool/KxManipGuideLines.h>
#include <handletool/KxScaleTool.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxSelectionMgr.h>
#include <motion/KxMotionCmds.h>
#include <platformui/Services.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbXfBox3f.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/ZvTransform.h>
#include <stageframer/KxTriSkewerDragger.h>
#include <toolcommand/KxToolEvents.h>

#include <algorithm>
#include <cmath>

SO_NODE_SOURCE(KxScaleTool, KxHandleTool);

namespace {

constexpr float kxScaleMin = 0.05f, kxScaleMax = 20.0f;
// Arrow keys may shrink further than drags, but never to nothing.
constexpr float kxScaleArrowMin = 0.01f;
// Pixels to points.
constexpr float kxScalePoints = 0.013888889f;

// Drag factors stay between a twentieth and twenty times the starting size, so a cursor at the
// centre cannot bring a factor to 0.
float kxScaleClamp(float factor) { return std::clamp(factor, kxScaleMin, kxScaleMax); }

const SbVec3f& kxScaleUnit(int axis) {
    static const SbVec3f units[3] = {SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)};
    return units[axis];
}

// Gives the unsigned angle in radians between two directions, read from the rotation that carries
// one onto the other.
float kxScaleAngle(const SbVec3f& from, const SbVec3f& to) {
    SbVec3f axis;
    float radians = 0;
    SbRotation(from, to).getValue(axis, radians);
    return std::fabs(radians);
}

}  // namespace

void KxScaleTool::initClass() {
    KxHandleTool::initClass();
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxScaleTool, KxHandleTool, "KxScaleTool");
}

KxScaleTool::KxScaleTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxScaleTool);
    SO_NODE_ADD_FIELD(myGuideLinesField, (nullptr));
    SO_NODE_ADD_FIELD(myActiveGuideLineField, (nullptr));
    guideLines = new KxManipGuideLines;
    // The tool holds its own reference to both guide line nodes, given back in the destructor, so
    // its raw pointers stay valid whatever the fields hold.
    guideLines->ref();
    guideLines->enable(false);
    guideLines->setColor(SbColor(0, 0, 0));
    activeGuideLine = new KxManipGuideLines;
    activeGuideLine->ref();
    activeGuideLine->enable(false);
    activeGuideLine->setColor(SbColor(1, 1, 0));
    myGuideLinesField.setValue(guideLines);
    myActiveGuideLineField.setValue(activeGuideLine);
    registerSFNode(&myGuideLinesField);
    registerSFNode(&myActiveGuideLineField);
}

KxScaleTool::~KxScaleTool() {
    guideLines->unref();
    activeGuideLine->unref();
}

void KxScaleTool::setTriSkewerDragger(SoDragger* dragger) {
    triSkewer = dynamic_cast<KxTriSkewerServices*>(dragger) != nullptr ? dragger : nullptr;
}

KxTriSkewerServices* KxScaleTool::services() const {
    return dynamic_cast<KxTriSkewerServices*>(triSkewer);
}

KxAsset* KxScaleTool::firstAsset() const { return KxManipTool::selectedAsset(getMetaMgr()); }

bool KxScaleTool::selectionHasScalableAssets() const {
    KxMetaMgr* meta = getMetaMgr();
    auto* selection =
        meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
    // An empty selection counts as scalable here and is left to selectionOkForManip, which press
    // asks first. Otherwise one asset that allows a size change is enough.
    if (selection == nullptr || selection->numSelectedElems() == 0) return true;
    for (uint32_t i = 0; i < selection->numSelectedElems(); ++i) {
        auto* asset = dynamic_cast<KxAsset*>(selection->getSelectedElement(i));
        if (asset != nullptr && asset->okToChange(KxAsset::ATTR_SIZE)) return true;
    }
    return false;
}

// Closes whatever is open, drag or arrow scale, and then gives back a tri-skewer the tool turned
// on for Alt. Each part checks its own flag, so a call with nothing open sends no command.
void KxScaleTool::finishScales() {
    release();
    if (arrowScaling) {
        endScale();
        arrowScaling = false;
        scaleUniform = 0;
    }
    if (triSkewerRequested)
        if (KxMotionMgr* motion = KxManipTool::motionMgr(getMetaMgr()))
            motion->enableTriSkewer(false);
    triSkewerRequested = false;
}

// ---- events ----

void KxScaleTool::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    if (event == nullptr || KxManipTool::triSkewerTakes(triSkewer, action)) return;
    // Stored for every event because setCmdType, setScaleAmounts and initScale read it without
    // having the event at hand.
    shiftNow = event->wasShiftDown();
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1)) {
        press(action);
        action->setHandled();
    } else if (SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1)) {
        if (!dragging) return;
        release();
        action->setHandled();
    } else if (event->isOfType(SoLocation2Event::getClassTypeId())) {
        if (!dragging) return;
        mouseMove(action);
        action->setHandled();
    } else if (event->isOfType(SoKeyboardEvent::getClassTypeId())) {
        keyEvent(action);
    }
}

void KxScaleTool::press(SoHandleEventAction* action) {
    // An open arrow scale blocks the press, since both would share the same factors and type. The
    // caller marks the event handled even when the press is refused.
    if (!selectionOkForManip() || !selectionHasScalableAssets() || arrowScaling) {
        plat::ui::beep(0);
        return;
    }
    const SoEvent* event = action->getEvent();
    KxManipTool::clearSubSelection(getMetaMgr());
    pastThreshold = false;
    // initScale projects the press point through this region and volume, so both, and the press
    // position, must be set before it runs.
    viewportRegion = action->getViewportRegion();
    viewVolume = SoViewVolumeElement::get(action->getState());
    dragging = true;
    firstSincePress = true;
    // The two flags differ: started says that stage 0 has been sent, scaled that an amount has
    // followed, so there is something for release to end.
    started = false;
    scaled = false;
    pressPosition = event->getPosition();
    pressNormalized = event->getNormalizedPosition(viewportRegion);
    initScale();
    enableGuideLines();
}

void KxScaleTool::release() {
    if (!dragging) return;
    // A click that never passed the movement threshold sent no command, so it needs no end.
    if (scaled) endScale();
    scaled = false;
    dragging = false;
    guideLines->enable(false);
    activeGuideLine->enable(false);
}

void KxScaleTool::mouseMove(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    const SbVec2s at = event->getPosition();
    const int dx = at[0] - pressPosition[0], dy = at[1] - pressPosition[1];
    // The cursor must move more than 4 pixels from the press: (4, 0) gives 16 and is ignored, (4,
    // 1) gives 17 and starts the scale. Once passed, coming back near the press point still
    // scales.
    if (!pastThreshold && dx * dx + dy * dy <= 16) return;
    pastThreshold = true;
    const SbVec2f position = event->getNormalizedPosition(action->getViewportRegion());
    // The order matters: this finds the nearest axis, setCmdType turns that into a type, and only
    // then is it known whether the running scale must be closed before the next command.
    setScaleAmounts(position);
    setCmdType();
    if (typeChanged) resetDrag(position);
    if (!started) {
        startScale();
        started = true;
    }
    enableGuideLines();
    continueScale();
    scaled = true;
    updateStatus(getScalarScaleAmount());
}

void KxScaleTool::keyEvent(SoHandleEventAction* action) {
    viewVolume = SoViewVolumeElement::get(action->getState());
    const auto* key = static_cast<const SoKeyboardEvent*>(action->getEvent());
    const int32_t code = key->getKey();
    const bool down = key->getState() == SoButtonEvent::DOWN;
    if (code == KxToolEvents::kUpArrow || code == KxToolEvents::kDownArrow) {
        handleArrowKey(action);
        action->setHandled();
    } else if (code == KxToolEvents::kLeftArrow || code == KxToolEvents::kRightArrow) {
        // Left and Right do nothing here but are still taken, so they are not passed on as
        // unhandled.
        action->setHandled();
    } else if (KxToolEvents::isAltKey(code)) {
        // Alt shows the tri-skewer for moving the centre. Only what the tool
        // asked for is given back: an effect's own request stays.
        KxMotionMgr* motion = KxManipTool::motionMgr(getMetaMgr());
        if (motion == nullptr) return;
        if (down && !motion->getTriSkewerEnabled()) {
            motion->enableTriSkewer(true);
            motion->resetTriSkewerAsset();
            triSkewerRequested = true;
        } else if (!down && triSkewerRequested) {
            motion->enableTriSkewer(false);
            triSkewerRequested = false;
        }
    } else if (KxToolEvents::isShiftKey(code) && scaled && down == (scaleType == FREE)) {
        // Reached when Shift goes down in a free scale or comes up in a constrained one; the
        // repeats of a held key fail the test. The new type then shows at once, without waiting
        // for a mouse move.
        handleShiftKey(key->getNormalizedPosition(action->getViewportRegion()));
        action->setHandled();
    }
}

void KxScaleTool::handleArrowKey(SoHandleEventAction* action) {
    const auto* key = static_cast<const SoKeyboardEvent*>(action->getEvent());
    if (key->getState() != SoButtonEvent::DOWN) {
        if (!arrowScaling) return;
        endScale();
        arrowScaling = false;
        scaleUniform = 0;
        return;
    }
    // A mouse drag owns the scale until its release.
    if (dragging) return;
    if (!selectionOkForManip()) {
        plat::ui::beep(0);
        return;
    }
    // The first press opens the scale and repeats only change the factor. arrowScaling is set
    // before initScale so that setCmdType picks UNIFORM.
    if (!arrowScaling) {
        arrowScaling = true;
        viewportRegion = action->getViewportRegion();
        initScale();
        startScale();
        // Set after initScale, which can leave a factor measured from the last mouse press in
        // scaleUniform when Shift is down.
        scaleUniform = 1;
    }
    const float step = key->wasShiftDown() ? 0.1f : 0.01f;
    // Steps add to the factor and do not multiply it: Shift+Up twice and Down once give 1.1, 1.2
    // and 1.19. From 0.05, Shift+Down would reach -0.05 and is held at 0.01. There is no upper
    // limit here.
    scaleUniform += key->getKey() == KxToolEvents::kUpArrow ? step : -step;
    scaleUniform = std::max(scaleUniform, kxScaleArrowMin);
    continueScale();
    updateStatus(scaleUniform);
}

void KxScaleTool::handleShiftKey(const SbVec2f& position) {
    resetDrag(position);
    setScaleAmounts(position);
    setCmdType();
    enableGuideLines();
    startScale();
    continueScale();
    started = true;
    // The restarted scale is open: the release must end it.
    scaled = true;
    firstSincePress = false;
    updateStatus(getScalarScaleAmount());
}

// Restarts the drag under a new type. The new scale still measures from the original press point,
// so the asset does not jump to a fresh base at the cursor.
void KxScaleTool::resetDrag(const SbVec2f& position) {
    if (scaled) {
        const float saved[4] = {scaleX, scaleY, scaleZ, scaleUniform};
        const int savedType = scaleType;
        // The open scale has to be closed with the type it was started with, while scaleType may
        // already hold the next one. Factor 1 undoes its effect, so the new scale does not build
        // on top of it.
        scaleType = runningType;
        scaleX = scaleY = scaleZ = scaleUniform = 1;
        continueScale();
        endScale();
        scaleX = saved[0], scaleY = saved[1], scaleZ = saved[2], scaleUniform = saved[3];
        scaleType = savedType;
        // What follows belongs to the same drag: one undo step.
        firstSincePress = false;
    }
    // Base lengths are in local units for a free scale and in screen units for a constrained one,
    // so they must be measured again when the type changes.
    initScale();
    setScaleAmounts(position);
    setCmdType();
    scaled = false;
    started = false;
    // Left set, this flag would make every later move restart the scale.
    typeChanged = false;
}

// ---- commands ----

void KxScaleTool::setCmdType() {
    static const int byAxis[4] = {X_ONLY, Y_ONLY, Z_ONLY, UNIFORM};
    int type = shiftNow ? byAxis[std::clamp(dragAxis, 0, 3)] : FREE;
    if (arrowScaling) type = UNIFORM;
    if (type != scaleType) typeChanged = true;
    scaleType = type;
}

// Builds a matching gesture and command for the current type and runs them. The opening stage
// carries no amount. Both objects are new on every call and are handed on, not deleted here.
void KxScaleTool::runScale(int stage, bool withAmount, bool chainable) {
    JwMotionGesture* gesture = nullptr;
    KxMotionCmd* cmd = nullptr;
    if (scaleType == UNIFORM) {
        auto* g = new JwScaleUniformGesture(toWorld, center);
        if (withAmount) g->setMotionAmount(getScalarScaleAmount());
        gesture = g;
        cmd = new KxScaleUniformCmd(QbString(), getMetaMgr());
    } else if (scaleType == FREE) {
        auto* g = new KxScale3DGesture(toWorld);
        g->setCenter(center);
        if (withAmount) g->setScaleAmount(getMultAxisScaleAmount());
        gesture = g;
        cmd = new KxScale3DCmd(QbString(), getMetaMgr());
    } else {
        auto* g = new JwScale1DGesture(toWorld, getScaleAxis());
        if (withAmount) g->setMotionAmount(getScalarScaleAmount());
        gesture = g;
        cmd = new KxScale1DCmd(QbString(), getMetaMgr());
    }
    gesture->setWhatToMove(JwMotionGesture::SELECTION);
    cmd->setGesture(gesture);
    cmd->setGestureStage(stage);
    // Only endScale passes chainable. The first end after a press stays unchained and later ones
    // in the same drag are chained, so a drag that changed type once ends with one unchained and
    // one chained command.
    if (chainable && !firstSincePress && !arrowScaling) cmd->setChained(true);
    KxManipTool::execute(getMetaMgr(), cmd);
    // Remembered so that resetDrag can close this scale after scaleType has moved on.
    runningType = scaleType;
}

void KxScaleTool::startScale() { runScale(0, false, false); }
void KxScaleTool::continueScale() { runScale(1, true, false); }

void KxScaleTool::endScale() {
    KxManipTool::clearStatus();
    runScale(2, true, true);
}

// Redraws the guides through the tri-skewer's centre. The type being dragged gets the active line,
// the remaining axes and the diagonal the ordinary ones; a free scale has no active line and shows
// its axes in yellow.
void KxScaleTool::enableGuideLines() {
    KxMotionMgr* motion = KxManipTool::motionMgr(getMetaMgr());
    KxTriSkewerServices* skewer = services();
    if (motion == nullptr || skewer == nullptr) return;
    // Shown for a moment, the tri-skewer fits itself to the asset.
    const bool lent = !motion->getTriSkewerEnabled();
    if (lent) {
        motion->enableTriSkewer(true);
        motion->resetTriSkewerAsset();
    }
    const SbVec3f c = skewer->getCenter() + skewer->getOffsetToBBoxCenter();
    SbVec3f half(1, 1, 1);
    if (auto* full = dynamic_cast<KxTriSkewerDragger*>(triSkewer)) half = full->getDimension();
    const float length = 2 * std::max({half[0], half[1], half[2]});
    const SbMatrix local = triSkewer->getLocalToWorldMatrix();
    auto world = [&local](const SbVec3f& p) {
        SbVec3f out;
        local.multVecMatrix(p, out);
        return out;
    };
    auto segment = [&](const SbVec3f& direction, SbVec3f* ends) {
        ends[0] = world(c - direction * length);
        ends[1] = world(c + direction * length);
    };
    if (scaleType != FREE && dragging) {
        SbVec3f a = getScaleAxis().getDirection();
        if (a.length() > 0) a.normalize();
        SbVec3f ends[2];
        segment(a, ends);
        activeGuideLine->setLines(1, ends);
        activeGuideLine->setColor(SbColor(1, 1, 0));
        activeGuideLine->enable(true);
    } else {
        activeGuideLine->enable(false);
    }
    SbVec3f points[8];
    int n = 0;
    // The index n grows only when a segment is added, so the used points stay packed at the front.
    // At most three segments result: three axes, or two axes and the diagonal.
    if (scaleType != X_ONLY) segment(kxScaleUnit(0), points + 2 * n++);
    if (scaleType != Y_ONLY) segment(kxScaleUnit(1), points + 2 * n++);
    if (scaleType != Z_ONLY && !planar) segment(kxScaleUnit(2), points + 2 * n++);
    if (scaleType != UNIFORM && scaleType != FREE) {
        SbVec3f d = diagonal;
        if (d.length() > 0) d.normalize();
        segment(d, points + 2 * n++);
    }
    // setLines is told of four segments, so the unused ones are collapsed onto the first point and
    // have no length.
    for (int i = 2 * n; i < 8; ++i) points[i] = points[0];
    guideLines->setLines(4, points);
    guideLines->setColor(scaleType == FREE ? SbColor(1, 1, 0) : SbColor(0, 0, 0));
    guideLines->enable(true);
    // Must stay after the last read from the dragger, and puts the tri-skewer back to hidden if it
    // was hidden on entry.
    if (lent) motion->enableTriSkewer(false);
}

// Shows the factor as a percentage, so 1.5 reads 150.00.
void KxScaleTool::updateStatus(float factor) {
    KxManipTool::showStatus(KxManipTool::format("%5.2f", factor * 100) + KxManipTool::text(210));
}

SbMatrix KxScaleTool::getMatrixToWorld(SbVec3f& centre) {
    centre = SbVec3f(0, 0, 0);
    KxAsset* asset = firstAsset();
    ZvTransform* transform = asset != nullptr ? asset->getTransform() : nullptr;
    if (transform == nullptr) return SbMatrix::identity();
    // The centre is given its default before it is read, because every length is measured from it.
    if (transform->center.isDefault()) asset->setDefaultCenter();
    centre = transform->center.getValue();
    return KxManipTool::matrixDownTo(getMetaMgr(), transform);
}

SbLine KxScaleTool::getScaleAxis() const {
    switch (scaleType) {
        case UNIFORM: return SbLine(center, center + diagonal);
        case Y_ONLY: return SbLine(center, center + kxScaleUnit(1));
        case Z_ONLY: return SbLine(center, center + kxScaleUnit(2));
        // X_ONLY lands here, and so does FREE, which has no single axis.
        default: return SbLine(center, center + kxScaleUnit(0));
    }
}

float KxScaleTool::getScalarScaleAmount() const {
    switch (scaleType) {
        case UNIFORM: return scaleUniform;
        case X_ONLY: return scaleX;
        case Y_ONLY: return scaleY;
        case Z_ONLY: return scaleZ;
        // A free scale has three factors but one status value, so the largest is shown: 1.2, 0.8
        // and 1 read as 120.00.
        default: return std::max({scaleX, scaleY, scaleZ});
    }
}

SbVec3f KxScaleTool::getMultAxisScaleAmount() const {
    return scaleType == FREE ? SbVec3f(scaleX, scaleY, scaleZ) : SbVec3f(1, 1, 1);
}

// ---- measuring ----

void KxScaleTool::initScale() {
    scaleX = scaleY = scaleZ = scaleUniform = 1;
    toWorld = getMatrixToWorld(center);
    fromWorld = toWorld.inverse();
    // Set before anything is measured, since getLengthAlong chooses between plane and screen by
    // whether the type is FREE. Base and later lengths must come from the same branch, or their
    // ratio means nothing.
    scaleType = shiftNow ? UNIFORM : FREE;
    SbVec3f eye(0, 0, 0), sight = viewVolume.getProjectionDirection();
    if (KxTarnelViewer* viewer = KxManipTool::viewer(getMetaMgr())) {
        viewer->getCameraPosition(eye);
        viewer->getViewDirection(sight);
    }
    SbLine local;
    // The sight line is taken into local space because the working plane and the axes are defined
    // there.
    fromWorld.multLineMatrix(SbLine(eye, eye + sight), local);
    const SbVec3f v = local.getDirection();
    workingPlane = SbPlane(pickNearestPlane(v), center);
    if (!planar) setScreenAxes();
    updateDiagonal(pressNormalized);
    for (int axis = 0; axis < 4; ++axis) {
        float length = 1, distance = 0;
        // An axis that cannot be measured gets base length 1, which keeps the later division
        // valid.
        if (!getLengthAlong(axis, pressNormalized, length, distance)) length = 1;
        baseLength[axis] = length;
    }
    for (int axis = 0; axis < 3; ++axis) {
        axisDisabled[axis] = false;
        if (baseLength[axis] < 0.1f) {
            // A press on the axis' centre line gives it nothing to measure.
            axisDisabled[axis] = true;
            // The floor avoids dividing by nearly 0 and the huge factors that would follow.
            baseLength[axis] = 0.1f;
            continue;
        }
        SbVec3f e = kxScaleUnit(axis);
        // The axis is turned to the sight's side first, so one pointing at the viewer is caught as
        // well. Within 0.1 radians, about 6 degrees, of the line of sight it is too foreshortened
        // to be picked as the drag axis.
        if (e.dot(v) < 0) e = -e;
        axisDisabled[axis] = kxScaleAngle(e, v) < 0.1f;
    }
    if (baseLength[3] < 0.1f) baseLength[3] = 0.1f;
    setScaleAmounts(pressNormalized);
    setCmdType();
    typeChanged = false;
}

// Returns the normal of the plane to measure on. Flat assets use Z. A constrained scale takes the
// axis with the largest sight component, so (0.2, -0.9, 0.3) gives Y; a free one compares the
// directions of the asset's box.
SbVec3f KxScaleTool::pickNearestPlane(const SbVec3f& sight) {
    if (planar) return SbVec3f(0, 0, 1);
    const SbVec3f w = -sight;
    if (scaleType != FREE) {
        const float ax = std::fabs(w[0]), ay = std::fabs(w[1]), az = std::fabs(w[2]);
        if (az > ax && az > ay) return SbVec3f(0, 0, 1);
        return ay > ax ? SbVec3f(0, 1, 0) : SbVec3f(1, 0, 0);
    }
    KxAsset* asset = firstAsset();
    if (asset == nullptr) return SbVec3f(0, 0, 1);
    // The box face that faces the viewer most directly.
    const SbMatrix& boxToAsset = asset->getXfBoundingBox(0).getTransform();
    SbVec3f best(0, 0, 1);
    // Larger than any angle between two directions, so the first usable normal is always accepted.
    float bestAngle = 10;
    for (int axis = 0; axis < 3; ++axis) {
        SbVec3f normal;
        boxToAsset.multDirMatrix(kxScaleUnit(axis), normal);
        if (normal.length() == 0) continue;
        normal.normalize();
        if (normal.dot(w) < 0) normal = -normal;
        const float angle = kxScaleAngle(normal, w);
        if (angle < bestAngle) best = normal, bestAngle = angle;
    }
    return best;
}

// Casts the cursor's line of sight into local space and meets it with the working plane. Callers
// must check the result: on false there is no point to use.
bool KxScaleTool::projectToWorkingPlane(const SbVec2f& position, SbVec3f& point) const {
    SbLine line, local;
    viewVolume.projectPointToLine(position, line);
    fromWorld.multLineMatrix(line, local);
    return workingPlane.intersect(local, point) != FALSE;
}

SbVec3f KxScaleTool::toScreen(const SbVec3f& local) const {
    SbVec3f world, screen;
    toWorld.multVecMatrix(local, world);
    viewVolume.projectToScreen(world, screen);
    return SbVec3f(screen[0], screen[1], 0);
}

void KxScaleTool::setScreenAxes() {
    // Index 0 is the centre, 1 to 3 are the axis tips and 4 is the diagonal's tip, so axis n is
    // found at n + 1.
    screenPoints[0] = toScreen(center);
    for (int axis = 0; axis < 3; ++axis)
        screenPoints[axis + 1] = toScreen(center + kxScaleUnit(axis));
    screenPoints[4] = toScreen(center + diagonal);
}

SbVec3f KxScaleTool::unnormalizePt(const SbVec3f& point) const {
    const SbVec2s pixels = viewportRegion.getViewportSizePixels();
    return SbVec3f(point[0] * pixels[0], point[1] * pixels[1], point[2]);
}

// Gives the position along the axis from the centre as length, and the offset from the axis as
// distance. Length has no sign, so dragging past the centre makes it grow again. Results are in
// local units on the working plane, or in scaled pixels for a constrained scale. On false, neither
// output has been set.
bool KxScaleTool::getLengthAlong(int axis, const SbVec2f& position, float& length,
                                 float& distance) const {
    if (planar || scaleType == FREE) {
        if (axis == 2 && planar) {
            // Flat assets keep their depth.
            distance = 100000000.0f;
            length = 1;
            return true;
        }
        SbVec3f p;
        if (!projectToWorkingPlane(position, p)) return false;
        SbVec3f direction = axis == 3 ? diagonal : kxScaleUnit(axis);
        if (direction.length() == 0) return false;
        // An axis through the plane cannot be measured on it: its factor
        // stays, where a length of 0 would flatten the asset.
        direction.normalize();
        if (std::fabs(direction.dot(workingPlane.getNormal())) > 0.999f) return false;
        const SbVec3f c = SbLine(center, center + direction).getClosestPoint(p);
        distance = (p - c).length();
        length = (center - c).length();
        return true;
    }
    // Both ends are turned into pixels first, because normalized coordinates stretch differently
    // in x and y unless the viewport is square.
    const SbVec3f m = unnormalizePt(SbVec3f(position[0], position[1], 0));
    const SbVec3f c0 = unnormalizePt(screenPoints[0]);
    const SbVec3f c1 = unnormalizePt(screenPoints[axis + 1]);
    // An axis seen end-on has no screen line: its length stays put.
    const SbVec3f q = (c1 - c0).length() > 0 ? SbLine(c0, c1).getClosestPoint(m) : c0;
    distance = (m - q).length() * kxScalePoints;
    length = (q - c0).length() * kxScalePoints;
    return true;
}

void KxScaleTool::setScaleAmounts(const SbVec2f& position) {
    float length[3], distance[3];
    float* factors[3] = {&scaleX, &scaleY, &scaleZ};
    for (int axis = 0; axis < 3; ++axis) {
        // Preset very large, so that an axis which cannot be measured loses to one that can; its
        // factor also keeps its old value.
        distance[axis] = 100000000.0f;
        // With a base length of 2, a cursor now 3 along the axis gives 1.5.
        if (getLengthAlong(axis, position, length[axis], distance[axis]))
            *factors[axis] = kxScaleClamp(length[axis] / baseLength[axis]);
    }
    float best = 0;
    // The nearest enabled axis becomes the drag axis. Distances of 5, 3 and 4 pick Y, and with
    // Shift a diagonal at distance 2 then beats it and gives index 3.
    if (distance[0] < distance[1]) {
        dragAxis = axisDisabled[0] ? 1 : 0;
    } else {
        dragAxis = axisDisabled[1] ? 0 : 1;
    }
    best = distance[dragAxis];
    if (!planar && !axisDisabled[2] && distance[2] < best) {
        dragAxis = 2;
        best = distance[2];
    }
    // Without Shift the type is FREE, so the diagonal and the uniform factor are not needed.
    if (!shiftNow) return;
    updateDiagonal(position);
    float diagonalLength = 0, diagonalDistance = 0;
    if (!getLengthAlong(3, position, diagonalLength, diagonalDistance)) return;
    scaleUniform = kxScaleClamp(diagonalLength / baseLength[3]);
    if (diagonalDistance < best) dragAxis = 3;
}

void KxScaleTool::setAssetDiagonal() {
    KxAsset* asset = firstAsset();
    if (asset == nullptr) {
        diagonal = SbVec3f(1, 1, 0);
        return;
    }
    const SbXfBox3f box = asset->getXfBoundingBox(0);
    SbVec3f low, high;
    box.getBounds(low, high);
    const ZvTransform* scaleNode = asset->getScaleTransform();
    const ZvTransform* transform = asset->getTransform();
    if (scaleNode != nullptr && transform != nullptr) {
        const SbVec3f own = scaleNode->scale.getValue();
        const SbVec3f whole = transform->scale.getValue();
        for (int i = 0; i < 3; ++i) {
            // Rescales the box by the ratio of the two scale values, per axis; a zero scale counts
            // as ratio 1 to avoid dividing by 0.
            const float r = whole[i] != 0 ? own[i] / whole[i] : 1;
            low[i] *= r;
            high[i] *= r;
        }
    }
    const SbVec3f& normal = workingPlane.getNormal();
    const int flat = std::fabs(normal[0]) > 0.5f ? 0 : std::fabs(normal[1]) > 0.5f ? 1 : 2;
    // The diagonal must lie in the working plane to be measured on it, so the extent along the
    // plane's main normal axis is dropped. A 4 by 2 by 1 box seen along Z gives (4, 2, 0).
    low[flat] = high[flat] = 0;
    diagonal = high - low;
    SbVec3f p;
    if (projectToWorkingPlane(pressNormalized, p))
        for (int i = 0; i < 3; ++i)
            if (p[i] < -0.001f) diagonal[i] = -diagonal[i];
}

// Points the diagonal into the quadrant the cursor is in: (4, 2, 0) with the cursor at (-1, 3, 0)
// becomes (-4, 2, 0). The small tolerance counts a point lying on an axis as positive.
void KxScaleTool::updateDiagonal(const SbVec2f& position) {
    SbVec3f p;
    if (projectToWorkingPlane(position, p)) {
        setAssetDiagonal();
        for (int i = 0; i < 3; ++i)
            diagonal[i] = p[i] >= -0.001f ? std::fabs(diagonal[i]) : -std::fabs(diagonal[i]);
    }
    // Refreshed even when the plane was missed, so the screen point matches the diagonal and the
    // current matrix.
    screenPoints[4] = toScreen(center + diagonal);
}
