/*
 * Executes and undoes a document's commands, tells subscribers when a step is finished, and keeps
 * the document's modified flag in line with the executed commands. A counter of open steps, shared
 * by execute and the chain methods, holds back the completion callbacks of nested or chained
 * commands until the outermost step ends. Between beginChain and endChain the first recorded
 * command becomes the head and later ones are marked as chained to it.
 */
#include <framework/KxDocServices.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>

const char* const KxCmdMgr::gMyName = "KxCmdMgr";
const QbCallbackID KxCmdMgr::CMD_CLEANUP_CB(QbString("CMD_CLEANUP_CB"));
const QbCallbackID KxCmdMgr::CMD_COMPLETED_CB(QbString("CMD_COMPLETED_CB"));

namespace {
// A negative stored limit falls back to the factory value, while 0 is accepted as a limit: -1
// gives defaultStackLimit, 0 gives 0.
int32_t configuredStackLimit() {
    KxAppDefaultMgr defaults(nullptr);
    const QbString name("Managers Command Stack Limit");
    // A store without the default (no start-up ran) keeps the factory value.
    if (!defaults.isMember(name)) return KxCmdMgr::defaultStackLimit;
    const long limit = defaults.getIntValue(name);
    return limit >= 0 ? static_cast<int32_t>(limit) : KxCmdMgr::defaultStackLimit;
}
}  // namespace

KxCmdMgr::KxCmdMgr(QbMetaMgr* mgr) : QbCmdManager(mgr) { setStackLimit(configuredStackLimit()); }

KxCmdMgr::~KxCmdMgr() = default;

KxMetaMgr* KxCmdMgr::getKxMetaMgr() { return dynamic_cast<KxMetaMgr*>(getMetaMgr()); }

void KxCmdMgr::notifyCompleted(int32_t kind) {
    callCallbacks(CMD_CLEANUP_CB, &kind);
    callCallbacks(CMD_COMPLETED_CB, &kind);
}

// Takes over cmd whatever the outcome, so the caller must not delete it and should rely on the
// returned result alone.
QbCmd::Result KxCmdMgr::executeFor(KxMetaMgr* meta, KxCmd* cmd) {
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr) {
        delete cmd;
        return QbCmd::Failed;
    }
    const QbCmd::Result result = cmds->execute(cmd, QbCompletionTask::theNullTask);
    // A refused command stays with its maker, which is this function.
    switch (result) {
        case QbCmd::Executed:
        case QbCmd::ExecutedMerged:
        case QbCmd::NotUndoable:
        case QbCmd::ExecutedNoRecord: break;
        default: QbCmd::dispose(cmd);
    }
    return result;
}

QbCmd::Result KxCmdMgr::execute(QbCmd* cmd, QbCompletionTask& task) {
    if (auto* kxCmd = dynamic_cast<KxCmd*>(cmd)) kxCmd->setMetaMgr(getKxMetaMgr());
    // Decided before the command runs: after a failure the head may be
    // deleted and its address given to a later command.
    bool isHead = false;
    if (chainOpen && cmd != nullptr) {
        if (recordedChainHead != nullptr)
            cmd->setChained(true);
        else if (chainHead == nullptr)
            isHead = true;
        if (isHead) chainHead = cmd;
    }
    ++openSteps;
    const QbCmd::Result result = QbCmdManager::execute(cmd, task);
    // A first command that was merged or not recorded gives the chain no head, so endChain then
    // returns null.
    if (isHead && result == QbCmd::Executed) recordedChainHead = dynamic_cast<KxCmd*>(cmd);
    // Kind 0 reports a command, 1 an undo and 2 a null command. When a command runs two others
    // inside itself the counter goes 1, 2, 1, 2, 1, 0, and subscribers hear once.
    if (--openSteps == 0) notifyCompleted(cmd != nullptr ? 0 : 2);
    updateModified();
    return result;
}

QbCmd::Result KxCmdMgr::unexecute(QbCompletionTask& task) {
    const QbCmd::Result result = QbCmdManager::unexecute(task);
    notifyCompleted(1);
    updateModified();
    return result;
}

uint64_t KxCmdMgr::topDirtySerial() const {
    for (uint32_t i = 0; i < getNumExecuted(); ++i) {
        auto* cmd = dynamic_cast<const KxCmd*>(getExecuted(i));
        if (cmd != nullptr && cmd->isDirty()) return cmd->getSerial();
    }
    return 0;
}

void KxCmdMgr::updateModified() {
    if (alwaysModified) return;
    KxMetaMgr* mgr = getKxMetaMgr();
    KxDocServices* doc = mgr != nullptr ? mgr->getDoc() : nullptr;
    if (doc != nullptr) doc->SetModifiedFlag(topDirtySerial() != cleanMarker);
}

// The serial found now becomes the clean mark. With mark 7, a top dirty serial of 9 sets the flag
// and a return to 7 clears it. With always set, updateModified leaves the flag alone until the
// next reset.
void KxCmdMgr::resetDirty(bool always) {
    alwaysModified = always;
    cleanMarker = 0;
    KxMetaMgr* mgr = getKxMetaMgr();
    if (KxDocServices* doc = mgr != nullptr ? mgr->getDoc() : nullptr) doc->SetModifiedFlag(always);
    if (!always) cleanMarker = topDirtySerial();
}

void KxCmdMgr::beginChain() {
    ++openSteps;
    chainOpen = true;
    recordedChainHead = nullptr;
    chainHead = nullptr;
}

// Unlike beginChain this keeps recordedChainHead, which endChain leaves in place, so further
// commands join the previous chain.
void KxCmdMgr::extendChain() {
    ++openSteps;
    chainOpen = true;
}

KxCmd* KxCmdMgr::endChain() {
    if (openSteps > 0) --openSteps;
    chainOpen = false;
    notifyCompleted(0);
    KxCmd* head = recordedChainHead;
    chainHead = nullptr;
    return head;
}
