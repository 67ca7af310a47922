/*
 * Runs the shared preview routine with the empty default world in place of the document. The view
 * must be set on the very object that is executed, since a clone does not take it along.
 */
#include <file/KxPreviewClearCmd.h>

#include "KxFileCmdSupport.h"

#include <managers/KxFileMgr.h>

KxPreviewClearCmd::KxPreviewClearCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString("file"), 26);
    setToolTip(QbString("file"), 25);
}

// A copy leaves the view unset; the view sets itself before running.
KxPreviewClearCmd::KxPreviewClearCmd(const KxPreviewClearCmd& other) : KxCmd(other) {}

KxPreviewClearCmd::~KxPreviewClearCmd() = default;

const QbString& KxPreviewClearCmd::doGetType() {
    static const QbString type("KxPreviewClearCmd");
    return type;
}

bool KxPreviewClearCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxPreviewClearCmd::clone() const { return new KxPreviewClearCmd(*this); }

// Without a view or file manager it fails before a file is made, and posts no message.
QbCmd::Result KxPreviewClearCmd::doExecute() {
    KxFileMgr* files = kxFileCmdFileMgr(*this);
    if (previewView == nullptr || files == nullptr) return Failed;
    return kxFileCmdShowPreview(*files, *previewView, false);
}
