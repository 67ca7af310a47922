/*
 * Moves a point with three line and three plane translators, showing one line and the plane across
 * it at a time, with feedback that follows the drag. The translators' drags arrive through
 * SoDragger callbacks: dragStart notes the child, Shift and the local hit point, drag refreshes
 * the feedback, dragFinish hides it. A Control press shows the next line and plane and hands a
 * running drag to the matching new child. Feedback is placed by limitBox, a world-space box that
 * jumps by half its size when the hit point gets too near a face.
 */
#include <scenecore/SoDragPointDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbLine.h>
#include <scenecore/SbLineProjector.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoNodeKitPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTranslate1Dragger.h>
#include <scenecore/SoTranslate2Dragger.h>
#include <scenecore/SoTranslation.h>

#include <algorithm>
#include <cmath>
#include <string>

SO_KIT_SOURCE(SoDragPointDragger, SoDragger)

void SoDragPointDragger::initClass() {
    SO_KIT_INIT_CLASS(SoDragPointDragger, SoDragger, "DragPointDragger");
}

namespace {

// Values for the switches: 0 draws the first child and -1 draws none. planeFeedbackSwitch also
// takes 1 and 2, for its other children.
constexpr int kShow = 0;
constexpr int kHide = -1;
// A little below a quarter turn, as the translators have always been placed.
constexpr float kQuarterTurn = 1.57079f;

// Both tables run in x, y, z order, a plane standing at the index of the axis across it: yz 0, xz
// 1, xy 2. setUpConnections pairs them by index with its tables of looks.
const char* const kLineTranslators[] = {"xTranslator", "yTranslator", "zTranslator"};
const char* const kPlaneTranslators[] = {"yzTranslator", "xzTranslator", "xyTranslator"};

// One bounding-box action serves every drag-point dragger.
SoGetBoundingBoxAction* sharedBoxAction = nullptr;

}  // namespace

SoDragPointDragger::SoDragPointDragger() {
    SO_KIT_CONSTRUCTOR(SoDragPointDragger);
    // The line and plane translators work along x and in xy, so the x line and the xy plane need
    // no turn. The others sit behind a quarter turn: rotX lays xy onto xz, rotY lays x along z and
    // xy onto yz, and rotZ lays x onto y.
    SO_KIT_ADD_CATALOG_ENTRY(noRotSep, SoSeparator, FALSE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xTranslatorSwitch, SoSwitch, FALSE, noRotSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xTranslator, SoTranslate1Dragger, TRUE, xTranslatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xyTranslatorSwitch, SoSwitch, FALSE, noRotSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xyTranslator, SoTranslate2Dragger, TRUE, xyTranslatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotXSep, SoSeparator, FALSE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(rotX, SoRotation, TRUE, rotXSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xzTranslatorSwitch, SoSwitch, FALSE, rotXSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xzTranslator, SoTranslate2Dragger, TRUE, xzTranslatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotYSep, SoSeparator, FALSE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(rotY, SoRotation, TRUE, rotYSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(zTranslatorSwitch, SoSwitch, FALSE, rotYSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(zTranslator, SoTranslate1Dragger, TRUE, zTranslatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yzTranslatorSwitch, SoSwitch, FALSE, rotYSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(yzTranslator, SoTranslate2Dragger, TRUE, yzTranslatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotZSep, SoSeparator, FALSE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(rotZ, SoRotation, TRUE, rotZSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(yTranslatorSwitch, SoSwitch, FALSE, rotZSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(yTranslator, SoTranslate1Dragger, TRUE, yTranslatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xFeedbackSwitch, SoSwitch, FALSE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xFeedbackSep, SoSeparator, FALSE, xFeedbackSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xFeedbackTranslation, SoTranslation, FALSE, xFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xFeedback, SoSeparator, TRUE, xFeedbackSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yFeedbackSwitch, SoSwitch, FALSE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(yFeedbackSep, SoSeparator, FALSE, yFeedbackSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(yFeedbackTranslation, SoTranslation, FALSE, yFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(yFeedback, SoSeparator, TRUE, yFeedbackSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zFeedbackSwitch, SoSwitch, FALSE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(zFeedbackSep, SoSeparator, FALSE, zFeedbackSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(zFeedbackTranslation, SoTranslation, FALSE, zFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(zFeedback, SoSeparator, TRUE, zFeedbackSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(planeFeedbackSep, SoSeparator, FALSE, topSeparator, geomSeparator,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(planeFeedbackTranslation, SoTranslation, FALSE, planeFeedbackSep, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(planeFeedbackSwitch, SoSwitch, FALSE, planeFeedbackSep, , FALSE);
    // The order of these three entries gives their indices in planeFeedbackSwitch, yz 0, xz 1 and
    // xy 2, and setFeedbackGeometry selects by those numbers.
    SO_KIT_ADD_CATALOG_ENTRY(yzFeedback, SoSeparator, TRUE, planeFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xzFeedback, SoSeparator, TRUE, planeFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xyFeedback, SoSeparator, TRUE, planeFeedbackSwitch, , TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry("dragPointDragger.ot", &size);
        readDefaultParts("dragPointDragger.ot", bytes, size);
    }
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_INIT_INSTANCE();

    const struct {
        const char* part;
        SbVec3f axis;
    } turns[] = {{"rotX", SbVec3f(1.0f, 0.0f, 0.0f)},
                 {"rotY", SbVec3f(0.0f, 1.0f, 0.0f)},
                 {"rotZ", SbVec3f(0.0f, 0.0f, 1.0f)}};
    for (const auto& turn : turns) {
        auto* rot = new SoRotation;
        rot->rotation.setValue(turn.axis, kQuarterTurn);
        setAnyPartAsDefault(turn.part, rot, TRUE, TRUE);
    }

    for (const char* name : {"xTranslator", "yTranslator", "zTranslator", "yzTranslator",
                             "xzTranslator", "xyTranslator"})
        getAnyPart(name, TRUE, FALSE, FALSE);

    setPartAsDefault("xFeedback", SbName("dragPointXFeedback"));
    setPartAsDefault("yFeedback", SbName("dragPointYFeedback"));
    setPartAsDefault("zFeedback", SbName("dragPointZFeedback"));
    setPartAsDefault("yzFeedback", SbName("dragPointYZFeedback"));
    setPartAsDefault("xzFeedback", SbName("dragPointXZFeedback"));
    setPartAsDefault("xyFeedback", SbName("dragPointXYFeedback"));

    // The y line and the xz plane.
    setSwitchValue(xTranslatorSwitch.getValue(), kHide);
    setSwitchValue(yTranslatorSwitch.getValue(), kShow);
    setSwitchValue(zTranslatorSwitch.getValue(), kHide);
    setSwitchValue(yzTranslatorSwitch.getValue(), kHide);
    setSwitchValue(xzTranslatorSwitch.getValue(), kShow);
    setSwitchValue(xyTranslatorSwitch.getValue(), kHide);

    // No child is dragging yet, so this hides the feedback; it also measures the feedback parts
    // and sizes the limit box for the first time.
    updateLimitBoxAndFeedback();

    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(finishCB);
    addOtherEventCallback(metaKeyChangeCB);
    addValueChangedCallback(valueChangedCB);
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes the sensor fire at once on a change instead of waiting in a queue, so the
    // matrix follows the field directly.
    fieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);
}

SoDragPointDragger::~SoDragPointDragger() {
    // updateLimitBoxAndFeedback keeps a reference on each remembered axis node; the loop after
    // this gives them back.
    delete fieldSensor;
    for (SoNode* node : {oldXAxisNode, oldYAxisNode, oldZAxisNode})
        if (node != nullptr) node->unref();
}

// Looks the part up without making it, so the result is null for a translator that is not there,
// and callers have to check.
SoDragger* SoDragPointDragger::translatorPart(const char* name) {
    return static_cast<SoDragger*>(getAnyPart(name, FALSE, FALSE, FALSE));
}

// Connecting gives each translator its looks, registers it so that its motion passes to this
// dragger, and brings the matrix up to the field. The base class goes first when connecting and
// last when disconnecting. Returns onOff if there was nothing to do, otherwise !onOff.
SbBool SoDragPointDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        // An empty separator takes the place of the children's own feedback. The reference held
        // here keeps it alive while parts take and drop it; the final unref leaves it to them, or
        // frees it if no child took it.
        auto* blank = new SoSeparator;
        blank->ref();
        auto setLook = [blank](SoDragger* child, const char* look) {
            // The active look is the plain name with a suffix: dragPointXTranslatorTranslator
            // becomes dragPointXTranslatorTranslatorActive.
            const std::string active = std::string(look) + "Active";
            child->setPartAsDefault("translator", SbName(look));
            child->setPartAsDefault("translatorActive", SbName(active.c_str()));
            child->setPartAsDefault("feedback", blank);
            child->setPartAsDefault("feedbackActive", blank);
        };
        const char* const lineLooks[] = {"dragPointXTranslatorTranslator",
                                         "dragPointYTranslatorTranslator",
                                         "dragPointZTranslatorTranslator"};
        const char* const planeLooks[] = {"dragPointYZTranslatorTranslator",
                                          "dragPointXZTranslatorTranslator",
                                          "dragPointXYTranslatorTranslator"};
        SoDragger* lines[3];
        for (int i = 0; i < 3; ++i) lines[i] = translatorPart(kLineTranslators[i]);
        for (int i = 0; i < 3; ++i) {
            if (lines[i] == nullptr) continue;
            setLook(lines[i], lineLooks[i]);
            registerChildDragger(lines[i]);
        }
        SoDragger* planes[3];
        for (int i = 0; i < 3; ++i) planes[i] = translatorPart(kPlaneTranslators[i]);
        for (int i = 0; i < 3; ++i) {
            if (planes[i] == nullptr) continue;
            setLook(planes[i], planeLooks[i]);
            // Only this dragger's own feedback is ever shown.
            planes[i]->setPartAsDefault("xAxisFeedback", blank);
            planes[i]->setPartAsDefault("yAxisFeedback", blank);
            registerChildDragger(planes[i]);
        }
        blank->unref();
        // Runs before the sensor is attached, so that a translation already in the field reaches
        // the matrix even though no change is reported for it.
        fieldSensorCB(this, nullptr);
        if (fieldSensor->getAttachedField() != &translation) fieldSensor->attach(&translation);
    } else {
        for (const char* name : kLineTranslators)
            if (SoDragger* child = translatorPart(name)) unregisterChildDragger(child);
        for (const char* name : kPlaneTranslators)
            if (SoDragger* child = translatorPart(name)) unregisterChildDragger(child);
        if (fieldSensor->getAttachedField() != nullptr) fieldSensor->detach();
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

void SoDragPointDragger::setDefaultOnNonWritingFields() {
    // Marked default to keep these parts out of written files; the translation field is what
    // records the dragger's position.
    for (SoSFNode* part : {&xFeedbackTranslation, &yFeedbackTranslation, &zFeedbackTranslation,
                           &planeFeedbackTranslation, &xTranslator, &yTranslator, &zTranslator,
                           &xyTranslator, &xzTranslator, &yzTranslator})
        part->setDefault(TRUE);
    SoDragger::setDefaultOnNonWritingFields();
}

// ---- dragger sets

namespace {

// A missing switch counts as hidden, and a child index other than kHide counts as showing.
bool isShowing(SoNode* node) {
    auto* sw = static_cast<SoSwitch*>(node);
    return sw != nullptr && sw->whichChild.getValue() != kHide;
}

}  // namespace

// Steps through the cycle x with yz, y with xz, z with xy, then x again. The visible line alone
// decides the step, tested in that order; if no line shows, nothing changes, not even a visible
// plane.
void SoDragPointDragger::showNextDraggerSet() {
    // Values for the x, y, z lines, then the yz, xz, xy planes.
    int next[6];
    if (isShowing(xTranslatorSwitch.getValue())) {
        const int ys[] = {kHide, kShow, kHide, kHide, kShow, kHide};
        std::copy(ys, ys + 6, next);
    } else if (isShowing(yTranslatorSwitch.getValue())) {
        const int zs[] = {kHide, kHide, kShow, kHide, kHide, kShow};
        std::copy(zs, zs + 6, next);
    } else if (isShowing(zTranslatorSwitch.getValue())) {
        const int xs[] = {kShow, kHide, kHide, kShow, kHide, kHide};
        std::copy(xs, xs + 6, next);
    } else {
        return;
    }
    SoSFNode* switches[] = {&xTranslatorSwitch,  &yTranslatorSwitch,  &zTranslatorSwitch,
                            &yzTranslatorSwitch, &xzTranslatorSwitch, &xyTranslatorSwitch};
    for (int i = 0; i < 6; ++i) setSwitchValue(switches[i]->getValue(), next[i]);
}

// ---- drags

void SoDragPointDragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoDragPointDragger*>(dragger)->dragStart();
}

void SoDragPointDragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoDragPointDragger*>(dragger)->drag();
}

void SoDragPointDragger::finishCB(void*, SoDragger* dragger) {
    static_cast<SoDragPointDragger*>(dragger)->dragFinish();
}

// Runs from the START callbacks while childStartCB has the dragged translator set as the active
// child; without one, the feedback is left as it was. The hit point is taken in local space before
// any motion, and as local space moves with the dragger it stays valid for the whole drag.
void SoDragPointDragger::dragStart() {
    currentDragger = getActiveChildDragger();
    if (currentDragger == nullptr) return;
    const SoEvent* event = getEvent();
    // A start without an event counts as one without Shift.
    shftDown = event != nullptr && event->wasShiftDown();
    startLocalHitPt = getLocalStartingPoint();
    updateLimitBoxAndFeedback();
}

// The motion so far may settle a Shift constraint or push the limit box on, so the feedback is
// worked out afresh at each step.
void SoDragPointDragger::drag() { updateLimitBoxAndFeedback(); }

void SoDragPointDragger::dragFinish() {
    // Cleared first, since setFeedbackGeometry hides the lines and planes when there is no current
    // child.
    currentDragger = nullptr;
    updateLimitBoxAndFeedback();
}

void SoDragPointDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoDragPointDragger*>(dragger);
    simpledragger::copyMotionToField(d, d->fieldSensor, d->translation,
                                     simpledragger::Component::TRANSLATION);
}

// Ends in workFieldsIntoTransform, which finds the translation field by name and keeps the rest of
// the matrix.
void SoDragPointDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

// ---- Control: the next set, handing a running drag over

namespace {

// A release does not count, so pressing the key and letting it go advances one set, not two.
bool isControlPress(const SoEvent* event) {
    if (!SoKeyboardEvent::isKeyPressEvent(event, SoKeyboardEvent::ANY)) return false;
    const int key = static_cast<const SoKeyboardEvent*>(event)->getKey();
    return key == 0xFFE3 || key == 0xFFE4;
}

}  // namespace

// While some node holds the grab, only this dragger or its dragging child may react, so a Control
// press during another dragger's drag changes nothing here. With no grab, the picked path must run
// through this dragger or through a surrogate for one of its parts.
bool SoDragPointDragger::isConcernedBy(SoHandleEventAction* action) {
    if (SoNode* grabber = action->getGrabber())
        return grabber == this || (currentDragger != nullptr && grabber == currentDragger);
    const SoPickedPoint* picked = action->getPickedPoint();
    if (picked == nullptr || picked->getPath() == nullptr) return false;
    SoPath* path = picked->getPath();
    return path->containsNode(this) || isPathSurrogateInMySubgraph(path);
}

void SoDragPointDragger::metaKeyChangeCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoDragPointDragger*>(dragger);
    SoHandleEventAction* action = d->getHandleEventAction();
    const SoEvent* event = d->getEvent();
    if (action == nullptr || event == nullptr) return;
    // Updated before the Control test for each event that gets here, so a change of Shift in
    // mid-drag is seen by setFeedbackGeometry at the next update.
    d->shftDown = event->wasShiftDown();
    if (!isControlPress(event) || !d->isConcernedBy(action)) return;
    // The sets change before the drag is handed over, so the new child's switch is already on when
    // its drag starts.
    d->showNextDraggerSet();
    if (d->currentDragger != nullptr) d->handOverDrag(action);
    action->setHandled();
}

// Ends the running drag of one translator and starts one on its successor, from the point where
// the cursor meets the new line or plane. The successors follow the cycle of showNextDraggerSet.
// If the successor part does not exist, the old drag has still ended and no new one begins.
void SoDragPointDragger::handOverDrag(SoHandleEventAction* action) {
    // Kept in a local with its own reference, because releasing the grab clears currentDragger and
    // the loop below still compares against the old child.
    SoDragger* oldChild = currentDragger;
    oldChild->ref();
    // Ends the old child's drag; its finish clears currentDragger.
    action->setGrabber(nullptr);

    const struct {
        const char* from;
        const char* to;
        bool line;
        SbVec3f direction;  // along the line, or the plane's normal
    } handovers[] = {
        {"xTranslator", "yTranslator", true, SbVec3f(0.0f, 1.0f, 0.0f)},
        {"yTranslator", "zTranslator", true, SbVec3f(0.0f, 0.0f, 1.0f)},
        {"zTranslator", "xTranslator", true, SbVec3f(1.0f, 0.0f, 0.0f)},
        {"yzTranslator", "xzTranslator", false, SbVec3f(0.0f, 1.0f, 0.0f)},
        {"xzTranslator", "xyTranslator", false, SbVec3f(0.0f, 0.0f, 1.0f)},
        {"xyTranslator", "yzTranslator", false, SbVec3f(1.0f, 0.0f, 0.0f)},
    };
    SoDragger* newChild = nullptr;
    SbVec3f localPoint;
    const SbVec3f origin(0.0f, 0.0f, 0.0f);
    // The new line or plane passes through the local origin, and the working space is this
    // dragger's local space, so the projected point is local too. A drag on xTranslator, for
    // instance, is projected onto the y axis.
    for (const auto& h : handovers) {
        if (oldChild != getAnyPart(h.from, FALSE, FALSE, FALSE)) continue;
        newChild = static_cast<SoDragger*>(getAnyPart(h.to, FALSE, FALSE, FALSE));
        SbLineProjector lineProjector;
        SbPlaneProjector planeProjector(FALSE);
        SbProjector* projector = &planeProjector;
        if (h.line) {
            lineProjector.setLine(SbLine(origin, h.direction));
            projector = &lineProjector;
        } else {
            planeProjector.setPlane(SbPlane(h.direction, origin));
        }
        projector->setViewVolume(getViewVolume());
        projector->setWorkingSpace(getLocalToWorldMatrix());
        localPoint = projector->project(getNormalizedLocaterPosition());
        break;
    }
    SbVec3f worldPoint;
    // The child's starting point is kept in world space, so the local result is converted.
    getLocalToWorldMatrix().multVecMatrix(localPoint, worldPoint);
    oldChild->unref();
    if (newChild == nullptr) return;

    // The new child gets by hand what tryToGrab would take from a pick: action, starting point,
    // path, view volume and viewport. These must be in place before setGrabber, because grabbing
    // runs grabEventsSetup, which reads the cursor position and fires the start callbacks that
    // bring the new child to dragStart.
    newChild->setHandleEventAction(action);
    newChild->setStartingPoint(worldPoint);
    // Each path is referenced once made and released when setTempPathToThis has copied it. A null
    // path is allowed and leaves the child without a temporary path.
    SoPath* toThis = createPathToThis();
    if (toThis != nullptr) toThis->ref();
    SoPath* toChild = createPathToPart(getPartString(newChild).getString(), TRUE, toThis);
    if (toChild != nullptr) toChild->ref();
    newChild->setTempPathToThis(toChild);
    if (toChild != nullptr) toChild->unref();
    if (toThis != nullptr) toThis->unref();
    newChild->setViewVolume(getViewVolume());
    newChild->setViewportRegion(getViewportRegion());
    action->setGrabber(newChild);
}

// ---- feedback and the limit box

void SoDragPointDragger::updateLimitBoxAndFeedback() {
    // While the constructor runs, nobody holds a reference, and one taken and dropped on the way
    // would destroy the dragger. This ref and the unrefNoDelete at the end prevent that.
    ref();
    // Measuring needs a bounding-box action, so it is repeated only when one of the feedback nodes
    // has been replaced, not at each motion step.
    if (xFeedback.getValue() != oldXAxisNode || yFeedback.getValue() != oldYAxisNode ||
        zFeedback.getValue() != oldZAxisNode) {
        SoNode* const feedback[] = {getAnyPart("xFeedback", TRUE, FALSE, FALSE),
                                    getAnyPart("yFeedback", TRUE, FALSE, FALSE),
                                    getAnyPart("zFeedback", TRUE, FALSE, FALSE)};
        SoNode** remembered[] = {&oldXAxisNode, &oldYAxisNode, &oldZAxisNode};
        for (int i = 0; i < 3; ++i) {
            // The new node is referenced before the old one is released, since often only one of
            // the three has changed and the others must not drop to zero in between.
            if (feedback[i] != nullptr) feedback[i]->ref();
            if (*remembered[i] != nullptr) (*remembered[i])->unref();
            *remembered[i] = feedback[i];
        }
        if (sharedBoxAction == nullptr)
            sharedBoxAction = new SoGetBoundingBoxAction(getViewportRegion());
        else
            sharedBoxAction->setViewportRegion(getViewportRegion());
        SbVec3f halfSize;
        // Each feedback node counts along its own axis only: an x feedback reaching from -2 to 4
        // in x has extent 6 and half size 3.
        for (int i = 0; i < 3; ++i) {
            float extent = 0.0f;
            if (feedback[i] != nullptr) {
                sharedBoxAction->apply(feedback[i]);
                const SbBox3f box = sharedBoxAction->getBoundingBox();
                if (!box.isEmpty()) extent = box.getMax()[i] - box.getMin()[i];
            }
            halfSize[i] = 0.5f * extent;
            // A missing, empty or tiny feedback falls back to 1, so that checkBoxLimits has a step
            // to work with. The negated test sends a NaN the same way.
            if (!(halfSize[i] > getMinScale())) halfSize[i] = 1.0f;
        }
        // A box that already has these half sizes stays where earlier jumps put it; otherwise it
        // is centred on the dragger's local origin, taken to world space.
        if (limitBox.isEmpty() || halfSize != limitBox.getMax() - limitBox.getCenter()) {
            SbVec3f center;
            getLocalToWorldMatrix().multVecMatrix(SbVec3f(0.0f, 0.0f, 0.0f), center);
            limitBox.setBounds(center - halfSize, center + halfSize);
        }
    }
    setFeedbackGeometry();
    unrefNoDelete();
}

namespace {

// The axis a Shift drag settles on from the motion so far: 0, 1, 2 or -1.
int constraintAxis(const SbVec3f& d) {
    // x must beat both others, then y must beat z, and the rest falls to z: (1, 1, 0) gives 1 and
    // (2, 0, 2) gives 2. The threshold guards only that last case, so no motion at all gives -1.
    const float ax = std::fabs(d[0]);
    const float ay = std::fabs(d[1]);
    const float az = std::fabs(d[2]);
    if (ax > ay && ax > az) return 0;
    if (ay > az) return 1;
    if (az > 0.0001f) return 2;
    return -1;
}

// Points are row vectors here, so the translation is the fourth row.
SbVec3f translationOf(const SbMatrix& m) { return SbVec3f(m[3][0], m[3][1], m[3][2]); }

}  // namespace

void SoDragPointDragger::setFeedbackGeometry() {
    int axis = -1;
    // Without Shift the axis stays -1, and a plane drag shows both of its lines.
    if (shftDown)
        axis = constraintAxis(translationOf(getMotionMatrix()) -
                              translationOf(getStartMotionMatrix()));
    // For an xz drag with Shift and a motion of (3, 0, 1), axis is 0: the x line shows, the z line
    // is hidden, and the plane stays on with child 1.
    auto onIf = [axis](int named) { return axis == -1 || axis == named ? kShow : kHide; };

    // x, y, z feedback lines and the plane, by drag child.
    int values[4];
    bool known = true;
    SoDragger* child = currentDragger;
    if (child == nullptr) {
        values[0] = values[1] = values[2] = kHide;
        values[3] = kHide;
    } else if (child == xTranslator.getValue()) {
        values[0] = kShow, values[1] = kHide, values[2] = kHide, values[3] = kHide;
    } else if (child == yTranslator.getValue()) {
        values[0] = kHide, values[1] = kShow, values[2] = kHide, values[3] = kHide;
    } else if (child == zTranslator.getValue()) {
        values[0] = kHide, values[1] = kHide, values[2] = kShow, values[3] = kHide;
    } else if (child == yzTranslator.getValue()) {
        values[0] = kHide, values[1] = onIf(1), values[2] = onIf(2), values[3] = 0;
    } else if (child == xzTranslator.getValue()) {
        values[0] = onIf(0), values[1] = kHide, values[2] = onIf(2), values[3] = 1;
    } else if (child == xyTranslator.getValue()) {
        values[0] = onIf(0), values[1] = onIf(1), values[2] = kHide, values[3] = 2;
    } else {
        // A child that is none of the six translators leaves the switches as they are.
        known = false;
    }
    if (known) {
        setSwitchValue(xFeedbackSwitch.getValue(), values[0]);
        setSwitchValue(yFeedbackSwitch.getValue(), values[1]);
        setSwitchValue(zFeedbackSwitch.getValue(), values[2]);
        setSwitchValue(planeFeedbackSwitch.getValue(), values[3]);
    }

    // Has to come before the places are worked out, because it may move limitBox, whose centre
    // they use.
    checkBoxLimits();

    SbVec3f c;
    // The box stands still in the world while local space moves with the dragger, so its local
    // centre shifts during a drag and the local hit point does not.
    getWorldToLocalMatrix().multVecMatrix(limitBox.getCenter(), c);
    const SbVec3f& s = startLocalHitPt;
    // The plane is centred on the box but takes the hit point's coordinate along its normal, so it
    // passes through that point.
    SbVec3f plane = c;
    if (child != nullptr && child == yzTranslator.getValue()) plane[0] = s[0];
    if (child != nullptr && child == xzTranslator.getValue()) plane[1] = s[1];
    if (child != nullptr && child == xyTranslator.getValue()) plane[2] = s[2];
    // Each line runs through the hit point and slides along its own axis to the box centre. With
    // centre (4, 5, 6) and hit point (1, 2, 3), the x line goes to (4, 2, 3).
    const struct {
        const char* part;
        SbVec3f value;
    } places[] = {{"xFeedbackTranslation", SbVec3f(c[0], s[1], s[2])},
                  {"yFeedbackTranslation", SbVec3f(s[0], c[1], s[2])},
                  {"zFeedbackTranslation", SbVec3f(s[0], s[1], c[2])},
                  {"planeFeedbackTranslation", plane}};
    for (const auto& place : places) {
        auto* node = static_cast<SoTranslation*>(getAnyPart(place.part, TRUE, FALSE, FALSE));
        if (node != nullptr) node->translation.setValue(place.value);
    }
}

namespace {

// Where the loops "c += h while the far face is nearer than the limit, then
// c -= h while the near face is" end, computed at once: a point far from
// the box, or a step too small to move c in floats, cannot stall them.
// An axis of no size, or a step count that is not finite, does not jump.
float jumpedCenter(float c, float size, float s, float limit) {
    // The negated comparison also turns away a NaN size.
    if (!(size > 0.0f) || !std::isfinite(size)) return c;
    const double h = 0.5 * size;
    double cd = c;
    // The smallest count n for which c + n * h + h - s reaches limit * size. With c 0, size 2, s 2
    // and limit 0.25, h is 1 and 0.5 + 2 - 0 - 1 is 1.5, so two steps take the centre to 2.
    const double ahead = std::ceil((double{limit} * size + s - cd) / h - 1.0);
    if (!std::isfinite(ahead)) return c;
    if (ahead > 0.0) cd += ahead * h;
    // The same count for the near face, starting from the centre just moved. In that example 0.5 -
    // 2 + 2 - 1 is -0.5, which rounds up to no step.
    const double back = std::ceil((double{limit} * size - s + cd) / h - 1.0);
    if (!std::isfinite(back)) return c;
    if (back > 0.0) cd -= back * h;
    // A double may lie outside the float range; the old centre is kept in that case.
    const auto moved = static_cast<float>(cd);
    return std::isfinite(moved) ? moved : c;
}

}  // namespace

void SoDragPointDragger::checkBoxLimits() {
    if (limitBox.isEmpty()) return;
    SbVec3f c;
    // The test is made in local coordinates, where the hit point is fixed; only a box that jumped
    // is taken back to world space.
    getWorldToLocalMatrix().multVecMatrix(limitBox.getCenter(), c);
    const SbVec3f size = limitBox.getMax() - limitBox.getMin();
    const SbVec3f& s = startLocalHitPt;
    bool jumped = false;
    for (int i = 0; i < 3; ++i) {
        const float next = jumpedCenter(c[i], size[i], s[i], jumpLimit);
        if (next != c[i]) {
            c[i] = next;
            jumped = true;
        }
    }
    // Without a jump the box is not rebuilt, since a trip through both matrices would round its
    // centre a little at each step.
    if (!jumped) return;
    // Taken from the old box, so that a jump moves it without changing its size.
    const SbVec3f halfDiagonal = limitBox.getMax() - limitBox.getCenter();
    SbVec3f center;
    getLocalToWorldMatrix().multVecMatrix(c, center);
    limitBox.setBounds(center - halfDiagonal, center + halfDiagonal);
}
