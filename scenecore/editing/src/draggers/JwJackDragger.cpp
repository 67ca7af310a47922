/*
 * Turns mouse drags on a wheel-shaped dragger into motion commands that rotate, scale or move it
 * onto a surface. The constructor builds the kit's parts and registers static callbacks, which
 * lead each drag through dragStart, drag and dragFinish. dragStart stores the picked grip and the
 * modifier keys in currentPart, constrainToAxis and translateAlongNormal, and the later steps, the
 * snapping and the feedback all branch on those members. Rotation works in the space of
 * ballAntiSquish, scaling in that of minSizeMaxSize. A modifier key changed mid-drag restarts the
 * drag, and the steps guarded by isDuringGestureRestart are then left out.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwJackDragger.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwMotionCommand.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPickedPointList.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>

#include <cmath>

#include "JwPlacementDraggerParts.h"

SO_KIT_SOURCE(JwJackDragger, JwQuolmDragger)

namespace {

// Both values are for SoSwitch::whichChild, where -3 traverses all children and -1 none; zero and
// up select a single child.
constexpr int kJackShowAll = -3;
constexpr int kJackShowNone = -1;
// Where the scale knobs stand and the ring lies, in the wheel's own space.
constexpr float kJackKnobHeight = 1.75f;
// The snap dial sits just inside the ring.
constexpr float kJackDialRadius = 1.73f;

// The rotation whose matrix rows are a, b and c.
SbRotation jackRowsRotation(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c) {
    // Inventor multiplies row vectors, so the rows are where the x, y and z axes end up. They must
    // be perpendicular, of unit length and right-handed, or the matrix is no pure rotation.
    return SbRotation(
        SbMatrix(a[0], a[1], a[2], 0, b[0], b[1], b[2], 0, c[0], c[1], c[2], 0, 0, 0, 0, 1));
}

// With sizingX set, the node takes its uniform size from the X axis; otherwise it keeps the
// default sizing of SoAntiSquish.
SoAntiSquish* jackNewAntiSquish(int sizingX) {
    auto* squish = new SoAntiSquish;
    if (sizingX) squish->sizing = SoAntiSquish::X;
    return squish;
}

}  // namespace

// The type check makes a second call harmless. The base class has to be registered before this
// one, and JwMinSizeMaxSize before an instance is built, as the catalog names it as a part type.
void JwJackDragger::initClass() {
    if (!classTypeId.isBad()) return;
    JwQuolmDragger::initClass();
    JwMinSizeMaxSize::initClass();
    SO_KIT_INIT_CLASS(JwJackDragger, JwQuolmDragger, "JwJackDragger");
}

JwJackDragger::JwJackDragger() {
    SO_KIT_CONSTRUCTOR(JwJackDragger);
    // The fourth argument is the parent and the fifth the right sibling. These three parts go in
    // just before geomSeparator, so the size and squish corrections act on the grips inside it and
    // on what follows under topSeparator.
    SO_KIT_ADD_CATALOG_ENTRY(overallAntiSquish, SoAntiSquish, TRUE, topSeparator, geomSeparator,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(minSizeMaxSize, JwMinSizeMaxSize, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(overallStyle, SoGroup, TRUE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(initialPlacementGeomSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(initialPlacementGeom, SoSeparator, TRUE, initialPlacementGeomSwitch, ,
                             TRUE);
    // The grip switches share one layout: child 0 is the locate-highlight node with the idle
    // shape, child 1 the active shape. setHighlight and updateFeedback rely on that order, so
    // these entries can't be reordered on their own.
    SO_KIT_ADD_CATALOG_ENTRY(translatorSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translatorLocate, SoLocateHighlight, TRUE, translatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(translator, SoSeparator, TRUE, translatorLocate, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(translatorActive, SoSeparator, TRUE, translatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(topScaleSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(topScaleLocate, SoLocateHighlight, TRUE, topScaleSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(topScale, SoSeparator, TRUE, topScaleLocate, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(topScaleActive, SoSeparator, TRUE, topScaleSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(botScaleSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(botScaleLocate, SoLocateHighlight, TRUE, botScaleSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(botScale, SoSeparator, TRUE, botScaleLocate, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(botScaleActive, SoSeparator, TRUE, botScaleSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scale1DFeedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(scale1DFeedback, SoSeparator, TRUE, scale1DFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scale2DFeedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(scale2DFeedback, SoSeparator, TRUE, scale2DFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(radialFeedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(radialFeedback, SoSeparator, TRUE, radialFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackSep, SoSeparator, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackTransform, SoTransform, TRUE, axisFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xAxisFeedbackSwitch, SoSwitch, TRUE, axisFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xAxisFeedbackActive, SoSeparator, TRUE, xAxisFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xCrosshairFeedback, SoSeparator, TRUE, xAxisFeedbackSwitch, , TRUE);
    // Here child 0 is the active axis and child 1 the guiding one; showScaleFeedback asks for
    // child 1.
    SO_KIT_ADD_CATALOG_ENTRY(yAxisFeedbackSwitch, SoSwitch, TRUE, axisFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisFeedbackActive, SoSeparator, TRUE, yAxisFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisFeedbackGuiding, SoSeparator, TRUE, yAxisFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zAxisFeedbackSwitch, SoSwitch, TRUE, axisFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(zAxisFeedbackActive, SoSeparator, TRUE, zAxisFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zCrosshairFeedback, SoSeparator, TRUE, zAxisFeedbackSwitch, , TRUE);
    // This node comes after geomSeparator and axisFeedbackSep under topSeparator, so it acts on
    // the rotator and the circle feedback that follow, but not on the scale knobs. That is why the
    // ball and scaled spaces are kept apart.
    SO_KIT_ADD_CATALOG_ENTRY(ballAntiSquish, SoAntiSquish, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorSwitch, SoSwitch, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorLocate, SoLocateHighlight, TRUE, rotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotator, SoSeparator, TRUE, rotatorLocate, , TRUE);
    // Child 0 holds the knobs and child 1 the circle. Being itself child 1 of rotatorSwitch, this
    // switch matters only while the rotator is shown as active.
    SO_KIT_ADD_CATALOG_ENTRY(rotatorActiveSubSwitch, SoSwitch, TRUE, rotatorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorActiveKnobs, SoSeparator, TRUE, rotatorActiveSubSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorActiveCircle, SoSeparator, TRUE, rotatorActiveSubSwitch, ,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(circleAxisFeedbackSep, SoSeparator, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(circleAxisFeedbackTransform, SoTransform, TRUE, circleAxisFeedbackSep,
                             , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(circleXAxisFeedbackSwitch, SoSwitch, TRUE, circleAxisFeedbackSep, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(circleXAxisFeedbackActive, SoSeparator, TRUE,
                             circleXAxisFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(circleFeedbackSep, SoSeparator, TRUE, topSeparator, , FALSE);
    // A switch is no separator, so when it shows its child the transform carries over to the
    // circle switches after it in circleFeedbackSep. When it shows nothing, the circles are drawn
    // without that transform.
    SO_KIT_ADD_CATALOG_ENTRY(circleFeedbackTransformSwitch, SoSwitch, TRUE, circleFeedbackSep, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(circleFeedbackTransform, SoTransform, TRUE,
                             circleFeedbackTransformSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xCircleFeedbackSwitch, SoSwitch, TRUE, circleFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xCircleFeedback, SoSeparator, TRUE, xCircleFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yCircleFeedbackSwitch, SoSwitch, TRUE, circleFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(yCircleFeedback, SoSeparator, TRUE, yCircleFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yCircleFeedbackActive, SoSeparator, TRUE, yCircleFeedbackSwitch, ,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zCircleFeedbackSwitch, SoSwitch, TRUE, circleFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(zCircleFeedback, SoSeparator, TRUE, zCircleFeedbackSwitch, , TRUE);
    // The default geometry is read once, with the first instance, and before the instance is
    // initialised. The setAnyPartAsDefault calls below then find it by name.
    if (firstInstance) jwReadPlacementDraggerParts(&readDefaultParts, "jwJackDragger.ot");
    SO_KIT_INIT_INSTANCE();

    setAnyPartAsDefault("overallStyle", "jwJackOverallStyle");
    setAnyPart("overallAntiSquish", jackNewAntiSquish(FALSE));
    // One screen size whatever the distance.
    auto* size = static_cast<JwMinSizeMaxSize*>(getAnyPart("minSizeMaxSize", TRUE));
    // Equal limits pin the size at 75 pixels. As recalcAlways is off, the size is refreshed
    // through updateContextDependentGeometry.
    size->minSizeInPixels = 75;
    size->maxSizeInPixels = 75;
    size->recalcAlways = FALSE;
    static const char* const grips[][2] = {{"initialPlacementGeom", "jwJackInitialPlacementGeom"},
                                           {"translator", "jwJackTranslator"},
                                           {"translatorActive", "jwJackTranslatorActive"},
                                           {"rotator", "jwJackRotator"},
                                           {"rotatorActiveKnobs", "jwJackRotatorActiveKnobs"},
                                           {"rotatorActiveCircle", "jwJackRotatorActiveCircle"},
                                           {"topScale", "jwJackTopScale"},
                                           {"topScaleActive", "jwJackTopScaleActive"},
                                           {"botScale", "jwJackBotScale"},
                                           {"botScaleActive", "jwJackBotScaleActive"}};
    for (const auto& part : grips) setAnyPartAsDefault(part[0], part[1]);
    // An SoSwitch starts out showing no child, so the grips would stay invisible without this
    // call, which selects child 0 of each.
    setHighlight(FALSE);
    setAnyPart("axisFeedbackTransform", new SoTransform);
    setAnyPart("circleAxisFeedbackTransform", new SoTransform);
    setAnyPart("ballAntiSquish", jackNewAntiSquish(TRUE));
    setAnyPart("circleFeedbackTransform", new SoTransform);
    // The ring's tangent marker is the same arrow as the X-axis one.
    static const char* const feedback[][2] = {
        {"scale1DFeedback", "jwJackScale1DFeedback"},
        {"scale2DFeedback", "jwJackScale2DFeedback"},
        {"xAxisFeedbackActive", "jwJackXAxisFeedbackActive"},
        {"yAxisFeedbackActive", "jwJackYAxisFeedbackActive"},
        {"yAxisFeedbackGuiding", "jwJackYAxisFeedbackGuiding"},
        {"zAxisFeedbackActive", "jwJackZAxisFeedbackActive"},
        {"xCrosshairFeedback", "jwJackXCrosshairFeedback"},
        {"zCrosshairFeedback", "jwJackZCrosshairFeedback"},
        {"circleXAxisFeedbackActive", "jwJackXAxisFeedbackActive"},
        {"radialFeedback", "jwJackRadialFeedback"},
        {"xCircleFeedback", "jwJackXCircleFeedback"},
        {"yCircleFeedback", "jwJackYCircleFeedback"},
        {"zCircleFeedback", "jwJackZCircleFeedback"},
        {"yCircleFeedbackActive", "jwJackYCircleFeedbackActive"}};
    for (const auto& part : feedback) setAnyPartAsDefault(part[0], part[1]);
    for (const char* locate :
         {"translatorLocate", "topScaleLocate", "botScaleLocate", "rotatorLocate"}) {
        auto* highlight = static_cast<SoLocateHighlight*>(getAnyPart(locate, TRUE));
        highlight->color = SbColor(0.8f, 0.3f, 0.1f);
        highlight->style = SoLocateHighlight::EMISSIVE_DIFFUSE;
    }

    antiSquishing = TRUE;
    showChild("initialPlacementGeomSwitch", kJackShowNone);
    updateFeedbackSwitches();

    // No user data is passed, since each of these callbacks recovers the object from its dragger
    // argument.
    addStartCallback(&JwJackDragger::dragStartCB);
    addMotionCallback(&JwJackDragger::dragCB);
    addFinishCallback(&JwJackDragger::dragFinishCB);
    addOtherEventCallback(&JwJackDragger::otherEventCB);
    setUpConnections(TRUE, TRUE);
    addConstructionAidModeChangeCB(&JwJackDragger::constructionAidModeChangedCB, this);
}

// The callback was registered with this object as its data, so the same pair must be removed here,
// or a later mode change would reach a destroyed dragger.
JwJackDragger::~JwJackDragger() {
    removeConstructionAidModeChangeCB(&JwJackDragger::constructionAidModeChangedCB, this);
}

// ---- spaces ----

SbMatrix JwJackDragger::partToWorld(const char* part) {
    // With row vectors the leftmost matrix applies first: a point goes from the part to the
    // dragger's local space, then from there to the world.
    SbMatrix partToLocal = SbMatrix::identity(), localToPart = SbMatrix::identity();
    getPartToLocalMatrix(part, partToLocal, localToPart);
    partToLocal.multRight(getLocalToWorldMatrix());
    return partToLocal;
}

// The inverse path of partToWorld, so the order is reversed: world to local first, then local to
// part.
SbMatrix JwJackDragger::worldToPart(const char* part) {
    SbMatrix partToLocal = SbMatrix::identity(), localToPart = SbMatrix::identity();
    getPartToLocalMatrix(part, partToLocal, localToPart);
    SbMatrix m = getWorldToLocalMatrix();
    m.multRight(localToPart);
    return m;
}

SbMatrix JwJackDragger::getScaledToWorldMatrix() { return partToWorld("minSizeMaxSize"); }
SbMatrix JwJackDragger::getBallToWorldMatrix() { return partToWorld("ballAntiSquish"); }

SbVec3f JwJackDragger::scaledToWorldPoint(const SbVec3f& point) {
    SbVec3f world;
    getScaledToWorldMatrix().multVecMatrix(point, world);
    return world;
}

SbVec3f JwJackDragger::worldToScaledPoint(const SbVec3f& point) {
    SbVec3f scaled;
    worldToPart("minSizeMaxSize").multVecMatrix(point, scaled);
    return scaled;
}

SbVec3f JwJackDragger::ballToWorldPoint(const SbVec3f& point) {
    SbVec3f world;
    getBallToWorldMatrix().multVecMatrix(point, world);
    return world;
}

// multDirMatrix leaves out the translation but keeps any scale, so the result need not have unit
// length. translatorStart normalises what it gets from here.
SbVec3f JwJackDragger::ballToWorldDirection(const SbVec3f& direction) {
    SbVec3f world;
    getBallToWorldMatrix().multDirMatrix(direction, world);
    return world;
}

SbVec3f JwJackDragger::worldToBallPoint(const SbVec3f& point) {
    SbVec3f ball;
    worldToPart("ballAntiSquish").multVecMatrix(point, ball);
    return ball;
}

// ---- set-up and overrides ----

void JwJackDragger::setAntiSquishing(int on) {
    // Turning the correction off removes the nodes altogether, which is why setOverallRecalcAlways
    // checks for null. Turning it on puts in fresh nodes with default settings, dropping any
    // recalcAlways value set earlier.
    if (on) {
        setAnyPart("overallAntiSquish", jackNewAntiSquish(FALSE));
        setAnyPart("ballAntiSquish", jackNewAntiSquish(TRUE));
    } else {
        setAnyPart("overallAntiSquish", nullptr);
        setAnyPart("ballAntiSquish", nullptr);
    }
    antiSquishing = on;
}

// The same flag is passed by the drags below, so a command started with it is also addressed to
// this wheel.
int JwJackDragger::getWhatMovesToRespondTo() const { return JwMotionCommand::TOVRA_WHEEL; }

// The wheel can't be picked while the mode is on. translatorStart switches the mode on, so the
// picks made during the drag can land on the surface behind the wheel instead of on the wheel.
void JwJackDragger::constructionAidModeChangedCB(void* data, void*) {
    static_cast<JwDragger*>(data)->setPickable(!isInConstructionAidMode());
}

// Writing a field notifies even when the value stays the same, so the value is compared first to
// avoid needless redraws.
void JwJackDragger::showChild(const char* part, int which) {
    auto* sw = static_cast<SoSwitch*>(getAnyPart(part, TRUE));
    if (sw->whichChild.getValue() != which) sw->whichChild = which;
}

// Only the value 1 selects the active shapes, while any nonzero value opens the rotator's
// sub-switch. With 2, for instance, the grips stay on child 0 and the sub-switch is set to show
// all, which remains unseen below the inactive child.
void JwJackDragger::setHighlight(int on) {
    for (const char* sw : {"translatorSwitch", "rotatorSwitch", "topScaleSwitch", "botScaleSwitch"})
        showChild(sw, on == 1 ? 1 : 0);
    showChild("rotatorActiveSubSwitch", on != 0 ? kJackShowAll : kJackShowNone);
}

// The motion matrix is split into its components, and the scale and its orientation are dropped.
void JwJackDragger::getDraggerPlacement(SbVec3f& translation, SbRotation& rotation) {
    SbVec3f scale;
    SbRotation scaleOrientation;
    getTransformFast(getMotionMatrix(), translation, rotation, scale, scaleOrientation);
}

// These parts are made by the constructor or set during drags, so marking them as default keeps
// them out of written files. The base class call adds its own fields.
void JwJackDragger::setDefaultOnNonWritingFields() {
    overallAntiSquish.setDefault(TRUE);
    minSizeMaxSize.setDefault(TRUE);
    axisFeedbackTransform.setDefault(TRUE);
    ballAntiSquish.setDefault(TRUE);
    circleAxisFeedbackTransform.setDefault(TRUE);
    JwQuolmDragger::setDefaultOnNonWritingFields();
}

// The size is recomputed only when the first or third argument is set. Passing FALSE to getAnyPart
// looks the part up without creating it.
void JwJackDragger::updateContextDependentGeometry(int first, int, int third) {
    if (!first && !third) return;
    if (auto* size = static_cast<JwMinSizeMaxSize*>(getAnyPart("minSizeMaxSize", FALSE)))
        size->recalc();
}

// A wheel move that follows a motion gesture undoes with it.
void JwJackDragger::saveUndoItemsForMotionGesture() { saveMotionMatrixUndo(); }

// boundPlacementTool gets the first try, and the inherited bounding box is used only when it
// returns false.
void JwJackDragger::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (!boundPlacementTool(action)) JwQuolmDragger::getBoundingBox(action);
}

// A picked switch node decides first; if it is none of the four grip switches the answer is
// NO_PART, and the surrogate name is not consulted. The name counts only when there is no picked
// switch at all.
int JwJackDragger::whichPart() {
    if (SoNode* node = pickedSwitchBelowThis()) {
        if (node == getAnyPart("translatorSwitch", FALSE)) return TRANSLATOR;
        if (node == getAnyPart("rotatorSwitch", FALSE)) return ROTATOR;
        if (node == getAnyPart("topScaleSwitch", FALSE)) return TOP_SCALE;
        if (node == getAnyPart("botScaleSwitch", FALSE)) return BOT_SCALE;
        return NO_PART;
    }
    const SbName& name = getSurrogatePartPickedName();
    if (name == "translator") return TRANSLATOR;
    if (name == "rotator") return ROTATOR;
    if (name == "topScale") return TOP_SCALE;
    if (name == "botScale") return BOT_SCALE;
    return NO_PART;
}

// ---- drags ----

void JwJackDragger::dragStartCB(void*, SoDragger* dragger) {
    static_cast<JwJackDragger*>(dragger)->dragStart();
}
void JwJackDragger::dragCB(void*, SoDragger* dragger) {
    static_cast<JwJackDragger*>(dragger)->drag();
}
void JwJackDragger::dragFinishCB(void*, SoDragger* dragger) {
    static_cast<JwJackDragger*>(dragger)->dragFinish();
}

// Shift or Control pressed or released mid-drag restarts the drag with the
// new modifiers, on the same grip and in the same undo step.
void JwJackDragger::otherEventCB(void*, SoDragger* dragger) {
    auto* self = static_cast<JwJackDragger*>(dragger);
    // dragFinish resets both currentPart and restartPart, so the grip is copied beforehand. The
    // lambda captures that copy by value and writes it to restartPart, which dragStart prefers to
    // a new pick.
    const int part = self->currentPart;
    self->restartOnModifierKey([self, part] { self->restartPart = part; });
}

// usesSnapping is set by dragStart for the grip in use, so the answer is meaningful only after
// that. The null test has to come before the calls on the manager.
int JwJackDragger::canSnap() {
    JwSnapManager* snaps = getSnapManager();
    return usesSnapping && snaps != nullptr && snaps->getNumLayoutGuides() > 0 &&
           snaps->getSnapSource() != nullptr;
}

void JwJackDragger::dragStart() {
    const SoEvent* event = getEvent();
    // The modifiers are read before anything else because the start methods, the snapping and the
    // feedback depend on them. Without an event both count as not pressed.
    translateAlongNormal = event != nullptr && event->wasCtrlDown();
    constrainToAxis = event != nullptr && event->wasShiftDown();
    // A restart leaves the flag alone, so the motion after a modifier change joins the undo step
    // already begun.
    if (!isDuringGestureRestart()) startsNewUndoStep = TRUE;
    // A restart names its grip in restartPart, as the cursor may have left the grip by then.
    // Otherwise the pick decides.
    currentPart = restartPart != NO_PART ? restartPart : whichPart();
    currentDragPoint = getWorldStartingPoint();
    startNormalizedPosition = getNormalizedLocaterPosition();
    switch (currentPart) {
        case ROTATOR:
            rotatorStart();
            usesSnapping = TRUE;
            break;
        case TRANSLATOR:
            translatorStart();
            // The translator follows the surface under the cursor, so startSnapping only resets
            // the snap parameters for it.
            usesSnapping = FALSE;
            break;
        case TOP_SCALE:
        case BOT_SCALE:
            scaleStart();
            usesSnapping = TRUE;
            break;
        default: usesSnapping = FALSE; break;
    }
    // Feedback reads currentPart and the modifiers, and startSnapping reads usesSnapping, so both
    // calls come after the switch.
    updateFeedback();
    startSnapping();
}

void JwJackDragger::startSnapping() {
    // Without snapping the parameters are still set, to local space and no rotation, so that none
    // from an earlier drag stay in force.
    if (!canSnap()) {
        setMotionCommandSnapParams(LOCAL, SbRotation::identity());
        return;
    }
    JwSnapManager* snaps = getSnapManager();
    JwSnapSource* source = snaps->getSnapSource();
    JwMotionGesture::SnapSourceSpace space = JwMotionGesture::LOCAL;
    SbRotation orientation = SbRotation::identity();
    if (currentPart == ROTATOR) {
        source->snapUsage = constrainToAxis ? JwSnapSource::ROTATE_3D : JwSnapSource::ROTATE_1D;
        setupRotateSnap(source);
    } else {
        // A scale drag snaps in world space along the wheel's own orientation, while a rotation
        // starts from local space and identity. The translation is fetched only because
        // getDraggerPlacement returns both.
        space = JwMotionGesture::WORLD;
        SbVec3f translation;
        getDraggerPlacement(translation, orientation);
        source->snapUsage = JwSnapSource::SCALE;
    }
    // The override runs before the two calls below, so that the motion command and the snap source
    // receive the same space and orientation.
    snaps->getOverrideSnapSpace(source, space, orientation);
    setMotionCommandSnapParams(static_cast<SnapSourceSpace>(space), orientation);
    source->setupForSnapping(space, orientation);
    snaps->showSnappingFeedback(TRUE, isDuringGestureRestart());
    // The handles are hidden once per gesture. dragFinish restores them under the same restart
    // test, which keeps the two calls paired when a modifier key changes.
    if (!isDuringGestureRestart()) hideMasterDraggerHandles();
}

void JwJackDragger::setupRotateSnap(JwSnapSource* source) {
    // A free rotation has no fixed axis, so the dial's axis, zero point and radius are left unset
    // here.
    if (constrainToAxis) {
        source->rot1DAxisKnown = FALSE;
        return;
    }
    source->rot1DAxisKnown = TRUE;
    // The dial turns about the wheel's y axis through its centre, with point and direction both
    // given in world space.
    source->rot1DAxisPoint = ballToWorldPoint(SbVec3f(0, 0, 0));
    source->rot1DAxisDir = ballToWorldDirection(SbVec3f(0, 1, 0));
    const SbVec3f v = worldToBallPoint(getWorldStartingPoint());
    const float L = v.length();
    // Ties go to z; a zero component gives the negative side.
    SbVec3f zero(0, 0, 0);
    // The dial's zero lies on whichever of the x and z axes is nearer to the grabbed point, at the
    // same distance from the centre. For v = (1.2, 0, -1.6), L is 2 and z is the larger part, so
    // zero becomes (0, 0, -2).
    if (std::fabs(v[0]) > std::fabs(v[2]))
        zero[0] = v[0] > 0.0f ? L : -L;
    else
        zero[2] = v[2] > 0.0f ? L : -L;
    source->rot1DZeroDialPoint = ballToWorldPoint(zero);
    source->rot1DDialRadius = kJackDialRadius;
    // The dial gets the wheel's pixel limits, so that it keeps in step with the ring when the size
    // is clamped.
    if (auto* size = static_cast<JwMinSizeMaxSize*>(getAnyPart("minSizeMaxSize", FALSE))) {
        source->rot1DDialMinSizePixels = size->minSizeInPixels.getValue();
        source->rot1DDialMaxSizePixels = size->maxSizeInPixels.getValue();
    }
}

void JwJackDragger::rotatorStart() {
    dragCenter.setValue(0, 0, 0);
    const SbMatrix m = getBallToWorldMatrix();
    // Shift frees the rotation about all axes here, despite the flag's name; without it the wheel
    // turns about its own y axis only. drag tests the same flag to continue with the matching
    // call.
    if (constrainToAxis) {
        initRotate3DDrag(m);
    } else {
        dragAxis.setValue(0, 1, 0);
        initRotate1DDrag(m);
    }
}

void JwJackDragger::translatorStart() {
    // The mode is entered once per gesture, since a restart's dragFinish doesn't leave it.
    // Entering it again would have no matching exit.
    if (!isDuringGestureRestart()) setInConstructionAidMode(TRUE);
    dragOrigin = ballToWorldPoint(SbVec3f(0, 0, 0));
    SbVec3f axes[3];
    // The axes are normalised because the ball matrix may hold the screen-size scale, which must
    // not get into the orientation.
    for (int i = 0; i < 3; ++i) {
        SbVec3f unit(0, 0, 0);
        unit[i] = 1.0f;
        axes[i] = ballToWorldDirection(unit);
        axes[i].normalize();
    }
    startOrientation = jackRowsRotation(axes[0], axes[1], axes[2]);
    // With Shift the surface isn't sampled at the start; translatorDrag computes the plane as the
    // cursor moves.
    if (constrainToAxis) return;
    SoHandleEventAction* action = getHandleEventAction();
    if (action == nullptr) return;
    const SoPickedPoint* picked = nullptr;
    // On a restart the mode is already on and the wheel not pickable, so the plain picked point
    // will do. A fresh drag began with a pick on the wheel itself, so entries whose path runs
    // through this dragger are passed over to find a surface.
    if (isDuringGestureRestart()) {
        picked = action->getPickedPoint();
    } else {
        const SoPickedPointList& list = action->getPickedPointList();
        for (int i = list.getLength() - 1; i >= 0 && picked == nullptr; --i)
            if (!list[i]->getPath()->containsNode(this)) picked = list[i];
    }
    if (picked != nullptr)
        calculateTovraplane(const_cast<SoPickedPoint*>(picked), TRUE, TRUE, translateAlongNormal,
                            TRUE);
}

// The part is null while anti-squishing is off, and then there is nothing to set.
void JwJackDragger::setOverallRecalcAlways(int on) {
    if (auto* squish = static_cast<SoAntiSquish*>(overallAntiSquish.getValue()))
        squish->recalcAlways = on;
}

void JwJackDragger::scaleStart() {
    // Shift wins over Control when both are held. showScaleFeedback tests the flags in the same
    // order, so style 4 goes with the 1D display, 1 with the 2D display and 0 with the radial one.
    scaleStyle = constrainToAxis ? 4 : (translateAlongNormal ? 1 : 0);
    dragCenter.setValue(0, 0, 0);
    initMultiScaleDrag(getScaledToWorldMatrix());
    // Keeps its correction while the scale changes.
    if (!isDuringGestureRestart()) setOverallRecalcAlways(FALSE);
}

void JwJackDragger::drag() {
    // Rotating and scaling address the selection together with the wheel, unlike the translator.
    // The matrices are fetched anew for each motion, because the wheel itself moves during the
    // drag.
    constexpr int kWheelAndSelection = JwMotionCommand::SELECTION | JwMotionCommand::TOVRA_WHEEL;
    switch (currentPart) {
        case ROTATOR:
            if (constrainToAxis)
                rotate3DDrag(getBallToWorldMatrix(), kWheelAndSelection);
            else
                rotate1DDrag(getBallToWorldMatrix(), kWheelAndSelection);
            break;
        case TOP_SCALE:
        case BOT_SCALE: multiScaleDrag(getScaledToWorldMatrix(), kWheelAndSelection); break;
        case TRANSLATOR: translatorDrag(); break;
        default: break;
    }
}

void JwJackDragger::translatorDrag() {
    // The highlight is cleared on each motion, since the cursor passes over other geometry while
    // the wheel is dragged.
    clearLocateHighlight();
    SoHandleEventAction* action = getHandleEventAction();
    auto* picked =
        action != nullptr ? const_cast<SoPickedPoint*>(action->getPickedPoint()) : nullptr;
    // The picked point may be null here, when there is no action or nothing lies under the cursor,
    // and is handed on as such. Shift turns the second and third arguments off.
    calculateTovraplane(picked, !constrainToAxis, !constrainToAxis, translateAlongNormal, TRUE);
    // The wheel stands on the surface; only the wheel moves.
    const SbRotation target = jackRowsRotation(tovraplaneDirA, tovraplaneNormal, -tovraplaneDirB);
    // The target maps the wheel's y axis to the surface normal; negating the second direction
    // keeps the rows right-handed. With directions x and y and normal z, the rows are (1,0,0),
    // (0,0,1) and (0,-1,0).
    startRotateAndTranslateCommand(SbMatrix::identity(), dragOrigin, JwMotionCommand::TOVRA_WHEEL);
    currentDragPoint = tovraplanePoint;
    // Both amounts are totals since the drag began, not steps since the last motion. From
    // dragOrigin (2,0,0) to a plane point (5,0,0) the move is (3,0,0), and the rotation first
    // undoes the starting orientation, then applies the target.
    continueRotateAndTranslateCommand(tovraplanePoint - dragOrigin,
                                      startOrientation.inverse() * target);
}

void JwJackDragger::dragFinish() {
    // This test must come before currentPart is reset below, or construction aid mode would stay
    // on after a translator drag.
    if (currentPart == TRANSLATOR) {
        clearLocateHighlight();
        if (!isDuringGestureRestart()) setInConstructionAidMode(FALSE);
    }
    // Clearing the part first makes updateFeedback hide the drag feedback and return the grips to
    // their idle shapes.
    currentPart = restartPart = NO_PART;
    updateFeedback();
    if (!isDuringGestureRestart()) {
        // The wheel drops any scale it took on during a scale gesture.
        SbVec3f translation;
        SbRotation rotation;
        getDraggerPlacement(translation, rotation);
        SbMatrix m;
        m.setTransform(translation, rotation, SbVec3f(1, 1, 1), SbRotation::identity(),
                       SbVec3f(0, 0, 0));
        setMotionMatrix(m);
        // Ends the suspension made by scaleStart, once the motion matrix is back to unit scale. It
        // runs after a drag on any grip, as the value is the same for all.
        setOverallRecalcAlways(TRUE);
    }
    // This runs on a restart too, so the motion command made under the old modifiers is closed
    // before the next one begins.
    endMotionCommand();
    // usesSnapping still holds the choice made for this drag, so the feedback and handles are
    // reset only for grips that use snapping.
    if (!isDuringGestureRestart() && canSnap()) {
        getSnapManager()->showSnappingFeedback(FALSE, FALSE);
        restoreMasterDraggerHandles();
    }
}

// ---- feedback ----

void JwJackDragger::updateFeedback() {
    // Notification is held back while the switches pass through their intermediate states; the
    // touch at the end then reports the change once. The earlier setting is restored, as a caller
    // may have turned it off already.
    const SbBool wasNotifying = enableNotify(FALSE);
    updateFeedbackSwitches();
    // All grips go back to idle first, so the switch below only has to activate the current one.
    setHighlight(FALSE);
    switch (currentPart) {
        case ROTATOR:
            showChild("rotatorSwitch", 1);
            // A free rotation shows just the knobs, child 0, while a turn about the wheel's axis
            // shows the knobs and the circle.
            showChild("rotatorActiveSubSwitch", constrainToAxis ? 0 : kJackShowAll);
            break;
        case TOP_SCALE: showChild("topScaleSwitch", 1); break;
        case BOT_SCALE: showChild("botScaleSwitch", 1); break;
        case TRANSLATOR: showChild("translatorSwitch", 1); break;
        default: break;
    }
    enableNotify(wasNotifying);
    touch();
}

void JwJackDragger::updateFeedbackSwitches() {
    // Everything is hidden first, so the two show methods only turn on what they need and nothing
    // remains from the previous grip or modifier state.
    for (const char* sw :
         {"xAxisFeedbackSwitch", "yAxisFeedbackSwitch", "zAxisFeedbackSwitch",
          "circleXAxisFeedbackSwitch", "scale1DFeedbackSwitch", "scale2DFeedbackSwitch",
          "radialFeedbackSwitch", "circleFeedbackTransformSwitch", "xCircleFeedbackSwitch",
          "yCircleFeedbackSwitch", "zCircleFeedbackSwitch"})
        showChild(sw, kJackShowNone);
    if (currentPart == ROTATOR) showRotateFeedback();
    if (currentPart == TOP_SCALE || currentPart == BOT_SCALE) showScaleFeedback();
}

void JwJackDragger::showScaleFeedback() {
    if (constrainToAxis)
        showChild("scale1DFeedbackSwitch", 0);
    else if (translateAlongNormal)
        showChild("scale2DFeedbackSwitch", 0);
    else
        showChild("radialFeedbackSwitch", 0);
    showChild("yAxisFeedbackSwitch", 1);
    auto* xf = static_cast<SoTransform*>(getAnyPart("axisFeedbackTransform", TRUE));
    xf->rotation = SbRotation::identity();
    // The axis display moves to the knob being dragged: y is 1.75 for the top one and -1.75 for
    // the bottom one.
    const float height = currentPart == TOP_SCALE ? kJackKnobHeight : -kJackKnobHeight;
    xf->translation = SbVec3f(0, height, 0);
}

void JwJackDragger::showRotateFeedback() {
    // Showing the transform's switch makes it act on the circles; position and scale are reset so
    // that they lie on the wheel.
    showChild("circleFeedbackTransformSwitch", kJackShowAll);
    if (auto* xf = static_cast<SoTransform*>(getAnyPart("circleFeedbackTransform", FALSE))) {
        xf->translation = SbVec3f(0, 0, 0);
        xf->scaleFactor = SbVec3f(1, 1, 1);
    }
    // Any axis is possible in a free rotation, so all three circles are shown and the tangent
    // marker is left out.
    if (constrainToAxis) {
        for (const char* sw :
             {"xCircleFeedbackSwitch", "yCircleFeedbackSwitch", "zCircleFeedbackSwitch"})
            showChild(sw, 0);
        return;
    }
    showChild("circleXAxisFeedbackSwitch", 0);
    auto* xf = static_cast<SoTransform*>(getAnyPart("circleAxisFeedbackTransform", TRUE));
    const SbVec3f s = worldToBallPoint(getWorldStartingPoint());
    // Dropping y projects the grabbed point onto the plane of the ring.
    SbVec3f direction(s[0], 0, s[2]);
    // A start on the axis has no direction on the ring: keep the marker at +z.
    if (direction.length() == 0.0f) direction.setValue(0, 0, 1);
    direction.normalize();
    // A start at (3, 0.5, 4) flattens to (3, 0, 4), normalises to (0.6, 0, 0.8) and puts the
    // marker at (1.05, 0, 1.4).
    xf->translation = direction * kJackKnobHeight;
    // Turning +z to the outward direction leaves the marker's x axis along the ring's tangent, so
    // the X arrow points the way the ring turns.
    xf->rotation = SbRotation(SbVec3f(0, 0, 1), direction);
}
