/*
 * Implements a ball-shaped dragger that turns, scales, aims a custom axis and can keep spinning
 * after release. A press enters dragStart, which picks a state from the modifier keys and the
 * picked band, and every motion is then routed by that state. Rotation steps also go into a small
 * ring buffer, which the timer callbacks read after release to find a spin speed. The motion
 * matrix is the shared result: valueChangedCB copies it to the rotation and scaleFactor fields,
 * and the field sensors carry outside edits of those fields back. Each drag step must rebuild the
 * work space before projecting.
 */
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoTrackballDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbCylinder.h>
#include <scenecore/SbCylinderPlaneProjector.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbLineProjector.h>
#include <scenecore/SbSphere.h>
#include <scenecore/SbSphereSectionProjector.h>
#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoEvent.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTimerSensor.h>

#include <algorithm>
#include <cmath>

SO_KIT_SOURCE(SoTrackballDragger, SoDragger)

void SoTrackballDragger::initClass() {
    SO_KIT_INIT_CLASS(SoTrackballDragger, SoDragger, "TrackballDragger");
}

namespace {

// Edge tolerance for both projectors, as a fraction of the radius: on a ball of radius 2 the
// curved section reaches 1.7 from the centre, and beyond that the cursor is treated as off the
// ball.
constexpr float kEdgeTolerance = 0.85f;
// Switch value that draws no child at all; 0 and 1 choose the plain and the active look.
constexpr int kShowNone = -1;
// Lower bound for the spin timer interval, so the ball is redrawn at most about 60 times a second.
const SbTime kMinSpinInterval(1.0 / 60.0);
const SbVec3f kOrigin(0.0f, 0.0f, 0.0f);
const SbVec3f kYAxis(0.0f, 1.0f, 0.0f);

// Joins whole seconds and microseconds into one number: 1 s and 500000 us give 1.5.
double seconds(const SbTime& t) {
    long sec = 0;
    long usec = 0;
    t.getValue(sec, usec);
    return static_cast<double>(sec) + static_cast<double>(usec) * 0.000001;
}

// Transforms v as a point, so the matrix's translation applies too. Don't use it for pure
// directions.
SbVec3f mult(const SbMatrix& m, const SbVec3f& v) {
    SbVec3f out;
    m.multVecMatrix(v, out);
    return out;
}

}  // namespace

// The order matters here: catalog entries and fields first, then the instance, then parts, then
// callbacks and sensors. Connections come last because they use both field sensors.
SoTrackballDragger::SoTrackballDragger() {
    SO_KIT_CONSTRUCTOR(SoTrackballDragger);
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, SoSurroundScale, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(antiSquish, SoAntiSquish, FALSE, topSeparator, geomSeparator, TRUE);
    // Each switch gets its plain part first and its active part second. That order is what makes
    // switch value 0 mean plain and 1 mean active everywhere else.
    SO_KIT_ADD_CATALOG_ENTRY(rotatorSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(rotator, SoSeparator, TRUE, rotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorActive, SoSeparator, TRUE, rotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(XRotatorSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(XRotator, SoSeparator, TRUE, XRotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(XRotatorActive, SoSeparator, TRUE, XRotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(YRotatorSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(YRotator, SoSeparator, TRUE, YRotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(YRotatorActive, SoSeparator, TRUE, YRotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(ZRotatorSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(ZRotator, SoSeparator, TRUE, ZRotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(ZRotatorActive, SoSeparator, TRUE, ZRotatorSwitch, , TRUE);
    // Placed after the X, Y and Z bands and before the two user switches, so this rotation tilts
    // only the user axis and its band. Moved earlier, it would tilt the principal bands as well.
    SO_KIT_ADD_CATALOG_ENTRY(userAxisRotation, SoRotation, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(userAxisSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(userAxis, SoSeparator, TRUE, userAxisSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(userAxisActive, SoSeparator, TRUE, userAxisSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(userRotatorSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(userRotator, SoSeparator, TRUE, userRotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(userRotatorActive, SoSeparator, TRUE, userRotatorSwitch, , TRUE);
    // The default geometry is read once, by the first instance; later instances reuse it. It must
    // be loaded before the named defaults below are looked up.
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("trackballDragger.ot", &size);
        readDefaultParts("trackballDragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_KIT_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    // The anti-squish node removes uneven scaling from the matrices above it, so the ball stays
    // round; the sizing chooses which measure sets its even size.
    auto* squish = static_cast<SoAntiSquish*>(getAnyPart("antiSquish", TRUE));
    squish->sizing.setValue(SoAntiSquish::LONGEST_DIAGONAL);

    static const char* const parts[][2] = {
        {"rotator", "trackballRotator"},
        {"rotatorActive", "trackballRotatorActive"},
        {"XRotator", "trackballXRotator"},
        {"XRotatorActive", "trackballXRotatorActive"},
        {"YRotator", "trackballYRotator"},
        {"YRotatorActive", "trackballYRotatorActive"},
        {"ZRotator", "trackballZRotator"},
        {"ZRotatorActive", "trackballZRotatorActive"},
        {"userAxis", "trackballUserAxis"},
        {"userAxisActive", "trackballUserAxisActive"},
        {"userRotator", "trackballUserRotator"},
        {"userRotatorActive", "trackballUserRotatorActive"},
    };
    for (const auto& p : parts) setPartAsDefault(p[0], SbName(p[1]));

    setSwitchValue(rotatorSwitch.getValue(), 0);
    setSwitchValue(XRotatorSwitch.getValue(), 0);
    setSwitchValue(YRotatorSwitch.getValue(), 0);
    setSwitchValue(ZRotatorSwitch.getValue(), 0);
    setUserSwitches(kShowNone);

    // A zero turn about y leaves the user axis on y itself, which counts as a principal axis, so
    // the user parts start hidden.
    auto* userRot = static_cast<SoRotation*>(getAnyPart("userAxisRotation", TRUE));
    userRot->rotation.setValue(SbRotation(kYAxis, 0.0f));

    // setHighlights reads the state, so the state has to be set first.
    state = IDLE;
    setHighlights();

    rotBuffer = new SbRotation[kRingSize];
    timeBuffer = new SbTime[kRingSize];
    spinSensor = new SoTimerSensor(spinSensorCB, this);
    sphereProj = new SbSphereSectionProjector(kEdgeTolerance, TRUE);
    stripeProj = new SbCylinderPlaneProjector(kEdgeTolerance, TRUE);

    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(finishCB);
    addOtherEventCallback(metaKeyChangeCB);
    addValueChangedCallback(valueChangedCB);

    rotFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes the sensor fire at once instead of waiting in the delay queue, so the
    // motion matrix never lags behind an edited field.
    rotFieldSensor->setPriority(0);
    scaleFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    scaleFieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

// The timer and the field sensors carry this object as callback data, so they must go with it;
// deleting them also takes them off their queues and fields.
SoTrackballDragger::~SoTrackballDragger() {
    delete[] rotBuffer;
    delete[] timeBuffer;
    delete sphereProj;
    delete stripeProj;
    delete spinSensor;
    delete rotFieldSensor;
    delete scaleFieldSensor;
}

// Returns the state the connections were in before the call. A repeated request does nothing
// unless doItAlways is set, which the constructor uses to force the first set-up.
SbBool SoTrackballDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        // Called by hand so the motion matrix takes the fields' present values before the sensors
        // start listening; a null sensor marks a call that no field change caused.
        fieldSensorCB(this, nullptr);
        if (auto* userRot = static_cast<SoRotation*>(userAxisRotation.getValue())) {
            // The stored rotation is the lasting form of the user axis. Turning the y axis by it
            // recovers the vector, the reverse of what userStripeDrag writes.
            userRot->rotation.getValue().multVec(kYAxis, userAxisVec);
            showUserAxisIfOffAxis();
        }
        if (rotFieldSensor->getAttachedField() != &rotation) rotFieldSensor->attach(&rotation);
        if (scaleFieldSensor->getAttachedField() != &scaleFactor)
            scaleFieldSensor->attach(&scaleFactor);
    } else {
        // Sensors are detached before the base class takes its own connections down, the reverse
        // of the set-up order.
        if (rotFieldSensor->getAttachedField() != nullptr) rotFieldSensor->detach();
        if (scaleFieldSensor->getAttachedField() != nullptr) scaleFieldSensor->detach();
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

void SoTrackballDragger::setDefaultOnNonWritingFields() {
    surroundScale.setDefault(TRUE);
    antiSquish.setDefault(TRUE);
    // A visible user axis is aimed by this rotation, which is then written.
    auto* userSwitch = static_cast<SoSwitch*>(userAxisSwitch.getValue());
    if (userSwitch == nullptr || userSwitch->whichChild.getValue() == kShowNone)
        userAxisRotation.setDefault(TRUE);
    SoDragger::setDefaultOnNonWritingFields();
}

// Turning animation off stops a running spin at once. During a drag it only empties the step
// buffer, and the drag goes on; the release then ends in IDLE.
void SoTrackballDragger::setAnimationEnabled(SbBool newValue) {
    animationEnabled = newValue;
    if (!newValue) resetSpinStuff();
}

// ---- highlights

void SoTrackballDragger::setUserSwitches(int value) {
    setSwitchValue(userAxisSwitch.getValue(), value);
    setSwitchValue(userRotatorSwitch.getValue(), value);
}

// Hides the user axis when it lies within about 8 degrees of x, y or z, where it would cover a
// principal band. The vector has unit length, so one component above 0.99 is enough: (0.05, 0.998,
// 0) is hidden, (0.6, 0.8, 0) is shown.
void SoTrackballDragger::showUserAxisIfOffAxis() {
    const bool nearPrincipal = std::fabs(userAxisVec[0]) > 0.99f ||
                               std::fabs(userAxisVec[1]) > 0.99f ||
                               std::fabs(userAxisVec[2]) > 0.99f;
    setUserSwitches(nearPrincipal ? kShowNone : 1);
}

namespace {

// Shown switches only: a hidden user axis stays hidden.
void setIfShown(SoNode* node, int value) {
    auto* sw = static_cast<SoSwitch*>(node);
    if (sw != nullptr && sw->whichChild.getValue() != kShowNone)
        SoInteractionKit::setSwitchValue(sw, value);
}

}  // namespace

// Principal switches are set outright, but the user switches go through setIfShown. Setting those
// directly would make a hidden user axis appear on every highlight change.
void SoTrackballDragger::setAllPartsActive(SbBool onOff) {
    const int v = onOff == TRUE ? 1 : 0;
    setSwitchValue(rotatorSwitch.getValue(), v);
    setSwitchValue(XRotatorSwitch.getValue(), v);
    setSwitchValue(YRotatorSwitch.getValue(), v);
    setSwitchValue(ZRotatorSwitch.getValue(), v);
    setIfShown(userAxisSwitch.getValue(), v);
    setIfShown(userRotatorSwitch.getValue(), v);
}

// Single-band states first reset all parts and then raise one, so no highlight is left over from
// the previous state. IDLE and SPINNING look the same, which is why stopping a spin needs no
// highlight update.
void SoTrackballDragger::setHighlights() {
    switch (state) {
        case IDLE:
        case SPINNING: setAllPartsActive(FALSE); break;
        case FREE_ROTATING:
        case SCALING: setAllPartsActive(TRUE); break;
        case X_ROTATING:
            setAllPartsActive(FALSE);
            setSwitchValue(XRotatorSwitch.getValue(), 1);
            break;
        case Y_ROTATING:
            setAllPartsActive(FALSE);
            setSwitchValue(YRotatorSwitch.getValue(), 1);
            break;
        case Z_ROTATING:
            setAllPartsActive(FALSE);
            setSwitchValue(ZRotatorSwitch.getValue(), 1);
            break;
        case AIMING_USER_AXIS:
        case USER_AXIS_ROTATING:
            setAllPartsActive(FALSE);
            setIfShown(userAxisSwitch.getValue(), 1);
            setIfShown(userRotatorSwitch.getValue(), 1);
            break;
    }
}

// ---- dragging

void SoTrackballDragger::startCB(void*, SoDragger* d) {
    static_cast<SoTrackballDragger*>(d)->dragStart();
}

void SoTrackballDragger::motionCB(void*, SoDragger* d) {
    static_cast<SoTrackballDragger*>(d)->drag();
}

void SoTrackballDragger::finishCB(void*, SoDragger* d) {
    static_cast<SoTrackballDragger*>(d)->dragFinish();
}

// Refreshes the matrices between world space and the space below the anti-squish node, where the
// ball is round and centred on the origin. Vectors multiply from the left, so workToWorld applies
// partToLocal first, and worldToWork chains the opposite matrices in reverse order.
void SoTrackballDragger::makeWorkSpace() {
    SbMatrix localToPart;
    getPartToLocalMatrix("antiSquish", partToLocal, localToPart);
    workToWorld = partToLocal * getLocalToWorldMatrix();
    worldToWork = getWorldToLocalMatrix() * localToPart;
}

// The test is made on the switch, which sits above both looks, so it holds whichever child is
// drawn. A pick through a surrogate path does not pass through the switch and is matched by part
// name instead.
bool SoTrackballDragger::pickedBand(const SoSFNode& bandSwitch, const char* surrogateName) const {
    const SoPath* pick = getPickPath();
    SoNode* node = bandSwitch.getValue();
    if (pick != nullptr && node != nullptr && pick->containsNode(node)) return true;
    return getSurrogatePartPickedName() == SbName(surrogateName);
}

// Chooses what the whole drag will do and prepares the one projector it needs. Control wins over
// shift, and either key wins over the picked band; anything else rotates freely.
void SoTrackballDragger::dragStart() {
    const SoEvent* event = getEvent();
    if (event != nullptr) lastMotionTime = event->getTime();
    // Must be read before resetSpinStuff, which turns SPINNING into IDLE. dragFinish uses it
    // later.
    wasSpinningAtStart = state == SPINNING;
    resetSpinStuff();

    if (auto* ss = static_cast<SoSurroundScale*>(surroundScale.getValue())) ss->invalidate();
    ctrlDown = event != nullptr && event->wasCtrlDown();
    shiftDown = event != nullptr && event->wasShiftDown();

    if (ctrlDown)
        state = SCALING;
    else if (shiftDown)
        state = AIMING_USER_AXIS;
    else if (pickedBand(XRotatorSwitch, "XRotator"))
        state = X_ROTATING;
    else if (pickedBand(YRotatorSwitch, "YRotator"))
        state = Y_ROTATING;
    else if (pickedBand(ZRotatorSwitch, "ZRotator"))
        state = Z_ROTATING;
    else if (pickedBand(userRotatorSwitch, "userRotator"))
        state = USER_AXIS_ROTATING;
    else
        state = FREE_ROTATING;

    if (state == X_ROTATING) rotAxis.setValue(1.0f, 0.0f, 0.0f);
    if (state == Y_ROTATING) rotAxis.setValue(0.0f, 1.0f, 0.0f);
    if (state == Z_ROTATING) rotAxis.setValue(0.0f, 0.0f, 1.0f);
    // Copies the user axis for this drag. Like the three principal axes it is given in work space,
    // where the cylinder below is built.
    if (state == USER_AXIS_ROTATING) rotAxis = userAxisVec;

    makeWorkSpace();
    // The distance from the centre to the picked point becomes the projector radius, so the
    // surface passes under the cursor.
    const SbVec3f startWork = mult(worldToWork, getWorldStartingPoint());
    float radius = startWork.length();
    // A start at the very centre would give the projectors no surface.
    if (!(radius > 1e-6f) || !std::isfinite(radius)) radius = 1.0f;

    SbVec3f projected;
    if (state == FREE_ROTATING || state == SCALING || state == AIMING_USER_AXIS) {
        // Free rotation, scaling and aiming start on a sphere. Band rotation uses a cylinder
        // around rotAxis, so motion along the axis doesn't turn the ball.
        sphereProj->setSphere(SbSphere(kOrigin, radius));
        sphereProj->setViewVolume(getViewVolume());
        sphereProj->setWorkingSpace(workToWorld);
        simpledragger::setProjectorFront(sphereProj, getFrontOnProjector(), startWork);
        projected = sphereProj->project(getNormalizedLocaterPosition());
    } else {
        stripeProj->setCylinder(SbCylinder(SbLine(kOrigin, kOrigin + rotAxis), radius));
        stripeProj->setViewVolume(getViewVolume());
        stripeProj->setWorkingSpace(workToWorld);
        simpledragger::setProjectorFront(stripeProj, getFrontOnProjector(), startWork);
        projected = stripeProj->project(getNormalizedLocaterPosition());
    }
    // Replaces the picked point with its place on the projector surface. Otherwise the first
    // motion would measure from a point off that surface, and the ball would jump.
    setStartingPoint(mult(workToWorld, projected));

    prevWorldHitPt = getWorldStartingPoint();
    prevMotionMatrix = getStartMotionMatrix();
    // Aiming acts on the press itself, without waiting for a motion. It runs before setHighlights
    // because it may reveal the user parts, and hidden ones get no highlight.
    if (state == AIMING_USER_AXIS) userStripeDrag();
    setHighlights();
}

void SoTrackballDragger::drag() {
    switch (state) {
        case FREE_ROTATING:
        case X_ROTATING:
        case Y_ROTATING:
        case Z_ROTATING:
        case USER_AXIS_ROTATING: rotateDrag(); break;
        case SCALING: scaleDrag(); break;
        case AIMING_USER_AXIS: userStripeDrag(); break;
        case IDLE:
        case SPINNING: break;
    }
}

// Works in steps: the turn from the last hit point to the new one is appended to the matrix of the
// previous step, so the result follows the whole path of the cursor.
SbBool SoTrackballDragger::rotateDrag() {
    makeWorkSpace();
    sphereProj->setViewVolume(getViewVolume());
    sphereProj->setWorkingSpace(workToWorld);
    stripeProj->setViewVolume(getViewVolume());
    stripeProj->setWorkingSpace(workToWorld);

    // The hit point is kept in world space because the work space turns with the ball between
    // steps; it is brought into the current work space here.
    const SbVec3f lastWork = mult(worldToWork, prevWorldHitPt);
    SbVec3f newWork;
    SbRotation rot;
    if (state == FREE_ROTATING) {
        newWork = sphereProj->project(getNormalizedLocaterPosition());
        rot = sphereProj->getRotation(lastWork, newWork);
    } else {
        newWork = stripeProj->project(getNormalizedLocaterPosition());
        rot = stripeProj->getRotation(lastWork, newWork);
    }
    // The turn is given in work space about the ball's centre; partToLocal carries it into the
    // dragger's local space.
    const SbMatrix newMotion = appendRotation(prevMotionMatrix, rot, kOrigin, &partToLocal);
    prevWorldHitPt = mult(workToWorld, newWork);
    prevMotionMatrix = newMotion;
    setMotionMatrix(newMotion);

    // The last few steps, for the spin after a release.
    const SoEvent* event = getEvent();
    // The time of the last step, compared in dragFinish with the time of the release.
    if (event != nullptr) lastMotionTime = event->getTime();
    lastIndex = (lastIndex + 1) % kRingSize;
    rotBuffer[lastIndex] = rot;
    timeBuffer[lastIndex] = lastMotionTime;
    // When the next slot to write would be the oldest step, the oldest is dropped. One slot
    // therefore stays unused, and a full ring can be told from one that holds a single step.
    if ((lastIndex + 1) % kRingSize == firstIndex) firstIndex = (firstIndex + 1) % kRingSize;
    return TRUE;
}

// Moves along the line from the centre through the starting point and compares distances from the
// centre. With a start at 2 and a cursor at 3, scaleRatio gets 3 and 2.
SbBool SoTrackballDragger::scaleDrag() {
    makeWorkSpace();
    const SbVec3f startWork = mult(worldToWork, getWorldStartingPoint());
    SbLineProjector lineProj;
    lineProj.setLine(SbLine(kOrigin, startWork));
    lineProj.setViewVolume(getViewVolume());
    lineProj.setWorkingSpace(workToWorld);
    const SbVec3f newWork = lineProj.project(getNormalizedLocaterPosition());

    const float oldDist = startWork.length();
    float newDist = newWork.length();
    // A length has no sign, so a cursor that crosses the centre is marked by a negative distance:
    // 3 on the far side becomes -3.
    if (startWork.dot(newWork) < 0.0f) newDist = -newDist;
    const float s = simpledragger::scaleRatio(newDist, oldDist);

    prevWorldHitPt = mult(workToWorld, newWork);
    // Always applied to the matrix from the start of the drag. Holding a ratio of 1.5 over two
    // motions gives 1.5, not 2.25.
    setMotionMatrix(appendScale(getStartMotionMatrix(), SbVec3f(s, s, s), kOrigin, &partToLocal));
    return TRUE;
}

SbBool SoTrackballDragger::userStripeDrag() {
    makeWorkSpace();
    sphereProj->setViewVolume(getViewVolume());
    sphereProj->setWorkingSpace(workToWorld);
    // The whole visible half of the ball aims the axis.
    sphereProj->setTolerance(1.0f);
    const SbVec3f projected = sphereProj->project(getNormalizedLocaterPosition());
    // The projector is shared with free rotation, so the usual tolerance has to be put back.
    sphereProj->setTolerance(kEdgeTolerance);

    SbVec3f axis = projected;
    // A hit at the exact centre has no direction; the earlier axis is then kept.
    if (axis.length() > 0.0f) {
        axis.normalize();
        userAxisVec = axis;
    }
    // An emptied rotation part is left alone: only the axis itself changes.
    if (auto* userRot = static_cast<SoRotation*>(userAxisRotation.getValue()))
        userRot->rotation.setValue(SbRotation(kYAxis, userAxisVec));
    showUserAxisIfOffAxis();
    prevWorldHitPt = mult(workToWorld, projected);
    return TRUE;
}

void SoTrackballDragger::dragFinish() {
    if (auto* ss = static_cast<SoSurroundScale*>(surroundScale.getValue())) ss->invalidate();
    const bool rotating = state == FREE_ROTATING || state == X_ROTATING || state == Y_ROTATING ||
                          state == Z_ROTATING || state == USER_AXIS_ROTATING;
    const SoEvent* event = getEvent();
    // Only a release with no pause after the last motion flicks the ball.
    if (rotating && animationEnabled && event != nullptr && event->getTime() == lastMotionTime) {
        // Starts the clock at the release, so the first timer call turns the ball by the time
        // since then.
        lastSpinTime = SbTime::getTimeOfDay();
        spinInterval = kMinSpinInterval;
        state = SPINNING;
        // The speed is worked out on the first timer call, not here; the step buffer must stay
        // untouched until then.
        computeAverage = TRUE;
        spinSensor->setInterval(spinInterval);
        spinSensor->schedule();
    } else {
        state = IDLE;
    }
    setHighlights();
    // A press that caught a spinning ball counts as used even if nothing was dragged, so the event
    // goes no further as an ordinary click.
    if (wasSpinningAtStart && getHandleEventAction() != nullptr)
        getHandleEventAction()->setHandled();
}

// Shift and control select the drag mode, so a change of either during a drag restarts it from the
// last hit point. Other keys are ignored.
void SoTrackballDragger::metaKeyChangeCB(void*, SoDragger* d) {
    auto* self = static_cast<SoTrackballDragger*>(d);
    const int32_t key = simpledragger::grabbedKeyChange(self);
    if (!simpledragger::isShiftKey(key) && !simpledragger::isControlKey(key)) return;
    simpledragger::restartDrag(self, self->prevWorldHitPt);
}

// ---- spinning

void SoTrackballDragger::resetSpinStuff() {
    if (state == SPINNING) {
        state = IDLE;
        spinSensor->unschedule();
        renderCaching.setValue(AUTO);
    }
    firstIndex = 0;
    lastIndex = -1;
}

// Caching is turned off because the matrix changes on every call and a cache would be rebuilt each
// time. It comes before spinAnimate, which may end the spin and set caching back to AUTO.
void SoTrackballDragger::spinSensorCB(void* data, SoSensor*) {
    auto* self = static_cast<SoTrackballDragger*>(data);
    self->renderCaching.setValue(OFF);
    self->spinAnimate();
}

// Derives the spin axis and speed from the stored steps. False means there is no usable speed, and
// spinAnimate then stops the spin; this also covers a release before any step was stored.
bool SoTrackballDragger::averageSpin() {
    const int count = (lastIndex - firstIndex + 6) % kRingSize;
    if (lastIndex < 0 || count < 2) return false;
    const double span = seconds(timeBuffer[lastIndex] - timeBuffer[firstIndex]);
    // Steps stamped with one time give no speed.
    if (!(span > 0.0)) return false;
    float angle = 0.0f;
    rotBuffer[firstIndex].getValue(spinAxis, angle);
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        SbVec3f axis;
        float a = 0.0f;
        rotBuffer[(firstIndex + i) % kRingSize].getValue(axis, a);
        sum += a;
    }
    const double speed = sum / span;
    // A broken axis or speed would spoil the motion matrix for good, since each spin step builds
    // on the last.
    if (!std::isfinite(speed) || !std::isfinite(spinAxis.length())) return false;
    spinSpeed = static_cast<float>(speed);
    return true;
}

// Turns the ball by speed times real elapsed time, so a late timer changes smoothness but not
// speed: 3 radians a second over 0.02 s gives 0.06 radians.
void SoTrackballDragger::spinAnimate() {
    const SbTime now = SbTime::getTimeOfDay();
    const SbTime elapsed = now - lastSpinTime;
    lastSpinTime = now;
    const double dt = seconds(elapsed);

    if (computeAverage) {
        if (!averageSpin()) {
            resetSpinStuff();
            return;
        }
        computeAverage = FALSE;
    }

    SbMatrix spin;
    spin.setRotate(SbRotation(spinAxis, static_cast<float>(spinSpeed * dt)));
    transformMatrixToLocalSpace(spin, spin, "antiSquish");
    // The spin stands on the left so that it acts before the existing motion, in the dragger's own
    // space.
    setMotionMatrix(spin * getMotionMatrix());

    // Follow how late the timer fires, but never faster than 60 a second.
    const double interval = spinInterval.getValue();
    const double late = elapsed.getValue();
    // With an interval of 0.020 s, a call after 0.030 s stretches it to 0.021. One after 0.020 s
    // shortens it to 0.01833, halfway to the minimum, as that is below 0.019. Between 1.025 and
    // 1.05 times the interval nothing changes.
    double next = interval;
    if (late > interval * 1.05)
        next = interval * 1.05;
    else if (late < interval * 1.025)
        next = std::min(interval * 0.95, interval - (interval - kMinSpinInterval.getValue()) * 0.5);
    spinInterval = SbTime(next);
    if (spinInterval < kMinSpinInterval) spinInterval = kMinSpinInterval;

    spinSensor->setInterval(spinInterval);
    // The next call is timed from this one, so delays don't pile up into a burst of overdue calls.
    spinSensor->setBaseTime(lastSpinTime + spinInterval);
    spinSensor->schedule();
}

// ---- fields and motion

void SoTrackballDragger::valueChangedCB(void*, SoDragger* d) {
    auto* self = static_cast<SoTrackballDragger*>(d);
    const SbMatrix motion = self->getMotionMatrix();
    SbVec3f t;
    SbVec3f s;
    SbRotation r;
    SbRotation so;
    getTransformFast(motion, t, r, s, so);
    const bool rotAttached = self->rotFieldSensor->getAttachedField() != nullptr;
    const bool scaleAttached = self->scaleFieldSensor->getAttachedField() != nullptr;
    self->rotFieldSensor->detach();
    self->scaleFieldSensor->detach();
    if (self->rotation.getValue() != r) self->rotation.setValue(r);
    if (self->scaleFactor.getValue() != s) self->scaleFactor.setValue(s);
    if (rotAttached) self->rotFieldSensor->attach(&self->rotation);
    if (scaleAttached) self->scaleFieldSensor->attach(&self->scaleFactor);
}

void SoTrackballDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}
