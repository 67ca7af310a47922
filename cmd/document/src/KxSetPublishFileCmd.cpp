/*
 * Moves the document's publishing location, with undo. Execution saves the current location, asks
 * the file manager to take the new one, and refreshes the element user interfaces once it has been
 * accepted. Undo sets the saved location and refreshes them again.
 */
#include <document/KxSetPublishFileCmd.h>
#include "KxDocumentMgrs.h"

#include <iostream>

KxSetPublishFileCmd::KxSetPublishFileCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    setLocalName(QbString("document"), 7);
    setToolTip(QbString("document"), 7);
}

// A copy carries the new values; the saved ones mean nothing before it runs.
KxSetPublishFileCmd::KxSetPublishFileCmd(const KxSetPublishFileCmd& other)
    : KxCmd(other), publishFile(other.publishFile) {}

KxSetPublishFileCmd::~KxSetPublishFileCmd() = default;

const QbString& KxSetPublishFileCmd::doGetType() {
    static const QbString type("KxSetPublishFileCmd");
    return type;
}

bool KxSetPublishFileCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetPublishFileCmd::clone() const { return new KxSetPublishFileCmd(*this); }

QbCmd::Result KxSetPublishFileCmd::doExecute() {
    KxFileMgr* files = kxDocumentFileMgr(*this);
    if (files == nullptr) return Failed;
    oldPublishFile = QbString(files->getPublishFile().c_str());
    // The manager can refuse a location, for example a bare file name with no directory. The
    // command then returns Cancelled, which differs from the Failed of a missing manager, and
    // skips the refresh.
    if (!files->setPublishFile(kxDocumentText(publishFile))) {
        std::cerr << "KxSetPublishFileCmd: Failed to set publishing location." << std::endl;
        return Cancelled;
    }
    files->updateElementUserInterfaces();
    return Executed;
}

QbCmd::Result KxSetPublishFileCmd::doUnexecute() {
    KxFileMgr* files = kxDocumentFileMgr(*this);
    if (files == nullptr) return Failed;
    files->setPublishFile(kxDocumentText(oldPublishFile));
    files->updateElementUserInterfaces();
    return Unexecuted;
}
