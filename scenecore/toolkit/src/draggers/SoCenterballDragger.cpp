/*
 * Builds a dragger that turns about a movable centre out of a ball, three stripes and three centre
 * changers. Turning the ball or a stripe changes the motion matrix, and valueChangedCB copies its
 * rotation to the rotation field. Motion of a centre changer is shifted by
 * transferCenterDraggerMotion into translateToCenter and the center field. In the other direction,
 * two field sensors call fieldSensorCB, which works edited fields into the matrices. Code that
 * sets a field from a drag detaches that field's sensor first, so the two directions do not feed
 * each other.
 */
#include <scenecore/SoCenterballDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoRotateCylindricalDragger.h>
#include <scenecore/SoRotateSphericalDragger.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTranslate2Dragger.h>

#include <string>

SO_KIT_SOURCE(SoCenterballDragger, SoDragger)

void SoCenterballDragger::initClass() {
    SO_KIT_INIT_CLASS(SoCenterballDragger, SoDragger, "CenterballDragger");
}

namespace {

// As the value of an SoSwitch, -1 shows no child, while 0 shows the first one.
constexpr int kShowNone = -1;
// A little below a quarter turn, as the stripes have always been placed.
constexpr float kQuarterTurn = 1.57079f;

const char* const kAxisRotators[] = {"XRotator", "YRotator", "ZRotator"};
const char* const kCenterChangers[] = {"XCenterChanger", "YCenterChanger", "ZCenterChanger"};

}  // namespace

SoCenterballDragger::SoCenterballDragger() {
    SO_KIT_CONSTRUCTOR(SoCenterballDragger);
    SO_KIT_ADD_CATALOG_ENTRY(translateToCenter, SoMatrixTransform, TRUE, topSeparator,
                             geomSeparator, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, SoSurroundScale, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(antiSquish, SoAntiSquish, FALSE, topSeparator, geomSeparator, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(lightModel, SoLightModel, TRUE, topSeparator, geomSeparator, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(XAxisSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(XAxis, SoSeparator, TRUE, XAxisSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(YAxisSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(YAxis, SoSeparator, TRUE, YAxisSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(ZAxisSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(ZAxis, SoSeparator, TRUE, ZAxisSwitch, , TRUE);
    // The order from here on matters, because rotX90, rotY90 and rot2X90 add up for the parts
    // after them. A cylindrical dragger turns about its local y axis: YRotator comes before any
    // rotation and keeps y, ZRotator follows rotX90, which takes y to z, and XRotator follows all
    // three, which take y to z and then to x.
    SO_KIT_ADD_CATALOG_ENTRY(rotator, SoRotateSphericalDragger, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(YRotator, SoRotateCylindricalDragger, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(ZCenterChanger, SoTranslate2Dragger, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotX90, SoRotation, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(ZRotator, SoRotateCylindricalDragger, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(YCenterChanger, SoTranslate2Dragger, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotY90, SoRotation, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(XCenterChanger, SoTranslate2Dragger, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rot2X90, SoRotation, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(XRotator, SoRotateCylindricalDragger, TRUE, topSeparator, , TRUE);
    // The default geometry is shared by the class, so one reading by the first instance is enough.
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("centerballDragger.ot", &size);
        readDefaultParts("centerballDragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_KIT_ADD_FIELD(center, (0.0f, 0.0f, 0.0f));
    SO_KIT_INIT_INSTANCE();

    auto* squish = static_cast<SoAntiSquish*>(getAnyPart("antiSquish", TRUE));
    squish->sizing.setValue(SoAntiSquish::LONGEST_DIAGONAL);

    auto* phong = new SoLightModel;
    phong->model.setValue(SoLightModel::PHONG);
    setAnyPartAsDefault("lightModel", phong, TRUE, TRUE);

    // Asking with TRUE creates these parts now. setUpConnections finds its children through
    // childOf, which reads the fields without creating anything, so a part missing by then would
    // not be hooked up.
    for (const char* part : {"rotator", "XRotator", "YRotator", "ZRotator", "XCenterChanger",
                             "YCenterChanger", "ZCenterChanger"})
        getAnyPart(part, TRUE);

    setPartAsDefault("XAxis", SbName("centerballXAxis"));
    setPartAsDefault("YAxis", SbName("centerballYAxis"));
    setPartAsDefault("ZAxis", SbName("centerballZAxis"));
    // The axes start hidden; setSwitches shows them during a drag.
    setSwitchValue(XAxisSwitch.getValue(), kShowNone);
    setSwitchValue(YAxisSwitch.getValue(), kShowNone);
    setSwitchValue(ZAxisSwitch.getValue(), kShowNone);

    auto* aboutX = new SoRotation;
    aboutX->rotation.setValue(SbVec3f(1.0f, 0.0f, 0.0f), kQuarterTurn);
    auto* aboutY = new SoRotation;
    aboutY->rotation.setValue(SbVec3f(0.0f, 1.0f, 0.0f), kQuarterTurn);
    // One node serves as both rotX90 and rot2X90. The reference held here keeps it alive across
    // the two calls and is released once both parts have been set.
    aboutX->ref();
    setAnyPartAsDefault("rotX90", aboutX, TRUE, TRUE);
    setAnyPartAsDefault("rot2X90", aboutX, TRUE, TRUE);
    aboutX->unref();
    setAnyPartAsDefault("rotY90", aboutY, TRUE, TRUE);

    addValueChangedCallback(valueChangedCB);
    rotFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes a sensor fire at once rather than from the delay queue, so the matrices are
    // up to date as soon as a field has been set.
    rotFieldSensor->setPriority(0);
    centerFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    centerFieldSensor->setPriority(0);
    // The second TRUE forces the hook-up whatever connectionsSetUp holds. Both sensors must exist
    // by now, since they are attached there.
    setUpConnections(TRUE, TRUE);
}

// The sensors watch fields of this object and carry a pointer to it, so they are deleted while
// those fields still exist.
SoCenterballDragger::~SoCenterballDragger() {
    delete rotFieldSensor;
    delete centerFieldSensor;
}

namespace {

// Gives null if there is no such field or the part is empty. The cast is unchecked, so name must
// be that of a part holding a dragger.
SoDragger* childOf(SoCenterballDragger* self, const char* name) {
    auto* field = static_cast<SoSFNode*>(self->getField(name));
    return field != nullptr ? static_cast<SoDragger*>(field->getValue()) : nullptr;
}

// The parts of a child dragger that take the centre ball's look.
void setLook(SoDragger* child, const char* main, const char* look, SoNode* blank) {
    // With main "rotator" and look "centerballStripe", the child's rotator part becomes
    // centerballStripe and its rotatorActive part becomes centerballStripeActive. This relies on
    // the active geometry being named with the same suffix.
    const std::string active = std::string(main) + "Active";
    const std::string lookActive = std::string(look) + "Active";
    child->setPartAsDefault(main, SbName(look));
    child->setPartAsDefault(active.c_str(), SbName(lookActive.c_str()));
    child->setPartAsDefault("feedback", blank);
    child->setPartAsDefault("feedbackActive", blank);
}

}  // namespace

SbBool SoCenterballDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    // Without this test a repeated call would add the start and finish callbacks to each child a
    // second time.
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        // One empty separator replaces the feedback geometry of all the children, so their own
        // feedback does not show. The reference keeps it alive until the last child has been given
        // it.
        auto* blank = new SoSeparator;
        blank->ref();
        if (SoDragger* ball = childOf(this, "rotator")) {
            setLook(ball, "rotator", "centerballRotator", blank);
            registerChildDragger(ball);
            ball->addStartCallback(kidStartCB, this);
            ball->addFinishCallback(kidFinishCB, this);
        }
        for (const char* name : kAxisRotators) {
            SoDragger* stripe = childOf(this, name);
            if (stripe == nullptr) continue;
            setLook(stripe, "rotator", "centerballStripe", blank);
            registerChildDragger(stripe);
            stripe->addStartCallback(kidStartCB, this);
            stripe->addFinishCallback(kidFinishCB, this);
        }
        for (const char* name : kCenterChangers) {
            SoDragger* changer = childOf(this, name);
            if (changer == nullptr) continue;
            setLook(changer, "translator", "centerballCenterChanger", blank);
            changer->setPartAsDefault("xAxisFeedback", SbName("centerballCenterXAxisFeedback"));
            changer->setPartAsDefault("yAxisFeedback", SbName("centerballCenterYAxisFeedback"));
            // A centre changer must not drag the whole ball along through the shared motion
            // matrix. It is registered as moving independently, and valueChangedCB transfers its
            // motion to the centre instead.
            registerChildDraggerMovingIndependently(changer);
            changer->addStartCallback(kidStartCB, this);
            changer->addFinishCallback(kidFinishCB, this);
        }
        blank->unref();
        // A null sensor makes the callback apply center as well as rotation, which brings the
        // matrices in line with the fields before the sensors start watching.
        fieldSensorCB(this, nullptr);
        if (rotFieldSensor->getAttachedField() != &rotation) rotFieldSensor->attach(&rotation);
        if (centerFieldSensor->getAttachedField() != &center) centerFieldSensor->attach(&center);
    } else {
        // Disconnecting runs in the reverse order: the sensors go first, so field changes no
        // longer reach the matrices, and the base class goes last, after the children are
        // unhooked.
        if (rotFieldSensor->getAttachedField() != nullptr) rotFieldSensor->detach();
        if (centerFieldSensor->getAttachedField() != nullptr) centerFieldSensor->detach();
        auto unhook = [this](SoDragger* child) {
            child->removeStartCallback(kidStartCB, this);
            child->removeFinishCallback(kidFinishCB, this);
        };
        if (SoDragger* ball = childOf(this, "rotator")) {
            unregisterChildDragger(ball);
            unhook(ball);
        }
        for (const char* name : kAxisRotators) {
            if (SoDragger* stripe = childOf(this, name)) {
                unregisterChildDragger(stripe);
                unhook(stripe);
            }
        }
        for (const char* name : kCenterChangers) {
            if (SoDragger* changer = childOf(this, name)) {
                unregisterChildDraggerMovingIndependently(changer);
                unhook(changer);
            }
        }
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

// Fields marked as default are left out when the dragger is written. These parts can be skipped
// because the constructor builds them again, and the state that matters is in rotation and center.
void SoCenterballDragger::setDefaultOnNonWritingFields() {
    for (SoSFNode* part : {&surroundScale, &antiSquish, &translateToCenter, &rotator, &XRotator,
                           &YRotator, &ZRotator, &XCenterChanger, &YCenterChanger, &ZCenterChanger})
        part->setDefault(TRUE);
    SoDragger::setDefaultOnNonWritingFields();
}

// ---- highlights

void SoCenterballDragger::kidStartCB(void* data, SoDragger* child) {
    auto* self = static_cast<SoCenterballDragger*>(data);
    // The highlight is about to change which geometry is shown, so the surround scale is told to
    // measure again. kidFinishCB does the same when the highlight goes away.
    if (auto* ss = static_cast<SoSurroundScale*>(self->surroundScale.getValue())) ss->invalidate();
    self->setSwitches(child);
}

void SoCenterballDragger::kidFinishCB(void* data, SoDragger*) {
    auto* self = static_cast<SoCenterballDragger*>(data);
    if (auto* ss = static_cast<SoSurroundScale*>(self->surroundScale.getValue())) ss->invalidate();
    self->setSwitches(nullptr);
}

// The null test is needed because an empty part also has a null value and would otherwise match a
// null child.
bool SoCenterballDragger::isCenterChanger(const SoDragger* child) const {
    return child != nullptr &&
           (child == XCenterChanger.getValue() || child == YCenterChanger.getValue() ||
            child == ZCenterChanger.getValue());
}

namespace {

// The switch belongs to the child's own kit, so it is reached by field name. An empty part or an
// unknown field name is skipped.
void setChildSwitch(SoSFNode& childPart, const char* switchName, int value) {
    auto* child = static_cast<SoDragger*>(childPart.getValue());
    if (child == nullptr) return;
    auto* field = static_cast<SoSFNode*>(child->getField(switchName));
    if (field != nullptr) SoInteractionKit::setSwitchValue(field->getValue(), value);
}

}  // namespace

// Chooses the highlight for the child being dragged; null puts everything back to inactive. The
// ball lights every part and shows all three axes, a centre changer lights the three changers and
// shows all axes, and a stripe lights itself and shows its own axis. For XRotator that means its
// rotatorSwitch gets 1 and XAxisSwitch gets 0, while the other child switches get 0 and the other
// axis switches -1.
void SoCenterballDragger::setSwitches(SoDragger* activeChild) {
    const bool r = activeChild != nullptr && activeChild == rotator.getValue();
    const bool c = isCenterChanger(activeChild);
    const bool x = activeChild != nullptr && activeChild == XRotator.getValue();
    const bool y = activeChild != nullptr && activeChild == YRotator.getValue();
    const bool z = activeChild != nullptr && activeChild == ZRotator.getValue();
    setChildSwitch(rotator, "rotatorSwitch", r ? 1 : 0);
    for (SoSFNode* changer : {&XCenterChanger, &YCenterChanger, &ZCenterChanger})
        setChildSwitch(*changer, "translatorSwitch", r || c ? 1 : 0);
    setChildSwitch(XRotator, "rotatorSwitch", r || x ? 1 : 0);
    setChildSwitch(YRotator, "rotatorSwitch", r || y ? 1 : 0);
    setChildSwitch(ZRotator, "rotatorSwitch", r || z ? 1 : 0);
    setSwitchValue(XAxisSwitch.getValue(), r || c || x ? 0 : kShowNone);
    setSwitchValue(YAxisSwitch.getValue(), r || c || y ? 0 : kShowNone);
    setSwitchValue(ZAxisSwitch.getValue(), r || c || z ? 0 : kShowNone);
}

// ---- centre and motion

const SbMatrix& SoCenterballDragger::centerMatrix() {
    // TRUE creates the transform if it is missing. The reference returned points into the node's
    // field, so a caller that needs the old value after setCenterMatrix has to copy it.
    auto* node = static_cast<SoMatrixTransform*>(getAnyPart("translateToCenter", TRUE));
    return node->matrix.getValue();
}

void SoCenterballDragger::setCenterMatrix(const SbMatrix& m) {
    auto* node = static_cast<SoMatrixTransform*>(getAnyPart("translateToCenter", TRUE));
    node->matrix.setValue(m);
}

// The centre is copied at the start of a drag, because transferCenterDraggerMotion builds each new
// centre from this copy and not from the current one.
void SoCenterballDragger::saveStartParameters() {
    SoDragger::saveStartParameters();
    savedTransToCenter = centerMatrix();
}

void SoCenterballDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* self = static_cast<SoCenterballDragger*>(dragger);
    SoDragger* active = self->getActiveChildDragger();
    if (self->isCenterChanger(active)) {
        // The transfer resets the child's motion matrix, which could lead straight back into this
        // callback. The earlier setting is restored, not simply switched on, in case the caller
        // had already disabled callbacks.
        const SbBool was = self->enableValueChangedCallbacks(FALSE);
        self->transferCenterDraggerMotion(active);
        self->enableValueChangedCallbacks(was);
        return;
    }
    const SbMatrix motion = self->getMotionMatrix();
    SbVec3f t;
    SbVec3f s;
    SbRotation r;
    SbRotation so;
    // The motion is split up about the current centre. Just r is used; the translation, scale and
    // scale orientation are dropped.
    motion.getTransform(t, r, s, so, self->center.getValue());
    const bool attached = self->rotFieldSensor->getAttachedField() != nullptr;
    // Setting rotation with the sensor attached would call fieldSensorCB, which sets the motion
    // matrix and so comes back here. The sensor is attached again only if it was before, so a
    // disconnected dragger stays disconnected.
    self->rotFieldSensor->detach();
    if (self->rotation.getValue() != r) self->rotation.setValue(r);
    if (attached) self->rotFieldSensor->attach(&self->rotation);
}

// Takes the motion out of a centre changer and puts it into the centre, so that the changer itself
// stays at identity and follows translateToCenter with the other parts.
void SoCenterballDragger::transferCenterDraggerMotion(SoDragger* child) {
    SbMatrix childMotion = child->getMotionMatrix();
    const bool identity = childMotion == SbMatrix::identity();
    // Nothing has moved: the child is at rest and the centre is where the drag began. If the child
    // is at identity but the centre differs, the drag has come back to its start, and the saved
    // centre is restored below.
    if (identity && centerMatrix() == savedTransToCenter) return;
    if (!identity) {
        // The child is reset before its motion is converted, so that its local space no longer
        // includes that motion. Going through world space then expresses the motion in this
        // dragger's space.
        child->setMotionMatrix(SbMatrix::identity());
        SbMatrix inWorld;
        child->transformMatrixLocalToWorld(childMotion, inWorld);
        transformMatrixWorldToLocal(inWorld, childMotion);
    }
    // The starting centre is the base, so steps do not pile up: from a centre at x = 0, child
    // motions of 1 and then 3 give centres at 1 and 3, not 1 and 4.
    const SbMatrix newCenter = identity ? savedTransToCenter : savedTransToCenter * childMotion;
    setCenterMatrix(newCenter);

    // Row 3 holds the translation, since vectors are rows here. A last row of (2, 0, 1, 1) gives
    // the centre (2, 0, 1).
    const SbVec3f c(newCenter[3][0], newCenter[3][1], newCenter[3][2]);
    const bool attached = centerFieldSensor->getAttachedField() != nullptr;
    // The centre matrix is already set, so the sensor is kept from writing it a second time and
    // calling valueChanged.
    centerFieldSensor->detach();
    if (center.getValue() != c) center.setValue(c);
    if (attached) centerFieldSensor->attach(&center);

    // The part above the child moved: its path matrices are stale.
    SoPath* path = child->createPathToThis();
    // A new path starts with no references. Holding one across setTempPathToThis lets the child
    // take its own, and the path is freed afterwards if nobody did.
    if (path != nullptr) path->ref();
    child->setTempPathToThis(path);
    if (path != nullptr) path->unref();
}

// Works out which field changed. A change to center rebuilds the centre matrix, a change to
// rotation updates the motion matrix, and with no known trigger both are done.
void SoCenterballDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    auto* self = static_cast<SoCenterballDragger*>(data);
    SoField* trigger =
        sensor != nullptr ? static_cast<SoFieldSensor*>(sensor)->getTriggerField() : nullptr;
    if (trigger == &self->center || trigger == nullptr) {
        SbMatrix m;
        m.setTranslate(self->center.getValue());
        self->setCenterMatrix(m);
        if (trigger == &self->center) {
            // The motion matrix is left as it is when center changes, so setMotionMatrix is not
            // called and listeners have to be notified here.
            self->valueChanged();
            return;
        }
    }
    // Starting from the current matrix keeps those parts of the motion that the fields do not
    // describe.
    SbMatrix motion = self->getMotionMatrix();
    self->workFieldsIntoTransform(motion);
    self->setMotionMatrix(motion);
}

// The surround scale sizes the ball only; it does not move it here.
void SoCenterballDragger::getBoundingBox(SoGetBoundingBoxAction* action) {
    auto* ss = static_cast<SoSurroundScale*>(surroundScale.getValue());
    // The flag belongs to the surround scale node, so its old value is put back after the
    // traversal. An empty part has no flag to change.
    const SbBool was = ss != nullptr ? ss->isDoingTranslations() : FALSE;
    if (ss != nullptr) ss->setDoingTranslations(FALSE);
    SoDragger::getBoundingBox(action);
    if (ss != nullptr) ss->setDoingTranslations(was);
}

// Uses the same setting as getBoundingBox, so that matrices and boxes for this dragger agree on
// where the ball is.
void SoCenterballDragger::getMatrix(SoGetMatrixAction* action) {
    auto* ss = static_cast<SoSurroundScale*>(surroundScale.getValue());
    const SbBool was = ss != nullptr ? ss->isDoingTranslations() : FALSE;
    if (ss != nullptr) ss->setDoingTranslations(FALSE);
    SoBaseKit::getMatrix(action);
    if (ss != nullptr) ss->setDoingTranslations(was);
}
