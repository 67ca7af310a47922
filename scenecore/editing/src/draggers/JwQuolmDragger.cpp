/*
 * Turns drag motion into one motion command at a time, held in currentCommand. A start method
 * builds a command and sets its geometry, then beginCommand takes a reference, fills the shared
 * fields and runs it for the first time. The matching continue method updates the amount and runs
 * it again; endMotionCommand runs it a last time and lets it go. A start is ignored while a
 * command is open, and a continue is ignored unless the open command has its type. The flag
 * motionViaCommandManager decides whether runs go through the command manager or straight to the
 * command.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionCommands.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwQuolmDragger.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbPlaneProjector.h>

#include <cmath>

SO_KIT_SOURCE(JwQuolmDragger, JwDragger)

void JwQuolmDragger::initClass() {
    // Repeated calls return here, so the type is registered once, after its parent class.
    if (!classTypeId.isBad()) return;
    JwDragger::initClass();
    SO_KIT_INIT_CLASS(JwQuolmDragger, JwDragger, "JwQuolmDragger");
}

JwQuolmDragger::JwQuolmDragger() {
    SO_KIT_CONSTRUCTOR(JwQuolmDragger);
    SO_KIT_INIT_INSTANCE();
}

// A dragger destroyed mid-drag stops listening first, then ends its
// command, so the command is never left open; the view-change listener of
// the unfinished drag goes too.
JwQuolmDragger::~JwQuolmDragger() {
    unregisterMotionManagerInterest();
    if (JwMotionManager* motion = getMotionManager())
        motion->removeViewChangeStartCallback(&JwDragger::enterViewModeCB, this);
    endMotionCommand();
}

// Callers test the result for null before using it.
JwMotionManager* JwQuolmDragger::getMotionManager() { return JwManagerManager::getMotionManager(); }
JwSceneManager* JwQuolmDragger::getSceneManager() { return JwManagerManager::getSceneManager(); }
JwSnapManager* JwQuolmDragger::getSnapManager() { return JwManagerManager::getSnapManager(); }
JwViewManager* JwQuolmDragger::getViewManager() { return JwManagerManager::getViewManager(); }

// Gives null when no command is open or when it is of another type. This test is what makes the
// static_cast in the continue methods valid.
JwMotionCommand* JwQuolmDragger::commandOfType(SoType type) const {
    return currentCommand != nullptr && currentCommand->isOfType(type) ? currentCommand : nullptr;
}

// The caller sets the fields of its own command type first, because the first execution happens
// before this returns. The reference taken here is dropped in endMotionCommand.
void JwQuolmDragger::beginCommand(JwMotionCommand* command, const SbMatrix& M, int whatMoves) {
    command->ref();
    currentCommand = command;
    startAnyCommandFinalSteps(M, whatMoves);
}

void JwQuolmDragger::startAnyCommandFinalSteps(const SbMatrix& M, int whatMoves) {
    JwMotionCommand* command = currentCommand;
    if (command == nullptr) return;
    // Shared fields are compared before they are set, so a value already in place is not written
    // again. They are filled ahead of the first execution below.
    if (command->whatToMove.getValue() != whatMoves) command->whatToMove.setValue(whatMoves);
    // With an identity M the command keeps the workingToWorld it was built with.
    if (M != SbMatrix::identity()) command->workingToWorld.setValue(M);
    if (command->snapSourceSpace.getValue() != snapSourceSpace)
        command->snapSourceSpace.setValue(snapSourceSpace);
    if (!(command->snapSourceOrientation.getValue() == snapSourceOrientation))
        command->snapSourceOrientation.setValue(snapSourceOrientation);
    if (SoPath* clone = getRespondingClonePath()) command->respondingClonePath.setValue(clone);
    // A fresh drag has startsNewUndoStep TRUE, so its command opens an undo step of its own.
    // endMotionCommand sets the flag FALSE, so a command started after that without a fresh drag
    // is undone together with the one before.
    command->setUndoWithLastCommand(!startsNewUndoStep);
    // FALSE marks an execution that is not the last; endMotionCommand passes TRUE. Without a
    // command manager nothing runs here, but currentCommand still stays open until
    // endMotionCommand.
    if (motionViaCommandManager) {
        if (JwCommandManager* commands = JwManagerManager::getCommandManager())
            commands->execute(command, FALSE);
    } else {
        command->doFirstExecution();
    }
}

void JwQuolmDragger::runMiddle() {
    // A continue method has already stored the new amount, so this just runs the open command
    // again by the same route as its first execution.
    if (currentCommand == nullptr) return;
    if (motionViaCommandManager) {
        if (JwCommandManager* commands = JwManagerManager::getCommandManager())
            commands->execute(currentCommand, FALSE);
    } else {
        currentCommand->doMiddleExecution();
    }
}

// Returns at once when no command is open, so it can be called after a drag that never moved, and
// from the destructor.
void JwQuolmDragger::endMotionCommand() {
    JwMotionCommand* command = currentCommand;
    if (command == nullptr) return;
    if (motionViaCommandManager) {
        if (JwCommandManager* commands = JwManagerManager::getCommandManager())
            commands->execute(command, TRUE);
    } else {
        command->doFinalExecution();
    }
    // Clearing the pointer before the unref means currentCommand never names a destroyed command.
    currentCommand = nullptr;
    command->unref();
    startsNewUndoStep = FALSE;
}

// ---- starts ----

void JwQuolmDragger::startRotate1DCommand(const SbMatrix& M, const SbVec3f& origin,
                                          const SbVec3f& direction, int whatMoves) {
    // A drag may call start on each motion event: the first call opens the command and later ones
    // return here, so the origin and direction of the first call stay in force.
    if (currentCommand != nullptr) return;
    auto* command = new JwRotate1DCommand;
    command->axisOrigin.setValue(origin);
    command->axisDirection.setValue(direction);
    beginCommand(command, M, whatMoves);
}

void JwQuolmDragger::startRotate3DCommand(const SbMatrix& M, const SbVec3f& center, int whatMoves) {
    // The test comes before the new, so a refused start allocates nothing.
    if (currentCommand != nullptr) return;
    auto* command = new JwRotate3DCommand;
    command->center.setValue(center);
    beginCommand(command, M, whatMoves);
}

void JwQuolmDragger::startTranslateInLineCommand(const SbMatrix& M, const SbVec3f& origin,
                                                 const SbVec3f& direction, int whatMoves) {
    if (currentCommand != nullptr) return;
    auto* command = new JwTranslateInLineCommand;
    command->lineOrigin.setValue(origin);
    command->lineDirection.setValue(direction);
    beginCommand(command, M, whatMoves);
}

void JwQuolmDragger::startTranslateInPlaneCommand(const SbMatrix& M, const SbPlane& plane,
                                                  int whatMoves) {
    if (currentCommand != nullptr) return;
    auto* command = new JwTranslateInPlaneCommand;
    command->plane.setValue(plane);
    beginCommand(command, M, whatMoves);
}

void JwQuolmDragger::startScaleUniformCommand(const SbMatrix& M, const SbVec3f& center,
                                              int whatMoves) {
    if (currentCommand != nullptr) return;
    auto* command = new JwScaleUniformCommand;
    command->center.setValue(center);
    beginCommand(command, M, whatMoves);
}

void JwQuolmDragger::startScale1DCommand(const SbMatrix& M, const SbVec3f& origin,
                                         const SbVec3f& direction, int whatMoves) {
    if (currentCommand != nullptr) return;
    auto* command = new JwScale1DCommand;
    command->axisOrigin.setValue(origin);
    command->axisDirection.setValue(direction);
    beginCommand(command, M, whatMoves);
}

void JwQuolmDragger::startScale2DCommand(const SbMatrix& M, const SbVec3f& origin,
                                         const SbVec3f& direction, int whatMoves) {
    if (currentCommand != nullptr) return;
    auto* command = new JwScale2DCommand;
    command->axisOrigin.setValue(origin);
    command->axisDirection.setValue(direction);
    beginCommand(command, M, whatMoves);
}

void JwQuolmDragger::startRotateAndTranslateCommand(const SbMatrix& M, const SbVec3f& center,
                                                    int whatMoves) {
    if (currentCommand != nullptr) return;
    auto* command = new JwRotateAndTranslateCommand;
    command->center.setValue(center);
    beginCommand(command, M, whatMoves);
}

// Style 0 moves in the plane through tovraplanePoint that has the projector plane's normal. Styles
// 1, 2 and 3 move along a line through the same point, in direction A, direction B or the normal.
// Another style starts nothing.
void JwQuolmDragger::start4WayTranslationCommand(const SbMatrix& M, int whatMoves) {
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

void JwQuolmDragger::startScaleCommand(const SbMatrix& M, int whatMoves) {
    if (currentCommand != nullptr) return;
    // The center is taken through M here, so the command itself works with an identity matrix.
    if (scaleStyle == 0) {
        SbVec3f center;
        M.multVecMatrix(dragCenter, center);
        startScaleUniformCommand(SbMatrix::identity(), center, whatMoves);
        return;
    }
    SbVec3f d, e, f;
    // The first vector d is the scale axis; e and f complete the frame for the shear test. Styles
    // 1 and 4 both use y, but 1 starts a 2D scale and 4 a 1D scale.
    switch (scaleStyle) {
        case 1:
        case 4: d.setValue(0, 1, 0), e.setValue(1, 0, 0), f.setValue(0, 0, 1); break;
        case 3: d.setValue(1, 0, 0), e.setValue(0, 1, 0), f.setValue(0, 0, 1); break;
        case 5: d.setValue(0, 0, 1), e.setValue(1, 0, 0), f.setValue(0, 1, 0); break;
        default: return;  // not decided yet
    }
    SbMatrix space = M;
    SbVec3f center = dragCenter;
    SbVec3f axis = d;
    // When shear does not matter, center and axis are converted by M and the command gets an
    // identity space; otherwise both stay local and M goes along. If M doubles x, a center (1,0,0)
    // becomes (2,0,0), and the axis (1,0,0) becomes (2,0,0), which is why it is normalized.
    if (!isScaleAffectedByShear(M, d, e, f)) {
        space = SbMatrix::identity();
        M.multVecMatrix(dragCenter, center);
        M.multDirMatrix(d, axis);
        axis.normalize();
    }
    if (scaleStyle == 1)
        startScale2DCommand(space, center, axis, whatMoves);
    else
        startScale1DCommand(space, center, axis, whatMoves);
}

// ---- continuations; one without a matching command is ignored ----

void JwQuolmDragger::continueRotate1DCommand(const SbRotation& increment) {
    auto* command =
        static_cast<JwRotate1DCommand*>(commandOfType(JwRotate1DCommand::getClassTypeId()));
    if (command == nullptr) return;
    SbVec3f axis;
    float angle = 0.0f;
    increment.getValue(axis, angle);
    // A rotation may report its axis reversed. A turn of -0.1 about +y can come back as 0.1 about
    // -y; the dot product with the command's axis is then negative and the angle goes back to
    // -0.1. An amount of 0.5 becomes 0.4, because increments are summed.
    if (axis.dot(command->axisDirection.getValue()) < 0.0f) angle = -angle;
    command->amount.setValue(command->amount.getValue() + angle);
    runMiddle();
}

void JwQuolmDragger::continueRotate3DCommand(const SbRotation& increment) {
    auto* command =
        static_cast<JwRotate3DCommand*>(commandOfType(JwRotate3DCommand::getClassTypeId()));
    if (command == nullptr) return;
    // Increments accumulate here too. The new one multiplies on the right, and since rotations do
    // not commute, swapping the factors would change the result.
    command->amount.setValue(command->amount.getValue() * increment);
    runMiddle();
}

void JwQuolmDragger::continueTranslateInLineCommand(const SbVec3f& translation) {
    auto* command = static_cast<JwTranslateInLineCommand*>(
        commandOfType(JwTranslateInLineCommand::getClassTypeId()));
    if (command == nullptr) return;
    // The amount is the signed length along the line: with direction (1,0,0), a translation of
    // (-3,0,0) has length 3 and dot product -3, so the amount is -3. It replaces the old amount,
    // so callers pass the whole offset since the start.
    float amount = translation.length();
    if (translation.dot(command->lineDirection.getValue()) < 0.0f) amount = -amount;
    command->amount.setValue(amount);
    runMiddle();
}

void JwQuolmDragger::continueTranslateInPlaneCommand(const SbVec3f& translation) {
    auto* command = static_cast<JwTranslateInPlaneCommand*>(
        commandOfType(JwTranslateInPlaneCommand::getClassTypeId()));
    if (command == nullptr) return;
    // The translation replaces the previous one, so it must be the total since the start and not a
    // step.
    command->amount.setValue(translation);
    runMiddle();
}

void JwQuolmDragger::continue4WayTranslationCommand(const SbVec3f& translation) {
    // The style must match the one used at the start. If it went from 0 to 1 while a plane command
    // was open, the line method would find the wrong type and do nothing.
    if (translationStyle == 0)
        continueTranslateInPlaneCommand(translation);
    else if (translationStyle >= 1 && translationStyle <= 3)
        continueTranslateInLineCommand(translation);
}

void JwQuolmDragger::continueScaleCommand(float factor) {
    // Styles without a branch here, such as 2, are the ones for which startScaleCommand opens no
    // command.
    if (scaleStyle == 0)
        continueScaleUniformCommand(factor);
    else if (scaleStyle == 1)
        continueScale2DCommand(factor);
    else if (scaleStyle >= 3 && scaleStyle <= 5)
        continueScale1DCommand(factor);
}

void JwQuolmDragger::continueScaleUniformCommand(float factor) {
    auto* command =
        static_cast<JwScaleUniformCommand*>(commandOfType(JwScaleUniformCommand::getClassTypeId()));
    if (command == nullptr) return;
    // The factor replaces the last one and is not multiplied into it.
    command->amount.setValue(factor);
    runMiddle();
}

void JwQuolmDragger::continueScale1DCommand(float factor) {
    auto* command =
        static_cast<JwScale1DCommand*>(commandOfType(JwScale1DCommand::getClassTypeId()));
    if (command == nullptr) return;
    command->amount.setValue(factor);
    runMiddle();
}

void JwQuolmDragger::continueScale2DCommand(float factor) {
    auto* command =
        static_cast<JwScale2DCommand*>(commandOfType(JwScale2DCommand::getClassTypeId()));
    if (command == nullptr) return;
    command->amount.setValue(factor);
    runMiddle();
}

void JwQuolmDragger::continueRotateAndTranslateCommand(const SbVec3f& translation,
                                                       const SbRotation& rotation) {
    auto* command = static_cast<JwRotateAndTranslateCommand*>(
        commandOfType(JwRotateAndTranslateCommand::getClassTypeId()));
    if (command == nullptr) return;
    // Both totals are stored before the single run, so the command never executes with a new
    // translation and an old rotation.
    command->translationAmount.setValue(translation);
    command->rotationAmount.setValue(rotation);
    runMiddle();
}

// ---- snap parameters ----

void JwQuolmDragger::setMotionCommandSnapParams(SnapSourceSpace space,
                                                const SbRotation& orientation) {
    // The values are kept for commands started later and also copied to an open one. Nothing is
    // executed here, so an open command shows them at its next run.
    snapSourceSpace = space;
    snapSourceOrientation = orientation;
    if (currentCommand == nullptr) return;
    if (currentCommand->snapSourceSpace.getValue() != space)
        currentCommand->snapSourceSpace.setValue(space);
    if (!(currentCommand->snapSourceOrientation.getValue() == orientation))
        currentCommand->snapSourceOrientation.setValue(orientation);
}

void JwQuolmDragger::getMotionCommandSnapParams(SnapSourceSpace& space,
                                                SbRotation& orientation) const {
    // Reads the dragger's stored copy, so it answers even when no command is open.
    space = snapSourceSpace;
    orientation = snapSourceOrientation;
}
