/*
 * Switches the document's compression flag as an undoable command. Execution reads the file
 * manager's current flag into oldCompressed and then applies the new one; undo writes the saved
 * flag back, so it relies on an earlier execution. Both look the manager up again and return
 * Failed without touching anything when there is none.
 */
#include <document/KxSetCompressedCmd.h>
#include "KxDocumentMgrs.h"

KxSetCompressedCmd::KxSetCompressedCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString("document"), 6);
    setToolTip(QbString("document"), 6);
}

// A copy carries the new values; the saved ones mean nothing before it runs.
KxSetCompressedCmd::KxSetCompressedCmd(const KxSetCompressedCmd& other)
    : KxCmd(other), compressed(other.compressed) {}

KxSetCompressedCmd::~KxSetCompressedCmd() = default;

const QbString& KxSetCompressedCmd::doGetType() {
    static const QbString type("KxSetCompressedCmd");
    return type;
}

bool KxSetCompressedCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetCompressedCmd::clone() const { return new KxSetCompressedCmd(*this); }

QbCmd::Result KxSetCompressedCmd::doExecute() {
    KxFileMgr* files = kxDocumentFileMgr(*this);
    if (files == nullptr) return Failed;
    // Read before the write below, or undo would put back the new value.
    oldCompressed = files->isCompressed();
    files->setCompressed(compressed);
    return Executed;
}

QbCmd::Result KxSetCompressedCmd::doUnexecute() {
    KxFileMgr* files = kxDocumentFileMgr(*this);
    if (files == nullptr) return Failed;
    files->setCompressed(oldCompressed);
    return Unexecuted;
}
