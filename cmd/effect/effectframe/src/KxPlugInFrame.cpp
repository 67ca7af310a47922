/*
 * Collects the field edits of one user action as commands and runs them together, and holds the
 * fixed tables that join an oscillation effect's clock, sub-effect 0, to its own node, sub-effect
 * 1. The setters drop unchanged values, keep() labels the rest with the effect's id, the field and
 * the names, and run() hands them to the command manager. setNames has to come before the setters,
 * because names are attached as each command is made.
 */
#include <effectframe/KxPlugInFrame.h>

#include <basics/QbCompletionTask.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxCmdMgr.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFTime.h>

#include <array>

KxFieldChanges::KxFieldChanges(KxEffect& owner) : effect(owner) {}

KxFieldChanges::~KxFieldChanges() {
    // Only commands that were never run are left here, since run() empties the list.
    for (KxCmd* cmd : cmds) delete cmd;
}

void KxFieldChanges::setNames(const QbString& newModule, unsigned int newNameId,
                              unsigned int newTipId) {
    module = newModule;
    nameId = newNameId;
    tipId = newTipId;
}

void KxFieldChanges::keep(KxCmd* cmd, const char* field) {
    auto* set = static_cast<KxSetSFCmd*>(cmd);
    // Null when the allocation in a setter failed; that change is then dropped. The cast above
    // holds only for set-field commands, so other kinds go through add().
    if (set == nullptr) return;
    set->setElementId(effect.getId());
    set->setFieldName(field);
    if (nameId != 0) set->setLocalName(module, nameId);
    if (tipId != 0) set->setToolTip(module, tipId);
    cmds.push_back(set);
}

void KxFieldChanges::setInt(const char* field, int value) {
    // Starts out different from `value`, so a lookup that writes nothing still leads to a command:
    // for 10 it starts at 9.
    int old = value - 1;
    effect.getPropertyTable().getValue(QbString(field), old);
    if (old == value) return;
    auto* cmd = new (std::nothrow) KxSetSFInt32Cmd(QbString("SetSFInt32"), effect.getMetaMgr());
    if (cmd != nullptr) cmd->setValue(value);
    keep(cmd, field);
}

void KxFieldChanges::setFloat(const char* field, float value, bool always) {
    float old = value - 1;
    effect.getPropertyTable().getValue(QbString(field), old);
    if (old == value && !always) return;
    auto* cmd = new (std::nothrow) KxSetSFFloatCmd(QbString("SetSFFloat"), effect.getMetaMgr());
    if (cmd != nullptr) cmd->setValue(value);
    keep(cmd, field);
}

void KxFieldChanges::setVec3f(const char* field, const SbVec3f& value) {
    SbVec3f old = value + SbVec3f(1, 1, 1);
    effect.getPropertyTable().getValue(QbString(field), old);
    if (old == value) return;
    auto* cmd = new (std::nothrow) KxSetSFVec3fCmd(QbString("SetSFVec3f"), effect.getMetaMgr());
    if (cmd != nullptr) cmd->setValue(value);
    keep(cmd, field);
}

// The command is queued as given, without the id, field or names that keep() sets. Its place in
// the chain is simply the order of the calls.
void KxFieldChanges::add(KxCmd* cmd) {
    if (cmd != nullptr) cmds.push_back(cmd);
}

bool KxFieldChanges::run() {
    // Taken out of the member first, so the destructor cannot delete commands already given to the
    // manager, and a second run() finds nothing and returns false.
    std::vector<KxCmd*> pending;
    pending.swap(cmds);
    if (pending.empty()) return false;
    KxMetaMgr* meta = effect.getMetaMgr();
    auto* mgr = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (mgr == nullptr) {
        for (KxCmd* cmd : pending) delete cmd;
        return false;
    }
    // A lone command is one undo step by itself and needs no chain.
    if (pending.size() == 1) {
        const QbCmd::Result result = KxCmdMgr::executeFor(meta, pending.front());
        return result != QbCmd::Failed && result != QbCmd::Cancelled;
    }
    bool ran = false;
    // One undo step for the whole action.
    mgr->beginChain();
    for (KxCmd* cmd : pending) {
        const QbCmd::Result result = mgr->execute(cmd, QbCompletionTask::theNullTask);
        // A refused command does not stop the ones after it. The result is true as soon as one of
        // them ran, so true does not mean that all did.
        if (result == QbCmd::Failed || result == QbCmd::Cancelled)
            QbCmd::dispose(cmd);
        else
            ran = true;
    }
    mgr->endChain();
    return ran;
}

namespace {
// Each entry reads source sub-effect, its output, target sub-effect, its input. The clock's
// fraction appears twice because a shake feeds it to two inputs.
constexpr std::array<KxMotionRoute, 5> kShakeRoutes{{
    {1, "start_changed", 0, "start"},
    {0, "stopTime", 1, "stop"},
    {0, "fraction", 1, "set_fraction"},
    {0, "fraction", 1, "swapKeyValues"},
    {0, "dampFraction", 1, "set_damping"},
}};
constexpr std::array<KxMotionRoute, 4> kSwayRoutes{{
    {1, "start_changed", 0, "start"},
    {0, "stopTime", 1, "stop"},
    {0, "fraction", 1, "set_fraction"},
    {0, "dampFraction", 1, "set_damping"},
}};
// The flag is true for the receiving end of a route. The five shake routes have nine distinct
// ends, as "fraction" is shared; eight are listed, and the clock's "stopTime" is not among them.
constexpr std::array<KxMotionInternalTap, 8> kShakeTaps{{
    {false, "start_changed", 1},
    {true, "start", 0},
    {true, "stop", 1},
    {false, "fraction", 0},
    {true, "set_fraction", 1},
    {true, "swapKeyValues", 1},
    {false, "dampFraction", 0},
    {true, "set_damping", 1},
}};
constexpr std::array<KxMotionInternalTap, 7> kSwayTaps{{
    {false, "start_changed", 1},
    {true, "start", 0},
    {true, "stop", 1},
    {false, "fraction", 0},
    {true, "set_fraction", 1},
    {false, "dampFraction", 0},
    {true, "set_damping", 1},
}};
}  // namespace

std::span<const KxMotionRoute> KxOscillation::routes(bool shake) {
    // The spans view constant tables that last as long as the program, so callers may keep them.
    if (shake) return kShakeRoutes;
    return kSwayRoutes;
}

std::span<const KxMotionInternalTap> KxOscillation::internalTaps(bool shake) {
    if (shake) return kShakeTaps;
    return kSwayTaps;
}

void KxOscillation::setUpClock(KxEffect& effect, double seconds) {
    KxSubEffect* clock = effect.getSubEffect(0);
    if (clock == nullptr) return;
    SoField* cycle = clock->findFieldByName(QbString("cycleInterval"));
    // The type is checked before the cast; a field that is missing or of another type is left
    // alone.
    if (cycle != nullptr && cycle->isOfType(SoSFTime::getClassTypeId()))
        static_cast<SoSFTime*>(cycle)->setValue(SbTime(seconds));
    // Without it the clock would stop after one cycle although the timing
    // page says the effect runs until stopped.
    SoField* loop = clock->findFieldByName(QbString("loop"));
    if (loop != nullptr && loop->isOfType(SoSFBool::getClassTypeId()))
        static_cast<SoSFBool*>(loop)->setValue(TRUE);
}
