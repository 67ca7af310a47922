/*
 * Bundles child commands into one command that runs them in order through the document's command
 * manager. The children serve as patterns: execute runs a clone of each, so the list stays
 * unexecuted and can be copied or run again. If a clone fails or is cancelled, the clones that ran
 * before it are undone and that result is returned. The composite owns its children and deletes
 * those still in the list when it is destroyed.
 */
#include <basics/QbCompletionTask.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxCompositeCmd.h>

#include <iostream>

KxCompositeCmd::KxCompositeCmd(const QbString& typeName, KxMetaMgr* mgr) : KxCmd(typeName, mgr) {}

// Copies deeply, because both composites delete their own children.
KxCompositeCmd::KxCompositeCmd(const KxCompositeCmd& other) : KxCmd(other), enabled(other.enabled) {
    for (uint32_t i = 0; i < other.children.getSize(); ++i)
        children.insert(children.getSize(), static_cast<KxCmd*>(other.children.get(i)->clone()));
}

KxCompositeCmd::~KxCompositeCmd() {
    while (children.getSize() != 0) delete children.remove(0);
}

const QbString& KxCompositeCmd::doGetType() {
    static const QbString name("KxCompositeCmd");
    return name;
}

bool KxCompositeCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

void KxCompositeCmd::append(KxCmd* child) {
    if (child != nullptr) children.insert(children.getSize(), child);
}

// An index equal to the size appends. On false the child was not taken and still belongs to the
// caller.
bool KxCompositeCmd::insert(unsigned long index, KxCmd* child) {
    if (child == nullptr || index > children.getSize()) return false;
    children.insert(static_cast<uint32_t>(index), child);
    return true;
}

KxCmd* KxCompositeCmd::replace(unsigned long index, KxCmd* child) {
    if (child == nullptr || index >= children.getSize()) return nullptr;
    return children.replace(static_cast<uint32_t>(index), child);
}

// The removed child is out of reach of the destructor, so the caller becomes its owner.
KxCmd* KxCompositeCmd::remove(unsigned long index) {
    if (index >= children.getSize()) return nullptr;
    return children.remove(static_cast<uint32_t>(index));
}

KxCmd* KxCompositeCmd::get(unsigned long index) const {
    return index < children.getSize() ? children.get(static_cast<uint32_t>(index)) : nullptr;
}

QbCmd::Result KxCompositeCmd::doExecute() { return execute(QbCompletionTask::theNullTask); }

// The clones that ran are recorded under this command; undoing them, most
// recent first, leaves the document as it was before.
void KxCompositeCmd::rollBackClones() {
    QbCmdManagerData* ran = getSubCmds();
    for (uint32_t i = 0; ran != nullptr && i < ran->getSize(); ++i)
        ran->get(i)->unexecute(QbCompletionTask::theNullTask);
}

QbCmd::Result KxCompositeCmd::execute(QbCompletionTask& task) {
    const uint32_t count = children.getSize();
    if (count == 0) return ExecutedNoRecord;
    KxMetaMgr* mgr = getMetaMgr();
    auto* cmdMgr = mgr != nullptr ? dynamic_cast<KxCmdMgr*>(mgr->getCmdMgr()) : nullptr;
    if (cmdMgr == nullptr) {
        std::cerr << "KxCompositeCmd::execute: the document has no command manager\n";
        return Failed;
    }
    Result result = Executed;
    Result first = Executed;
    bool same = true;
    // Progress is split evenly: with four children each sub-task covers 0.25 of the whole.
    const double share = 1.0 / count;
    task.update(0.0);
    for (uint32_t i = 0; i < count; ++i) {
        QbCompletionTask sub(task, share);
        QbCmd* copy = children.get(i)->clone();
        const Result r = cmdMgr->execute(copy, sub);
        // A result shared by all the children is passed on, so three merged children give
        // ExecutedMerged. A mixture of Executed and ExecutedNoRecord gives Executed, and one
        // NotUndoable child makes the whole NotUndoable.
        if (i == 0)
            first = r;
        else if (r != first)
            same = false;
        if (r == Failed || r == Cancelled) {
            // Not recorded by the manager: the copy is still ours.
            QbCmd::dispose(copy);
            rollBackClones();
            task.update(1.0);
            return r;
        }
        if (r == NotUndoable) {
            result = NotUndoable;
            same = false;
        }
        sub.update(1.0);
    }
    task.update(1.0);
    return same ? first : result;
}
