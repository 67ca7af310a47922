// The transformer's drag: the state a press starts, the projectors of each
// family, the motion they give, the restart on a Shift or Ctrl change, and
// the choice of a box axis from the mouse gesture.

#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoTransformerDragger.h>

#include "SoSimpleDragger.h"
#include "SoTransformerDraggerStates.h"

#include <scenecore/SbCylinder.h>
#include <scenecore/SbCylinderPlaneProjector.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbLineProjector.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SbSphere.h>
#include <scenecore/SbSphereSectionProjector.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoSwitch.h>

#include <cmath>

namespace {

using namespace transformerstate;
using State = SoTransformerDragger::State;
using Part = SoSFNode SoTransformerDragger::*;

// The knob switches in the order a pick is matched, with the state each starts.
struct Knob {
    // Tells where the switch sits within any dragger; getStateFromPick resolves it against its own
    // instance before comparing nodes.
    Part switchPart;
    // Used when the pick came through a surrogate path, where no switch of this dragger is on the
    // pick path to compare.
    const char* name;
    State state;
};

// The numbering of the knobs does not follow the order of the states: translator1 is +Y,
// translator3 is -X and translator4 is +X. The table is therefore the place that ties a knob to
// its direction, and arithmetic on the knob number would not do.
constexpr Knob kKnobs[] = {
    {&SoTransformerDragger::translator1Switch, "translator1",
     SoTransformerDragger::TRANSLATE_POS_Y},
    {&SoTransformerDragger::translator2Switch, "translator2",
     SoTransformerDragger::TRANSLATE_NEG_Y},
    {&SoTransformerDragger::translator3Switch, "translator3",
     SoTransformerDragger::TRANSLATE_NEG_X},
    {&SoTransformerDragger::translator4Switch, "translator4",
     SoTransformerDragger::TRANSLATE_POS_X},
    {&SoTransformerDragger::translator5Switch, "translator5",
     SoTransformerDragger::TRANSLATE_POS_Z},
    {&SoTransformerDragger::translator6Switch, "translator6",
     SoTransformerDragger::TRANSLATE_NEG_Z},
    {&SoTransformerDragger::rotator1Switch, "rotator1", SoTransformerDragger::ROTATE_POS_Y},
    {&SoTransformerDragger::rotator2Switch, "rotator2", SoTransformerDragger::ROTATE_NEG_Y},
    {&SoTransformerDragger::rotator3Switch, "rotator3", SoTransformerDragger::ROTATE_NEG_X},
    {&SoTransformerDragger::rotator4Switch, "rotator4", SoTransformerDragger::ROTATE_POS_X},
    {&SoTransformerDragger::rotator5Switch, "rotator5", SoTransformerDragger::ROTATE_POS_Z},
    {&SoTransformerDragger::rotator6Switch, "rotator6", SoTransformerDragger::ROTATE_NEG_Z},
    {&SoTransformerDragger::scale1Switch, "scale1", SoTransformerDragger::SCALE_PPP},
    {&SoTransformerDragger::scale2Switch, "scale2", SoTransformerDragger::SCALE_PPN},
    {&SoTransformerDragger::scale3Switch, "scale3", SoTransformerDragger::SCALE_PNP},
    {&SoTransformerDragger::scale4Switch, "scale4", SoTransformerDragger::SCALE_PNN},
    {&SoTransformerDragger::scale5Switch, "scale5", SoTransformerDragger::SCALE_NPP},
    {&SoTransformerDragger::scale6Switch, "scale6", SoTransformerDragger::SCALE_NPN},
    {&SoTransformerDragger::scale7Switch, "scale7", SoTransformerDragger::SCALE_NNP},
    {&SoTransformerDragger::scale8Switch, "scale8", SoTransformerDragger::SCALE_NNN},
};

// The unit box axis; any index other than 0 or 1 is Z.
SbVec3f unitAxis(int axis) {
    if (axis == 0) return SbVec3f(1.0f, 0.0f, 0.0f);
    if (axis == 1) return SbVec3f(0.0f, 1.0f, 0.0f);
    return SbVec3f(0.0f, 0.0f, 1.0f);
}

// Box space lies below the surround scale part.
SbMatrix boxToLocal(SoTransformerDragger* dragger, bool inverse = false) {
    // One call yields both directions, so the inverse costs no separate inversion; the flag merely
    // picks which one is returned.
    SbMatrix partToLocal;
    SbMatrix localToPart;
    dragger->getPartToLocalMatrix("surroundScale", partToLocal, localToPart);
    return inverse ? localToPart : partToLocal;
}

// Guards the results of the projectors. One NaN or infinite coordinate rejects the point, since it
// would otherwise spread through the motion matrix and stay there.
bool isFinite(const SbVec3f& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

}  // namespace

// ---- spaces

SbVec3f SoTransformerDragger::getBoxPointInWorldSpace(const SbVec3f& pointOnUnitBox) {
    // Matrices here act on row vectors, so the left factor applies first: box to local, then local
    // to world.
    SbVec3f world;
    (boxToLocal(this) * getLocalToWorldMatrix()).multVecMatrix(pointOnUnitBox, world);
    return world;
}

SbVec3f SoTransformerDragger::getBoxDirInWorldSpace(const SbVec3f& dirOnUnitBox) {
    // A direction ignores the translation part but does take on scale, so the result is generally
    // not of unit length. Callers normalise it when they need a pure direction.
    SbVec3f world;
    (boxToLocal(this) * getLocalToWorldMatrix()).multDirMatrix(dirOnUnitBox, world);
    return world;
}

SbVec3f SoTransformerDragger::getWorldPointInBoxSpace(const SbVec3f& pointInWorldSpace) {
    // The exact reverse of getBoxPointInWorldSpace: world to local first, then the inverse of the
    // surround scale.
    SbVec3f box;
    (getWorldToLocalMatrix() * boxToLocal(this, true)).multVecMatrix(pointInWorldSpace, box);
    return box;
}

SbVec2f SoTransformerDragger::getWorldPointInPixelSpace(const SbVec3f& thePoint) {
    SbVec3f screen;
    // Screen coordinates run from 0 to 1 across the viewport, so 0.25 in a viewport 800 pixels
    // wide becomes 200. Distances measured afterwards are true pixel distances even when the
    // viewport is not square.
    getViewVolume().projectToScreen(thePoint, screen);
    const SbVec2s& size = getViewportRegion().getViewportSizePixels();
    return SbVec2f(screen[0] * size[0], screen[1] * size[1]);
}

// ---- callbacks

void SoTransformerDragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoTransformerDragger*>(dragger)->dragStart();
}

void SoTransformerDragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoTransformerDragger*>(dragger)->drag();
}

void SoTransformerDragger::finishCB(void*, SoDragger* dragger) {
    static_cast<SoTransformerDragger*>(dragger)->dragFinish();
}

void SoTransformerDragger::metaKeyChangeCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoTransformerDragger*>(dragger);
    const int32_t key = simpledragger::grabbedKeyChange(d);
    // Other keys do not affect the mode of a drag, so they pass without a restart.
    if (!simpledragger::isShiftKey(key) && !simpledragger::isControlKey(key)) return;
    // Copied now because dragFinish resets both currentState and resumeState. The lambda stores
    // the copy in resumeState, from which dragStart continues with the same knob and does not
    // consult the pick again.
    const State state = d->currentState;
    simpledragger::restartDrag(d, d->lastHitPoint, [d, state] { d->resumeState = state; });
}

// ---- the drag

SoTransformerDragger::State SoTransformerDragger::getStateFromPick() {
    const SoPath* pick = getPickPath();
    SoNode* pickedSwitch = nullptr;
    if (pick != nullptr) {
        bool passed = false;
        // Finds the first switch below this dragger. The full length is needed because a kit's
        // inner nodes are hidden from the ordinary path length.
        for (int i = 0; i < pick->getFullLength() && pickedSwitch == nullptr; ++i) {
            SoNode* node = pick->getNode(i);
            // Tested before passed is updated, so switches above the dragger, which belong to the
            // surrounding scene, are not mistaken for a knob.
            if (passed && node->isOfType(SoSwitch::getClassTypeId())) pickedSwitch = node;
            if (node == this) passed = true;
        }
    }
    if (pickedSwitch != nullptr)
        for (const Knob& knob : kKnobs)
            if ((this->*knob.switchPart).getValue() == pickedSwitch) return knob.state;
    const SbName& surrogate = getSurrogatePartPickedName();
    for (const Knob& knob : kKnobs)
        if (surrogate == SbName(knob.name)) return knob.state;
    // With no knob matched the drag has no effect: dragStart skips the three init methods and drag
    // finds no family to act for.
    return INACTIVE;
}

void SoTransformerDragger::dragStart() {
    // The box size is measured again for the new drag, before any method below converts between
    // box and world space.
    if (auto* scale = static_cast<SoSurroundScale*>(getPart("surroundScale", FALSE)))
        scale->invalidate();
    const SoEvent* event = getEvent();
    // The modifier state is taken once here and holds until the next start. This is why a Shift or
    // Ctrl change has to restart the drag to take effect.
    altAtStart = event != nullptr && event->wasAltDown();
    ctrlAtStart = event != nullptr && event->wasCtrlDown();
    shiftAtStart = event != nullptr && event->wasShiftDown();
    currentState = resumeState != INACTIVE ? resumeState : getStateFromPick();
    // Rotation is constrained unless Shift is held; the others only with Shift.
    constrained = isRotate(currentState) ? !shiftAtStart : shiftAtStart;
    // A constrained restart keeps the axis it has chosen.
    if (resumeState == INACTIVE || !constrained) constrainedAxis = -1;
    // Has to follow the assignments above, since the feedback depends on the state, the modifiers,
    // constrained and constrainedAxis.
    setHighlights();
    // Gives metaKeyChangeCB a valid restart point even if the key changes before the first motion.
    lastHitPoint = getWorldStartingPoint();
    if (isRotate(currentState))
        rotateInit();
    else if (isScale(currentState))
        scaleInit();
    else if (isTranslate(currentState))
        translateInit();
}

void SoTransformerDragger::drag() {
    if (isRotate(currentState)) {
        if (constrained)
            rotateConstrainedDrag();
        else
            rotateDrag();
    } else if (isScale(currentState)) {
        scaleDrag();
    } else if (isTranslate(currentState)) {
        translateDrag();
    }
}

void SoTransformerDragger::dragFinish() {
    // A finish caused by a restart is a key event and leaves the knobs alone.
    if (SoMouseButtonEvent::isButtonReleaseEvent(getEvent(), SoMouseButtonEvent::BUTTON1) &&
        (isRotate(currentState) || isScale(currentState)))
        unsquishKnobs();
    // Cleared before setHighlights, which then takes its last branch: all knobs in their normal
    // look and all feedback off.
    currentState = INACTIVE;
    resumeState = INACTIVE;
    setHighlights();
    // The drag may have changed what is surrounded, so the size used during it is dropped as well.
    if (auto* scale = static_cast<SoSurroundScale*>(getPart("surroundScale", FALSE)))
        scale->invalidate();
}

// ---- translation

SbBool SoTransformerDragger::translateInit() {
    if (!isTranslate(currentState)) return FALSE;
    // Opposite faces share an axis, and its sign does not matter for a plane or an endless line.
    // Both +X and -X therefore use the unit X axis here.
    SbVec3f normal = getBoxDirInWorldSpace(unitAxis(axisOfFace(currentState - TRANSLATE_POS_X)));
    normal.normalize();
    const SbVec3f& start = getWorldStartingPoint();
    planeProjector->setPlane(SbPlane(normal, start));
    // With the identity as working space the projectors take and return world coordinates, the
    // space of the start point and the normal.
    planeProjector->setWorkingSpace(SbMatrix::identity());
    // With Ctrl the box moves along the face normal, so a line is prepared too; the plane is still
    // needed to find the restart point.
    if (ctrlAtStart) {
        lineProjector->setLine(SbLine(start, start + normal));
        lineProjector->setWorkingSpace(SbMatrix::identity());
    }
    return TRUE;
}

SbBool SoTransformerDragger::translateDrag() {
    const SbVec2f locater = getNormalizedLocaterPosition();
    SbVec3f newHit;
    SbVec3f restartPoint;
    planeProjector->setViewVolume(getViewVolume());
    if (!ctrlAtStart) {
        newHit = planeProjector->project(locater);
        restartPoint = newHit;
    } else {
        lineProjector->setViewVolume(getViewVolume());
        newHit = lineProjector->project(locater);
        // A restart without Ctrl goes on in the face plane through the new point.
        planeProjector->setPlane(SbPlane(planeProjector->getPlane().getNormal(), newHit));
        restartPoint = planeProjector->project(locater);
    }
    if (!isFinite(newHit)) return FALSE;
    // The two points are tested apart. With Ctrl the line may give a good hit while the plane is
    // seen edge-on and gives none; the motion then goes on and the earlier restart point is kept.
    if (isFinite(restartPoint)) lastHitPoint = restartPoint;

    // Measured from the start of the drag and applied to the start matrix, so each event gives the
    // whole motion afresh and rounding errors do not add up.
    SbVec3f motion = newHit - getWorldStartingPoint();
    if (constrained && !ctrlAtStart) {
        if (constrainedAxis == -1) {
            // Wait until the pointer has moved far enough to tell the axis.
            if (!isAdequateConstraintMotion()) return FALSE;
            const int face = axisOfFace(currentState - TRANSLATE_POS_X);
            // The normal of the face is excluded, leaving its two in-plane axes. For the +Y face
            // the arguments come out as TRUE, FALSE, TRUE.
            constrainedAxis = getMouseGestureDirection(face != 0, face != 1, face != 2);
            setFeedback();
        }
        SbVec3f dir = getBoxDirInWorldSpace(unitAxis(constrainedAxis));
        dir.normalize();
        // Keeps the part of the motion along the chosen axis. A motion of (3, 4, 0) with dir (1,
        // 0, 0) becomes (3, 0, 0).
        motion = dir * dir.dot(motion);
    } else {
        constrainedAxis = -1;
    }
    const SbMatrix worldToLocal = getWorldToLocalMatrix();
    // The motion is in world units; the matrix passed along lets appendTranslation convert it to
    // local space.
    setMotionMatrix(appendTranslation(getStartMotionMatrix(), motion, &worldToLocal));
    return TRUE;
}

// ---- scaling

SbBool SoTransformerDragger::scaleInit() {
    // A first line from the box centre through the grabbed point. scaleDrag replaces it before
    // projecting, because the fixed point depends on Ctrl and on the chosen axis.
    lineProjector->setLine(
        SbLine(getBoxPointInWorldSpace(SbVec3f(0.0f, 0.0f, 0.0f)), getWorldStartingPoint()));
    lineProjector->setWorkingSpace(SbMatrix::identity());
    return TRUE;
}

SbBool SoTransformerDragger::scaleDrag() {
    // With Shift nothing is scaled until the gesture has named an axis. Without it the axis stays
    // at -1, which below means all three together.
    if (constrained && constrainedAxis == -1) {
        if (!isAdequateConstraintMotion()) return FALSE;
        constrainedAxis = getMouseGestureDirection(TRUE, TRUE, TRUE);
        setHighlights();
    } else if (!constrained) {
        constrainedAxis = -1;
    }
    const SbVec3f& start = getWorldStartingPoint();
    const SbVec3f s = getWorldPointInBoxSpace(start);
    const SbVec3f k = cornerOf(currentState);
    // Without Ctrl the box centre (or its plane) holds; with Ctrl the opposite corner (or face).
    SbVec3f pivot = s;
    // With an axis chosen, pivot keeps the start point's other two coordinates. For a start at (1,
    // 1, 1) and axis 0 without Ctrl it is (0, 1, 1), so the line runs along box X and the Y and Z
    // offsets are zero.
    if (constrainedAxis == -1) {
        pivot = ctrlAtStart ? -k : SbVec3f(0.0f, 0.0f, 0.0f);
    } else {
        const int axis = constrainedAxis == 0 || constrainedAxis == 1 ? constrainedAxis : 2;
        pivot[axis] = ctrlAtStart ? -k[axis] : 0.0f;
    }
    // Kept in box space, the same space in which the rotation code stores its own centre.
    interactiveCenter = pivot;

    lineProjector->setViewVolume(getViewVolume());
    lineProjector->setLine(SbLine(getBoxPointInWorldSpace(pivot), start));
    const SbVec3f newHit = lineProjector->project(getNormalizedLocaterPosition());
    if (!isFinite(newHit)) return FALSE;
    lastHitPoint = newHit;

    const SbVec3f oldOffset = s - pivot;
    const SbVec3f newOffset = getWorldPointInBoxSpace(newHit) - pivot;
    SbVec3f factor(1.0f, 1.0f, 1.0f);
    constexpr float kTiny = 0.00001f;
    // The factor is the new distance from the pivot over the old one. From 1 to 1.5 about the
    // centre gives 1.5; with the pivot at -1 the same point gives 2.5 / 2 = 1.25. Offsets near
    // zero keep the factor 1, which avoids dividing by them and leaves the unchosen axes alone.
    // Pulling past the pivot makes the ratio negative, and it is then raised to the minimum.
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(newOffset[i]) > kTiny && std::fabs(oldOffset[i]) > kTiny)
            factor[i] = newOffset[i] / oldOffset[i];
        // Never flat or turned inside out.
        if (factor[i] < getMinScale()) factor[i] = getMinScale();
    }
    const SbMatrix partToLocal = boxToLocal(this);
    // Both factor and pivot are in box space, so the box-to-local matrix is passed here, not the
    // world-to-local one used for translation and rotation.
    setMotionMatrix(appendScale(getStartMotionMatrix(), factor, pivot, &partToLocal));
    return TRUE;
}

// ---- rotation

SbBool SoTransformerDragger::rotateInit() {
    interactiveCenter.setValue(0.0f, 0.0f, 0.0f);
    if (ctrlAtStart && isRotate(currentState)) {
        // The centre of the face opposite the ball.
        const int offset = currentState - ROTATE_POS_X;
        // For the +Y ball the centre becomes (0, -1, 0), so the box swings about its bottom face
        // and not about its middle.
        interactiveCenter[axisOfFace(offset)] = -signOfFace(offset);
    }
    // A free rotation can set up its sphere at once. A constrained one does not know its axis yet,
    // so it stores the start point and the pointer position for the projector chosen later.
    if (!constrained) {
        initSphereProjector();
        lastRotationPoint = sphereProjector->project(getNormalizedLocaterPosition());
    } else {
        lastRotationPoint = getWorldStartingPoint();
        startLocaterNormalized = getNormalizedLocaterPosition();
    }
    // Rotations build up step by step on this matrix, unlike translation and scaling, which work
    // from the start matrix.
    rotationBaseMatrix = getMotionMatrix();
    return TRUE;
}

void SoTransformerDragger::initSphereProjector() {
    const SbVec3f centre = getBoxPointInWorldSpace(interactiveCenter);
    const SbVec3f& start = getWorldStartingPoint();
    // The radius is the distance from the centre to the grabbed point, so that point lies on the
    // sphere and the box turns with the spot under the pointer.
    sphereProjector->setSphere(SbSphere(centre, (start - centre).length()));
    sphereProjector->setViewVolume(getViewVolume());
    sphereProjector->setWorkingSpace(SbMatrix::identity());
    simpledragger::setProjectorFront(sphereProjector, getFrontOnProjector(), start);
}

SbBool SoTransformerDragger::rotateDrag() {
    sphereProjector->setViewVolume(getViewVolume());
    const SbVec3f newHit = sphereProjector->project(getNormalizedLocaterPosition());
    if (!isFinite(newHit)) return FALSE;
    lastHitPoint = newHit;
    // The turn covers the last step alone. It goes on top of rotationBaseMatrix, and the point and
    // the matrix then advance together: steps of 10 and 5 degrees give 15. Advancing one without
    // the other would repeat or lose a step.
    const SbRotation turn = sphereProjector->getRotation(lastRotationPoint, newHit);
    const SbMatrix worldToLocal = getWorldToLocalMatrix();
    const SbMatrix m = appendRotation(rotationBaseMatrix, turn,
                                      getBoxPointInWorldSpace(interactiveCenter), &worldToLocal);
    lastRotationPoint = newHit;
    rotationBaseMatrix = m;
    setMotionMatrix(m);
    return TRUE;
}

SbBool SoTransformerDragger::rotateConstrainedDrag() {
    if (constrainedAxis == -1) {
        if (!isAdequateConstraintMotion()) return FALSE;
        constrainedAxis = getConstrainedRotationAxis();
        // Shows the chosen circle and direction arrow in place of the offered ones.
        setHighlights();
        // Depends on the axis found above, and decides which projector is prepared and which of
        // the two drag methods runs on this and later motions.
        rotatesAsDisc = getShouldRotateAsDisc();
        if (rotatesAsDisc)
            initDiscProjector();
        else
            initCylinderProjector();
    }
    return rotatesAsDisc ? rotateConstrainedDiscDrag() : rotateConstrainedCylindricalDrag();
}

// The three axis numbers are used up by the stick, the pull and the turn. On an X ball a pull
// along Y (1) turns about Z (2), and a pull along Z turns about Y (1).
int SoTransformerDragger::getConstrainedRotationAxis() {
    // The ball is pulled along one of the two axes across its stick; it turns about the third.
    switch (currentState) {
        case ROTATE_POS_X:
        case ROTATE_NEG_X: return getMouseGestureDirection(FALSE, TRUE, TRUE) == 1 ? 2 : 1;
        case ROTATE_POS_Y:
        case ROTATE_NEG_Y: return getMouseGestureDirection(TRUE, FALSE, TRUE) == 0 ? 2 : 0;
        case ROTATE_POS_Z:
        case ROTATE_NEG_Z: return getMouseGestureDirection(TRUE, TRUE, FALSE) == 0 ? 1 : 0;
        // No ball is being dragged, so there is no axis to give; -1 is also the mark for an axis
        // not yet chosen.
        default: return -1;
    }
}

SbBool SoTransformerDragger::getShouldRotateAsDisc() {
    SbVec3f axis = getBoxDirInWorldSpace(unitAxis(constrainedAxis));
    axis.normalize();
    SbVec3f toPivot =
        getBoxPointInWorldSpace(interactiveCenter) - getViewVolume().getProjectionPoint();
    toPivot.normalize();
    // The dot product is near 1 when looking along the axis, where the disc appears as an open
    // circle. Near 0 the disc is seen edge-on and a small pointer step would mean a huge one in
    // its plane, so the cylinder is used instead. The absolute value treats both ends of the axis
    // alike.
    return std::fabs(toPivot.dot(axis)) > minDiscRotDot.getValue();
}

void SoTransformerDragger::initDiscProjector() {
    const SbVec3f centre = getBoxPointInWorldSpace(interactiveCenter);
    SbVec3f axis = getBoxDirInWorldSpace(unitAxis(constrainedAxis));
    axis.normalize();
    // The plane across the axis at this foot passes through the start point itself, so the first
    // projection joins up with the point that was grabbed and the box does not jump.
    const SbVec3f foot = SbLine(centre, centre + axis).getClosestPoint(getWorldStartingPoint());
    planeProjector->setViewVolume(getViewVolume());
    planeProjector->setWorkingSpace(SbMatrix::identity());
    planeProjector->setPlane(SbPlane(axis, foot));
}

// Measures the signed angle between the last and the new point as seen from the axis. With normal
// (0, 0, 1), from (1, 0, 0) and to (0, 1, 0), atan2(1, 0) gives a quarter turn; swapping the
// points gives the same turn backwards.
SbBool SoTransformerDragger::rotateConstrainedDiscDrag() {
    const SbVec3f newHit = planeProjector->project(getNormalizedLocaterPosition());
    if (!isFinite(newHit)) return FALSE;
    lastHitPoint = newHit;
    const SbVec3f normal = planeProjector->getPlane().getNormal();
    const SbVec3f centre = getBoxPointInWorldSpace(interactiveCenter);
    const SbVec3f foot = SbLine(centre, centre + normal).getClosestPoint(getWorldStartingPoint());
    // Both points are taken relative to the foot on the axis, not to the centre, which may lie at
    // another height along it.
    SbVec3f from = lastRotationPoint - foot;
    SbVec3f to = newHit - foot;
    // Removes what is left along the normal, so the angle is measured within the disc.
    from -= normal * from.dot(normal);
    to -= normal * to.dot(normal);
    // On the axis itself there is no angle to turn by.
    if (from.normalize() == 0.0f || to.normalize() == 0.0f) return FALSE;
    // The turn is always about the disc's normal, also for a half turn in one
    // step, where the turn taking one vector to its opposite may pick any axis.
    const SbRotation turn(normal, std::atan2(normal.dot(from.cross(to)), from.dot(to)));
    const SbMatrix worldToLocal = getWorldToLocalMatrix();
    const SbMatrix m = appendRotation(rotationBaseMatrix, turn, centre, &worldToLocal);
    lastRotationPoint = newHit;
    rotationBaseMatrix = m;
    setMotionMatrix(m);
    return TRUE;
}

void SoTransformerDragger::initCylinderProjector() {
    const SbVec3f centre = getBoxPointInWorldSpace(interactiveCenter);
    // The offset is added in box space and then transformed, so the axis follows the box's
    // rotation and scale. Its length does not matter, as the two points serve to define a line.
    const SbVec3f along = getBoxPointInWorldSpace(interactiveCenter + unitAxis(constrainedAxis));
    const SbLine axis(centre, along);
    const SbVec3f& start = getWorldStartingPoint();
    cylinderProjector->setViewVolume(getViewVolume());
    cylinderProjector->setWorkingSpace(SbMatrix::identity());
    // The radius puts the grabbed point on the surface of the cylinder.
    cylinderProjector->setCylinder(
        SbCylinder(axis, (start - axis.getClosestPoint(start)).length()));
    simpledragger::setProjectorFront(cylinderProjector, getFrontOnProjector(), start);
    // Projects the pointer position saved by rotateInit, not the current one. The travel spent on
    // choosing the axis therefore counts in the first turn.
    lastRotationPoint = cylinderProjector->project(startLocaterNormalized);
}

SbBool SoTransformerDragger::rotateConstrainedCylindricalDrag() {
    const SbVec3f centre = getBoxPointInWorldSpace(interactiveCenter);
    const SbVec3f newHit = cylinderProjector->project(getNormalizedLocaterPosition());
    if (!isFinite(newHit)) return FALSE;
    lastHitPoint = newHit;
    // Follows the same step-by-step scheme as rotateDrag, with the turn taken about the cylinder's
    // axis.
    const SbRotation turn = cylinderProjector->getRotation(lastRotationPoint, newHit);
    const SbMatrix worldToLocal = getWorldToLocalMatrix();
    const SbMatrix m = appendRotation(rotationBaseMatrix, turn, centre, &worldToLocal);
    lastRotationPoint = newHit;
    rotationBaseMatrix = m;
    setMotionMatrix(m);
    return TRUE;
}

// ---- gesture direction

int SoTransformerDragger::getMouseGestureDirection(SbBool xAllowed, SbBool yAllowed,
                                                   SbBool zAllowed) {
    // Picks the allowed axis whose direction on the screen best matches the pointer's travel since
    // the start. Returns 0, 1 or 2, or -1 if no axis is left to choose from.
    const SbVec3f& start = getWorldStartingPoint();
    const SbVec2f origin = getWorldPointInPixelSpace(start);
    SbVec3f dirs[3][2];
    bool tiny = false;
    for (int axis = 0; axis < 3; ++axis) {
        for (int end = 0; end < 2; ++end) {
            SbVec3f unit(0.0f, 0.0f, 0.0f);
            unit[axis] = end == 0 ? -1.0f : 1.0f;
            dirs[axis][end] = getBoxDirInWorldSpace(unit);
            // Compares the squared length, so tiny means shorter than about 0.03. One short
            // direction is enough to stretch all six alike, which keeps their relative lengths for
            // the comparisons below.
            if (dirs[axis][end].dot(dirs[axis][end]) < 0.001f) tiny = true;
        }
    }
    // A tiny box still gives axis ends far enough apart on the screen.
    SbVec2f ends[3][2];
    for (int axis = 0; axis < 3; ++axis)
        for (int end = 0; end < 2; ++end)
            ends[axis][end] = getWorldPointInPixelSpace(
                start + (tiny ? dirs[axis][end] * 1000.0f : dirs[axis][end]));

    const int ignore = getIgnoreAxis(ends, xAllowed, yAllowed, zAllowed);
    // With two axes allowed neither may be dropped, so when they coincide on the screen the
    // shorter is turned aside to remain selectable. With all three allowed, getIgnoreAxis has left
    // one out instead.
    if (!xAllowed)
        makeMinorAxisPerpendicularIfColinear(origin, ends, 1, 2);
    else if (!yAllowed)
        makeMinorAxisPerpendicularIfColinear(origin, ends, 0, 2);
    else if (!zAllowed)
        makeMinorAxisPerpendicularIfColinear(origin, ends, 0, 1);

    const SbVec2s locater = getLocaterPosition();
    // The pointer position and the projected ends are both in pixels, so their directions can be
    // compared directly.
    SbVec2f gesture = SbVec2f(locater[0], locater[1]) - origin;
    gesture.normalize();
    const SbBool allowed[3] = {xAllowed, yAllowed, zAllowed};
    int result = -1;
    // Scores lie between 0 and 1, so a start at -2 lets the first candidate win even with a score
    // of 0.
    float best = -2.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (axis == ignore || !allowed[axis]) continue;
        for (int end = 0; end < 2; ++end) {
            // Both ends are tried because perspective may draw them in directions that are not
            // exactly opposite.
            SbVec2f dir = ends[axis][end] - origin;
            dir.normalize();
            // The absolute value makes a pull toward either end count the same. A gesture of (1,
            // 0) scores 0.8 against an axis drawn along (0.8, 0.6) and 0 against a vertical one.
            float score = std::fabs(gesture.dot(dir));
            // A point in the eye's plane projects to no pixel; it still counts.
            if (!std::isfinite(score)) score = 0.0f;
            // Ties go to the later axis.
            if (score >= best) {
                best = score;
                result = axis;
            }
        }
    }
    return result;
}

int SoTransformerDragger::getIgnoreAxis(SbVec2f axis[3][2], SbBool xAllowed, SbBool yAllowed,
                                        SbBool zAllowed) {
    // A forbidden axis is itself the one to leave out, so the lengths need not be compared; the
    // caller deals with the remaining pair.
    if (!xAllowed) return 0;
    if (!yAllowed) return 1;
    if (!zAllowed) return 2;
    // Lengths are in pixels. If X and Y share a line at 40 and 90, the result is 0; at 60 and 60
    // it is 1. The first pair found on one line decides and later pairs are not tested.
    float length[3];
    for (int i = 0; i < 3; ++i) length[i] = (axis[i][1] - axis[i][0]).length();
    // Of two axes on one screen line the shorter is left out; at equal lengths the later.
    if (isColinear(axis[0], axis[1], colinearThreshold)) return length[0] < length[1] ? 0 : 1;
    if (isColinear(axis[0], axis[2], colinearThreshold)) return length[0] < length[2] ? 0 : 2;
    if (isColinear(axis[1], axis[2], colinearThreshold)) return length[1] < length[2] ? 1 : 2;
    return -1;
}

void SoTransformerDragger::makeMinorAxisPerpendicularIfColinear(SbVec2f origin,
                                                                SbVec2f axisEnds[3][2], int indexA,
                                                                int indexB) {
    // A tolerance of one pixel, not colinearThreshold: axes a few pixels apart keep their real
    // directions and just those that practically coincide are changed.
    if (!isColinear(axisEnds[indexA], axisEnds[indexB], 1)) return;
    const float lengthA = (axisEnds[indexA][1] - axisEnds[indexA][0]).length();
    const float lengthB = (axisEnds[indexB][1] - axisEnds[indexB][0]).length();
    // At equal lengths indexB is the major axis and indexA is the one turned.
    const int major = lengthA > lengthB ? indexA : indexB;
    const int minor = major == indexA ? indexB : indexA;
    // The minor axis becomes the major one turned a quarter turn counter-clockwise.
    for (int end = 0; end < 2; ++end) {
        // An end 10 pixels to the right of the origin, (10, 0), gives the minor axis an end at (0,
        // 10), straight up. The minor axis takes over the major one's length as well.
        const SbVec2f d = axisEnds[major][end] - origin;
        axisEnds[minor][end] = origin + SbVec2f(-d[1], d[0]);
    }
}

// Tells whether both ends of b lie within the given number of pixels of the endless line through
// a. With a along the pixel row 0 and both ends of b on row 3, the distance is 3 and a threshold
// of 4 accepts it.
SbBool SoTransformerDragger::isColinear(SbVec2f a[2], SbVec2f b[2], int pixels) {
    // In double: a steep slope makes a large intercept.
    double dx = static_cast<double>(a[0][0]) - a[1][0];
    const double dy = static_cast<double>(a[0][1]) - a[1][1];
    // A vertical segment is taken as a very steep one.
    if (dx == 0.0) dx = 0.0001;
    // The line is written as y = slope * x + intercept. Dividing by norm turns the vertical gap at
    // b's end into the perpendicular distance, which would otherwise be overstated on steep lines.
    const double slope = dy / dx;
    const double intercept = a[0][1] - slope * a[0][0];
    const double norm = std::sqrt(slope * slope + 1.0);
    for (int i = 0; i < 2; ++i) {
        const double distance = std::fabs(b[i][1] - slope * b[i][0] - intercept) / norm;
        if (distance > pixels) return FALSE;
    }
    return TRUE;
}
