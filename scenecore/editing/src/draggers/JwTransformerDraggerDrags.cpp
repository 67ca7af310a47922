/*
 * Turns a pick on one of the box's knobs into a translate, rotate or scale gesture, and keeps knob
 * highlights and feedback geometry in step with it. dragStart works out the state from the picked
 * knob and the Ctrl and Shift keys, runs the matching init method and sets up snapping; drag then
 * dispatches each motion on that state, and dragFinish returns to INACTIVE. The motion code and
 * the feedback code share state, constrainedDrag, constrainedDir and translateAlongNormal, so
 * these must be settled before setHighlights or setFeedback runs. In a constrained drag
 * constrainedDir stays -1 until enough motion has picked an axis. The last two methods gather the
 * screen-size nodes under the rotate and scale knobs.
 */
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwMotionCommand.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSurroundScale.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwTovraBoxAssemblies.h>
#include <scenecore/JwTransformerDragger.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoMultipleCopy.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/ZvDB.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using State = JwTransformerDragger::State;
using DragPart = SoSFNode JwTransformerDragger::*;
using TDD = JwTransformerDragger;

// Entry n here, entry n of kTranslatorStates and the name "translator" plus n+1 describe the same
// knob, so the orders must change together. The order is +Y, -Y, -X, +X, +Z, -Z, which differs
// from the order of the State enumerators.
constexpr DragPart kDragTranslatorSwitches[6] = {&TDD::translator1Switch, &TDD::translator2Switch,
                                                 &TDD::translator3Switch, &TDD::translator4Switch,
                                                 &TDD::translator5Switch, &TDD::translator6Switch};
constexpr State kTranslatorStates[6] = {State::TRANSLATE_POS_Y, State::TRANSLATE_NEG_Y,
                                        State::TRANSLATE_NEG_X, State::TRANSLATE_POS_X,
                                        State::TRANSLATE_POS_Z, State::TRANSLATE_NEG_Z};
constexpr State kRotatorStates[6] = {State::ROTATE_POS_Y, State::ROTATE_NEG_Y, State::ROTATE_NEG_X,
                                     State::ROTATE_POS_X, State::ROTATE_POS_Z, State::ROTATE_NEG_Z};
// setFeedback turns off exactly the switches listed here before it shows what the current state
// needs. A feedback switch left out of the list would stay visible after the state that lit it has
// ended.
constexpr DragPart kDragFeedbackSwitches[] = {
    &TDD::allNonCircleFeedbackSwitch, &TDD::axesInRotateSpaceSwitch,
    &TDD::axesInBoxSpaceSwitch,       &TDD::axisFeedbackAntiSquishSwitch,
    &TDD::xAxisFeedbackSwitch,        &TDD::yAxisFeedbackSwitch,
    &TDD::zAxisFeedbackSwitch,        &TDD::translateBoxFeedbackSwitch,
    &TDD::scaleBoxFeedbackSwitch,     &TDD::posXWallFeedbackSwitch,
    &TDD::posYWallFeedbackSwitch,     &TDD::posZWallFeedbackSwitch,
    &TDD::negXWallFeedbackSwitch,     &TDD::negYWallFeedbackSwitch,
    &TDD::negZWallFeedbackSwitch,     &TDD::radialFeedbackSwitch,
    &TDD::circleFeedbackSwitch,       &TDD::xCircleFeedbackSwitch,
    &TDD::yCircleFeedbackSwitch,      &TDD::zCircleFeedbackSwitch};
// Indexed by state - SCALE_PPP, with z changing fastest: index 5 is (-1, 1, -1). scaleKnobDirs and
// the radial feedback points use the same order.
const SbVec3f kKnobCorners[8] = {{1, 1, 1},  {1, 1, -1},  {1, -1, 1},  {1, -1, -1},
                                 {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};

// These range tests depend on the enumerators of each kind being contiguous in State. Code that
// subtracts the first enumerator to get an index relies on it too.
bool isRotateState(int s) { return s >= State::ROTATE_POS_X && s <= State::ROTATE_NEG_Z; }
bool isScaleState(int s) { return s >= State::SCALE_PPP && s <= State::SCALE_NNN; }
bool isTranslateState(int s) { return s >= State::TRANSLATE_POS_X && s <= State::TRANSLATE_NEG_Z; }

// The outward unit normal of the face a rotate or translate state uses.
SbVec3f faceOfState(int s) {
    // Faces are numbered +X, +Y, +Z, -X, -Y, -Z, so the remainder by 3 is the axis and the half
    // gives the sign. For example, TRANSLATE_NEG_Y is face 4, which gives (0, -1, 0). The state
    // must be a rotate or a translate state.
    const int face = isRotateState(s) ? s - State::ROTATE_POS_X : s - State::TRANSLATE_POS_X;
    SbVec3f v(0, 0, 0);
    v[face % 3] = face < 3 ? 1.0f : -1.0f;
    return v;
}
// The box axis of a rotate state's knob: 0, 1 or 2.
int knobAxis(int s) { return (s - State::ROTATE_POS_X) % 3; }

void setDragSwitch(SoNode* node, int value) {
    JwTovraBoxRotateAssembly::setSwitchValue(node, value);
}

// x when |x| strictly beats both others, else y when |y| beats |z|, else z;
// signed, zero counting as negative.
SbVec3f nearestSignedAxis(const SbVec3f& v) {
    int axis = 2;
    if (std::fabs(v[0]) > std::fabs(v[1]) && std::fabs(v[0]) > std::fabs(v[2]))
        axis = 0;
    else if (std::fabs(v[1]) > std::fabs(v[2]))
        axis = 1;
    SbVec3f out(0, 0, 0);
    out[axis] = v[axis] > 0.0f ? 1.0f : -1.0f;
    return out;
}

// Sets a feedback switch to show all of a kit part's children.
void showAll(SoSFNode& part) { setDragSwitch(part.getValue(), -3); }

// Scope guard that batches many switch and field edits into one notification. It saves the
// previous settings rather than assuming they were on, so guards can nest: setFeedback creates one
// while setHighlights already holds another, and the inner one leaves notification off for the
// outer.
class QuietDragChanges {
public:
    explicit QuietDragChanges(SoNode* quieted)
        : node(quieted),
          callbacks(ZvDB::enableChangeCallbacks(FALSE)),
          notify(node->enableNotify(FALSE)) {}
    ~QuietDragChanges() {
        // The old settings go back first, because a touch made while notification is still
        // disabled would not reach the node's auditors.
        ZvDB::enableChangeCallbacks(callbacks);
        node->enableNotify(notify);
        node->touch();
    }
    QuietDragChanges(const QuietDragChanges&) = delete;
    QuietDragChanges& operator=(const QuietDragChanges&) = delete;

private:
    // Declared first because members are initialised in declaration order and the initialiser of
    // notify already uses node.
    SoNode* node;
    int callbacks;
    SbBool notify;
};

}  // namespace

// --- state from the pick ------------------------------------------------------

JwTransformerDragger::State JwTransformerDragger::getStateFromPick() {
    // Finds the knob by looking at the first two switches below this dragger on the pick path. The
    // first tells which group of knobs was hit, the second which knob within a rotate or scale
    // assembly. If the first switch matches no group, the name of the picked surrogate part
    // decides instead.
    const SoPath* pick = getPickPath();
    SoSwitch* first = nullptr;
    SoSwitch* second = nullptr;
    if (pick != nullptr) {
        bool passed = false;
        for (int i = 0; i < pick->getFullLength(); ++i) {
            SoNode* node = pick->getNode(i);
            // Nodes up to and including the dragger are skipped, so switches in the scene above it
            // cannot be taken for knob switches.
            if (!passed) {
                passed = node == this;
                continue;
            }
            if (!node->isOfType(SoSwitch::getClassTypeId())) continue;
            if (first == nullptr) {
                first = static_cast<SoSwitch*>(node);
            } else {
                second = static_cast<SoSwitch*>(node);
                break;
            }
        }
    }
    if (first != nullptr) {
        for (int n = 0; n < 6; ++n)
            if ((this->*kDragTranslatorSwitches[n]).getValue() == first)
                return kTranslatorStates[n];
        if (first == rotatorAllSwitch.getValue()) {
            auto* group = static_cast<SoGroup*>(rotatorGeomViewportSwitch.getValue());
            // A hit inside the rotate group that cannot be narrowed to one knob ends the lookup as
            // INACTIVE; it does not go on to the surrogate name. The scale group below behaves the
            // same way.
            if (second == nullptr || group == nullptr) return INACTIVE;
            for (int i = 0; i < group->getNumChildren(); ++i) {
                const State s = static_cast<JwTovraBoxRotateAssembly*>(group->getChild(i))
                                    ->getStateFromSwitch(second);
                if (s != INACTIVE) return s;
            }
            return INACTIVE;
        }
        if (first == scaleAllSwitch.getValue()) {
            auto* group = static_cast<SoGroup*>(scaleGeomViewportSwitch.getValue());
            if (second == nullptr || group == nullptr) return INACTIVE;
            for (int i = 0; i < group->getNumChildren(); ++i) {
                const State s = static_cast<JwTovraBoxScaleAssembly*>(group->getChild(i))
                                    ->getStateFromSwitch(second);
                if (s != INACTIVE) return s;
            }
            return INACTIVE;
        }
    }
    // Surrogate picks carry no knob switch, so the part name is matched exactly against
    // "translator1" to "translator6", "rotator1" to "rotator6" and "scale1" to "scale8".
    const char* name = getSurrogatePartPickedName().getString();
    if (name != nullptr && name[0] != '\0') {
        static const char* const kTranslatorNames[6] = {"translator1", "translator2",
                                                        "translator3", "translator4",
                                                        "translator5", "translator6"};
        static const char* const kRotatorNames[6] = {"rotator1", "rotator2", "rotator3",
                                                     "rotator4", "rotator5", "rotator6"};
        for (int n = 0; n < 6; ++n)
            if (std::strcmp(name, kTranslatorNames[n]) == 0) return kTranslatorStates[n];
        for (int n = 0; n < 6; ++n)
            if (std::strcmp(name, kRotatorNames[n]) == 0) return kRotatorStates[n];
        for (int n = 0; n < 8; ++n) {
            // Builds the name from a single digit, which holds because n stays below 8. For n = 2
            // the name is "scale3", which maps to SCALE_PPP + 2, the corner (1, -1, 1).
            const char scaleName[] = {'s', 'c', 'a', 'l', 'e', static_cast<char>('1' + n), '\0'};
            if (std::strcmp(name, scaleName) == 0) return static_cast<State>(SCALE_PPP + n);
        }
    }
    return INACTIVE;
}

// --- the drag ---------------------------------------------------------------------

void JwTransformerDragger::startCB(void* data, SoDragger*) {
    // data must be the dragger itself, since these static callbacks cast it back without a test.
    static_cast<JwTransformerDragger*>(data)->dragStart();
}
void JwTransformerDragger::motionCB(void* data, SoDragger*) {
    static_cast<JwTransformerDragger*>(data)->drag();
}
void JwTransformerDragger::finishCB(void* data, SoDragger*) {
    static_cast<JwTransformerDragger*>(data)->dragFinish();
}

void JwTransformerDragger::saveStartParameters() { JwQuolmDragger::saveStartParameters(); }

void JwTransformerDragger::dragStart() {
    // A restart in the middle of a gesture leaves the flag as it is, so only a gesture begun
    // afresh requests a new undo step here.
    if (!isDuringGestureRestart()) startsNewUndoStep = TRUE;
    startNormalizedPosition = getNormalizedLocaterPosition();
    const SoEvent* event = getEvent();
    translateAlongNormal = event != nullptr && event->wasCtrlDown();
    constrainToAxis = event != nullptr && event->wasShiftDown();
    // After a modifier key restart the cursor may no longer be over the knob, so the knob stored
    // in restartState takes precedence over a new pick.
    state = restartState != INACTIVE ? restartState : getStateFromPick();

    // For rotate knobs the drag is constrained when Ctrl and Shift are both up or both down. A
    // plain drag therefore turns about one axis and Shift frees it, while with Ctrl, which moves
    // the centre instead, Shift adds the constraint. For scale and translate knobs Shift alone
    // constrains.
    const int ctrl = translateAlongNormal, shift = constrainToAxis;
    if (isRotateState(state))
        constrainedDrag = ctrl ? (shift ? TRUE : FALSE) : (shift ? FALSE : TRUE);
    else if (isScaleState(state) || isTranslateState(state))
        constrainedDrag = shift ? TRUE : FALSE;
    else
        constrainedDrag = FALSE;
    // A restart that is still constrained keeps the axis already chosen; otherwise the choice
    // starts over. scaleInit clears it in either case.
    if (restartState == INACTIVE || !constrainedDrag) constrainedDir = -1;
    currentDragPoint = getWorldStartingPoint();

    if (SoPath* clone = createPathToNodeIfCloneAboveMyObject()) {
        // The reference keeps the path alive while it is handed on, even if one of these calls
        // briefly refs and unrefs it. The matching unref lets it go if nobody kept it.
        clone->ref();
        setRespondingClonePath(clone);
        if (auto* object = dynamic_cast<JwTangibleObject*>(getObjectUsingThisDragger()))
            if (JwSnapSource* source = object->getSnapSource()) {
                source->pathToSource.setValue(clone);
                object->updateSnapSource();
            }
        clone->unref();
    }

    // Both flags are cleared here because only some of the branches below set them, and values
    // from the previous drag would otherwise carry over.
    translatingInViewPlane = FALSE;
    noDragStart = FALSE;
    int usage = JwSnapSource::UNKNOWN;
    if (isRotateState(state)) {
        if (!ctrl) {
            rotateInit();
            usage = constrainedDrag ? JwSnapSource::ROTATE_1D : JwSnapSource::ROTATE_3D;
        } else if (getTranslatableCenterEnabled()) {
            // On a rotate knob Ctrl means moving the centre of rotation within the face. The flag
            // is lowered so the translation setup runs as an in-plane drag, then raised again
            // because drag and the feedback methods use it to recognise a centre drag.
            translateAlongNormal = FALSE;
            translateInit();
            translateAlongNormal = TRUE;
            usage = JwSnapSource::TRANSLATE_CENTER;
        } else {
            // Ctrl on a rotate knob asks to move the centre, which is not enabled here, so nothing
            // is initialised and drag ignores the motions that follow.
            noDragStart = TRUE;
        }
    } else if (isScaleState(state)) {
        scaleInit();
        usage = JwSnapSource::SCALE;
    } else if (isTranslateState(state)) {
        translateInit();
        usage = JwSnapSource::TRANSLATE;
    }

    JwSnapManager* snaps = getSnapManager();
    JwSnapSource* source = snaps != nullptr ? snaps->getSnapSource() : nullptr;
    if (snaps != nullptr && snaps->getNumLayoutGuides() > 0 && source != nullptr && !noDragStart &&
        state != INACTIVE) {
        source->snapUsage.setValue(usage);
        // On a fresh drag no axis has been picked yet, so this marks the axis as unknown. drag
        // loads the description again once there is one.
        if (usage == JwSnapSource::ROTATE_1D) loadRot1DDescription(source);
        JwMotionGesture::SnapSourceSpace space = JwMotionGesture::LOCAL;
        SbRotation rotation = SbRotation::identity();
        if (translatingInViewPlane) {
            space = JwMotionGesture::WORLD;
            // The rows are the images of x, y and z, so the rotation takes x to tovraplaneDirA, y
            // to tovraplaneDirB and z to the plane normal.
            SbMatrix basis = SbMatrix::identity();
            for (int c = 0; c < 3; ++c) {
                basis[0][c] = tovraplaneDirA[c];
                basis[1][c] = tovraplaneDirB[c];
                basis[2][c] = tovraplaneNormal[c];
            }
            rotation = SbRotation(basis);
        }
        // This comes before the two calls that use space and rotation, so that an override reaches
        // the motion command and the snap source alike.
        snaps->getOverrideSnapSpace(source, space, rotation);
        setMotionCommandSnapParams(static_cast<SnapSourceSpace>(space), rotation);
        source->setupForSnapping(space, rotation);
        snaps->showSnappingFeedback(TRUE, isDuringGestureRestart());
        snapFeedbackShown = TRUE;
    } else {
        // snapFeedbackShown has to be settled before setHighlights below, which uses it to decide
        // whether translate knobs and the translate box feedback appear.
        snapFeedbackShown = FALSE;
        setMotionCommandSnapParams(LOCAL, SbRotation::identity());
        if (snaps != nullptr) snaps->showSnappingFeedback(FALSE, FALSE);
    }

    if (noDragStart) {
        // The highlights are drawn as if idle, because no drag takes place. The real state is then
        // put back so that metaKeyChangeCB can still restart on the same knob when Ctrl is
        // released.
        const State kept = state;
        state = INACTIVE;
        setHighlights();
        state = kept;
    } else {
        setHighlights();
    }
}

void JwTransformerDragger::rotateInit() {
    // Only the free rotation can be prepared now. A constrained one has no axis until the mouse
    // has moved, so isRotate1DDragReady calls initRotate1DDrag later.
    dragCenter = getCenterInBoxSpace();
    if (!constrainedDrag) initRotate3DDrag(getBoxToWorldMatrix());
}

void JwTransformerDragger::scaleInit() {
    // scaleStyle is 0 for uniform scaling, 2 while a constrained drag waits for its axis, and 3, 4
    // or 5 once it runs along x, y or z. constrainedDir is cleared first because the centre
    // computed below depends on it.
    constrainedDir = -1;
    if (constrainedDrag) {
        scaleStyle = 2;
        return;
    }
    scaleStyle = 0;
    calcInteractiveCenterForMultiScale();
    initMultiScaleDrag(getBoxToWorldMatrix());
}

void JwTransformerDragger::translateInit() {
    // Both branches leave the plane's directions in world space, which is why the drag is
    // initialised, and later run, with an identity matrix rather than the box matrix.
    tovraplanePoint = getWorldStartingPoint();
    const SbViewVolume& volume = getViewVolume();
    if (volume.getProjectionType() == SbViewVolume::ORTHOGRAPHIC &&
        translateParallelToViewInOrtho.getValue()) {
        translatingInViewPlane = TRUE;
        setTovraplaneDirsFromViewPlane(volume);
    } else {
        translatingInViewPlane = FALSE;
        setTovraplaneDirsFromGivenFace(state);
    }
    init4WayTranslationDrag(SbMatrix::identity());
}

void JwTransformerDragger::setTovraplaneDirsFromGivenFace(const State& face) {
    // Loads the normal and the two in-plane directions of the face in box space, then carries them
    // into world space. With any other state the table is skipped and the vectors already stored
    // are transformed instead.
    const int s = face;
    if (isRotateState(s) || isTranslateState(s)) {
        const int index = isRotateState(s) ? s - ROTATE_POS_X : s - TRANSLATE_POS_X;
        // Each row holds the normal, direction A and direction B, in the face order of
        // faceOfState. A cross B equals the normal in each row; for the first, (0, 0, -1) x (0, 1,
        // 0) = (1, 0, 0). Keep that handedness when editing.
        static const SbVec3f kDirs[6][3] = {
            {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
            {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
        tovraplaneNormal = kDirs[index][0];
        tovraplaneDirA = kDirs[index][1];
        tovraplaneDirB = kDirs[index][2];
    }
    const SbMatrix M = getBoxToWorldMatrix();
    for (SbVec3f* v : {&tovraplaneNormal, &tovraplaneDirA, &tovraplaneDirB}) {
        SbVec3f w;
        M.multDirMatrix(*v, w);
        // The box matrix contains the size of the box, so the transformed directions have to be
        // brought back to unit length.
        w.normalize();
        *v = w;
    }
}

void JwTransformerDragger::setTovraplaneDirsFromViewPlane(const SbViewVolume& volume) {
    // n points from the scene towards the viewer and e along the bottom edge of the view. Both are
    // snapped to the nearest world axis, so the drag follows world axes instead of the exact
    // screen directions. Looking along (0, 0, -1) gives normal (0, 0, 1), A (1, 0, 0) and B (0, 1,
    // 0).
    const SbVec3f n = -volume.getProjectionDirection();
    const SbVec3f e =
        volume.getPlanePoint(1.0f, SbVec2f(1, 0)) - volume.getPlanePoint(1.0f, SbVec2f(0, 0));
    tovraplaneNormal = nearestSignedAxis(n);
    tovraplaneDirA = nearestSignedAxis(e);
    SbVec3f b = tovraplaneNormal.cross(tovraplaneDirA);
    b.normalize();
    tovraplaneDirB = b;
}

void JwTransformerDragger::drag() {
    // The matrix is fetched anew for each motion because the previous motion may have changed the
    // box.
    const SbMatrix M = getBoxToWorldMatrix();
    if (isRotateState(state)) {
        if (!translateAlongNormal) {
            if (!constrainedDrag) {
                rotate3DDrag(M, JwMotionCommand::SELECTION);
            } else if (isRotate1DDragReady(M)) {
                // The axis may have been chosen by this very motion, so the snap source gets its
                // description before the rotation is applied.
                JwSnapManager* snaps = getSnapManager();
                if (snaps != nullptr && snaps->getSnapSource() != nullptr)
                    loadRot1DDescription(snaps->getSnapSource());
                rotate1DDrag(M, JwMotionCommand::SELECTION);
            }
        } else if (getTranslatableCenterEnabled()) {
            centerOfRotationDrag();
        }
    } else if (isScaleState(state)) {
        scaleDrag();
    } else if (isTranslateState(state)) {
        translateDrag();
    }
}

int JwTransformerDragger::isRotate1DDragReady(const SbMatrix& M) {
    // Returns FALSE while the constrained axis is still open, and drag then ignores the motion.
    // The call that settles the axis also initialises the rotation, so this happens once per
    // choice of axis.
    if (constrainedDir != -1) return TRUE;
    if (!isAdequateConstraintMotion()) return FALSE;
    const int axis = getConstrainedRotationAxis(M);
    if (axis < 0) return FALSE;
    constrainedDir = axis;
    // dragAxis is in box space and must be set before initRotate1DDrag. setHighlights runs after
    // constrainedDir is known, so the feedback narrows to the chosen circle.
    dragAxis.setValue(0, 0, 0);
    dragAxis[axis] = 1.0f;
    setHighlights();
    initRotate1DDrag(M);
    return TRUE;
}

int JwTransformerDragger::getConstrainedRotationAxis(const SbMatrix& M) {
    if (!isRotateState(state)) return -1;
    // Pushing a knob along one axis of its face turns the box about the other one. For a knob on
    // an x face, a gesture along y (1) gives rotation about z (2), and otherwise the rotation is
    // about y (1). The knob's own axis is excluded from the gesture test.
    switch (knobAxis(state)) {
        case 0: return getMouseGestureDirection(M, FALSE, TRUE, TRUE) == 1 ? 2 : 1;
        case 1: return getMouseGestureDirection(M, TRUE, FALSE, TRUE) == 0 ? 2 : 0;
        default: return getMouseGestureDirection(M, TRUE, TRUE, FALSE) == 0 ? 1 : 0;
    }
}

// A gesture along no axis the knob allows leaves the axis pending: the next
// motion chooses again, so the scale never runs along a forbidden axis.
int JwTransformerDragger::chooseScale1DDirection(const SbMatrix& M) {
    if (!isAdequateConstraintMotion()) return FALSE;
    // Bit 0 allows x, bit 1 y and bit 2 z, as set by calcScaleKnobDirsEnabled. A mask of 5 leaves
    // x and z to choose from.
    const int dirs = scaleKnobDirs[state - SCALE_PPP];
    const int dir = getMouseGestureDirection(M, dirs & 1, dirs & 2, dirs & 4);
    if (dir < 0 || dir > 2) return FALSE;
    constrainedDir = dir;
    setHighlights();
    // Leaving style 2 is what stops scaleDrag from choosing and initialising again on the next
    // motion.
    scaleStyle = 3 + dir;
    return TRUE;
}

void JwTransformerDragger::calcInteractiveCenterForMultiScale() {
    // Computes the fixed point of the scale in box space. constrainedDir must already hold its
    // final value, because a one-axis scale uses a different point from a uniform one.
    const SbVec3f s = getWorldPointInBoxSpace(getWorldStartingPoint());
    const SbVec3f c = getCenterInBoxSpace();
    SbVec3f out;
    if (!translateAlongNormal) {
        // Without Ctrl a uniform scale is about the box's centre. For one axis the fixed point is
        // the start point moved level with the centre along that axis: start (1, 1, 1), centre (0,
        // 0, 0) and axis y give (1, 0, 1), so the line from it to the start point runs along y.
        out = constrainedDir == -1 ? c : s;
        if (constrainedDir >= 0) out[constrainedDir] = c[constrainedDir];
    } else {
        // With Ctrl the side opposite the knob stays fixed. Dividing by surroundMultiplier moves
        // from the knob box at 1 in to the walls that setFeedbackForScale draws: with a multiplier
        // of 1.25, knob (1, 1, 1) scales about (-0.8, -0.8, -0.8).
        const SbVec3f corner =
            isScaleState(state) ? kKnobCorners[state - SCALE_PPP] : SbVec3f(1, 1, 1);
        if (constrainedDir == -1) {
            out = -corner;
        } else {
            out = s;
            out[constrainedDir] = -corner[constrainedDir];
        }
        out /= surroundMultiplier();
    }
    dragCenter = out;
}

void JwTransformerDragger::scaleDrag() {
    const SbMatrix M = getBoxToWorldMatrix();
    // scaleInit left a constrained drag without a centre. As soon as the axis is known, the centre
    // is computed for it and the drag initialised, and then this same motion is applied.
    if (scaleStyle == 2) {
        if (!chooseScale1DDirection(M)) return;
        calcInteractiveCenterForMultiScale();
        initMultiScaleDrag(M);
    }
    multiScaleDrag(M, JwMotionCommand::SELECTION);
}

void JwTransformerDragger::translateDrag() {
    do4WayTranslationDrag(SbMatrix::identity(), JwMotionCommand::SELECTION);
    updateConstrainedDirFromTranslation();
}

void JwTransformerDragger::updateConstrainedDirFromTranslation() {
    // Styles 1 and 2 move along direction A or B of the plane. Styles 0 and 3 have no single
    // in-plane axis, so the stored one is dropped.
    if (translationStyle == 0 || translationStyle == 3) {
        constrainedDir = -1;
        return;
    }
    // Once set, the axis is kept until the style goes back to 0 or 3, which avoids rebuilding the
    // feedback on each motion.
    if (constrainedDir != -1) return;
    SbVec3f d;
    // The plane directions are in world space while constrainedDir names a box axis, so the
    // direction is converted and its largest component wins. Ties go to x, then y. With an
    // unrotated box, (0, 0, -1) selects axis 2.
    getWorldToBoxMatrix().multDirMatrix(translationStyle == 1 ? tovraplaneDirA : tovraplaneDirB, d);
    const float x = std::fabs(d[0]), y = std::fabs(d[1]), z = std::fabs(d[2]);
    constrainedDir = (x >= y && x >= z) ? 0 : (y >= z ? 1 : 2);
    setFeedback();
}

void JwTransformerDragger::centerOfRotationDrag() {
    // The flag is lowered for the move, as in dragStart, and must be raised again before the
    // feedback updates: setFeedbackForRotate uses it to tell a centre drag from a rotation.
    translateAlongNormal = FALSE;
    do4WayTranslationDrag(SbMatrix::identity(), JwMotionCommand::CENTER);
    translateAlongNormal = TRUE;
    updateConstrainedDirFromTranslation();
    positionFeedbackArrowsForRotate();
}

void JwTransformerDragger::loadRot1DDescription(JwSnapSource* source) {
    // Until the axis is chosen the other fields mean nothing, so only the flag is cleared and they
    // keep their old values.
    if (!constrainedDrag || constrainedDir == -1) {
        source->rot1DAxisKnown = FALSE;
        return;
    }
    source->rot1DAxisKnown = TRUE;
    const SbMatrix M = getBoxToWorldMatrix();
    SbVec3f point, dir, zero;
    M.multVecMatrix(dragCenter, point);
    M.multDirMatrix(dragAxis, dir);
    dir.normalize();
    const SbVec3f face = faceOfState(state);
    // The zero mark of the dial is the centre of the knob's face, taken to world space like the
    // axis point and direction.
    M.multVecMatrix(face, zero);
    source->rot1DAxisPoint = point;
    source->rot1DAxisDir = dir;
    source->rot1DZeroDialPoint = zero;
    if (auto* scale = dynamic_cast<JwSurroundScale*>(surroundScale.getValue())) {
        // The dial radius is 1.25 times the surround scale along the knob's axis, measured in
        // world space. With a surround scale of 3 and a local-to-world scale of 2 it is 7.5. If
        // surroundScale holds another kind of node, the dial sizes are left unchanged.
        const float k = scale->getUnmodifiedScale()[knobAxis(state)];
        const SbMatrix L = getLocalToWorldMatrix();
        SbVec3f a, b;
        L.multVecMatrix(dragCenter, a);
        L.multVecMatrix(dragCenter + face * (1.25f * k), b);
        source->rot1DDialRadius = (b - a).length();
        source->rot1DDialMinSizePixels = scale->minSizeInPixels.getValue();
        source->rot1DDialMaxSizePixels = 2000;
    }
}

void JwTransformerDragger::metaKeyChangeCB(void* data, SoDragger*) {
    auto* self = static_cast<JwTransformerDragger*>(data);
    // The state is copied now because dragFinish resets both state and restartState. The callback
    // puts the copy into restartState, where dragStart finds it and carries on with the same knob.
    const State kept = self->state;
    self->restartOnModifierKey([self, kept] { self->restartState = kept; });
}

void JwTransformerDragger::dragFinish() {
    endMotionCommand();
    setRespondingClonePath(nullptr);
    // The state is cleared before setHighlights so that the knobs return to their idle look.
    // During a restart the snapping feedback is left on, since dragStart is about to decide about
    // it again.
    state = INACTIVE;
    restartState = INACTIVE;
    setHighlights();
    if (!isDuringGestureRestart() && snapFeedbackShown)
        if (JwSnapManager* snaps = getSnapManager()) snaps->showSnappingFeedback(FALSE, FALSE);
}

// --- highlights ---------------------------------------------------------------

void JwTransformerDragger::setHighlights() {
    // Order matters here. The knob directions are computed first because both setFeedback and
    // setAllPartSwitches use them, and the per-knob setSwitches calls come last so that they
    // refine the values given to whole groups.
    QuietDragChanges quiet(this);
    calcScaleKnobDirsEnabled();
    setFeedback();
    // The arguments below are for scale, rotate and translate knobs, where -1 hides a group. A
    // drag hides the groups it does not need, but a uniform or constrained scale without Ctrl
    // keeps the rotate knobs at child 2, and a centre drag keeps the translate knobs unless
    // snapping feedback is shown.
    const int ctrl = translateAlongNormal;
    if (state == INACTIVE)
        setAllPartSwitches(0, 0, 0);
    else if (isRotateState(state))
        setAllPartSwitches(-1, 0, ctrl && !snapFeedbackShown ? 0 : -1);
    else if (isScaleState(state))
        setAllPartSwitches(0, ctrl ? -1 : 2, -1);
    else
        setAllPartSwitches(-1, -1, -1);
    // A translate drag has just hidden the rotate and scale knobs, and the per-knob calls below
    // could turn some of them on again.
    if (isTranslateState(state)) return;
    const long dir = constrainedDir;
    if (auto* group = dynamic_cast<SoGroup*>(rotatorGeomViewportSwitch.getValue()))
        for (int i = 0; i < group->getNumChildren(); ++i)
            static_cast<JwTovraBoxRotateAssembly*>(group->getChild(i))
                ->setSwitches(state, constrainToAxis, translateAlongNormal, dir);
    if (auto* group = dynamic_cast<SoGroup*>(scaleGeomViewportSwitch.getValue()))
        for (int i = 0; i < group->getNumChildren(); ++i)
            static_cast<JwTovraBoxScaleAssembly*>(group->getChild(i))->setSwitches(state);
}

void JwTransformerDragger::setAllPartSwitches(int scaleValue, int rotateValue, int translateValue) {
    for (DragPart part : kDragTranslatorSwitches)
        setDragSwitch((this->*part).getValue(), translateValue);
    if (auto* group = dynamic_cast<SoGroup*>(rotatorGeomViewportSwitch.getValue()))
        for (int i = 0; i < group->getNumChildren(); ++i)
            static_cast<JwTovraBoxRotateAssembly*>(group->getChild(i))
                ->setAllKnobSwitches(rotateValue);
    if (auto* group = dynamic_cast<SoGroup*>(scaleGeomViewportSwitch.getValue()))
        for (int i = 0; i < group->getNumChildren(); ++i)
            static_cast<JwTovraBoxScaleAssembly*>(group->getChild(i))
                ->setAllKnobSwitches(scaleValue);
    // Setting the whole group may have shown knobs that lie too near the centre, so they are
    // filtered again. With -1 the group is hidden and there is nothing to filter.
    if (scaleValue != -1) turnOffScaleKnobsTooCloseToCenter();
}

void JwTransformerDragger::calcScaleKnobDirsEnabled() {
    // An axis is enabled for a knob only if the knob is more than 0.15 from the centre along it,
    // since a knob level with the centre has no distance to scale by. With the centre at (1, 0,
    // 0), knob (1, 1, 1) gets mask 6, y and z, while knob (-1, 1, 1) gets 7.
    const SbVec3f c = getCenterInBoxSpace();
    for (int k = 0; k < 8; ++k) {
        scaleKnobDirs[k] = 0;
        for (int axis = 0; axis < 3; ++axis)
            if (std::fabs(kKnobCorners[k][axis] - c[axis]) > 0.15f) scaleKnobDirs[k] |= 1 << axis;
    }
}

void JwTransformerDragger::turnOffScaleKnobsTooCloseToCenter() {
    if (auto* group = dynamic_cast<SoGroup*>(scaleGeomViewportSwitch.getValue()))
        for (int i = 0; i < group->getNumChildren(); ++i)
            static_cast<JwTovraBoxScaleAssembly*>(group->getChild(i))
                ->turnOffScaleKnobsTooCloseToCenter(scaleKnobDirs);
}

// --- feedback -----------------------------------------------------------------

namespace {
bool localAxesOrthogonal(JwTransformerDragger* dragger) {
    // Tests whether the local-to-world matrix keeps the three axes perpendicular, which shear does
    // not. The axes are normalised so that each dot product is a cosine and the tolerance does not
    // depend on scale.
    const SbMatrix L = dragger->getLocalToWorldMatrix();
    SbVec3f axes[3];
    for (int i = 0; i < 3; ++i) {
        SbVec3f unit(0, 0, 0);
        unit[i] = 1.0f;
        L.multDirMatrix(unit, axes[i]);
        axes[i].normalize();
    }
    return std::fabs(axes[0].dot(axes[1])) < 0.00001f &&
           std::fabs(axes[0].dot(axes[2])) < 0.00001f && std::fabs(axes[1].dot(axes[2])) < 0.00001f;
}
}  // namespace

void JwTransformerDragger::setFeedback() {
    QuietDragChanges quiet(this);
    // Everything is switched off first, so each of the methods below only has to show its own
    // parts. In the INACTIVE state no feedback remains.
    for (DragPart part : kDragFeedbackSwitches) setDragSwitch((this->*part).getValue(), -1);
    if (isRotateState(state))
        setFeedbackForRotate();
    else if (isTranslateState(state))
        setFeedbackForTranslate();
    else if (isScaleState(state))
        setFeedbackForScale();
}

void JwTransformerDragger::setFeedbackForTranslate() {
    showAll(allNonCircleFeedbackSwitch);
    if (!snapFeedbackShown) {
        showAll(translateBoxFeedbackSwitch);
        auto* rotation = static_cast<SoRotation*>(
            getAnyPart("translateBoxFeedbackRotation", TRUE, FALSE, FALSE));
        // Turns the box feedback from +Y onto the dragged face.
        rotation->rotation = SbRotation(SbVec3f(0, 1, 0), faceOfState(state));
    }
    showAll(axesInBoxSpaceSwitch);
    if (localAxesOrthogonal(this)) showAll(axisFeedbackAntiSquishSwitch);
    auto* rotation =
        static_cast<SoRotation*>(getAnyPart("axisFeedbackRotation", TRUE, FALSE, FALSE));
    SoSFNode* arrows[3] = {&xAxisFeedbackSwitch, &yAxisFeedbackSwitch, &zAxisFeedbackSwitch};
    // In this mode the three arrows stand for direction A, direction B and the plane normal, not
    // for the box's x, y and z. The rotation takes them onto those world directions and then
    // through the rotational part of world-to-local.
    if (translatingInViewPlane) {
        showAll(axisFeedbackAntiSquishSwitch);
        SbMatrix basis = SbMatrix::identity();
        for (int c = 0; c < 3; ++c) {
            basis[0][c] = tovraplaneDirA[c];
            basis[1][c] = tovraplaneDirB[c];
            basis[2][c] = tovraplaneNormal[c];
        }
        SbVec3f t, s;
        SbRotation r, so;
        getWorldToLocalMatrix().getTransform(t, r, s, so);
        rotation->rotation = SbRotation(basis) * r;
        switch (translationStyle) {
            case 0:
                // Child 1 marks directions still to be chosen between in a constrained drag; child
                // 0 marks directions in which the drag moves. The same values are used for the
                // arrows in the other feedback methods.
                setDragSwitch(arrows[0]->getValue(), constrainedDrag ? 1 : 0);
                setDragSwitch(arrows[1]->getValue(), constrainedDrag ? 1 : 0);
                break;
            case 1: setDragSwitch(arrows[0]->getValue(), 0); break;
            case 2: setDragSwitch(arrows[1]->getValue(), 0); break;
            default:
                setDragSwitch(arrows[2]->getValue(), 0);
                setDragSwitch(arrows[0]->getValue(), 2);
                setDragSwitch(arrows[1]->getValue(), 2);
                break;
        }
    } else {
        rotation->rotation = SbRotation::identity();
        if (constrainedDir >= 0 && constrainedDir <= 2) {
            setDragSwitch(arrows[constrainedDir]->getValue(), 0);
        } else {
            // The remainder gives the axis of the dragged face, and the next two, wrapping round,
            // span it. For TRANSLATE_NEG_Y the normal axis is 1, a is 2 and b is 0, so the z and x
            // arrows are used.
            const int normalAxis = (state - TRANSLATE_POS_X) % 3;
            const int a = (normalAxis + 1) % 3, b = (normalAxis + 2) % 3;
            if (translateAlongNormal) {
                setDragSwitch(arrows[normalAxis]->getValue(), 0);
                setDragSwitch(arrows[a]->getValue(), 2);
                setDragSwitch(arrows[b]->getValue(), 2);
            } else {
                setDragSwitch(arrows[a]->getValue(), constrainedDrag ? 1 : 0);
                setDragSwitch(arrows[b]->getValue(), constrainedDrag ? 1 : 0);
            }
        }
    }
    static_cast<SoTranslation*>(getAnyPart("axisFeedbackLocation", TRUE, FALSE, FALSE))
        ->translation = getWorldPointInBoxSpace(getWorldStartingPoint());
}

void JwTransformerDragger::setFeedbackForScale() {
    // inv is where the walls of the surrounded object lie in a box whose knobs are at 1, the same
    // factor that calcInteractiveCenterForMultiScale applies.
    const float inv = 1.0f / surroundMultiplier();
    const int k = state - SCALE_PPP;
    const SbVec3f corner = kKnobCorners[k];
    showAll(allNonCircleFeedbackSwitch);
    if (constrainedDrag) showAll(scaleBoxFeedbackSwitch);
    if (translateAlongNormal) {
        struct Wall {
            SoSFNode* sw;
            const char* translate;
            int axis;
            float side;
        };
        const Wall walls[6] = {{&posXWallFeedbackSwitch, "posXWallFeedbackTranslate", 0, 1.0f},
                               {&posYWallFeedbackSwitch, "posYWallFeedbackTranslate", 1, 1.0f},
                               {&posZWallFeedbackSwitch, "posZWallFeedbackTranslate", 2, 1.0f},
                               {&negXWallFeedbackSwitch, "negXWallFeedbackTranslate", 0, -1.0f},
                               {&negYWallFeedbackSwitch, "negYWallFeedbackTranslate", 1, -1.0f},
                               {&negZWallFeedbackSwitch, "negZWallFeedbackTranslate", 2, -1.0f}};
        for (const Wall& wall : walls) {
            // Keeps only the walls opposite the knob, which are the ones that stay fixed: knob (1,
            // 1, 1) keeps the three negative walls. Once an axis is chosen, only the wall on that
            // axis remains.
            if (corner[wall.axis] != -wall.side) continue;
            if (constrainedDir != -1 && constrainedDir != wall.axis) continue;
            setDragSwitch(wall.sw->getValue(), 0);
            SbVec3f t(0, 0, 0);
            // Shifts a wall from 1 in to inv. With a multiplier of 1.25, inv is 0.8 and a negative
            // wall moves by +0.2, from -1 to -0.8.
            t[wall.axis] = wall.side * (inv - 1.0f);
            static_cast<SoTranslation*>(getAnyPart(wall.translate, TRUE, FALSE, FALSE))
                ->translation = t;
        }
    }
    if (!constrainedDrag) {
        // The rays start at the same fixed point that the uniform scale uses, so this expression
        // has to agree with calcInteractiveCenterForMultiScale.
        updateRadialFeedback(translateAlongNormal ? -corner * inv : getCenterInBoxSpace());
        setDragSwitch(radialFeedbackSwitch.getValue(), 0);
        return;
    }
    showAll(axesInBoxSpaceSwitch);
    if (localAxesOrthogonal(this)) showAll(axisFeedbackAntiSquishSwitch);
    static_cast<SoTranslation*>(getAnyPart("axisFeedbackLocation", TRUE, FALSE, FALSE))
        ->translation = corner;
    SoSFNode* arrows[3] = {&xAxisFeedbackSwitch, &yAxisFeedbackSwitch, &zAxisFeedbackSwitch};
    if (constrainedDir >= 0 && constrainedDir <= 2) {
        setDragSwitch(arrows[constrainedDir]->getValue(), 0);
    } else {
        // While the axis is open, only directions this knob may scale along get an arrow, matching
        // the mask that chooseScale1DDirection tests.
        for (int axis = 0; axis < 3; ++axis)
            setDragSwitch(arrows[axis]->getValue(), (scaleKnobDirs[k] & (1 << axis)) ? 1 : -1);
    }
    // A view-plane translation leaves this shared part rotated, so it is reset to line up with the
    // box again.
    if (auto* rotation = dynamic_cast<SoRotation*>(axisFeedbackRotation.getValue()))
        rotation->rotation = SbRotation::identity();
}

void JwTransformerDragger::setFeedbackForRotate() {
    showAll(allNonCircleFeedbackSwitch);
    showAll(circleFeedbackSwitch);
    const int axis = knobAxis(state);
    if (auto* squish = dynamic_cast<SoAntiSquish*>(circleFeedbackAntiSquish.getValue())) {
        squish->recalc();
        squish->sizing =
            axis == 0 ? SoAntiSquish::X : (axis == 1 ? SoAntiSquish::Y : SoAntiSquish::Z);
    }
    SoSFNode* circles[3] = {&xCircleFeedbackSwitch, &yCircleFeedbackSwitch, &zCircleFeedbackSwitch};
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    const int ctrl = translateAlongNormal;
    // Circle i stands for rotation about axis i. Free rotation and centre drags show all three; a
    // constrained rotation shows the chosen one or, while it is open, the two axes other than the
    // knob's own.
    if (!constrainedDrag || ctrl) {
        for (SoSFNode* c : circles) setDragSwitch(c->getValue(), 0);
    } else if (constrainedDir >= 0) {
        setDragSwitch(circles[constrainedDir]->getValue(), 0);
    } else {
        setDragSwitch(circles[a]->getValue(), 0);
        setDragSwitch(circles[b]->getValue(), 0);
    }
    if (!ctrl && !constrainedDrag) return;
    showAll(axesInRotateSpaceSwitch);
    if (localAxesOrthogonal(this)) showAll(axisFeedbackAntiSquishSwitch);
    SoSFNode* arrows[3] = {&xAxisFeedbackSwitch, &yAxisFeedbackSwitch, &zAxisFeedbackSwitch};
    // The two axes of the knob's face, in ascending order. A knob on a y face has a = 2 and b = 0,
    // so lo is 0 and hi is 2.
    const int lo = a < b ? a : b, hi = a < b ? b : a;
    // constrainedDir has two meanings here. In a centre drag it is the axis the centre moves
    // along, so that arrow is shown; in a rotation it is the axis turned about, so the other arrow
    // is shown.
    if (ctrl && constrainedDrag && constrainedDir != -1) {
        setDragSwitch(arrows[constrainedDir == hi ? hi : lo]->getValue(), 0);
    } else if (!ctrl && constrainedDir != -1) {
        // The knob moves along the in-plane axis that is not the rotation axis.
        setDragSwitch(arrows[constrainedDir == lo ? hi : lo]->getValue(), 0);
    } else {
        setDragSwitch(arrows[lo]->getValue(), constrainedDrag ? 1 : 0);
        setDragSwitch(arrows[hi]->getValue(), constrainedDrag ? 1 : 0);
    }
    positionFeedbackArrowsForRotate();
}

void JwTransformerDragger::positionFeedbackArrowsForRotate() {
    static_cast<SoTranslation*>(getAnyPart("axisFeedbackLocation", TRUE, FALSE, FALSE))
        ->translation = faceOfState(state) * 1.25f;
    if (auto* rotation = dynamic_cast<SoRotation*>(axisFeedbackRotation.getValue()))
        rotation->rotation = SbRotation::identity();
}

SoNode* JwTransformerDragger::buildRadialFeedback() {
    auto* sep = new SoSeparator;
    sep->ref();
    if (SoNode* style = SoNode::getByName("jwTovraBoxRadialFeedbackStyle")) sep->addChild(style);
    radialCoords = new SoCoordinate3;
    sep->addChild(radialCoords);
    auto* lines = new SoIndexedLineSet;
    for (int i = 0; i < 8; ++i) {
        const int base = i * 3;
        lines->coordIndex.set1Value(base, 0);
        lines->coordIndex.set1Value(base + 1, i + 1);
        lines->coordIndex.set1Value(base + 2, -1);
    }
    sep->addChild(lines);
    radialKnobCopies = nullptr;
    if (SoNode* knob = SoNode::getByName("jwTovraBoxRadialFeedbackKnob")) {
        radialKnobCopies = new SoMultipleCopy;
        radialKnobCopies->addChild(knob);
        sep->addChild(radialKnobCopies);
    }
    updateRadialFeedback(getCenterInBoxSpace());
    sep->unrefNoDelete();
    return sep;
}

void JwTransformerDragger::updateRadialFeedback(const SbVec3f& c) {
    if (radialCoords == nullptr) return;
    SbVec3f points[9];
    points[0] = c;
    for (int i = 0; i < 8; ++i) {
        SbVec3f ray = kKnobCorners[i] - c;
        ray.normalize();
        points[i + 1] = kKnobCorners[i] + ray * 0.3f;
    }
    radialCoords->point.setValues(0, 9, points);
    radialCoords->point.setNum(9);
    if (radialKnobCopies == nullptr) return;
    for (int i = 0; i < 8; ++i) {
        SbVec3f ray = points[i + 1] - c;
        ray.normalize();
        SbMatrix m;
        m.setRotate(SbRotation(SbVec3f(0, 1, 0), ray));
        SbMatrix t;
        t.setTranslate(points[i + 1]);
        m.multRight(t);
        radialKnobCopies->matrix.set1Value(i, m);
    }
    radialKnobCopies->matrix.setNum(8);
}

// --- shared screen-size nodes ----------------------------------------------------

void JwTransformerDragger::updateAntiSquishList() {
    ref();
    const SbBool searching = SoBaseKit::isSearchingChildren();
    SoBaseKit::setSearchingChildren(TRUE);
    {
        SoSearchAction search;
        search.setType(SoAntiSquish::getClassTypeId(), TRUE);
        search.setInterest(SoSearchAction::SEARCH_ALL);
        search.setSearchingAll(TRUE);
        search.apply(this);
        antiSquishList.truncate(0);
        SoNode* shared = nullptr;
        SoNode* rotate = rotatorGeomViewportSwitch.getValue();
        SoNode* scale = scaleGeomViewportSwitch.getValue();
        const SoPathList& paths = search.getPaths();
        for (int i = 0; i < paths.getLength(); ++i) {
            SoPath* path = paths[i];
            if (!path->containsNode(rotate) && !path->containsNode(scale)) continue;
            SoNode* node = path->getNode(path->getFullLength() - 1);
            if (shared == nullptr) {
                shared = node;
                antiSquishList.append(shared);
            } else if (node != shared) {
                auto* parent = static_cast<SoGroup*>(path->getNode(path->getFullLength() - 2));
                const int index = parent->findChild(node);
                if (index >= 0) parent->replaceChild(index, shared);
            }
        }
        if (shared == nullptr) {
            auto* squish = new SoAntiSquish;
            squish->recalcAlways = FALSE;
            shared = squish;
            antiSquishList.append(shared);
        }
        setAnyPart("axisFeedbackAntiSquish", shared);
    }
    SoBaseKit::setSearchingChildren(searching);
    unrefNoDelete();
}

void JwTransformerDragger::updateMinSizeMaxSizeList() {
    ref();
    const SbBool searching = SoBaseKit::isSearchingChildren();
    SoBaseKit::setSearchingChildren(TRUE);
    {
        SoSearchAction search;
        search.setType(JwMinSizeMaxSize::getClassTypeId(), TRUE);
        search.setInterest(SoSearchAction::SEARCH_ALL);
        search.setSearchingAll(TRUE);
        search.apply(this);
        minSizeMaxSizeList.truncate(0);
        SoNode* rotate = rotatorGeomViewportSwitch.getValue();
        SoNode* scale = scaleGeomViewportSwitch.getValue();
        const bool rotOn = std::getenv("TOVRABOX_INVALIDATE_ROT_MIN_MAX_ON") != nullptr;
        const bool scaleOn = std::getenv("TOVRABOX_INVALIDATE_SCALE_MIN_MAX_ON") != nullptr;
        const SoPathList& paths = search.getPaths();
        for (int i = 0; i < paths.getLength(); ++i) {
            SoPath* path = paths[i];
            auto* node = static_cast<JwMinSizeMaxSize*>(path->getNode(path->getFullLength() - 1));
            if (path->containsNode(rotate))
                node->invalidateAlways = rotOn;
            else if (path->containsNode(scale))
                node->invalidateAlways = scaleOn;
            else
                continue;
            if (minSizeMaxSizeList.find(node) < 0) minSizeMaxSizeList.append(node);
        }
    }
    SoBaseKit::setSearchingChildren(searching);
    unrefNoDelete();
}
