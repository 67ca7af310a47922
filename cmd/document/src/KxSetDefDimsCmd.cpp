/*
 * Changes the default document width and height held by the application defaults manager, with
 * undo. Execution saves both current values and then writes the new pair; undo writes the saved
 * pair back. The sizes are cast to 32-bit unsigned when saved and to long when written.
 */
#include <document/KxSetDefDimsCmd.h>
#include "KxDocumentMgrs.h"

KxSetDefDimsCmd::KxSetDefDimsCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString("document"), 8);
    setToolTip(QbString("document"), 8);
}

// A copy carries the new values; the saved ones mean nothing before it runs.
KxSetDefDimsCmd::KxSetDefDimsCmd(const KxSetDefDimsCmd& other)
    : KxCmd(other), height(other.height), width(other.width) {}

KxSetDefDimsCmd::~KxSetDefDimsCmd() = default;

const QbString& KxSetDefDimsCmd::doGetType() {
    static const QbString type("KxSetDefDimsCmd");
    return type;
}

bool KxSetDefDimsCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetDefDimsCmd::clone() const { return new KxSetDefDimsCmd(*this); }

namespace {
// Reads, writes and undo share this key and the one below, so a value is restored to the entry it
// came from.
const QbString& defDimsWidthKey() {
    static const QbString key("Document Width");
    return key;
}
const QbString& defDimsHeightKey() {
    static const QbString key("Document Height");
    return key;
}
}  // namespace

QbCmd::Result KxSetDefDimsCmd::doExecute() {
    KxAppDefaultMgr* defaults = kxDocumentDefaultsMgr(*this);
    if (defaults == nullptr) return Failed;
    // Both old values are taken before either write. With 200 and 150 stored and 640 and 480
    // requested, undo writes 200 and 150.
    oldWidth = static_cast<uint32_t>(defaults->getIntValue(defDimsWidthKey()));
    oldHeight = static_cast<uint32_t>(defaults->getIntValue(defDimsHeightKey()));
    defaults->setValue(defDimsWidthKey(), static_cast<long>(width));
    defaults->setValue(defDimsHeightKey(), static_cast<long>(height));
    return Executed;
}

QbCmd::Result KxSetDefDimsCmd::doUnexecute() {
    KxAppDefaultMgr* defaults = kxDocumentDefaultsMgr(*this);
    if (defaults == nullptr) return Failed;
    defaults->setValue(defDimsWidthKey(), static_cast<long>(oldWidth));
    defaults->setValue(defDimsHeightKey(), static_cast<long>(oldHeight));
    return Unexecuted;
}
