/*
 * Runs a motion command as a gesture with a start, a middle and an end. execute() asks the command
 * manager where the current run stands and picks the phases; derived commands supply the gesture
 * through adoptGesture() and push their amounts into it before each middle. The gesture is kept
 * between runs, so a middle or an end has an effect only after a start. The static number tests at
 * the end serve the argument checks of the derived commands.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionCommand.h>
#include <scenecore/JwMotionCommands.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSubNode.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwMotionCommand, JwCommand);

void JwMotionCommand::initClass() {
    // Repeated calls return at once. The parent is registered before its type is used to create
    // this one.
    if (!classTypeId.isBad()) return;
    JwCommand::initClass();
    SbString typeName(defaultCommandPrefix());
    typeName += ":motion";
    classTypeId = SoType::createType(JwCommand::getClassTypeId(), typeName.getString());
}

void JwMotionCommand::initClasses() {
    initClass();
    JwTranslateInLineCommand::initClass();
    JwTranslateInPlaneCommand::initClass();
    JwRotate1DCommand::initClass();
    JwRotate3DCommand::initClass();
    JwRotateAndTranslateCommand::initClass();
    JwScale1DCommand::initClass();
    JwScale2DCommand::initClass();
    JwScaleUniformCommand::initClass();
}

JwMotionCommand::JwMotionCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwMotionCommand);
    JW_CONTAINER_ADD_FIELD(whatToMove, (SELECTION));
    JW_CONTAINER_ADD_FIELD(workingToWorld, (SbMatrix::identity()));
    JW_CONTAINER_ADD_FIELD(snapSourceSpace, (LOCAL));
    JW_CONTAINER_ADD_FIELD(snapSourceOrientation, (SbRotation::identity()));
    JW_CONTAINER_ADD_FIELD(respondingClonePath, (nullptr));
    SO_NODE_DEFINE_ENUM_VALUE(WhatMoves, SELECTION);
    SO_NODE_DEFINE_ENUM_VALUE(WhatMoves, CENTER);
    SO_NODE_DEFINE_ENUM_VALUE(WhatMoves, TOVRA_WHEEL);
    SO_NODE_DEFINE_ENUM_VALUE(WhatMoves, TOVRA_PLANE);
    SO_NODE_DEFINE_ENUM_VALUE(WhatMoves, TOVRA_HOOK);
    SO_NODE_DEFINE_ENUM_VALUE(WhatMoves, IMMIGRANT);
    SO_NODE_DEFINE_ENUM_VALUE(WhatMoves, SNAP_TARGET);
    SO_NODE_DEFINE_ENUM_VALUE(WhatMoves, MOVABLE_GRID);
    SO_NODE_SET_SF_ENUM_TYPE(whatToMove, WhatMoves);
    SO_NODE_DEFINE_ENUM_VALUE(SnapSourceSpace, LOCAL);
    SO_NODE_DEFINE_ENUM_VALUE(SnapSourceSpace, WORLD);
    SO_NODE_SET_SF_ENUM_TYPE(snapSourceSpace, SnapSourceSpace);
}

// Frees a gesture whose final run never came.
JwMotionCommand::~JwMotionCommand() { destroyGesture(); }

int JwMotionCommand::refuse(SbString* errorText, const char* message) {
    if (errorText != nullptr) *errorText = message;
    return FALSE;
}

int JwMotionCommand::verifyArguments(SbString* errorText) const {
    const int what = whatToMove.getValue();
    // A plain range test, so a number without a named value can also pass.
    if (what < 0 || what > 255) return refuse(errorText, "whatToMove is not valid");
    const int space = snapSourceSpace.getValue();
    if (space != LOCAL && space != WORLD) return refuse(errorText, "snapSourceSpace is not valid");
    return TRUE;
}

JwCommand::UndoStatus JwMotionCommand::execute() {
    JwCommandManager* commands = JwManagerManager::getCommandManager();
    // Without a command manager the run counts as both first and final, which makes it a complete
    // gesture.
    const int first = commands != nullptr ? commands->isFirstExecution() : TRUE;
    const int final = commands != nullptr ? commands->isFinalExecution() : TRUE;
    if (first) doFirstExecution();
    // A run that is both first and final does start, middle and end in one go. In a longer series
    // the first run only starts, the runs between only update, and the last only ends, so the
    // amount reaches the gesture through the runs between.
    if ((!first && !final) || (first && final)) doMiddleExecution();
    if (final) doFinalExecution();
    if (first && final) {
        if (JwMotionManager* motion = JwManagerManager::getMotionManager())
            motion->updateViewDependentDraggers();
    }
    return UNDOABLE;
}

void JwMotionCommand::doFirstExecution() {
    createMotionGesture();
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    if (motion != nullptr && gesture != nullptr) motion->performGestureStart(gesture);
}

void JwMotionCommand::doMiddleExecution() {
    // A middle without a start (a broken caller) has nothing to update.
    if (gesture == nullptr) return;
    updateMotionGesture();
    if (JwMotionManager* motion = JwManagerManager::getMotionManager())
        motion->performGestureMiddle(gesture);
}

void JwMotionCommand::doFinalExecution() {
    if (gesture == nullptr) return;
    if (JwMotionManager* motion = JwManagerManager::getMotionManager())
        motion->performGestureEnd(gesture);
    deleteMotionGesture();
}

// Takes ownership of a non-null gesture and deletes the one held before. The settings are handed
// over once, here, so later changes to these fields do not reach a running gesture.
void JwMotionCommand::adoptGesture(JwMotionGesture* made) {
    destroyGesture();
    gesture = made;
    gesture->setWhatToMove(whatToMove.getValue());
    gesture->setSnapSourceSpace(
        static_cast<JwMotionGesture::SnapSourceSpace>(snapSourceSpace.getValue()));
    gesture->setSnapSourceOrientation(snapSourceOrientation.getValue());
    respondingClonePath.makeConsistent();
    // The gesture gets its own copy of the path, separate from the one the field holds.
    if (SoPath* clone = respondingClonePath.getValue())
        gesture->setRespondingClonePath(clone->copy());
}

// Clearing the pointer lets the later phases see that no gesture is running, and keeps a second
// call from deleting twice.
void JwMotionCommand::destroyGesture() {
    delete gesture;
    gesture = nullptr;
}

// Floats are widened exactly, so 1e-6 written as a float lies below 1e-6.
int JwMotionCommand::isLegalFloat(float value) {
    // NaN fails both comparisons and infinity lies outside the range, so both are refused.
    const double x = value;
    return x >= -1e30 && x <= 1e30;
}

int JwMotionCommand::isLegalVec(const SbVec3f& value) {
    return isLegalFloat(value[0]) && isLegalFloat(value[1]) && isLegalFloat(value[2]);
}

int JwMotionCommand::isLegalRot(const SbRotation& value) {
    const float* q = value.getValue();
    return isLegalFloat(q[0]) && isLegalFloat(q[1]) && isLegalFloat(q[2]) && isLegalFloat(q[3]);
}

int JwMotionCommand::isNonZeroFloat(float value) {
    const double x = value;
    // The gap around zero is refused: 0.5 and -0.5 pass, 0 and 1e-7 do not.
    return isLegalFloat(value) && (x >= 1e-6 || x <= -1e-6);
}

int JwMotionCommand::isNonZeroVec(const SbVec3f& value) {
    // One component clear of zero is enough: (0, 0, 2) passes, (1e-7, 1e-7, 1e-7) does not.
    return isLegalVec(value) &&
           (isNonZeroFloat(value[0]) || isNonZeroFloat(value[1]) || isNonZeroFloat(value[2]));
}

int JwMotionCommand::isLegalScaleFloat(float value) {
    const double x = value;
    // Scale factors have to be positive: 0.5 passes, 0 and -1 are refused.
    return x >= 1e-6 && x <= 1e30;
}

int JwMotionCommand::isLegalScaleVec(const SbVec3f& value) {
    return isLegalScaleFloat(value[0]) && isLegalScaleFloat(value[1]) &&
           isLegalScaleFloat(value[2]);
}
