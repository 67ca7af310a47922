/*
 * Carries a piece of geometry along with the cursor, resting it on the surface under the pointer,
 * and after a button press scales it by dragging. setGeometry comes first, because it measures the
 * bounding box and records the rotation that sizing, placement and scaling depend on. Until a
 * press, hover recomputes the drag plane, the start scale and the motion matrix. The press in
 * handleEvent makes the dragger the event grabber, and the start, motion and finish callbacks then
 * run the scaling drag. feedbackState and scaleStyle together decide which visual parts show, and
 * getTransformParams hands back the resulting transform.
 */
#include <scenecore/JwImmigrantDragger.h>
#include <scenecore/JwMotionCommand.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTovraplaneDragger.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoBaseKit.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvTransform.h>

#include <cmath>

#include "JwPlacementDraggerParts.h"

SO_KIT_SOURCE(JwImmigrantDragger, JwQuolmDragger)

namespace {

// Special SoSwitch values that show all children or none; values from zero up pick one child by
// index.
constexpr int kImmigrantShowAll = -3;
constexpr int kImmigrantShowNone = -1;

// Returning the old value lets a caller change a setting for a while and then put it back.
int immigrantExchange(int& member, int flag) {
    const int old = member;
    member = flag;
    return old;
}

// The component lying between the other two: x first, then y, then z.
float immigrantMedian(const SbVec3f& v) {
    const float x = v[0], y = v[1], z = v[2];
    // The comparisons accept ties, so repeated values still resolve. For (1, 5, 2), 1 is below
    // both others and 5 above both, so the z value 2 is returned.
    if ((x >= y && x <= z) || (x <= y && x >= z)) return x;
    if ((y >= x && y <= z) || (y <= x && y >= z)) return y;
    return z;
}

}  // namespace

// The type check makes repeated calls harmless, and the base class goes first because this kit's
// type and catalog derive from it.
void JwImmigrantDragger::initClass() {
    if (!classTypeId.isBad()) return;
    JwQuolmDragger::initClass();
    SO_KIT_INIT_CLASS(JwImmigrantDragger, JwQuolmDragger, "JwImmigrantDragger");
}

JwImmigrantDragger::JwImmigrantDragger() {
    SO_KIT_CONSTRUCTOR(JwImmigrantDragger);
    // An entry names its parent, so parents must be declared before their children. The empty
    // sibling argument appends the part last, which makes declaration order both traversal order
    // and child index under a switch: regularStyle is 0 and brightStyle is 1.
    SO_KIT_ADD_CATALOG_ENTRY(styleSwitch, SoSwitch, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(regularStyle, SoGroup, TRUE, styleSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(brightStyle, SoGroup, TRUE, styleSwitch, , TRUE);
    // These three nodes precede allGeomSwitch and so affect everything in it. A point below is
    // rotated first, then scaled, then shifted by the bottom offset.
    SO_KIT_ADD_CATALOG_ENTRY(moveBottomToOrigin, SoTranslation, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(startingUniformScale, SoScale, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(geomRotNode, SoRotation, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(allGeomSwitch, SoSwitch, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(bboxGeomSwitch, SoSwitch, TRUE, allGeomSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(bboxGeomSep, SoSeparator, TRUE, bboxGeomSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(bboxGeomXf, SoTransform, TRUE, bboxGeomSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(bboxGeom, SoSeparator, TRUE, bboxGeomSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleKnobSep, SoSeparator, TRUE, allGeomSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleKnobLoc, SoTranslation, TRUE, scaleKnobSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleKnobSwitch, SoSwitch, TRUE, scaleKnobSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleKnob, SoSeparator, TRUE, scaleKnobSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackSep, SoSeparator, TRUE, allGeomSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackXf, SoTransform, TRUE, axisFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackAntiSquish, SoAntiSquish, TRUE, axisFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(xAxisFeedbackSwitch, SoSwitch, TRUE, axisFeedbackSep, , FALSE);
    // Active is child 0 and Select child 1 in the axis switches; setFeedbackState relies on these
    // indices.
    SO_KIT_ADD_CATALOG_ENTRY(xAxisFeedbackActive, SoSeparator, TRUE, xAxisFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xAxisFeedbackSelect, SoSeparator, TRUE, xAxisFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisFeedbackSwitch, SoSwitch, TRUE, axisFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisFeedbackActive, SoSeparator, TRUE, yAxisFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisFeedbackSelect, SoSeparator, TRUE, yAxisFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zAxisFeedbackSwitch, SoSwitch, TRUE, axisFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(zAxisFeedbackActive, SoSeparator, TRUE, zAxisFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zAxisFeedbackSelect, SoSeparator, TRUE, zAxisFeedbackSwitch, , TRUE);
    // The two overrides follow the box, knob and axis feedback, so they restyle the user geometry
    // and leave those earlier parts alone.
    SO_KIT_ADD_CATALOG_ENTRY(drawLinesOverride, SoDrawStyle, TRUE, allGeomSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(baseColorOverride, SoLightModel, TRUE, allGeomSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(unrotatedUserGeom, SoSeparator, TRUE, allGeomSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(geomRotInverseNode, SoRotation, TRUE, unrotatedUserGeom, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(userGeom, SoSeparator, TRUE, unrotatedUserGeom, , TRUE);
    // The default parts are shared by the class, so they are read for the first instance alone,
    // before setAnyPartAsDefault looks them up by name.
    if (firstInstance) jwReadPlacementDraggerParts(&readDefaultParts, "jwImmigrantDragger.ot");
    SO_KIT_INIT_INSTANCE();

    static const char* const namedParts[][2] = {
        {"regularStyle", "jwImmigrantRegularStyle"},
        {"brightStyle", "jwImmigrantBrightStyle"},
        {"bboxGeom", "jwImmigrantBboxGeom"},
        {"scaleKnob", "jwImmigrantScaleKnob"},
        {"xAxisFeedbackActive", "jwImmigrantXAxisFeedbackActive"},
        {"yAxisFeedbackActive", "jwImmigrantYAxisFeedbackActive"},
        {"zAxisFeedbackActive", "jwImmigrantZAxisFeedbackActive"},
        {"xAxisFeedbackSelect", "jwImmigrantXAxisFeedbackSelect"},
        {"yAxisFeedbackSelect", "jwImmigrantYAxisFeedbackSelect"},
        {"zAxisFeedbackSelect", "jwImmigrantZAxisFeedbackSelect"},
        {"userGeom", "jwImmigrantGeom"}};
    for (const auto& part : namedParts) setAnyPartAsDefault(part[0], part[1]);
    setAnyPart("moveBottomToOrigin", new SoTranslation);
    setAnyPart("startingUniformScale", new SoScale);
    setAnyPart("geomRotNode", new SoRotation);
    setAnyPart("geomRotInverseNode", new SoRotation);
    setAnyPart("axisFeedbackXf", new SoTransform);
    setAnyPart("axisFeedbackAntiSquish", new SoAntiSquish);
    // The moving geometry is drawn as unlit lines. The override flags keep style and light model
    // nodes inside the user's own geometry from winning over these.
    auto* lines = new SoDrawStyle;
    lines->style = SoDrawStyle::LINES;
    lines->setOverride(TRUE);
    setAnyPart("drawLinesOverride", lines);
    auto* base = new SoLightModel;
    base->model = SoLightModel::BASE_COLOR;
    base->setOverride(TRUE);
    setAnyPart("baseColorOverride", base);

    setMotionViaCommandManager(FALSE);
    setFeedbackState(0);
    addStartCallback(&JwImmigrantDragger::dragStartCB);
    addMotionCallback(&JwImmigrantDragger::dragCB);
    addFinishCallback(&JwImmigrantDragger::dragFinishCB);
    addOtherEventCallback(&JwTovraplaneDragger::metaKeyChangeCB);
    addOtherEventCallback(&JwImmigrantDragger::otherEventCB);
    addConstructionAidModeChangeCB(&JwImmigrantDragger::constructionAidModeChangedCB, this);
}

JwImmigrantDragger::~JwImmigrantDragger() {
    // The callback was registered with this object as its data, so it must go before the object
    // does, or a later mode change would reach a dead pointer.
    removeConstructionAidModeChangeCB(&JwImmigrantDragger::constructionAidModeChangedCB, this);
    // A reference is still held here if the dragger is destroyed before endScaleSnapping has run.
    if (savedSnapSource != nullptr) savedSnapSource->unref();
}

int JwImmigrantDragger::getWhatMovesToRespondTo() const { return JwMotionCommand::IMMIGRANT; }

void JwImmigrantDragger::constructionAidModeChangedCB(void* data, void*) {
    static_cast<JwDragger*>(data)->setPickable(!isInConstructionAidMode());
}

// Switching this off leaves the current startScale in place; the next setGeometry is what resets
// it to 1.
int JwImmigrantDragger::enableCalculateStartScale(int flag) {
    return immigrantExchange(calculateStartScaleOn, flag);
}
int JwImmigrantDragger::enableInteractiveScaling(int flag) {
    return immigrantExchange(interactiveScaling, flag);
}
// The flag is read in setFeedbackState, so a change shows at the next feedback update.
int JwImmigrantDragger::enableBBoxDisplay(int flag) { return immigrantExchange(bboxDisplay, flag); }
// The flag is read in updateBottomOffset, so it takes effect at the next placement or setGeometry.
int JwImmigrantDragger::enableCursorUnderGeomBottom(int flag) {
    return immigrantExchange(cursorUnderGeomBottom, flag);
}
int JwImmigrantDragger::enableAlignNormalToEdges(int flag) {
    return immigrantExchange(alignNormalToEdges, flag);
}

// The part must be an SoSwitch, as the cast is unchecked. The field is written only on a real
// change because a write notifies the scene, and hover comes through here on each mouse move.
void JwImmigrantDragger::showChild(const char* part, int which) {
    auto* sw = static_cast<SoSwitch*>(getAnyPart(part, TRUE));
    if (sw->whichChild.getValue() != which) sw->whichChild = which;
}

// State 0 hides the geometry, 1 is hovering in the regular style, 2 is pressed in the bright
// style, and 3 is scaling with the knob shown. A state above 3 leaves the style, geometry and knob
// switches as they were.
void JwImmigrantDragger::setFeedbackState(int state) {
    feedbackState = state;
    if (state <= 3) {
        showChild("styleSwitch", state >= 2 ? 1 : 0);
        showChild("allGeomSwitch", state == 0 ? kImmigrantShowNone : kImmigrantShowAll);
        showChild("scaleKnobSwitch", state == 3 ? kImmigrantShowAll : kImmigrantShowNone);
    }
    showChild("bboxGeomSwitch", bboxDisplay ? kImmigrantShowAll : kImmigrantShowNone);
    static const char* const axes[3] = {"xAxisFeedbackSwitch", "yAxisFeedbackSwitch",
                                        "zAxisFeedbackSwitch"};
    // scaleStyle 0 is uniform scaling and needs no axis feedback, 2 is constrained scaling still
    // waiting for an axis, and 3 to 5 are x, y and z.
    if (state != 3 || scaleStyle == 0) {
        for (const char* axis : axes) showChild(axis, kImmigrantShowNone);
    } else if (scaleStyle == 2) {
        // While the axis is undecided, all three show their Select part.
        for (const char* axis : axes) showChild(axis, 1);
    } else if (scaleStyle >= 3 && scaleStyle <= 5) {
        // Once chosen, one axis shows its Active part and the others vanish: style 4 gives index
        // 1, the y axis.
        for (int i = 0; i < 3; ++i)
            showChild(axes[i], i == scaleStyle - 3 ? 0 : kImmigrantShowNone);
    }
}

SbMatrix JwImmigrantDragger::geomToWorld() {
    SbMatrix partToLocal, localToPart;
    getPartToLocalMatrix("unrotatedUserGeom", partToLocal, localToPart);
    // Vectors multiply from the left, so the part's matrix comes first and the dragger's own
    // follows.
    return partToLocal * getLocalToWorldMatrix();
}

// Replaces the carried geometry and prepares the state for a new placement; null leaves the
// dragger empty with a unit box.
void JwImmigrantDragger::setGeometry(SoNode* node) {
    auto* geom = static_cast<SoSeparator*>(getAnyPart("userGeom", TRUE));
    geom->removeAllChildren();
    if (node != nullptr) geom->addChild(node);
    geomRotation = SbRotation::identity();
    if (node != nullptr && node->isOfType(ZvTransform::getClassTypeId()))
        geomRotation = static_cast<ZvTransform*>(node)->rotation.getValue();
    // The inverse sits directly above the user geometry and undoes its rotation, so the box is
    // measured along the geometry's own axes. The forward rotation further up turns box and
    // geometry back together. Both must be set before the box is taken.
    static_cast<SoRotation*>(getAnyPart("geomRotNode", TRUE))->rotation = geomRotation;
    static_cast<SoRotation*>(getAnyPart("geomRotInverseNode", TRUE))->rotation =
        geomRotation.inverse();

    SbBox3f box;
    JwSceneManager* scenes = getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    if (scene != nullptr) box = scene->getBoundingBox(getAnyPart("unrotatedUserGeom", TRUE));
    if (!box.isEmpty() && box.getMax()[0] >= box.getMin()[0]) {
        bboxSize = box.getMax() - box.getMin();
        bboxCenter = box.getCenter();
    } else {
        // With no scene or nothing to measure, a unit box at the origin keeps later sizes and
        // divisions usable.
        bboxSize.setValue(1, 1, 1);
        bboxCenter.setValue(0, 0, 0);
    }
    // Flat geometry gets a thickness of 1, so a 4 by 0 by 2 box becomes 4 by 1 by 2 and the box
    // transform keeps an inverse.
    for (int i = 0; i < 3; ++i)
        if (bboxSize[i] == 0.0f) bboxSize[i] = 1.0f;

    updateBottomOffset();
    setFeedbackState(0);
    auto* xf = static_cast<SoTransform*>(getAnyPart("bboxGeomXf", TRUE));
    // Half the size fits a shape drawn from -1 to 1: an extent of 4 gives factor 2, reaching from
    // -2 to 2 around the centre.
    xf->scaleFactor = bboxSize * 0.5f;
    xf->translation = bboxCenter;
    if (calculateStartScaleOn) {
        // The start scale depends on the box just measured, so the cached one is dropped and hover
        // works it out again.
        startScaleComputed = FALSE;
    } else {
        startScaleComputed = TRUE;
        startScale = 1.0f;
    }
    // The flag survives gesture restarts, which lets a restarted drag go on scaling without
    // passing the motion threshold again.
    scalingStarted = FALSE;
}

// Combines start scale, bottom offset and motion, in that order. geomRotNode is left out because
// its inverse cancels it for the user geometry, whose own rotation stays inside the node.
void JwImmigrantDragger::getTransformParams(SbVec3f& translation, SbRotation& rotation,
                                            SbVec3f& scaleFactor, SbRotation& scaleOrientation) {
    SbMatrix scale, offset;
    scale.setScale(
        static_cast<SoScale*>(getAnyPart("startingUniformScale", TRUE))->scaleFactor.getValue());
    offset.setTranslate(static_cast<SoTranslation*>(getAnyPart("moveBottomToOrigin", TRUE))
                            ->translation.getValue());
    const SbMatrix m = scale * offset * getMotionMatrix();
    getTransformFast(m, translation, rotation, scaleFactor, scaleOrientation);
}

// Finds the shift that puts the bottom centre of the box on the dragger's origin, which is the
// point that follows the cursor.
void JwImmigrantDragger::updateBottomOffset() {
    auto* offset = static_cast<SoTranslation*>(getAnyPart("moveBottomToOrigin", TRUE));
    // The old offset must be cleared before the matrix is read, or it would be counted in the new
    // one. With an unrotated box of height 4 centred at zero and a start scale of 0.5, the bottom
    // lies at y = -1 and the offset becomes +1.
    offset->translation = SbVec3f(0, 0, 0);
    if (!cursorUnderGeomBottom) return;
    SbMatrix partToLocal, localToPart;
    getPartToLocalMatrix("unrotatedUserGeom", partToLocal, localToPart);
    SbVec3f bottom;
    partToLocal.multVecMatrix(bboxCenter - SbVec3f(0, bboxSize[1] / 2, 0), bottom);
    offset->translation = -bottom;
}

void JwImmigrantDragger::calculateStartScale() {
    if (!calculateStartScaleOn) return;
    JwMotionManager* motion = getMotionManager();
    if (motion != nullptr && motion->isSnapWorldGridEnabled()) {
        // With grid snapping on, the middle of the three spacings becomes the scale: (1, 5, 2)
        // gives 2. The negated test below also turns a NaN spacing into 1.
        startScale = immigrantMedian(motion->getSnapWorldGridSpacing());
        if (!(startScale > 0.0f)) startScale = 1.0f;
        startScaleComputed = TRUE;
        return;
    }
    const SbViewVolume& vv = getViewVolume();
    const SbVec3f eye = vv.getProjectionPoint();
    // Another camera position or another viewport sees another size.
    const long viewportIndex = ZvDB::getCurrentViewportIndex();
    if (startScaleComputed && eye == savedCameraPosition && viewportIndex == savedViewportIndex)
        return;
    savedCameraPosition = eye;
    savedViewportIndex = viewportIndex;
    startScaleComputed = TRUE;
    // The view is measured halfway between the near and far planes, as the width across its middle
    // at that depth.
    const float d = vv.getNearDist() + 0.5f * vv.getDepth();
    const float w =
        (vv.getPlanePoint(d, SbVec2f(0.0f, 0.5f)) - vv.getPlanePoint(d, SbVec2f(1.0f, 0.5f)))
            .length();
    // A degenerate view has no width to take a size from.
    if (!(w > 0.0f) || !std::isfinite(w)) {
        startScale = 1.0f;
        return;
    }
    // The target is a fifth of the view width, moved to a nearby power of two so that sizes change
    // in steps.
    const float s = 0.2f * w;
    // Truncation goes towards zero, so t can lie on either side of s, and both neighbours are
    // compared. For s = 7, t is 4 and the distances to 4, 8 and 2 are 3, 1 and 5, so 8 wins. For s
    // = 0.3, t is 0.5 and the half, 0.25, wins.
    const float t = std::pow(2.0f, std::trunc(std::log(s) / std::log(2.0f)));
    const float dt = std::fabs(t - s), d2t = std::fabs(2 * t - s), dhalf = std::fabs(t / 2 - s);
    float chosen = t / 2;
    if (dt < d2t && dt < dhalf)
        chosen = t;
    else if (d2t < dhalf)
        chosen = 2 * t;
    // Half the chosen size is divided by the mean box extent: 8 with a 2 by 4 by 6 box gives 4 / 4
    // = 1. setGeometry replaces zero extents, which keeps the divisor from being zero.
    startScale = (chosen * 0.5f) / ((bboxSize[0] + bboxSize[1] + bboxSize[2]) / 3.0f);
}

// Builds the motion from the plane data and the start scale; over open space the geometry keeps
// its own rotation and is merely moved.
void JwImmigrantDragger::placeOnTovraplane() {
    SbMatrix motion = SbMatrix::identity();
    if (!overOpenSpace) {
        const SbVec3f& a = tovraplaneDirA;
        const SbVec3f& n = tovraplaneNormal;
        const SbVec3f b = -tovraplaneDirB;
        // The rows send x along direction A, y along the surface normal and z along minus
        // direction B. The negation keeps the frame right-handed when A cross B is the normal: A =
        // x and B = y give a normal of z, and x cross z is -y.
        const SbMatrix frame(a[0], a[1], a[2], 0, n[0], n[1], n[2], 0, b[0], b[1], b[2], 0, 0, 0, 0,
                             1);
        // The inverse removes the geometry's own rotation first, so that its own y axis, not the
        // rotated one, ends up along the normal.
        const SbRotation rotation = geomRotation.inverse() * SbRotation(frame);
        if (!(rotation == SbRotation::identity())) rotation.getValue(motion);
    }
    if (tovraplanePoint != SbVec3f(0, 0, 0)) {
        SbMatrix move;
        // The translation is multiplied in after the rotation; the other way round, the point
        // itself would be swung about the origin.
        move.setTranslate(tovraplanePoint);
        motion = motion * move;
    }
    setMotionMatrix(motion);
    static_cast<SoScale*>(getAnyPart("startingUniformScale", TRUE))->scaleFactor =
        SbVec3f(startScale, startScale, startScale);
    // The offset must come after the new scale is stored, because it is computed through that
    // scale.
    updateBottomOffset();
}

void JwImmigrantDragger::otherEventCB(void*, SoDragger* dragger) {
    static_cast<JwImmigrantDragger*>(dragger)->hover();
}

void JwImmigrantDragger::hover() {
    SoHandleEventAction* action = getHandleEventAction();
    // While this dragger holds the grab, the drag callbacks own the motion matrix, and placing
    // again would overwrite the scaling.
    if (action == nullptr || action->getGrabber() == this || isDuringGestureRestart()) return;
    const SoEvent* event = action->getEvent();
    if (event == nullptr) return;
    if (event->isOfType(SoKeyboardEvent::getClassTypeId())) {
        const int key = static_cast<const SoKeyboardEvent*>(event)->getKey();
        // Other keys are ignored. The accepted ones go on without any pointer movement, because
        // the shift and control states read below affect the placement.
        if (key < 0xFFE1 || key > 0xFFE4) return;
    } else if (!event->isOfType(SoLocation2Event::getClassTypeId())) {
        return;
    }
    setFeedbackState(1);
    clearLocateHighlight();
    setCameraInfo(action);
    constrainToAxis = event->wasShiftDown();
    translateAlongNormal = event->wasCtrlDown();
    auto* picked = const_cast<SoPickedPoint*>(action->getPickedPoint());
    calculateTovraplane(picked, !constrainToAxis, !constrainToAxis, translateAlongNormal,
                        alignNormalToEdges);
    // Set before placeOnTovraplane, which skips aligning to the surface when nothing was picked.
    overOpenSpace = picked == nullptr;
    calculateStartScale();
    placeOnTovraplane();
}

void JwImmigrantDragger::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    // Kept for isAdequateScalingMotion, which compares it with pressTime to see how long the
    // button has been down.
    eventTime = event->getTime();
    // The release is dealt with before the base class and marked handled even when this dragger
    // holds no grab. The action is stored first, so that code run by the release can reach this
    // event.
    if (SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1)) {
        setHandleEventAction(action);
        if (action->getGrabber() == this) action->releaseGrabber();
        action->setHandled();
        return;
    }
    JwQuolmDragger::handleEvent(action);
    if (action->isHandled() ||
        !SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1))
        return;
    // A press anywhere places or starts scaling what follows the cursor.
    setStartingPoint(tovraplanePoint);
    setTempPathToThis(action->getCurPath());
    setCameraInfo(action);
    // Starting point, path and camera are set before the grab, so they already describe this press
    // when dragging begins.
    action->setGrabber(this);
    action->setHandled();
    pressTime = event->getTime();
}

void JwImmigrantDragger::dragStartCB(void*, SoDragger* dragger) {
    static_cast<JwImmigrantDragger*>(dragger)->dragStart();
}
void JwImmigrantDragger::dragCB(void*, SoDragger* dragger) {
    static_cast<JwImmigrantDragger*>(dragger)->drag();
}
void JwImmigrantDragger::dragFinishCB(void*, SoDragger* dragger) {
    static_cast<JwImmigrantDragger*>(dragger)->dragFinish();
}

void JwImmigrantDragger::dragStart() {
    if (!interactiveScaling) return;
    // A gesture restart continues the same drag, so it must not open another undo step.
    if (!isDuringGestureRestart()) startsNewUndoStep = TRUE;
    startNormalizedPosition = getNormalizedLocaterPosition();
    const SoEvent* event = getEvent();
    translateAlongNormal = event != nullptr && event->wasCtrlDown();
    constrainToAxis = event != nullptr && event->wasShiftDown();
    // Shift asks for scaling along one axis, which is picked later from the mouse direction;
    // otherwise scaling is uniform.
    scaleStyle = constrainToAxis ? 2 : 0;
    setFeedbackState(isDuringGestureRestart() ? 3 : 2);
    // Makes the next drag call work out the scale centre and initialise the scaling again, also
    // after a restart.
    multiScaleStarted = FALSE;
    startScaleSnapping();
}

// With layout guides the geometry's box snaps while it is scaled: a source
// of its own stands in for the manager's until the drag ends.
void JwImmigrantDragger::startScaleSnapping() {
    JwSnapManager* snaps = getSnapManager();
    if (snaps == nullptr || snaps->getNumLayoutGuides() == 0) {
        setMotionCommandSnapParams(LOCAL, SbRotation::identity());
        return;
    }
    // A restart keeps the source already installed. Saving again at that point would record our
    // own source as the one to restore.
    if (!isDuringGestureRestart() || !ownSnapSourceInstalled) {
        if (savedSnapSource != nullptr) savedSnapSource->unref();
        savedSnapSource = snaps->getSnapSource();
        // Held until endScaleSnapping or the destructor, since the manager is about to be given
        // another source.
        if (savedSnapSource != nullptr) savedSnapSource->ref();
        auto* source = new JwSnapSource;
        // This reference keeps the new source alive until it has been handed to the manager.
        source->ref();
        SoNode* geometry = userGeom.getValue();
        JwSceneManager* scenes = getSceneManager();
        JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
        if (geometry != nullptr && scene != nullptr && scene->getSceneRoot() != nullptr) {
            SoSearchAction search;
            search.setNode(geometry);
            search.setInterest(SoSearchAction::SEARCH_FIRST);
            // Node kits hide their children from searches by default, so geometry inside this
            // dragger would not be found. The setting is shared by all kits, hence the save and
            // restore around the search.
            const SbBool wasSearching = SoBaseKit::isSearchingChildren();
            SoBaseKit::setSearchingChildren(TRUE);
            search.apply(scene->getSceneRoot());
            SoBaseKit::setSearchingChildren(wasSearching);
            // The found path belongs to the search action, which ends with this block, so a copy
            // is kept.
            if (search.getPath() != nullptr) source->pathToSource = search.getPath()->copy();
        }
        source->sourceType = JwSnapSource::BBOX;
        snaps->setSnapSource(source);
        source->unref();
        ownSnapSourceInstalled = TRUE;
    }
    JwSnapSource* source = snaps->getSnapSource();
    source->snapUsage = JwSnapSource::SCALE;
    JwMotionGesture::SnapSourceSpace space = JwMotionGesture::WORLD;
    SbVec3f translation, scale;
    SbRotation orientation, scaleOrientation;
    getTransformParams(translation, orientation, scale, scaleOrientation);
    snaps->getOverrideSnapSpace(source, space, orientation);
    // The same space and orientation go to the motion command and to the source, so that both snap
    // along the same axes.
    setMotionCommandSnapParams(static_cast<SnapSourceSpace>(space), orientation);
    source->setupForSnapping(space, orientation);
    snaps->showSnappingFeedback(TRUE, isDuringGestureRestart());
}

void JwImmigrantDragger::endScaleSnapping() {
    JwSnapManager* snaps = getSnapManager();
    // A drag that installed no source of its own leaves the manager's alone.
    if (snaps != nullptr && ownSnapSourceInstalled) {
        snaps->showSnappingFeedback(FALSE, FALSE);
        // The earlier source is given back before our reference is dropped, so it cannot be
        // destroyed in between.
        snaps->setSnapSource(savedSnapSource);
    }
    if (savedSnapSource != nullptr) savedSnapSource->unref();
    savedSnapSource = nullptr;
    ownSnapSourceInstalled = FALSE;
}

// Accepts either motion beyond the fast pixel threshold at once, or motion beyond the slow one
// after scaleDelay has passed since the press. The minimum gesture is borrowed for both tests and
// restored on the way out, because chooseScaleAxis relies on the normal value.
int JwImmigrantDragger::isAdequateScalingMotion() {
    const int saved = getMinGesture();
    setMinGesture(fastScaleMotionPixels);
    int adequate = isAdequateConstraintMotion();
    if (!adequate) {
        setMinGesture(slowScaleMotionPixels);
        adequate = isAdequateConstraintMotion() && (eventTime - pressTime) >= scaleDelay;
    }
    setMinGesture(saved);
    return adequate;
}

int JwImmigrantDragger::chooseScaleAxis() {
    if (!isAdequateConstraintMotion()) return FALSE;
    const int axis = getMouseGestureDirection(geomToWorld(), TRUE, TRUE, TRUE);
    // No clear direction yet: wait for the next motion rather than guess z.
    if (axis < 0 || axis > 2) return FALSE;
    // Axes 0, 1 and 2 become styles 3, 4 and 5, the numbers setFeedbackState and calcScaleCenter
    // expect.
    scaleStyle = 3 + axis;
    setFeedbackState(3);
    return TRUE;
}

// Computes the fixed point of the scaling in the geometry part's space, from the starting point
// that placeScaleKnob moved to the knob.
void JwImmigrantDragger::calcScaleCenter() {
    SbMatrix partToLocal, localToPart;
    getPartToLocalMatrix("unrotatedUserGeom", partToLocal, localToPart);
    SbVec3f p, o;
    localToPart.multVecMatrix(getLocalStartingPoint(), p);
    localToPart.multVecMatrix(SbVec3f(0, 0, 0), o);
    switch (scaleStyle) {
        case 0: dragCenter = o; break;
        // Only the scaled axis takes the origin's coordinate, so centre and knob lie on a line
        // along that axis. For style 4 with p = (1, 2, 1) and o = (0, -2, 0), the centre is (1,
        // -2, 1).
        case 3: dragCenter.setValue(o[0], p[1], p[2]); break;
        case 4: dragCenter.setValue(p[0], o[1], p[2]); break;
        case 5: dragCenter.setValue(p[0], p[1], o[2]); break;
        default: break;
    }
}

// Puts the knob on the top corner of the box that lies, seen on screen from the dragger's origin,
// most nearly in the direction of the mouse.
void JwImmigrantDragger::placeScaleKnob() {
    const SbMatrix localToWorld = getLocalToWorldMatrix();
    SbVec3f worldOrigin;
    localToWorld.multVecMatrix(SbVec3f(0, 0, 0), worldOrigin);
    const SbVec2f origin = getWorldPointInPixelSpace(worldOrigin, TRUE);
    const SbVec2s mouse = getLocaterPosition();
    SbVec2f toMouse(mouse[0] - origin[0], mouse[1] - origin[1]);
    toMouse.normalize();
    SbMatrix partToLocal, localToPart;
    getPartToLocalMatrix("unrotatedUserGeom", partToLocal, localToPart);
    static const float signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    // Lower than -1, the smallest dot product of two unit vectors, so the first corner compared
    // replaces it.
    float best = -2.0f;
    SbVec3f corner;
    for (const auto& sign : signs) {
        SbVec3f local, world;
        partToLocal.multVecMatrix(bboxCenter + SbVec3f(sign[0] * bboxSize[0] / 2, bboxSize[1] / 2,
                                                       sign[1] * bboxSize[2] / 2),
                                  local);
        localToWorld.multVecMatrix(local, world);
        const SbVec2f pixel = getWorldPointInPixelSpace(world);
        SbVec2f direction(pixel[0] - origin[0], pixel[1] - origin[1]);
        direction.normalize();
        // With unit vectors the larger dot means the smaller angle: for a mouse direction of (1,
        // 0), a corner at (0.8, 0.6) scores 0.8 and beats one at (-0.6, 0.8) with -0.6.
        const float dot = direction.dot(toMouse);
        if (dot > best) {
            best = dot;
            corner = local;
        }
    }
    SbVec3f worldCorner;
    localToWorld.multVecMatrix(corner, worldCorner);
    // Scaling is measured from the knob's corner, not from where the button went down. The current
    // drag point is set to match, so the drag begins with no offset.
    setStartingPoint(worldCorner);
    currentDragPoint = getWorldStartingPoint();
    SbMatrix knobToLocal, localToKnob;
    getPartToLocalMatrix("scaleKnobSep", knobToLocal, localToKnob);
    SbVec3f knob;
    // The corner is in dragger space, while the knob's translation is applied inside its
    // separator, so it is converted first.
    localToKnob.multVecMatrix(corner, knob);
    static_cast<SoTranslation*>(getAnyPart("scaleKnobLoc", TRUE))->translation = knob;
    auto* xf = static_cast<SoTransform*>(getAnyPart("axisFeedbackXf", TRUE));
    xf->translation = knob;
    xf->scaleFactor = bboxSize * 0.5f;
}

void JwImmigrantDragger::drag() {
    if (!interactiveScaling) return;
    if (!scalingStarted) {
        // Until the motion counts as deliberate nothing is scaled, so a plain click leaves the
        // geometry at its start scale.
        if (!isAdequateScalingMotion()) return;
        scalingStarted = TRUE;
        clearLocateHighlight();
        scaleStyle = constrainToAxis ? 2 : 0;
        placeScaleKnob();
    }
    setFeedbackState(3);
    // Constrained scaling waits here until a direction is clear; after that scaleStyle is above 2
    // and the choice is not repeated.
    if (scaleStyle == 2 && !chooseScaleAxis()) return;
    const SbMatrix m = geomToWorld();
    if (!multiScaleStarted) {
        // The centre depends on the final scaleStyle and on the knob's starting point, so it comes
        // after both and before the scaling is initialised.
        calcScaleCenter();
        initMultiScaleDrag(m);
        multiScaleStarted = TRUE;
    }
    multiScaleDrag(m, JwMotionCommand::IMMIGRANT);
}

void JwImmigrantDragger::dragFinish() {
    if (!interactiveScaling) return;
    endMotionCommand();
    clearLocateHighlight();
    // During a restart the feedback and the installed snap source stay, since dragStart follows
    // and startScaleSnapping reuses that source.
    if (isDuringGestureRestart()) return;
    setFeedbackState(0);
    endScaleSnapping();
}
