/*
 * Runs commands and keeps them on two stacks, executed for undo and unexecuted for redo, with the
 * newest at index 0. Undoing moves commands from one to the other, and executing a null command
 * moves them back. A user's action may span several commands: a visible one that anchors it,
 * chained ones after it and invisible ones on top. While a command runs, inProgress points to the
 * outermost one, and commands executed inside it become its sub-commands. The result of a command
 * decides whether it is recorded, disposed of or left with its caller.
 */
#include <basics/QbCmdManager.h>
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbCompositeCmd.h>
#include <basics/QbResetter.h>
#include <basics/QbState.h>

#include <vector>

const char* const QbCmdManager::gMyName = "QbCmdManager";
const QbCallbackID QbCmdManager::QB_CMD_COMPLETED_CB(QbString("QB_CMD_COMPLETED_CB"));

namespace {
bool stopped(QbCmd::Result r) { return r == QbCmd::Failed || r == QbCmd::Cancelled; }

// Length of the action at the front of a stack: its invisible commands, the
// chained commands after them, and the visible command that anchors them.
uint32_t actionLength(const QbCmdManagerData& stack) {
    // With the newest first, an invisible command, two chained ones, their anchor and an older
    // action give 1, then 3, then 4: the older action is not included.
    uint32_t n = stack.getSize(), i = 0;
    while (i < n && !stack.get(i)->isVisible()) ++i;
    while (i < n && stack.get(i)->isChained()) ++i;
    if (i < n && stack.get(i)->isVisible()) ++i;
    return i;
}
}  // namespace

QbCmdManager::QbCmdManager(QbMetaMgr* owner) : QbMgr(owner), states(QbHashOnCmdID()) {}

QbCmdManager::~QbCmdManager() {
    executed.disposeAll();
    unexecuted.disposeAll();
    states.removeAll();
}

QbCmd::Result QbCmdManager::execute(QbCmd* cmd, QbCompletionTask& task) {
    // The resetters put state and depth back on every way out, which nested calls need, as a
    // composite runs its children through this same method.
    QbResetter<ExecutionState> keepState(state);
    QbResetter<int32_t> keepDepth(depth);
    state = cmd ? Executing : Reexecuting;
    ++depth;
    return cmd ? executeCmd(cmd, task) : redo(task);
}

QbCmd::Result QbCmdManager::execute(const QbString& typeName, QbCompletionTask& task) {
    QbCmdRegistryHandle registry;
    QbCmd* cmd = registry.create(typeName);
    if (!cmd) return QbCmd::UnknownCommand;
    QbCmd::Result r = execute(cmd, task);
    // Results that leave the command with its caller: nobody else holds it.
    switch (r) {
        case QbCmd::Executed:
        case QbCmd::ExecutedMerged:
        case QbCmd::NotUndoable:
        case QbCmd::ExecutedNoRecord: break;
        // Failed and Cancelled end up here too.
        default: QbCmd::dispose(cmd);
    }
    return r;
}

// Runs cmd, or the front of the redo stack if cmd is null, and then settles who owns it.
QbCmd::Result QbCmdManager::executeCmd(QbCmd* cmd, QbCompletionTask& task) {
    bool fromRedoStack = false;
    if (!cmd) {
        if (unexecuted.getSize() == 0) return QbCmd::NothingToExecute;
        cmd = unexecuted.remove(0);
        fromRedoStack = true;
    }
    bool outermost = inProgress == nullptr;
    QbCmd::Result r;
    {
        // inProgress is put back at the end of this block, before the result is handled. An
        // outermost command therefore goes to the executed stack, while a nested one still sees
        // the outer command and joins its list.
        QbResetter<QbCmd*> keepInProgress(inProgress);
        if (outermost) inProgress = cmd;
        // Comes after inProgress is set, so that the state changes are recorded with this command.
        checkStates();
        r = doExecute(cmd, task);
    }
    switch (r) {
        case QbCmd::Failed:
        case QbCmd::Cancelled:
            if (fromRedoStack) {
                // Stays redoable; the redo rolls back what it did before.
                unexecuted.insert(0, cmd);
            } else if (outermost && state == Executing && cmd->isChained()) {
                // A link of a chain failed: undo the part of the chain already done.
                // A command outside a chain leaves the user's earlier actions alone.
                rollBackFrontAction();
            }
            return r;
        case QbCmd::ExecutedNoRecord: QbCmd::dispose(cmd); break;
        case QbCmd::NotUndoable:
            // Earlier commands cannot be undone past one that cannot, so the undo history ends
            // here.
            deleteExecutedStack();
            // During a redo the rest of the redo stack is still wanted, and a nested command
            // leaves it to the outer one.
            if (state != Reexecuting && !inProgress) deleteUnexecutedStack();
            QbCmd::dispose(cmd);
            break;
        case QbCmd::Executed: record(cmd, false); break;
        case QbCmd::ExecutedMerged: record(cmd, true); break;
        default:
            // Not done; a command taken from the redo stack has no other owner.
            if (fromRedoStack) QbCmd::dispose(cmd);
            break;
    }
    if (stackLimit != -1) checkStackSize();
    return r;
}

void QbCmdManager::record(QbCmd* cmd, bool merge) {
    QbCmdManagerData& target = inProgress ? inProgress->subCmdList() : executed;
    // A merged command takes the place of the newest one if both have the same type; if not, it is
    // added like any other.
    if (merge && target.getSize() && target.get(0)->getType() == cmd->getType())
        QbCmd::dispose(target.replace(0, cmd));
    else
        target.insert(0, cmd);
    // A new action makes the undone ones impossible to redo in order, so they are dropped.
    if (state != Reexecuting && !inProgress) deleteUnexecutedStack();
}

void QbCmdManager::announce(int32_t s, QbCmd::Result result, QbCmd* cmd) {
    // The record lives on the stack, so listeners must not keep its address.
    CompletionRecord rec{s, result, cmd, depth};
    callCallbacks(QB_CMD_COMPLETED_CB, &rec);
}

QbCmd::Result QbCmdManager::doExecute(QbCmd* cmd, QbCompletionTask& task) {
    QbCmd::Result r = cmd->isComposite() ? static_cast<QbCompositeCmd*>(cmd)->execute(task, *this)
                                         : cmd->execute(task);
    // Announced for failures too, and before the command is recorded. inProgress is still set, so
    // a command that a listener executes now becomes a sub-command.
    announce(state, r, cmd);
    return r;
}

void QbCmdManager::rollBackFrontAction() {
    // The length is taken once, before the commands start to leave the stack.
    for (uint32_t k = actionLength(executed); k > 0 && executed.getSize(); --k)
        if (stopped(unexecuteCmd(executed.remove(0), QbCompletionTask::theNullTask))) break;
}

// Undo reversed the order, so here the anchor comes first, then its chained commands, then the
// invisible ones. With anchor, two chained, one invisible and another anchor, k goes 1, 3, 4.
QbCmd::Result QbCmdManager::redo(QbCompletionTask& task) {
    uint32_t n = unexecuted.getSize(), s = 0;
    while (s < n && !unexecuted.get(s)->isVisible()) ++s;
    uint32_t k = s;
    if (k < n && !unexecuted.get(k)->isChained()) {
        ++k;
        while (k < n && unexecuted.get(k)->isChained()) ++k;
        // Invisible commands that the undo of this action took with it.
        while (k < n && !unexecuted.get(k)->isVisible()) ++k;
    }
    // Only invisible commands are left, or the first visible one is chained and has lost its
    // anchor.
    if (k == s) return QbCmd::NothingToExecute;

    double share = 1.0 / k;
    QbCmd::Result last = QbCmd::Executed;
    bool anyNotUndoable = false;
    std::vector<QbCmd*> recorded;
    for (uint32_t i = 0; i < k && !stopped(last); ++i) {
        QbCompletionTask sub(task, share);
        // Noted before executeCmd takes it off. Afterwards the pointer is only compared, because
        // the command may have been disposed of.
        QbCmd* next = unexecuted.getSize() ? unexecuted.get(0) : nullptr;
        last = executeCmd(nullptr, sub);
        if (last == QbCmd::NotUndoable) anyNotUndoable = true;
        if (executed.getSize() && executed.get(0) == next) recorded.push_back(next);
        sub.update(1.0);
    }
    if (stopped(last)) {
        // Undoes the newest first, and only commands that really reached the executed stack. Each
        // returns to the front of the redo stack, which restores the order there.
        for (auto it = recorded.rbegin(); it != recorded.rend(); ++it)
            if (executed.getSize() && executed.get(0) == *it)
                unexecuteCmd(executed.remove(0), QbCompletionTask::theNullTask);
        return last;
    }
    return anyNotUndoable ? QbCmd::NotUndoable : last;
}

QbCmd::Result QbCmdManager::unexecute(QbCompletionTask& task) {
    QbResetter<ExecutionState> keepState(state);
    QbResetter<int32_t> keepDepth(depth);
    state = Unexecuting;
    ++depth;
    // Tested before the length is used, since share divides by it.
    if (!canUnexecute()) return QbCmd::NothingToUnexecute;
    uint32_t k = actionLength(executed);
    double share = 1.0 / k;
    QbCmd::Result last = QbCmd::Unexecuted;
    uint32_t undone = 0;
    for (uint32_t i = 0; i < k && !stopped(last); ++i) {
        QbCompletionTask sub(task, share);
        // A command that fails to undo is put back by unexecuteCmd, so undone counts just the ones
        // now on the redo stack.
        last = unexecuteCmd(executed.remove(0), sub);
        if (!stopped(last)) ++undone;
        sub.update(1.0);
    }
    if (stopped(last)) {
        // Put back what this undo did; redoing must not clear the redo stack.
        QbResetter<ExecutionState> redoing(state);
        state = Reexecuting;
        for (; undone > 0; --undone) executeCmd(nullptr, QbCompletionTask::theNullTask);
    }
    return last;
}

// Expects a command already taken off the executed stack, and puts it on one of the two stacks
// whatever the result.
QbCmd::Result QbCmdManager::unexecuteCmd(QbCmd* cmd, QbCompletionTask& task) {
    QbCmd::Result r = doUnexecute(cmd, task);
    // A failed or cancelled undo leaves the command done.
    if (stopped(r))
        executed.insert(0, cmd);
    else
        unexecuted.insert(0, cmd);
    return r;
}

QbCmd::Result QbCmdManager::doUnexecute(QbCmd* cmd, QbCompletionTask& task) {
    QbCmdManagerData* subs = cmd->getSubCmds();
    if (!subs || subs->getSize() == 0) {
        QbCmd::Result r = cmd->unexecute(task);
        announce(Unexecuting, r, cmd);
        return r;
    }
    uint32_t n = subs->getSize();
    // The command and each of its n sub-commands get an equal part: with 3 sub-commands, a quarter
    // each.
    double share = 1.0 / (n + 1);
    task.update(0.0);
    QbCmd::Result r;
    {
        QbCompletionTask sub(task, share);
        r = cmd->unexecute(sub);
    }
    announce(Unexecuting, r, cmd);
    if (stopped(r)) {
        task.update(1.0);
        return r;
    }
    uint32_t i = 0;
    // The list has the newest first, so this order undoes the sub-commands in reverse.
    for (; i < n; ++i) {
        QbCompletionTask sub(task, share);
        r = subs->get(i)->unexecute(sub);
        announce(Unexecuting, r, cmd);
        if (stopped(r)) break;
    }
    if (stopped(r)) {
        // Sub-commands are redone directly; a composite among them did nothing
        // on its own when undone, so it does nothing now either.
        for (uint32_t j = i; j-- > 0;) subs->get(j)->execute(QbCompletionTask::theNullTask);
        task.update(1.0);
        return r;
    }
    // A redo records its sub-commands afresh, so the old list goes. With it gone, a composite has
    // to own its children again.
    cmd->freeSubCmds();
    if (cmd->isComposite()) static_cast<QbCompositeCmd*>(cmd)->ownChildren(true);
    task.update(1.0);
    return QbCmd::Unexecuted;
}

// Walks like actionLength but gives the anchor of the front action, or null if the stack has none.
QbCmd* QbCmdManager::getUnexecutableCmd() const {
    uint32_t n = executed.getSize(), i = 0;
    while (i < n && !executed.get(i)->isVisible()) ++i;
    while (i < n && executed.get(i)->isChained()) ++i;
    return i < n && executed.get(i)->isVisible() ? executed.get(i) : nullptr;
}

QbCmd* QbCmdManager::getExecutableCmd() const {
    uint32_t n = unexecuted.getSize(), i = 0;
    while (i < n && !unexecuted.get(i)->isVisible()) ++i;
    // A chained command in first place has no anchor to start from; redo refuses that case as
    // well.
    return i < n && !unexecuted.get(i)->isChained() ? unexecuted.get(i) : nullptr;
}

// Counts actions, not commands: an anchor with two chained commands is one.
uint32_t QbCmdManager::getUserVisibleCmdCount() const {
    uint32_t count = 0;
    for (uint32_t i = 0; i < executed.getSize(); ++i)
        if (executed.get(i)->isVisible() && !executed.get(i)->isChained()) ++count;
    return count;
}

void QbCmdManager::checkStackSize() {
    if (stackLimit < 0) return;
    // Signed 64-bit, so that a count below the limit gives a negative excess instead of wrapping.
    int64_t excess = int64_t(getUserVisibleCmdCount()) - stackLimit;
    for (; excess > 0 && executed.getSize(); --excess) {
        QbCmd::dispose(executed.remove(executed.getSize() - 1));
        // The oldest anchor is at the back, and its chained commands lie just in front of it. Once
        // it is gone they could not be undone as an action, so they go too, along with invisible
        // ones, up to the next anchor.
        while (executed.getSize()) {
            QbCmd* back = executed.get(executed.getSize() - 1);
            if (!back->isChained() && back->isVisible()) break;
            QbCmd::dispose(executed.remove(executed.getSize() - 1));
        }
    }
}

void QbCmdManager::deleteExecutedStack() {
    executed.disposeAll();
    // A nested command that cannot be undone also makes what the outer command has recorded so far
    // useless.
    if (inProgress) inProgress->freeSubCmds();
}

void QbCmdManager::deleteUnexecutedStack() { unexecuted.disposeAll(); }

void QbCmdManager::checkStates() {
    QbIteratorOnDictionaryOf<QbCmdID, QbState*> it(states);
    for (; !it.isDone(); it.next()) {
        QbState* s = it.get();
        if (!s->needsSync()) continue;
        s->doExecute();
        // A clone is recorded, since the state itself stays registered. It is there before the
        // command adds its own sub-commands in front, so undo reaches it last.
        if (inProgress) inProgress->subCmdList().insert(0, s->clone());
    }
}

// Replaces a state with the same id and returns the old one, which is then the caller's concern,
// or null if there was none.
QbState* QbCmdManager::registerState(QbState* s) {
    QbCmdID id = s->getID();
    QbState* old = states.isMember(id) ? states.get(id) : nullptr;
    states.remove(id);
    states.insert(id, s);
    return old;
}

QbState* QbCmdManager::unRegisterState(const QbCmdID& id) {
    if (!states.isMember(id)) return nullptr;
    QbState* s = states.get(id);
    states.remove(id);
    return s;
}
