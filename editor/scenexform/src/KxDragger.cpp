/*
 * Turns a drag into a series of motion commands. A start call creates runningGesture and sends it
 * with the start stage, continue calls update its amount and send middle stages, and
 * endMotionCommand sends the end stage and frees it. One gesture runs at a time: a start during a
 * drag is ignored, and so is a continue or end call for another kind of gesture. The commands
 * carry copies, so the running gesture stays owned by the dragger.
 */
#include <stageframer/KxDragger.h>

#include <framework/KxMetaMgr.h>
#include <framework/KxTranslateInLineGesture.h>
#include <managers/KxCmdMgr.h>
#include <motion/KxMotionCmds.h>
#include <motion/KxMotionGestureCopy.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbPlaneProjector.h>

SO_KIT_SOURCE(KxDragger, JwDragger)

namespace {

enum GestureStage { kStageStart = 0, kStageMiddle = 1, kStageEnd = 2 };

// Casts only after a type check and gives null for no gesture or another kind, which is how the
// calls below detect a mismatch. isOfType also accepts subclasses of G.
template <class G>
G* runningAs(JwMotionGesture* g) {
    return g != nullptr && g->isOfType(G::getClassTypeId()) ? static_cast<G*>(g) : nullptr;
}

}  // namespace

void KxDragger::initClass() {
    // Subclasses call this from their own initClass, so it can run several times; the guard lets
    // the first call alone register the class.
    if (!classTypeId.isBad()) return;
    JwDragger::initClass();
    SO_KIT_INIT_CLASS(KxDragger, JwDragger, "KxDragger");
}

KxDragger::KxDragger() {
    SO_KIT_CONSTRUCTOR(KxDragger);
    SO_KIT_INIT_INSTANCE();
    setUpConnections(TRUE, TRUE);
}

// A dragger destroyed mid-drag drops its drag without sending an end: the
// document may already be going away with it.
KxDragger::~KxDragger() {
    clearLocateHighlight();
    delete runningGesture;
    runningGesture = nullptr;
}

SbBool KxDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    // Nothing changes on this path, so the state returned is the current one; the path below
    // returns the opposite of the new state, even for a forced call. The force flag is not handed
    // on to the base, which gets FALSE.
    if (!doItAlways && connectionsOn == onOff) return onOff;
    JwDragger::setUpConnections(onOff, FALSE);
    connectionsOn = onOff;
    return !onOff;
}

int KxDragger::executeCmd(KxCmd* cmd) { return KxCmdMgr::executeFor(metaMgr, cmd); }

void KxDragger::sendMotion(KxMotionCmd* cmd, JwMotionGesture* gesture, int stage) {
    // Gesture and stage must be on the command before it is executed, since execution is what
    // delivers them.
    cmd->setGesture(gesture);
    cmd->setGestureStage(stage);
    executeCmd(cmd);
}

JwMotionGesture* KxDragger::copyRunningGesture() const {
    // The copy carries the running gesture's what-moves mask at every stage,
    // so listeners that ignore a centre or limit drag ignore all of it.
    return kxCopyMotionGesture(runningGesture);
}

// The caller picks a Cmd that suits the running gesture's type; nothing here checks the pair.
// Sending a copy means that later steps, or the deletion at the end of the drag, cannot alter a
// gesture already sent.
template <class Cmd>
void KxDragger::sendRunningAs(int stage) {
    JwMotionGesture* gesture = copyRunningGesture();
    if (gesture == nullptr) return;
    sendMotion(new Cmd(QbString(""), metaMgr), gesture, stage);
}

// Finds the command class from the gesture's own type, so the start calls can share it. A gesture
// of none of these types sends nothing.
void KxDragger::sendRunning(int stage) {
    JwMotionGesture* g = runningGesture;
    if (runningAs<JwRotate1DGesture>(g) != nullptr)
        sendRunningAs<KxRotate1DCmd>(stage);
    else if (runningAs<JwRotate3DGesture>(g) != nullptr)
        sendRunningAs<KxRotate3DCmd>(stage);
    else if (runningAs<JwTranslateInPlaneGesture>(g) != nullptr)
        sendRunningAs<KxTranslateInPlaneCmd>(stage);
    else if (runningAs<KxTranslateInLineGesture>(g) != nullptr)
        sendRunningAs<KxTranslateInLineCmd>(stage);
    else if (runningAs<JwScaleUniformGesture>(g) != nullptr)
        sendRunningAs<KxScaleUniformCmd>(stage);
    else if (runningAs<JwScale1DGesture>(g) != nullptr)
        sendRunningAs<KxScale1DCmd>(stage);
}

// ---- starts: only the first of a drag counts ----

void KxDragger::startRotate1DCommand(const SbMatrix& M, const SbVec3f& center, const SbVec3f& axis,
                                     int whatMoves) {
    // Without this guard, here and in the other starts, a second start would overwrite the
    // pointer, leak the gesture in progress and announce a new start with no end for the old one.
    if (runningGesture != nullptr) return;
    // SbLine takes two points, not a point and a direction, hence the sum: centre (1, 0, 0) and
    // axis (0, 2, 0) give the line through (1, 0, 0) and (1, 2, 0). The axis need not be a unit
    // vector but must not be zero.
    runningGesture = new JwRotate1DGesture(M, SbLine(center, center + axis));
    // Set before sending, because the copy made for the start command carries this mask.
    runningGesture->setWhatToMove(whatMoves);
    sendRunning(kStageStart);
}

void KxDragger::startRotate3DCommand(const SbMatrix& M, const SbVec3f& center, int whatMoves) {
    if (runningGesture != nullptr) return;
    runningGesture = new JwRotate3DGesture(M, center);
    runningGesture->setWhatToMove(whatMoves);
    sendRunning(kStageStart);
}

void KxDragger::startTranslateInLineCommand(const SbMatrix& M, const SbVec3f& point,
                                            const SbVec3f& direction, int whatMoves) {
    if (runningGesture != nullptr) return;
    runningGesture = new KxTranslateInLineGesture(M, SbLine(point, point + direction));
    runningGesture->setWhatToMove(whatMoves);
    sendRunning(kStageStart);
}

void KxDragger::startTranslateInPlaneCommand(const SbMatrix& M, const SbPlane& plane,
                                             int whatMoves) {
    if (runningGesture != nullptr) return;
    runningGesture = new JwTranslateInPlaneGesture(M, plane);
    runningGesture->setWhatToMove(whatMoves);
    sendRunning(kStageStart);
}

void KxDragger::startScaleUniformCommand(const SbMatrix& M, const SbVec3f& center, int whatMoves) {
    if (runningGesture != nullptr) return;
    runningGesture = new JwScaleUniformGesture(M, center);
    runningGesture->setWhatToMove(whatMoves);
    sendRunning(kStageStart);
}

void KxDragger::startScale1DCommand(const SbMatrix& M, const SbVec3f& center, const SbVec3f& axis,
                                    int whatMoves) {
    if (runningGesture != nullptr) return;
    runningGesture = new JwScale1DGesture(M, SbLine(center, center + axis));
    runningGesture->setWhatToMove(whatMoves);
    sendRunning(kStageStart);
}

void KxDragger::startScale2DCommand(const SbMatrix&, const SbVec3f&, const SbVec3f&, int) {}
void KxDragger::continueScale2DCommand(float) {}
void KxDragger::endScale2DCommand() {}

// ---- dispatchers over the base's drag state ----

void KxDragger::start4WayTranslationCommand(const SbMatrix& M, int whatMoves) {
    // Style 0 moves in a plane, 1 to 3 along one of three lines through tovraplanePoint; with
    // another style no gesture starts, and later steps then find nothing to continue.
    switch (translationStyle) {
        case 0:
            startTranslateInPlaneCommand(
                M, SbPlane(planeProjector->getPlane().getNormal(), tovraplanePoint), whatMoves);
            break;
        case 1: startTranslateInLineCommand(M, tovraplanePoint, tovraplaneDirA, whatMoves); break;
        case 2: startTranslateInLineCommand(M, tovraplanePoint, tovraplaneDirB, whatMoves); break;
        case 3: startTranslateInLineCommand(M, tovraplanePoint, tovraplaneNormal, whatMoves); break;
        default: break;
    }
}

// The translation is the whole offset since the drag began, not the last step, because both
// targets replace the stored amount. If the style changed during a drag, the type check there
// would drop the step.
void KxDragger::continue4WayTranslationCommand(const SbVec3f& translation) {
    if (translationStyle == 0)
        continueTranslateInPlaneCommand(translation);
    else if (translationStyle >= 1 && translationStyle <= 3)
        continueTranslateInLineCommand(translation);
}

void KxDragger::startScaleCommand(const SbMatrix& M, int whatMoves) {
    if (scaleStyle == 0) {
        SbVec3f center;
        // The centre is carried through M and the gesture then gets the identity matrix, so M is
        // not applied twice. With M a move by (5, 0, 0), a centre of (1, 0, 0) becomes (6, 0, 0).
        M.multVecMatrix(dragCenter, center);
        startScaleUniformCommand(SbMatrix::identity(), center, whatMoves);
        return;
    }
    SbVec3f axis, other1, other2;
    // Styles 1 and 4 scale along Y, 3 along X and 5 along Z; the other two axes are needed for the
    // shear test alone. Style 2 has no case and starts nothing.
    switch (scaleStyle) {
        case 1:
        case 4: axis.setValue(0, 1, 0), other1.setValue(1, 0, 0), other2.setValue(0, 0, 1); break;
        case 3: axis.setValue(1, 0, 0), other1.setValue(0, 1, 0), other2.setValue(0, 0, 1); break;
        case 5: axis.setValue(0, 0, 1), other1.setValue(1, 0, 0), other2.setValue(0, 1, 0); break;
        default: return;
    }
    const SbBool sheared = isScaleAffectedByShear(M, axis, other1, other2);
    if (scaleStyle == 1) {
        startScale2DCommand(M, dragCenter, axis, whatMoves);
        return;
    }
    // Under shear the axes do not stay perpendicular, so a scale along the transformed axis would
    // not equal the local one; the gesture therefore keeps M with the local centre and axis.
    // Otherwise both are carried through M and the identity is passed.
    if (sheared) {
        startScale1DCommand(M, dragCenter, axis, whatMoves);
        return;
    }
    SbVec3f center, worldAxis;
    M.multVecMatrix(dragCenter, center);
    // A direction ignores M's translation but still picks up its scale: if M doubles Y, (0, 1, 0)
    // becomes (0, 2, 0), which normalizing brings back to length one.
    M.multDirMatrix(axis, worldAxis);
    worldAxis.normalize();
    startScale1DCommand(SbMatrix::identity(), center, worldAxis, whatMoves);
}

void KxDragger::continueScaleCommand(float factor) {
    if (scaleStyle == 0)
        continueScaleUniformCommand(factor);
    else if (scaleStyle == 1)
        continueScale2DCommand(factor);
    else if (scaleStyle >= 3 && scaleStyle <= 5)
        continueScale1DCommand(factor);
}

// ---- continuations: update the running value, send a middle step ----

void KxDragger::continueRotate1DCommand(const SbRotation& increment) {
    auto* g = runningAs<JwRotate1DGesture>(runningGesture);
    if (g == nullptr) return;
    SbVec3f axis;
    float angle = 0.0f;
    increment.getValue(axis, angle);
    // A rotation about the opposite axis is the same turn with the sign reversed, so the angle is
    // flipped to count along the gesture's axis. With 0.5 so far, an increment of 0.2 about the
    // opposite axis gives 0.3.
    if (axis.dot(g->getAxis().getDirection()) < 0.0f) angle = -angle;
    g->setMotionAmount(g->getMotionAmount() + angle);
    sendRunningAs<KxRotate1DCmd>(kStageMiddle);
}

void KxDragger::continueRotate3DCommand(const SbRotation& increment) {
    auto* g = runningAs<JwRotate3DGesture>(runningGesture);
    if (g == nullptr) return;
    // Increments accumulate here, unlike translations and scales. The order matters: the new
    // increment on the right is applied after the rotation so far.
    g->setMotionAmount(g->getMotionAmount() * increment);
    sendRunningAs<KxRotate3DCmd>(kStageMiddle);
}

void KxDragger::continueTranslateInLineCommand(const SbVec3f& translation) {
    auto* g = runningAs<KxTranslateInLineGesture>(runningGesture);
    if (g == nullptr) return;
    // The length has no sign, so the dot product supplies it: on a line along +X, (-3, 0, 0) gives
    // -3. The full length is used, not a projection, so the translation should lie along the line.
    float amount = translation.length();
    if (translation.dot(g->getLine().getDirection()) < 0.0f) amount = -amount;
    g->setMotionAmount(amount);
    sendRunningAs<KxTranslateInLineCmd>(kStageMiddle);
}

void KxDragger::continueTranslateInPlaneCommand(const SbVec3f& translation) {
    auto* g = runningAs<JwTranslateInPlaneGesture>(runningGesture);
    if (g == nullptr) return;
    g->setMotionAmount(translation);
    sendRunningAs<KxTranslateInPlaneCmd>(kStageMiddle);
}

void KxDragger::continueScaleUniformCommand(float factor) {
    auto* g = runningAs<JwScaleUniformGesture>(runningGesture);
    if (g == nullptr) return;
    // The factor is the total since the start and replaces the last one: steps of 1.5 and then 2
    // leave 2, not 3.
    g->setMotionAmount(factor);
    sendRunningAs<KxScaleUniformCmd>(kStageMiddle);
}

void KxDragger::continueScale1DCommand(float factor) {
    auto* g = runningAs<JwScale1DGesture>(runningGesture);
    if (g == nullptr) return;
    g->setMotionAmount(factor);
    sendRunningAs<KxScale1DCmd>(kStageMiddle);
}

// ---- ends ----

template <class G, class Cmd>
void KxDragger::sendEndIf() {
    // Sends the last amount again with the end stage, and does nothing if another kind of gesture
    // is running. The gesture is kept; endMotionCommand is what frees it.
    if (runningAs<G>(runningGesture) != nullptr) sendRunningAs<Cmd>(kStageEnd);
}

void KxDragger::endRotate1DCommand() { sendEndIf<JwRotate1DGesture, KxRotate1DCmd>(); }
void KxDragger::endRotate3DCommand() { sendEndIf<JwRotate3DGesture, KxRotate3DCmd>(); }
void KxDragger::endTranslateInLineCommand() {
    sendEndIf<KxTranslateInLineGesture, KxTranslateInLineCmd>();
}
void KxDragger::endTranslateInPlaneCommand() {
    sendEndIf<JwTranslateInPlaneGesture, KxTranslateInPlaneCmd>();
}
void KxDragger::endScaleUniformCommand() { sendEndIf<JwScaleUniformGesture, KxScaleUniformCmd>(); }
void KxDragger::endScale1DCommand() { sendEndIf<JwScale1DGesture, KxScale1DCmd>(); }

// Closes whichever drag is running by choosing the end call from the gesture's type; with none
// running it does nothing, so a repeated call is harmless.
void KxDragger::endMotionCommand() {
    JwMotionGesture* g = runningGesture;
    if (g == nullptr) return;
    if (runningAs<JwRotate1DGesture>(g) != nullptr)
        endRotate1DCommand();
    else if (runningAs<JwRotate3DGesture>(g) != nullptr)
        endRotate3DCommand();
    else if (runningAs<JwTranslateInPlaneGesture>(g) != nullptr)
        endTranslateInPlaneCommand();
    else if (runningAs<KxTranslateInLineGesture>(g) != nullptr)
        endTranslateInLineCommand();
    else if (runningAs<JwScaleUniformGesture>(g) != nullptr)
        endScaleUniformCommand();
    else if (runningAs<JwScale1DGesture>(g) != nullptr)
        endScale1DCommand();
    // Must follow the end command, which copies this gesture. Clearing the pointer is what lets
    // the next start call through, and it happens even if no type above matched.
    delete runningGesture;
    runningGesture = nullptr;
}
