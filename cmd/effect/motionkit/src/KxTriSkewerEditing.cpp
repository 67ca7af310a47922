/*
 * Connects one effect to the tri-skewer, a dragger with six arms that the motion manager hands
 * out. Set-up turns the stored axis property into active arms, saves the asset's centre and moves
 * the pivot to the effect's "center"; the read-back turns arms and centre into undoable commands.
 * Dragger callbacks go to the client, which decides when to call grabValues. The editing flag
 * pairs one enable with one disable, and callbacksAdded does the same for the callbacks. On a
 * change of asset, beforeSetAsset belongs before the swap and initFromAsset after it, because both
 * use savedCenter.
 */
#include <basics/QbCompletionTask.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxTriSkewerServices.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxToolMgr.h>
#include <motionkit/KxMotionFrame.h>
#include <motionkit/KxTriSkewerEditing.h>
#include <scenecore/SoDragger.h>
#include <scenecore/ZvTransform.h>

#include <cmath>
#include <new>

namespace {
const QbString kTriSkewerCenter("center");

constexpr float kTriSkewerPi = 3.1415927f;
constexpr float kTriSkewerHalfPi = 1.5707964f;

// Arm n sits at index n - 1: 1 is +X, 2 is -X, 3 is +Y, 4 is -Y, 5 is +Z, 6 is -Z. Odd arms are
// the positive directions, which the 2 * i + 1 sums below depend on; 0 means no arm.
const SbVec3f kArmVectors[6] = {SbVec3f(1, 0, 0),  SbVec3f(-1, 0, 0), SbVec3f(0, 1, 0),
                                SbVec3f(0, -1, 0), SbVec3f(0, 0, 1),  SbVec3f(0, 0, -1)};

// The command's result when it ran; a refused command is the manager's.
bool runTriSkewerCmd(KxCmdMgr& cmds, KxSetSFCmd* cmd, const KxEffect& effect, const QbString& field,
                     const KxTriSkewerEditing::Config& config) {
    if (cmd == nullptr) return false;
    cmd->setElementId(effect.getId());
    cmd->setFieldName(static_cast<const char*>(QbCharString(field)));
    // The undo name needs both a module and an id; if one is missing, no name is set here.
    if (config.module != nullptr && config.undoNameId != 0)
        cmd->setLocalName(QbString(config.module), config.undoNameId);
    const QbCmd::Result result = cmds.execute(cmd, QbCompletionTask::theNullTask);
    // Only these two results dispose of the command here; after any other, this code leaves it
    // alone.
    if (result == QbCmd::Failed || result == QbCmd::Cancelled) {
        QbCmd::dispose(cmd);
        return false;
    }
    return true;
}
}  // namespace

// Only stores its arguments: an effect that holds this object as a member passes itself in before
// its own constructor body has run.
KxTriSkewerEditing::KxTriSkewerEditing(KxEffect& owner, KxTriSkewerClient& reader,
                                       const Config& settings)
    : effect(owner), client(reader), config(settings) {}

// Takes off the callbacks only, which needs nothing from the effect. The asset's centre and the
// dragger's enabled state are put back by release(), which must run while the effect can still
// reach its asset and managers.
KxTriSkewerEditing::~KxTriSkewerEditing() {
    // The dragger may outlive the effect: no callback may point at it.
    if (callbacksAdded) onDeselectEffect();
}

// Both calls return at once when their flag is clear, so a repeated release does nothing.
void KxTriSkewerEditing::release() {
    unSetupDraggers();
    onDeselectEffect();
}

// Looked up on each call and not kept; null when a manager is missing or of another type, so
// callers test for it.
KxMotionMgr* KxTriSkewerEditing::getMotionMgr() const {
    KxMetaMgr* meta = effect.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxMotionMgr*>(meta->getMotionMgr()) : nullptr;
}

KxTriSkewerServices* KxTriSkewerEditing::getTriSkewer() const {
    KxMotionMgr* motion = getMotionMgr();
    return motion != nullptr ? motion->getTriSkewer() : nullptr;
}

SoDragger* KxTriSkewerEditing::getTriSkewerDragger() const {
    KxMotionMgr* motion = getMotionMgr();
    return motion != nullptr ? motion->getTriSkewerDragger() : nullptr;
}

bool KxTriSkewerEditing::triSkewerEnabled() const {
    KxMotionMgr* motion = getMotionMgr();
    return motion != nullptr && motion->getTriSkewerEnabled();
}

void KxTriSkewerEditing::onSelectEffect() {
    if (callbacksAdded) return;
    KxTriSkewerServices* skewer = getTriSkewer();
    SoDragger* dragger = getTriSkewerDragger();
    if (skewer != nullptr && dragger != nullptr) {
        if (config.finishCallback) dragger->addFinishCallback(&onFinishCB, this);
        skewer->addSyncDataCallback(&onSyncDataCB, this);
        // Held so the callbacks can be taken off whatever happens first.
        dragger->ref();
        callbackDragger = dragger;
    }
    // Set even when no dragger was found; callbackDragger then stays null and onDeselectEffect has
    // only this flag to clear.
    callbacksAdded = true;
}

void KxTriSkewerEditing::onDeselectEffect() {
    if (!callbacksAdded) return;
    callbacksAdded = false;
    SoDragger* dragger = callbackDragger;
    callbackDragger = nullptr;
    if (dragger == nullptr) return;
    // Taken off the dragger they were put on.
    if (config.finishCallback) dragger->removeFinishCallback(&onFinishCB, this);
    // The services are reached from the held dragger, not from the motion manager, which might
    // hand out a different one by now.
    if (auto* skewer = dynamic_cast<KxTriSkewerServices*>(dragger))
        skewer->removeSyncDataCallback(&onSyncDataCB, this);
    // Comes last, since giving up the reference may delete the dragger.
    dragger->unref();
}

void KxTriSkewerEditing::applyAxisSettings(KxTriSkewerServices& skewer) {
    KxPropertyTable& properties = effect.getPropertyTable();
    // Arms are only switched on below, so those left from an earlier set-up have to go first.
    skewer.clearActiveAxes();
    int first = 0;
    int second = 0;
    if (config.axisKind == AxisKind::OneOfSix) {
        int value = 0;
        properties.getValue(QbString(config.axisProperty), value);
        first = armOfDriveAxis(value);
    } else if (config.axisKind == AxisKind::AxisPair) {
        int value = 0;
        properties.getValue(QbString(config.axisProperty), value);
        armsOfAxisPair(value, first, second);
    } else if (config.axisKind == AxisKind::ForwardVector) {
        SbVec3f forward(1, 0, 0);
        properties.getValue(QbString(config.axisProperty), forward);
        first = armOfForwardVector(forward);
    } else if (config.axisKind == AxisKind::TurnOfArm) {
        SbRotation turn = SbRotation::identity();
        properties.getValue(QbString(config.axisProperty), turn);
        first = armOfTurn(turn);
    }
    if (first != 0) skewer.setActiveAxis(first, true);
    if (second != 0) skewer.setActiveAxis(second, true);
    skewer.setEnableAxisPicking(config.axisPicking);
    skewer.setMoveCenterEnabled(config.moveCenter);
    skewer.setSingleAxisMode(config.singleAxisMode);
    skewer.setSymetricAxisMode(config.symmetricAxisMode);
    skewer.enableLimitMarkers(config.limitMarkers);
    skewer.setAxisGeometryType(config.axisGeometryType);
    skewer.setSymetricLimitMode(true);
    // The client comes last, so its settings win over the ones from the config.
    client.configureTriSkewer(skewer);
}

// The asset must not be null; both callers check first. Without a transform the centre is the
// origin.
SbVec3f KxTriSkewerEditing::centerOf(KxAsset* asset) {
    ZvTransform* transform = asset->getTransform();
    if (transform == nullptr) return SbVec3f(0, 0, 0);
    // A centre nobody has set is filled in first, so that the value read and saved is the asset's
    // real one.
    if (transform->center.isDefault()) asset->setDefaultCenter();
    return transform->center.getValue();
}

void KxTriSkewerEditing::recenterAsset(KxAsset* asset, const SbVec3f& center) const {
    ZvTransform* transform = asset != nullptr ? asset->getTransform() : nullptr;
    if (transform != nullptr) transform->recenter(center);
}

void KxTriSkewerEditing::setupDraggers() {
    if (config.needsSelectionTool && KxToolMgr::getCurrentToolName() != QbString("Selection"))
        return;
    // A second call must not enable the dragger again or save the moved pivot as the asset's own
    // centre.
    if (editing) return;
    editing = true;
    if (KxMotionMgr* motion = getMotionMgr()) motion->enableTriSkewer(true);
    KxTriSkewerServices* skewer = getTriSkewer();
    KxAsset* asset = effect.getManipAsset();
    if (skewer != nullptr) applyAxisSettings(*skewer);
    if (asset == nullptr) return;
    // Saved before recenterAsset overwrites it; unSetupDraggers puts this value back.
    savedCenter = centerOf(asset);
    SbVec3f pivot = savedCenter;
    effect.getPropertyTable().getValue(kTriSkewerCenter, pivot);
    recenterAsset(asset, pivot);
    if (skewer != nullptr) skewer->setup(asset);
}

void KxTriSkewerEditing::setupDraggersPostAttach() {
    KxTriSkewerServices* skewer = getTriSkewer();
    KxAsset* asset = effect.getManipAsset();
    if (triSkewerEnabled() && skewer != nullptr && asset != nullptr) skewer->setup(asset);
}

void KxTriSkewerEditing::unSetupDraggers() {
    if (!editing) return;
    recenterAsset(effect.getAsset(0), savedCenter);
    editing = false;
    if (KxMotionMgr* motion = getMotionMgr()) motion->enableTriSkewer(false);
}

// Takes over a new asset: its centre becomes both the saved one and the effect's "center", written
// straight to the property table without a command. The dragger is set up again only during
// editing.
void KxTriSkewerEditing::initFromAsset(KxAsset* asset) {
    if (asset == nullptr) return;
    savedCenter = centerOf(asset);
    effect.getPropertyTable().setValue(kTriSkewerCenter, savedCenter);
    if (!editing) return;
    recenterAsset(asset, savedCenter);
    if (KxTriSkewerServices* skewer = getTriSkewer()) skewer->setup(asset);
}

// Gives the outgoing asset its own centre back while savedCenter still belongs to it;
// initFromAsset overwrites that value.
void KxTriSkewerEditing::beforeSetAsset() {
    if (!editing) return;
    if (KxAsset* old = effect.getManipAsset()) recenterAsset(old, savedCenter);
}

void KxTriSkewerEditing::disableTools() {
    KxToolMgr::clearDisabledTools();
    for (const char* tool : {"Scale", "Rotate", "Distance"})
        KxToolMgr::enableTool(QbString(tool), 0);
    // If the current tool is among those just disabled, the document is told to change to the
    // selection tool.
    if (KxToolMgr::toolIsEnabled(KxToolMgr::getCurrentToolName()) != 0) return;
    KxMetaMgr* meta = effect.getMetaMgr();
    if (KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr)
        doc->doCommand(KxMotionFrame::kSelectionToolCommand);
}

// Reads the dragger back into the effect. A command is made only for a value that differs from the
// stored one: with axis 3 stored and arm 5 active the axis becomes 4, while an unchanged centre
// gets no command.
void KxTriSkewerEditing::grabValues() {
    KxTriSkewerServices* skewer = getTriSkewer();
    if (!triSkewerEnabled() || skewer == nullptr) return;
    KxMetaMgr* meta = effect.getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr) return;
    const KxPropertyTable& properties = effect.getPropertyTable();
    const QbString axisName(config.axisProperty != nullptr ? config.axisProperty : "");

    KxSetSFCmd* axisCmd = nullptr;
    if (config.axisKind == AxisKind::OneOfSix || config.axisKind == AxisKind::AxisPair) {
        int previous = 0;
        properties.getValue(axisName, previous);
        const int axis = config.axisKind == AxisKind::OneOfSix ? driveAxisOfArms(*skewer, previous)
                                                               : axisPairOfArms(*skewer);
        if (axis != previous) {
            // If the allocation fails, axisCmd stays null and the axis is skipped like an
            // unchanged one.
            auto* cmd = new (std::nothrow) KxSetSFInt32Cmd(QbString("SetSFInt32"), meta);
            if (cmd != nullptr) cmd->setValue(axis);
            axisCmd = cmd;
        }
    } else if (config.axisKind == AxisKind::ForwardVector) {
        SbVec3f previous(1, 0, 0);
        properties.getValue(axisName, previous);
        const SbVec3f forward = forwardVectorOfArms(*skewer, previous);
        if (forward != previous) {
            auto* cmd = new (std::nothrow) KxSetSFVec3fCmd(QbString("SetSFVec3f"), meta);
            if (cmd != nullptr) cmd->setValue(forward);
            axisCmd = cmd;
        }
    } else if (config.axisKind == AxisKind::TurnOfArm) {
        SbRotation previous = SbRotation::identity();
        properties.getValue(axisName, previous);
        const SbRotation turn = turnOfArms(*skewer, previous);
        if (!(turn == previous)) {
            auto* cmd = new (std::nothrow) KxSetSFRotationCmd(QbString("SetSFRotation"), meta);
            if (cmd != nullptr) cmd->setValue(turn);
            axisCmd = cmd;
        }
    }
    SbVec3f oldCenter(0, 0, 0);
    properties.getValue(kTriSkewerCenter, oldCenter);
    const SbVec3f center = skewer->getOffsetCenter();
    KxSetSFVec3fCmd* centerCmd = nullptr;
    if (center != oldCenter) {
        centerCmd = new (std::nothrow) KxSetSFVec3fCmd(QbString("SetSFVec3f"), meta);
        if (centerCmd != nullptr) centerCmd->setValue(center);
    }
    // Leaves before the chain is opened, so a drag without change adds nothing to the undo
    // history.
    if (axisCmd == nullptr && centerCmd == nullptr) return;

    // One undo step for the drag, whatever it changed.
    cmds->beginChain();
    // The results are not looked at: the centre is still tried after a failed axis command, and
    // endChain is reached either way.
    if (axisCmd != nullptr) runTriSkewerCmd(*cmds, axisCmd, effect, axisName, config);
    if (centerCmd != nullptr) runTriSkewerCmd(*cmds, centerCmd, effect, kTriSkewerCenter, config);
    cmds->endChain();
}

// Goes through the client and not straight to grabValues, so the effect can add its own work to
// the read-back.
void KxTriSkewerEditing::onFinishCB(void* editing, SoDragger*) {
    if (editing != nullptr) static_cast<KxTriSkewerEditing*>(editing)->client.grabTriSkewerValues();
}

void KxTriSkewerEditing::onSyncDataCB(void* editing, KxTriSkewerServices*) {
    auto* self = static_cast<KxTriSkewerEditing*>(editing);
    if (self != nullptr && self->triSkewerEnabled() && self->getTriSkewer() != nullptr)
        self->client.grabTriSkewerValues();
}

int KxTriSkewerEditing::armOfDriveAxis(int value) {
    return value >= 0 && value <= 5 ? value + 1 : 0;
}

// Scans downwards, so the highest active arm wins: with arms 2 and 5 active the result is 4. With
// none active the previous value stays.
int KxTriSkewerEditing::driveAxisOfArms(const KxTriSkewerServices& skewer, int previous) {
    for (int arm = 6; arm >= 1; --arm)
        if (skewer.axisIsActive(arm)) return arm - 1;
    return previous;
}

// Pair 0, 1 or 2 names both arms of X, Y or Z; 1 gives arms 3 and 4. Other values give 0 and 0, no
// arms.
void KxTriSkewerEditing::armsOfAxisPair(int value, int& first, int& second) {
    if (value < 0 || value > 2) {
        first = second = 0;
        return;
    }
    first = 2 * value + 1;
    second = 2 * value + 2;
}

// Asks only arms 1 and 3; every other state, such as arm 6 alone, gives 2, and there is no
// previous value to fall back on.
int KxTriSkewerEditing::axisPairOfArms(const KxTriSkewerServices& skewer) {
    if (skewer.axisIsActive(1)) return 0;
    if (skewer.axisIsActive(3)) return 1;
    return 2;
}

int KxTriSkewerEditing::armOfForwardVector(const SbVec3f& forward) {
    for (int i = 0; i < 3; ++i) {
        // The first component beyond 0.5 wins, even if a later one is larger: (0.6, 0.9, 0) gives
        // arm 1.
        if (forward[i] > 0.5f) return 2 * i + 1;
        if (forward[i] < -0.5f) return 2 * i + 2;
    }
    // Reached when no component passes 0.5. Ties keep the earlier axis, so a zero vector gives arm
    // 1; (0.1, -0.3, 0.2) gives arm 4.
    int largest = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(forward[i]) > std::fabs(forward[largest])) largest = i;
    return forward[largest] < 0 ? 2 * largest + 2 : 2 * largest + 1;
}

// Scans upwards, unlike driveAxisOfArms, so the lowest active arm wins: arms 2 and 5 give (-1, 0,
// 0).
SbVec3f KxTriSkewerEditing::forwardVectorOfArms(const KxTriSkewerServices& skewer,
                                                const SbVec3f& previous) {
    for (int arm = 1; arm <= 6; ++arm)
        if (skewer.axisIsActive(arm)) return kArmVectors[arm - 1];
    return previous;
}

int KxTriSkewerEditing::armOfTurn(const SbRotation& turn) {
    SbVec3f axis;
    float angle = 0;
    turn.getValue(axis, angle);
    // Tested before the axis, which says nothing about a turn of zero.
    if (std::fabs(angle) < 1e-6f) return 1;
    if (std::fabs(angle - kTriSkewerPi) < 0.001f) return 2;
    // Only the signs of axis and angle count from here on. A turn of -90 degrees about +Y equals
    // +90 about -Y, so both forms must give arm 6. A turn about X matches no line and gives 0.
    if (axis[1] > 0.5f) return angle > 0 ? 5 : 6;
    if (axis[1] < -0.5f) return angle < 0 ? 5 : 6;
    if (axis[2] > 0.5f) return angle < 0 ? 3 : 4;
    if (axis[2] < -0.5f) return angle > 0 ? 3 : 4;
    return 0;
}

// By the right-hand rule each turn carries its arm's direction onto +X, for instance -90 degrees
// about Z for +Y. The table must stay the inverse of armOfTurn.
SbRotation KxTriSkewerEditing::turnOfArms(const KxTriSkewerServices& skewer,
                                          const SbRotation& previous) {
    static const SbRotation turns[6] = {SbRotation(SbVec3f(0, 0, 1), 0),
                                        SbRotation(SbVec3f(0, 1, 0), kTriSkewerPi),
                                        SbRotation(SbVec3f(0, 0, 1), -kTriSkewerHalfPi),
                                        SbRotation(SbVec3f(0, 0, 1), kTriSkewerHalfPi),
                                        SbRotation(SbVec3f(0, 1, 0), kTriSkewerHalfPi),
                                        SbRotation(SbVec3f(0, 1, 0), -kTriSkewerHalfPi)};
    for (int arm = 1; arm <= 6; ++arm)
        if (skewer.axisIsActive(arm)) return turns[arm - 1];
    return previous;
}
