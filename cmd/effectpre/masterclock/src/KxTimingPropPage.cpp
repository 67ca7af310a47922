/*
 * Carries edits from a timing page to its effect. The change methods test the values shown and
 * either refuse, putting the stored value back, or hand the new value to a set method. That method
 * builds a typed command, and execute names it, aims it at the effect and runs it through the
 * command manager. After an unchained command, execute may also bring the clock's ease times up to
 * date with chained ones.
 */
#include <masterclock/KxTimingPropPage.h>

#include <basics/QbCompletionTask.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxErrorMgr.h>
#include <scenecore/SbTime.h>

#include <new>

namespace {
const char* const kTimingEaseIn = "easeInTime";
const char* const kTimingEaseOut = "easeOutTime";
const char* const kTimingDampStart = "dampStartDuration";
const char* const kTimingDampStop = "dampStopDuration";
}  // namespace

KxTimingPropPage::KxTimingPropPage(const QbString& module, unsigned int templateId,
                                   const char* textModuleName)
    : KxCPropertyPage(module, templateId, 0), textModule(textModuleName) {}

void KxTimingPropPage::setUpEdit(QbMfcFloatEdit& edit, float low, float high) {
    edit.setRange(low, high);
    edit.setFormat("%.4g");
}

bool KxTimingPropPage::hasProperty(const char* name) const {
    // The readers below all ask this first, so a page without an effect, or an effect lacking the
    // property, reads as 0.
    return effect != nullptr && effect->getPropertyTable().getField(QbString(name)) != nullptr;
}

float KxTimingPropPage::seconds(const char* name) const {
    if (!hasProperty(name)) return 0.0f;
    SbTime time(0L, 0L);
    effect->getPropertyTable().getValue(QbString(name), time);
    long whole = 0, micro = 0;
    time.getValue(whole, micro);
    // The sum is made in double and rounded to float once. followEaseTimes compares two such
    // results with !=, so both must be computed the same way.
    return static_cast<float>(static_cast<double>(whole) + static_cast<double>(micro) * 0.000001);
}

int KxTimingPropPage::intProperty(const char* name) const {
    int value = 0;
    if (hasProperty(name)) effect->getPropertyTable().getValue(QbString(name), value);
    return value;
}

float KxTimingPropPage::floatProperty(const char* name) const {
    float value = 0.0f;
    if (hasProperty(name)) effect->getPropertyTable().getValue(QbString(name), value);
    return value;
}

void KxTimingPropPage::refuse(QbMfcFloatEdit& edit, const char* property, unsigned int messageId) {
    // Reads the property as a time, so this suits time edits only. No command has run yet, and the
    // stored value is still the one before the edit.
    const float stored = seconds(property);
    KxErrorMgr::postErrorMessage(textModule, messageId, nullptr, 0);
    edit.setValue(stored);
}

void KxTimingPropPage::changeDuration(QbMfcFloatEdit& edit, const Target& target, const Times& t,
                                      bool equalRefused, unsigned int longerMessage,
                                      unsigned int shortMessage) {
    // The variation is tested first: with duration 2 and variation 3 the shortest run is -1, which
    // would also count as too short and post the other message.
    if (t.v > t.d || (equalRefused && t.v == t.d))
        refuse(edit, target.property, longerMessage);
    else if (tooShort(t.d, t.v, t.i, t.o))
        refuse(edit, target.property, shortMessage);
    else
        setTime(target.property, edit.getValue(), target.undoId, target.tipId);
}

void KxTimingPropPage::changeEase(QbMfcFloatEdit& edit, const Target& target, const Times& t,
                                  bool checked, unsigned int shortMessage) {
    // An unchecked ease is stored even when it does not fit the duration.
    if (checked && tooShort(t.d, t.v, t.i, t.o))
        refuse(edit, target.property, shortMessage);
    else
        setTime(target.property, edit.getValue(), target.undoId, target.tipId);
}

void KxTimingPropPage::changeCycle(QbMfcFloatEdit& edit, const Target& target, float c, float cv,
                                   bool equalRefused, unsigned int message) {
    // Equal values would let the shortest cycle shrink to 0, which a page can rule out with
    // `equalRefused`.
    if (cv > c || (equalRefused && cv == c))
        refuse(edit, target.property, message);
    else
        setTime(target.property, edit.getValue(), target.undoId, target.tipId);
}

bool KxTimingPropPage::setTime(const char* property, float value, unsigned int undoId,
                               unsigned int tipId, bool chained) {
    // A failed allocation gives null, which execute turns into false; the other set methods work
    // the same way.
    auto* cmd = new (std::nothrow) KxSetSFTimeCmd(QbString("SetSFTime"), getMetaMgr());
    if (cmd != nullptr) cmd->setValue(SbTime(static_cast<double>(value)));
    return execute(cmd, property, undoId, tipId, chained);
}

bool KxTimingPropPage::setBool(const char* property, int value, unsigned int undoId,
                               unsigned int tipId, bool chained) {
    auto* cmd = new (std::nothrow) KxSetSFBoolCmd(QbString("SetSFBool"), getMetaMgr());
    if (cmd != nullptr) cmd->setValue(value);
    return execute(cmd, property, undoId, tipId, chained);
}

bool KxTimingPropPage::setInt32(const char* property, int value, unsigned int undoId,
                                unsigned int tipId) {
    auto* cmd = new (std::nothrow) KxSetSFInt32Cmd(QbString("SetSFInt32"), getMetaMgr());
    if (cmd != nullptr) cmd->setValue(value);
    return execute(cmd, property, undoId, tipId, false);
}

bool KxTimingPropPage::setFloat(const char* property, float value, unsigned int undoId,
                                unsigned int tipId) {
    auto* cmd = new (std::nothrow) KxSetSFFloatCmd(QbString("SetSFFloat"), getMetaMgr());
    if (cmd != nullptr) cmd->setValue(value);
    return execute(cmd, property, undoId, tipId, false);
}

bool KxTimingPropPage::execute(KxSetSFCmd* cmd, const char* property, unsigned int undoId,
                               unsigned int tipId, bool chained) {
    if (cmd == nullptr) return false;
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr || effect == nullptr) {
        // The command has not been handed to the manager yet, so it is still this method's to
        // delete.
        delete cmd;
        return false;
    }
    if (undoId != 0) cmd->setLocalName(textModule, undoId);
    if (tipId != 0) cmd->setToolTip(textModule, tipId);
    cmd->setElementId(effect->getId());
    cmd->setFieldName(property);
    // Name, target and chaining must all be set before the command is executed below.
    cmd->setChained(chained);
    const QbCmd::Result result = cmds->execute(cmd, QbCompletionTask::theNullTask);
    // After a failure or a cancel the command is disposed of here; with other results it is not
    // touched again.
    if (result == QbCmd::Failed || result == QbCmd::Cancelled) {
        QbCmd::dispose(cmd);
        return false;
    }
    // Only an unchained command starts the copying. The copies are chained themselves, so they
    // join its undo step and do not come back here.
    if (!chained) followEaseTimes();
    return true;
}

void KxTimingPropPage::followEaseTimes() {
    if (!followsEaseTimes) return;
    const std::pair<const char*, const char*> pairs[] = {{kTimingEaseIn, kTimingDampStart},
                                                         {kTimingEaseOut, kTimingDampStop}};
    for (const auto& [ease, clock] : pairs) {
        // A missing ease time would read as 0 and overwrite the clock's value.
        if (!hasProperty(ease) || !hasProperty(clock)) continue;
        const float wanted = seconds(ease);
        // The main command has already run, so `wanted` is the new value. If easeInTime went from
        // 0.2 to 0.5, dampStartDuration follows to 0.5; values that already agree add no command.
        if (wanted != seconds(clock)) setTime(clock, wanted, 0, 0, true);
    }
}

bool KxTimingPropPage::applyBox(const int& value, const Target& target) {
    // `value` refers to a member of the page that updateData refreshes, so the exchange must come
    // before the comparison.
    if (effect == nullptr || !updateData(true)) return false;
    // An unchanged box runs no command and so leaves no empty undo step.
    if (intProperty(target.property) == value) return false;
    return setBool(target.property, value, target.undoId, target.tipId);
}

void KxTimingPropPage::afterStopAfter(int value, const Times& t, const Target& grow) {
    if (value == 1) {
        // With duration 3, no variation and eases 2 and 2, 3 < 4 holds and the duration becomes 4.
        if (tooShort(t.d, t.v, t.i, t.o))
            setTime(grow.property, t.i + t.o, grow.undoId, grow.tipId, true);
    } else if (effect != nullptr) {
        rewireStop(effect->getTapIndex(KxEffect::TAP_STOP_TIME));
    }
}

void KxTimingPropPage::rewireStop(long formerStopIndex) {
    KxLGTopLevel* view = KxLGTopLevel::find(getMetaMgr());
    // Without a wiring view no wires are moved.
    if (view != nullptr && effect != nullptr) view->rewireStopOutput(effect, formerStopIndex);
}
