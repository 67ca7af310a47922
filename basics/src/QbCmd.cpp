/*
 * Implements the base command and the composite that runs a list of children as one command. The
 * public execute and unexecute wrap the doExecute and doUnexecute hooks in progress reports. A
 * composite sends its children through the command manager, which records what has to be undone in
 * the sub-command list. A child can thus be held by both that list and its composite, and childBit
 * says that the composite is the one to delete it.
 */
#include <basics/QbCmd.h>
#include <basics/QbCmdManager.h>
#include <basics/QbCompletionTask.h>
#include <basics/QbCompositeCmd.h>

#include <istream>
#include <ostream>
#include <string>

namespace {
QbPtrTo<QbTokenNamespace>& cmdNamespace() {
    static QbPtrTo<QbTokenNamespace> space;
    return space;
}
}  // namespace

QbTokenNamespace* QbCmdID::getNamespace() { return QbTokenNamespace::getOrCreate(cmdNamespace()); }

QbCmdID::QbCmdID(const QbString& name) : QbToken(name, getNamespace()) {}

// Empties the list, but children that belong to a composite are only taken out, not deleted.
void QbCmdManagerData::disposeAll() {
    while (getSize()) QbCmd::dispose(remove(0));
}

// The way to give up a command that may be a child. Null is accepted.
void QbCmd::dispose(QbCmd* cmd) {
    if (cmd && !(cmd->flags & childBit)) delete cmd;
}

QbCmd::QbCmd(const QbCmdID& i) : id(i) {}

// The copy belongs to no composite, even if the original does, so childBit is cleared.
QbCmd::QbCmd(const QbCmd& other) : id(other.id), flags(other.flags & ~childBit) {}

QbCmd::~QbCmd() { freeSubCmds(); }

void QbCmd::freeSubCmds() {
    delete subCmds;
    subCmds = nullptr;
}

// The list is made when first needed, so a command that runs no others has none.
QbCmdManagerData& QbCmd::subCmdList() {
    if (!subCmds) subCmds = new QbCmdManagerData;
    return *subCmds;
}

const QbString& QbCmd::doGetType() {
    static const QbString name("QbCmd");
    return name;
}

bool QbCmd::isOfType(const QbString& typeName) const { return typeName == doGetType(); }

QbString QbCmd::getType() const { return doGetType(); }

QbCmd::Result QbCmd::execute(QbCompletionTask& task) {
    // A task that refuses the first update cancels the command before it has done anything. The
    // answer to the last update is ignored, since by then the work is over.
    if (!task.update(0.0)) return Cancelled;
    Result r = doExecute();
    task.update(1.0);
    return r;
}

QbCmd::Result QbCmd::unexecute(QbCompletionTask& task) {
    if (!task.update(0.0)) return Cancelled;
    Result r = doUnexecute();
    task.update(1.0);
    return r;
}

std::ostream& operator<<(std::ostream& os, const QbCmd& cmd) {
    return os << "QbCmd"
              << " "
              << "1"
              << " " << cmd.getID().getString() << std::endl;
}

std::istream& operator>>(std::istream& is, QbCmd& cmd) {
    std::string type, version, name;
    // Type and version are read past without being compared. The command keeps its id if any of
    // the three words is missing.
    if (is >> type >> version >> name) cmd.setID(QbCmdID(QbString(name.c_str())));
    return is;
}

// ---- composite ---------------------------------------------------------------

QbCompositeCmd::QbCompositeCmd(const QbString& typeName) : QbCmd(QbCmdID(typeName)) {}

QbCompositeCmd::QbCompositeCmd(const QbCompositeCmd& other) : QbCmd(other) {
    // Children are cloned, so the two composites can be changed and destroyed independently.
    for (uint32_t i = 0; i < other.children.getSize(); ++i) append(other.children.get(i)->clone());
}

QbCompositeCmd::~QbCompositeCmd() {
    // Sub-commands first: they may point at the children.
    freeSubCmds();
    while (children.getSize()) {
        QbCmd* child = children.remove(0);
        child->setFlag(childBit, false);
        // When the children are held elsewhere, their holder deletes them.
        if (!childrenHeldElsewhere) delete child;
    }
}

const QbString& QbCompositeCmd::doGetType() {
    static const QbString name("QbCompositeCmd");
    return name;
}

bool QbCompositeCmd::isOfType(const QbString& typeName) const {
    return typeName == doGetType() || QbCmd::isOfType(typeName);
}

void QbCompositeCmd::insert(uint32_t index, QbCmd* child) {
    children.insert(index, child);
    // The flag is set only while this composite owns its children; otherwise dispose must be free
    // to delete them.
    child->setFlag(childBit, !childrenHeldElsewhere);
}

void QbCompositeCmd::remove(uint32_t index) {
    QbCmd* child = children.remove(index);
    child->setFlag(childBit, false);
    if (!childrenHeldElsewhere) delete child;
}

void QbCompositeCmd::removeAll() {
    while (children.getSize()) remove(0);
}

// Switches who deletes the children. The member and the flag of every child change together,
// because dispose looks at the flag and the destructor at the member.
void QbCompositeCmd::ownChildren(bool own) {
    childrenHeldElsewhere = !own;
    for (uint32_t i = 0; i < children.getSize(); ++i) children.get(i)->setFlag(childBit, own);
}

// Without a manager the children could not be recorded for undo, so this form fails.
QbCmd::Result QbCompositeCmd::execute(QbCompletionTask& task) {
    task.update(1.0);
    return Failed;
}

// There is nothing to undo here: the manager undoes the recorded sub-commands itself.
QbCmd::Result QbCompositeCmd::unexecute(QbCompletionTask& task) {
    task.update(1.0);
    return Unexecuted;
}

QbCmd::Result QbCompositeCmd::execute(QbCompletionTask& task, QbCmdManager& manager) {
    uint32_t n = children.getSize();
    if (n == 0) {
        task.update(1.0);
        // An empty composite changes nothing, so it should not become a step of the undo stack.
        return ExecutedNoRecord;
    }
    double share = 1.0 / n;
    task.update(0.0);
    Result first = Executed;
    bool allSame = true, anyNotUndoable = false;
    for (uint32_t i = 0; i < n; ++i) {
        QbCmd* child = children.get(i);
        Result r;
        {
            QbCompletionTask sub(task, share);
            // While this composite or an outer command is in progress, the manager adds the child
            // to that command's sub-commands and not to the main stack.
            r = manager.execute(child, sub);
            sub.update(1.0);
        }
        if (r == Failed || r == Cancelled) {
            // Undo the children already run, last first; none stays recorded.
            for (uint32_t j = i; j-- > 0;)
                children.get(j)->unexecute(QbCompletionTask::theNullTask);
            // The records go before the list is freed, and the children themselves stay with this
            // composite.
            if (getSubCmds()) getSubCmds()->disposeAll();
            freeSubCmds();
            task.update(1.0);
            return r;
        }
        if (i == 0)
            first = r;
        else if (r != first)
            allSame = false;
        if (r == NotUndoable) anyNotUndoable = true;
    }
    task.update(1.0);
    // If all children agree, their common result stands. Otherwise one NotUndoable makes the whole
    // NotUndoable, and any other mix, such as Executed with ExecutedNoRecord, counts as Executed.
    if (allSame) return first;
    return anyNotUndoable ? NotUndoable : Executed;
}
