/*
 * Shows the current document in the preview view through the shared preview routine, once the user
 * has accepted any warning about effects. As with the other view command, the view has to be set
 * on each copy before it runs.
 */
#include <file/KxPreviewCmd.h>

#include "KxFileCmdSupport.h"

#include <managers/KxFileMgr.h>

KxPreviewCmd::KxPreviewCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString("file"), 6);
    setToolTip(QbString("file"), 5);
}

// A copy leaves the view unset; the view sets itself before running.
KxPreviewCmd::KxPreviewCmd(const KxPreviewCmd& other) : KxCmd(other) {}

KxPreviewCmd::~KxPreviewCmd() = default;

const QbString& KxPreviewCmd::doGetType() {
    static const QbString type("KxPreviewCmd");
    return type;
}

bool KxPreviewCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxPreviewCmd::clone() const { return new KxPreviewCmd(*this); }

// Stopping at the warning is the user's choice and no failure, so nothing is reported and nothing
// is written.
QbCmd::Result KxPreviewCmd::doExecute() {
    KxFileMgr* files = kxFileCmdFileMgr(*this);
    if (previewView == nullptr || files == nullptr) return Failed;
    if (!kxFileCmdEffectsAccepted(*this)) return ExecutedNoRecord;
    return kxFileCmdShowPreview(*files, *previewView, true);
}
