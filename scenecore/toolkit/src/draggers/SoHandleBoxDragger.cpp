/*
 * Lets the user move or scale a box by its faces and corners. A drag start turns the picked handle
 * into a drag state, which then selects the translate or the scale path on every motion. Both
 * paths project the pointer in the space under surroundScale, where the box runs from -1 to 1, and
 * append the result to the motion matrix saved at the start. The fields and that matrix follow
 * each other through two sensors and a value-changed callback. Ctrl and shift are read once per
 * start, so a relevant key change restarts the drag with its state kept.
 */
#include <scenecore/SoHandleBoxDragger.h>
#include <scenecore/SoKeyboardEvent.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbLine.h>
#include <scenecore/SbLineProjector.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTranslation.h>

#include <cmath>
#include <string>

SO_KIT_SOURCE(SoHandleBoxDragger, SoDragger)

void SoHandleBoxDragger::initClass() {
    SO_KIT_INIT_CLASS(SoHandleBoxDragger, SoDragger, "HandleBoxDragger");
}

namespace {

constexpr const char* kGeometry = "handleBoxDragger.ot";
// Six translators, six extruders and eight corners: 6 + 6 + 8 = 20. The state table in dragStart
// is sized by the same constant and is read with the same index.
constexpr int kNumHandles = 20;

using Part = SoSFNode SoHandleBoxDragger::*;

// The handles in the order a pick path is tested: the part name (also the
// surrogate name that starts the handle) and its switch.
struct Handle {
    const char* name;
    Part switchPart;
};

// The order is relied on in two places: row i pairs with kStates[i] in dragStart, and
// setHighlights finds a corner handle at 12 + corner, since the uniform rows start at index 12.
// Reordering the rows means changing both.
constexpr Handle kHandles[kNumHandles] = {
    {"translator1", &SoHandleBoxDragger::translator1Switch},
    {"translator2", &SoHandleBoxDragger::translator2Switch},
    {"translator3", &SoHandleBoxDragger::translator3Switch},
    {"translator4", &SoHandleBoxDragger::translator4Switch},
    {"translator5", &SoHandleBoxDragger::translator5Switch},
    {"translator6", &SoHandleBoxDragger::translator6Switch},
    {"extruder1", &SoHandleBoxDragger::extruder1Switch},
    {"extruder2", &SoHandleBoxDragger::extruder2Switch},
    {"extruder3", &SoHandleBoxDragger::extruder3Switch},
    {"extruder4", &SoHandleBoxDragger::extruder4Switch},
    {"extruder5", &SoHandleBoxDragger::extruder5Switch},
    {"extruder6", &SoHandleBoxDragger::extruder6Switch},
    {"uniform1", &SoHandleBoxDragger::uniform1Switch},
    {"uniform2", &SoHandleBoxDragger::uniform2Switch},
    {"uniform3", &SoHandleBoxDragger::uniform3Switch},
    {"uniform4", &SoHandleBoxDragger::uniform4Switch},
    {"uniform5", &SoHandleBoxDragger::uniform5Switch},
    {"uniform6", &SoHandleBoxDragger::uniform6Switch},
    {"uniform7", &SoHandleBoxDragger::uniform7Switch},
    {"uniform8", &SoHandleBoxDragger::uniform8Switch},
};

// The extruder switch of each axis, in WhichAxis order (+x, +y, +z, -x, -y, -z).
constexpr Part kExtruderOfAxis[6] = {
    &SoHandleBoxDragger::extruder4Switch, &SoHandleBoxDragger::extruder1Switch,
    &SoHandleBoxDragger::extruder5Switch, &SoHandleBoxDragger::extruder3Switch,
    &SoHandleBoxDragger::extruder2Switch, &SoHandleBoxDragger::extruder6Switch,
};

// Each of these switches has a single child, so 0 shows the arrow and -1 hides it.
constexpr Part kArrowSwitches[6] = {
    &SoHandleBoxDragger::arrow1Switch, &SoHandleBoxDragger::arrow2Switch,
    &SoHandleBoxDragger::arrow3Switch, &SoHandleBoxDragger::arrow4Switch,
    &SoHandleBoxDragger::arrow5Switch, &SoHandleBoxDragger::arrow6Switch,
};

// The arrow pair along each axis: x arrow4 and arrow3, y arrow1 and arrow2, z arrow5 and arrow6.
constexpr Part kArrowPairs[3][2] = {
    {&SoHandleBoxDragger::arrow4Switch, &SoHandleBoxDragger::arrow3Switch},
    {&SoHandleBoxDragger::arrow1Switch, &SoHandleBoxDragger::arrow2Switch},
    {&SoHandleBoxDragger::arrow5Switch, &SoHandleBoxDragger::arrow6Switch},
};

// Expects a non-empty string that starts with a lower-case ASCII letter, which holds for the names
// in kHandles. "extruder1" becomes "Extruder1", because 'e' - 'a' + 'A' is 'E'.
std::string capitalized(const char* text) {
    std::string s(text);
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// Offsets within a group of six face states, ordered +x, +y, +z, -x, -y, -z.
int faceAxis(int offset) { return offset % 3; }
// With faceAxis this splits a face offset into axis and side: offset 4 gives axis 1 and sign -1,
// the -y face.
float faceSign(int offset) { return offset < 3 ? 1.0f : -1.0f; }

// The corner of a corner state (PPP, PPN, PNP, PNN, NPP, NPN, NNP, NNN).
SbVec3f cornerOf(int offset) {
    // The offset works as three bits, x the highest and z the lowest, where a set bit means the
    // negative side. Offset 5 is binary 101, so the corner is (-1, 1, -1), which is NPN.
    return SbVec3f(offset < 4 ? 1.0f : -1.0f, (offset & 2) != 0 ? -1.0f : 1.0f,
                   (offset & 1) != 0 ? -1.0f : 1.0f);
}

// The axis with the largest absolute component; ties go to the later axis.
int dominantAxis(const SbVec3f& v) {
    const float x = std::fabs(v[0]);
    const float y = std::fabs(v[1]);
    const float z = std::fabs(v[2]);
    // Both comparisons are strict, so (2, 2, 1) fails here and gives axis 1, while (1, 2, 2) gives
    // axis 2.
    if (x > y && x > z) return 0;
    return y > z ? 1 : 2;
}

// Guards the projector results. The drag methods return before setMotionMatrix when this fails, so
// a NaN or infinity from a degenerate projection doesn't get into the motion matrix.
bool isFinite(const SbVec3f& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

}  // namespace

// Work space is the space of the parts below surroundScale. Its faces lie at -1 and 1, so the drag
// code can use unit normals and unit corners whatever the size of the surrounded object.
struct SoHandleBoxDragger::WorkSpace {
    SbMatrix partToLocal;
    SbMatrix localToPart;
    SbMatrix workToWorld;
    SbMatrix worldToWork;
    SbVec3f start;  // the world starting point in work space
};

SoHandleBoxDragger::WorkSpace SoHandleBoxDragger::workSpace() {
    WorkSpace w;
    getPartToLocalMatrix("surroundScale", w.partToLocal, w.localToPart);
    // Points are row vectors, so the leftmost matrix applies first: part to local, then local to
    // world. The inverse below therefore multiplies in the opposite order.
    w.workToWorld = w.partToLocal * getLocalToWorldMatrix();
    w.worldToWork = getWorldToLocalMatrix() * w.localToPart;
    w.worldToWork.multVecMatrix(getWorldStartingPoint(), w.start);
    return w;
}

// The order of the entries sets the child numbers: the plain look becomes child 0 of the switch
// and the Active look child 1. setAllPartsActive and the highlighting depend on these two numbers.
#define SO_HANDLE_BOX_HANDLE(name)                                                  \
    SO_KIT_ADD_CATALOG_ENTRY(name##Switch, SoSwitch, TRUE, geomSeparator, , FALSE); \
    SO_KIT_ADD_CATALOG_ENTRY(name, SoSeparator, TRUE, name##Switch, , TRUE);        \
    SO_KIT_ADD_CATALOG_ENTRY(name##Active, SoSeparator, TRUE, name##Switch, , TRUE)
#define SO_HANDLE_BOX_ARROW(name)                                                   \
    SO_KIT_ADD_CATALOG_ENTRY(name##Switch, SoSwitch, TRUE, geomSeparator, , FALSE); \
    SO_KIT_ADD_CATALOG_ENTRY(name, SoSeparator, TRUE, name##Switch, , TRUE)

SoHandleBoxDragger::SoHandleBoxDragger() {
    SO_KIT_CONSTRUCTOR(SoHandleBoxDragger);
    // Naming geomSeparator as the right sibling puts the scale ahead of it, so the handles and
    // arrows below inherit the fitted size.
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, SoSurroundScale, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(drawStyle, SoDrawStyle, TRUE, geomSeparator, , FALSE);
    SO_HANDLE_BOX_HANDLE(translator1);
    SO_HANDLE_BOX_HANDLE(translator2);
    SO_HANDLE_BOX_HANDLE(translator3);
    SO_HANDLE_BOX_HANDLE(translator4);
    SO_HANDLE_BOX_HANDLE(translator5);
    SO_HANDLE_BOX_HANDLE(translator6);
    SO_HANDLE_BOX_HANDLE(extruder1);
    SO_HANDLE_BOX_HANDLE(extruder2);
    SO_HANDLE_BOX_HANDLE(extruder3);
    SO_HANDLE_BOX_HANDLE(extruder4);
    SO_HANDLE_BOX_HANDLE(extruder5);
    SO_HANDLE_BOX_HANDLE(extruder6);
    SO_HANDLE_BOX_HANDLE(uniform1);
    SO_HANDLE_BOX_HANDLE(uniform2);
    SO_HANDLE_BOX_HANDLE(uniform3);
    SO_HANDLE_BOX_HANDLE(uniform4);
    SO_HANDLE_BOX_HANDLE(uniform5);
    SO_HANDLE_BOX_HANDLE(uniform6);
    SO_HANDLE_BOX_HANDLE(uniform7);
    SO_HANDLE_BOX_HANDLE(uniform8);
    // Sits after the handles and before the arrows. A translation affects the siblings that follow
    // it, so the arrows move to the dragged face while the handles stay where they are.
    SO_KIT_ADD_CATALOG_ENTRY(arrowTranslation, SoTranslation, TRUE, geomSeparator, , FALSE);
    SO_HANDLE_BOX_ARROW(arrow1);
    SO_HANDLE_BOX_ARROW(arrow2);
    SO_HANDLE_BOX_ARROW(arrow3);
    SO_HANDLE_BOX_ARROW(arrow4);
    SO_HANDLE_BOX_ARROW(arrow5);
    SO_HANDLE_BOX_ARROW(arrow6);
    // The default geometry is read for the first instance and must be loaded before the
    // setPartAsDefault calls below, which look up their parts by name.
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry(kGeometry, &size);
        readDefaultParts(kGeometry, bytes, size);
    }
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    auto* style = static_cast<SoDrawStyle*>(getAnyPart("drawStyle", TRUE, FALSE, FALSE));
    style->style = SoDrawStyle::LINES;

    for (const Handle& handle : kHandles) {
        // The part "uniform3" is looked up as "handleBoxUniform3", and its active look as
        // "handleBoxUniform3Active".
        const std::string defName = "handleBox" + capitalized(handle.name);
        setPartAsDefault(handle.name, SbName(defName.c_str()));
        setPartAsDefault((std::string(handle.name) + "Active").c_str(),
                         SbName((defName + "Active").c_str()));
    }
    setAllPartsActive(FALSE);

    setAnyPart("arrowTranslation", new SoTranslation, TRUE);
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        setPartAsDefault(("arrow" + n).c_str(), SbName(("handleBoxArrow" + n).c_str()));
    }
    for (Part arrow : kArrowSwitches) setSwitchValue((this->*arrow).getValue(), -1);

    // FALSE keeps the plane from being turned towards the eye. translateInit needs it to stay
    // parallel to the picked face.
    planeProjector = new SbPlaneProjector(FALSE);
    lineProjector = new SbLineProjector;

    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(finishCB);
    addOtherEventCallback(metaKeyChangeCB);
    addValueChangedCallback(valueChangedCB);

    translationSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes the sensor fire at once instead of waiting in the delay queue, so a field
    // change reaches the motion matrix immediately.
    translationSensor->setPriority(0);
    scaleFactorSensor = new SoFieldSensor(fieldSensorCB, this);
    scaleFactorSensor->setPriority(0);
    // Has to come after the sensors are created, because it dereferences both of them. The second
    // TRUE forces the work even if the connected flag already matches.
    setUpConnections(TRUE, TRUE);
}

#undef SO_HANDLE_BOX_HANDLE
#undef SO_HANDLE_BOX_ARROW

SoHandleBoxDragger::~SoHandleBoxDragger() {
    delete planeProjector;
    delete lineProjector;
    delete translationSensor;
    delete scaleFactorSensor;
}

SbBool SoHandleBoxDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        // The motion matrix takes up the fields' current values.
        fieldSensorCB(this, nullptr);
        // A forced repeat can find the sensors already attached, hence the test before each
        // attach.
        if (translationSensor->getAttachedField() != &translation)
            translationSensor->attach(&translation);
        if (scaleFactorSensor->getAttachedField() != &scaleFactor)
            scaleFactorSensor->attach(&scaleFactor);
    } else {
        if (translationSensor->getAttachedField() != nullptr) translationSensor->detach();
        if (scaleFactorSensor->getAttachedField() != nullptr) scaleFactorSensor->detach();
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

void SoHandleBoxDragger::setDefaultOnNonWritingFields() {
    // These parts are marked as default so that they are left out of a written file. The drag code
    // sets the line style and the arrow position again itself.
    surroundScale.setDefault(TRUE);
    drawStyle.setDefault(TRUE);
    arrowTranslation.setDefault(TRUE);
    SoDragger::setDefaultOnNonWritingFields();
}

// ---- callbacks

void SoHandleBoxDragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoHandleBoxDragger*>(dragger)->dragStart();
}

void SoHandleBoxDragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoHandleBoxDragger*>(dragger)->drag();
}

void SoHandleBoxDragger::finishCB(void*, SoDragger* dragger) {
    static_cast<SoHandleBoxDragger*>(dragger)->dragFinish();
}

void SoHandleBoxDragger::valueChangedCB(void*, SoDragger* dragger) {
    // Rotation and scale orientation of the matrix have no field here.
    auto* d = static_cast<SoHandleBoxDragger*>(dragger);
    simpledragger::copyMotionToField(d, d->translationSensor, d->translation,
                                     simpledragger::Component::TRANSLATION);
    simpledragger::copyMotionToField(d, d->scaleFactorSensor, d->scaleFactor,
                                     simpledragger::Component::SCALE_FACTOR);
}

void SoHandleBoxDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

void SoHandleBoxDragger::metaKeyChangeCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoHandleBoxDragger*>(dragger);
    const int32_t key = simpledragger::grabbedKeyChange(d);
    // Move states are the highest in the enumeration. Shift limits a move to one axis and means
    // nothing to a scale, so it restarts moves alone, while ctrl changes the behaviour of both.
    const bool moving = d->dragState >= MOVE_FACE_PX;
    if (!simpledragger::isControlKey(key) && !(simpledragger::isShiftKey(key) && moving)) return;
    // Copied before the restart because dragFinish clears dragState and resumeState. The lambda
    // puts the copy into resumeState, and the next dragStart takes it over instead of testing the
    // pick path again.
    const DragState state = d->dragState;
    simpledragger::restartDrag(d, d->restartWorldPoint, [d, state] { d->resumeState = state; });
}

// ---- the drag

void SoHandleBoxDragger::dragStart() {
    // Makes the surround scale measure its contents again, so that the box fits what it holds now.
    // dragFinish does the same after the drag.
    if (auto* scale = static_cast<SoSurroundScale*>(surroundScale.getValue())) scale->invalidate();
    dragState = resumeState;
    constrainedAxis = -1;
    const SoEvent* event = getEvent();
    // The modifiers are held for the whole drag rather than read at each motion. Fixed points,
    // projection lines and arrows chosen at the start thus stay consistent until metaKeyChangeCB
    // restarts the drag.
    ctrlWasDown = event != nullptr && event->wasCtrlDown();
    shiftWasDown = event != nullptr && event->wasShiftDown();

    // The handle picked, through its switch or through a surrogate of its name.
    static constexpr DragState kStates[kNumHandles] = {
        MOVE_FACE_PY,     MOVE_FACE_NY,     MOVE_FACE_NX,     MOVE_FACE_PX,     MOVE_FACE_PZ,
        MOVE_FACE_NZ,     SCALE_FACE_PY,    SCALE_FACE_NY,    SCALE_FACE_NX,    SCALE_FACE_PX,
        SCALE_FACE_PZ,    SCALE_FACE_NZ,    SCALE_CORNER_PPP, SCALE_CORNER_PPN, SCALE_CORNER_PNP,
        SCALE_CORNER_PNN, SCALE_CORNER_NPP, SCALE_CORNER_NPN, SCALE_CORNER_NNP, SCALE_CORNER_NNN,
    };
    const SoPath* pick = getPickPath();
    if (dragState == DRAG_NONE && pick != nullptr) {
        for (int i = 0; i < kNumHandles && dragState == DRAG_NONE; ++i) {
            SoNode* handleSwitch = (this->*kHandles[i].switchPart).getValue();
            if (handleSwitch != nullptr && pick->containsNode(handleSwitch)) dragState = kStates[i];
        }
    }
    // Reached with DRAG_NONE when there is no pick path or it passes through none of the switches.
    // If the surrogate name matches no handle either, the state stays DRAG_NONE and drag() does
    // nothing.
    if (dragState == DRAG_NONE) {
        const SbName& surrogate = getSurrogatePartPickedName();
        for (int i = 0; i < kNumHandles && dragState == DRAG_NONE; ++i)
            if (surrogate == SbName(kHandles[i].name)) dragState = kStates[i];
    }

    // Needs dragState, constrainedAxis and ctrlWasDown to be set already, as they decide which
    // handles light up and which arrows show.
    setHighlights();
    // The states ascend from DRAG_NONE through face scales and corner scales to moves, so testing
    // from the top down needs one comparison per group.
    if (dragState >= MOVE_FACE_PX)
        translateInit();
    else if (dragState >= SCALE_CORNER_PPP)
        uniformScaleInit();
    else if (dragState >= SCALE_FACE_PX)
        faceScaleInit();
}

void SoHandleBoxDragger::drag() {
    if (dragState >= MOVE_FACE_PX)
        translateDrag();
    else if (dragState != DRAG_NONE)
        scaleDrag();
}

void SoHandleBoxDragger::dragFinish() {
    dragState = DRAG_NONE;
    resumeState = DRAG_NONE;
    setHighlights();
    if (auto* scale = static_cast<SoSurroundScale*>(surroundScale.getValue())) scale->invalidate();
}

SbBool SoHandleBoxDragger::translateInit() {
    // Set before the first motion, so that a key pressed without moving the pointer restarts from
    // the point of this drag and not from one left by an earlier drag.
    restartWorldPoint = getWorldStartingPoint();
    const WorkSpace w = workSpace();
    SbVec3f normal(0.0f, 0.0f, 0.0f);
    // For MOVE_FACE_NY the offset is 4, so the normal is (0, 1, 0). The sign of the face is
    // dropped because opposite normals describe the same plane through the starting point.
    normal[faceAxis(dragState - MOVE_FACE_PX)] = 1.0f;
    constrainedAxis = -1;
    planeProjector->setPlane(SbPlane(normal, w.start));
    // Ctrl moves the box perpendicular to the face, along this line. drag() projects onto the line
    // only if ctrlWasDown is set, so it needs no line otherwise.
    if (ctrlWasDown) lineProjector->setLine(SbLine(w.start, w.start + normal));
    return TRUE;
}

SbBool SoHandleBoxDragger::faceScaleInit() {
    // The line projector is aimed anew at every motion.
    restartWorldPoint = getWorldStartingPoint();
    return TRUE;
}

SbBool SoHandleBoxDragger::uniformScaleInit() {
    restartWorldPoint = getWorldStartingPoint();
    return TRUE;
}

SbBool SoHandleBoxDragger::translateDrag() {
    const WorkSpace w = workSpace();
    const SbVec2f locater = getNormalizedLocaterPosition();
    planeProjector->setViewVolume(getViewVolume());
    planeProjector->setWorkingSpace(w.workToWorld);
    SbVec3f hit = planeProjector->project(locater);
    if (!isFinite(hit)) return FALSE;
    // A restart resumes from the plane point, also along the normal.
    w.workToWorld.multVecMatrix(hit, restartWorldPoint);
    if (ctrlWasDown) {
        lineProjector->setViewVolume(getViewVolume());
        lineProjector->setWorkingSpace(w.workToWorld);
        hit = lineProjector->project(locater);
        if (!isFinite(hit)) return FALSE;
    }
    SbVec3f motion = hit - w.start;
    // Ctrl wins over shift: motion along the normal is already limited to one axis.
    if (!shiftWasDown || ctrlWasDown) {
        constrainedAxis = -1;
    } else {
        if (constrainedAxis == -1) {
            // Wait until the pointer has moved far enough to tell the axis.
            if (!isAdequateConstraintMotion()) return FALSE;
            // Chosen once and then kept until the next start, so the box doesn't switch axis as
            // the pointer wanders. On the +x face a motion of (0, 0.2, 0.5) picks axis 2, and the
            // loop below reduces it to (0, 0, 0.5).
            constrainedAxis = dominantAxis(motion);
            setFeedbackArrows();
        }
        for (int i = 0; i < 3; ++i)
            if (i != constrainedAxis) motion[i] = 0.0f;
    }
    // Built from the start matrix with the total motion since the start. Appending to the current
    // matrix would add up the earlier motions again.
    setMotionMatrix(appendTranslation(getStartMotionMatrix(), motion, &w.partToLocal));
    return TRUE;
}

// Returns the point that stays put while scaling. Without ctrl the scale is symmetric, about the
// centre or the middle plane; with ctrl the opposite corner or face is held. For the corner PPN
// that is (-1, -1, 1).
SbVec3f SoHandleBoxDragger::scaleFixedPoint(const SbVec3f& start) const {
    if (dragState >= SCALE_CORNER_PPP) {
        if (!ctrlWasDown) return SbVec3f(0.0f, 0.0f, 0.0f);
        return -cornerOf(dragState - SCALE_CORNER_PPP);
    }
    const int offset = dragState - SCALE_FACE_PX;
    // Keeping the other two coordinates of the start makes the drag line run straight along the
    // face's axis. It also leaves zero lengths on those axes, so scaleDrag keeps their factors at
    // 1.
    SbVec3f fixed = start;
    fixed[faceAxis(offset)] = ctrlWasDown ? -faceSign(offset) : 0.0f;
    return fixed;
}

SbBool SoHandleBoxDragger::scaleDrag() {
    const WorkSpace w = workSpace();
    const SbVec3f fixed = scaleFixedPoint(w.start);
    const SbVec3f from = w.start - fixed;
    constexpr double kTiny = 0.00001;
    // A start on the fixed point gives no line to drag along and no scale.
    if (std::fabs(from[0]) <= kTiny && std::fabs(from[1]) <= kTiny && std::fabs(from[2]) <= kTiny)
        return FALSE;
    lineProjector->setViewVolume(getViewVolume());
    lineProjector->setWorkingSpace(w.workToWorld);
    // Aimed from the fixed point through the start, so that the distance from the fixed point
    // measures the scale.
    lineProjector->setLine(SbLine(fixed, w.start));
    const SbVec3f hit = lineProjector->project(getNormalizedLocaterPosition());
    if (!isFinite(hit)) return FALSE;
    w.workToWorld.multVecMatrix(hit, restartWorldPoint);

    const SbVec3f to = hit - fixed;
    SbVec3f scale(1.0f, 1.0f, 1.0f);
    // On the +x face with start (1, 0.3, 0.2) and a hit at x = 1.5, the x factor is 1.5 / 1 = 1.5.
    // With ctrl the fixed x is -1, so it is 2.5 / 2 = 1.25. The test on oldLength also prevents
    // division by zero.
    for (int i = 0; i < 3; ++i) {
        const double oldLength = from[i];
        const double newLength = to[i];
        if (std::fabs(newLength) > kTiny && std::fabs(oldLength) > kTiny)
            scale[i] = static_cast<float>(newLength / oldLength);
        // Never inside out or flat.
        if (scale[i] < getMinScale()) scale[i] = getMinScale();
    }
    setMotionMatrix(appendScale(getStartMotionMatrix(), scale, fixed, &w.partToLocal));
    return TRUE;
}

// ---- looks

void SoHandleBoxDragger::setAllPartsActive(SbBool onOff) {
    // Child 1 is the active look and child 0 the plain one.
    const int which = onOff == TRUE ? 1 : 0;
    for (const Handle& handle : kHandles)
        setSwitchValue((this->*handle.switchPart).getValue(), which);
}

void SoHandleBoxDragger::setHighlights() {
    // One notification for all the switches below.
    const SbBool notified = enableNotify(FALSE);
    setFeedbackArrows();
    auto* style = static_cast<SoDrawStyle*>(drawStyle.getValue());
    if (style == nullptr) {
        style = static_cast<SoDrawStyle*>(getAnyPart("drawStyle", TRUE, FALSE, FALSE));
        style->style = SoDrawStyle::LINES;
    }
    style->lineWidth = 1.0f;
    style->linePattern = 0xFFFF;
    style->setOverride(FALSE);

    if (dragState >= MOVE_FACE_PX) {
        // A move carries the whole box, so every handle is shown active.
        setAllPartsActive(TRUE);
    } else {
        setAllPartsActive(FALSE);
        if (dragState >= SCALE_CORNER_PPP) {
            const int corner = dragState - SCALE_CORNER_PPP;
            // The first corner state maps to uniform1, at index 12 of kHandles. The corner's signs
            // then choose the three faces that meet there.
            setSwitchValue((this->*kHandles[12 + corner].switchPart).getValue(), 1);
            const SbVec3f c = cornerOf(corner);
            highlightAxisForScale(c[0] > 0.0f ? AXIS_PX : AXIS_NX);
            highlightAxisForScale(c[1] > 0.0f ? AXIS_PY : AXIS_NY);
            highlightAxisForScale(c[2] > 0.0f ? AXIS_PZ : AXIS_NZ);
        } else if (dragState >= SCALE_FACE_PX) {
            highlightAxisForScale(static_cast<WhichAxis>(dragState - SCALE_FACE_PX));
        }
    }
    enableNotify(notified);
    touch();
}

void SoHandleBoxDragger::highlightAxisForScale(WhichAxis axis) {
    if (axis < AXIS_PX || axis > AXIS_NZ) return;
    setSwitchValue((this->*kExtruderOfAxis[axis]).getValue(), 1);
    // A symmetric scale moves both faces.
    if (!ctrlWasDown) setSwitchValue((this->*kExtruderOfAxis[(axis + 3) % 6]).getValue(), 1);
}

void SoHandleBoxDragger::setFeedbackArrows() {
    // All arrows are hidden first, so a pair from an earlier state or axis can't linger. For
    // scales and for DRAG_NONE the method then ends with nothing shown.
    for (Part arrow : kArrowSwitches) setSwitchValue((this->*arrow).getValue(), -1);
    auto* at = static_cast<SoTranslation*>(arrowTranslation.getValue());
    if (at == nullptr) {
        at = new SoTranslation;
        setAnyPart("arrowTranslation", at, TRUE);
    }
    if (dragState < MOVE_FACE_PX) return;
    const int offset = dragState - MOVE_FACE_PX;
    const int axis = faceAxis(offset);
    SbVec3f faceCentre(0.0f, 0.0f, 0.0f);
    faceCentre[axis] = faceSign(offset);
    at->translation = faceCentre;
    auto showPair = [this](int pairAxis) {
        for (Part arrow : kArrowPairs[pairAxis]) setSwitchValue((this->*arrow).getValue(), 0);
    };
    if (ctrlWasDown) {
        showPair(axis);
        return;
    }
    // For a move on the +y face the arrows sit at (0, 1, 0), and the x and z pairs show the two
    // free directions. Once shift has settled on z, constrainedAxis is 2 and only the z pair
    // remains.
    for (int other = 0; other < 3; ++other)
        if (other != axis && (constrainedAxis == -1 || constrainedAxis == other)) showPair(other);
}
