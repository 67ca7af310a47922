/*
 * Sets a file's copy-or-link state and puts the old one back on undo. Executing saves the state it
 * found, and undo compares that with the wanted state to see whether there is anything to restore.
 * Both look the file up by name, so no record pointer is held between them.
 */
#include <file/KxSetCopyLinkCmd.h>

#include "KxFileCmdSupport.h"

#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>

KxSetCopyLinkCmd::KxSetCopyLinkCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString("file"), 27);
    setToolTip(QbString("file"), 28);
}

// A copy carries the file and the wanted state, not the saved one.
KxSetCopyLinkCmd::KxSetCopyLinkCmd(const KxSetCopyLinkCmd& other)
    : KxCmd(other), fileName(other.fileName), copy(other.copy) {}

KxSetCopyLinkCmd::~KxSetCopyLinkCmd() = default;

const QbString& KxSetCopyLinkCmd::doGetType() {
    static const QbString type("KxSetCopyLinkCmd");
    return type;
}

bool KxSetCopyLinkCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetCopyLinkCmd::clone() const { return new KxSetCopyLinkCmd(*this); }

namespace {
KxFile* copyLinkFile(const KxCmd& cmd, const QbString& name) {
    KxFileMgr* files = kxFileCmdFileMgr(cmd);
    return files != nullptr ? files->get(static_cast<const char*>(QbCharString(name))) : nullptr;
}
}  // namespace

QbCmd::Result KxSetCopyLinkCmd::doExecute() {
    KxFile* file = copyLinkFile(*this, fileName);
    if (file == nullptr) return Failed;
    // Saved before the change: a linked file switched to copy leaves false here, which undo sets
    // again.
    oldCopy = file->isCopy();
    // Recorded all the same: its undo then changes nothing.
    if (oldCopy == copy) return Executed;
    // The file may refuse the state; it then fails before the display is updated.
    if (!file->setCopy(copy)) return Failed;
    file->updateElementUI();
    return Executed;
}

QbCmd::Result KxSetCopyLinkCmd::doUnexecute() {
    if (copy == oldCopy) return Unexecuted;
    KxFile* file = copyLinkFile(*this, fileName);
    if (file == nullptr || !file->setCopy(oldCopy)) return Failed;
    file->updateElementUI();
    return Unexecuted;
}
