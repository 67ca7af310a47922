/*
 * Resizes the document through its properties manager, with undo. Execution saves the current
 * width and height and then sets the new pair in one call; undo sets the saved pair the same way.
 * Without a properties manager both return Failed and the size stays as it was.
 */
#include <document/KxSetDimensionsCmd.h>
#include "KxDocumentMgrs.h"

KxSetDimensionsCmd::KxSetDimensionsCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString("document"), 4);
    setToolTip(QbString("document"), 4);
}

// A copy carries the new values; the saved ones mean nothing before it runs.
KxSetDimensionsCmd::KxSetDimensionsCmd(const KxSetDimensionsCmd& other)
    : KxCmd(other), height(other.height), width(other.width) {}

KxSetDimensionsCmd::~KxSetDimensionsCmd() = default;

const QbString& KxSetDimensionsCmd::doGetType() {
    static const QbString type("KxSetDimensionsCmd");
    return type;
}

bool KxSetDimensionsCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetDimensionsCmd::clone() const { return new KxSetDimensionsCmd(*this); }

QbCmd::Result KxSetDimensionsCmd::doExecute() {
    KxDocPropertiesMgr* props = kxDocumentPropertiesMgr(*this);
    if (props == nullptr) return Failed;
    // Saved on each execution, so undo returns to the size in force just before the latest run,
    // not the first.
    oldWidth = static_cast<uint32_t>(props->getWidth());
    oldHeight = static_cast<uint32_t>(props->getHeight());
    props->setDimensions(width, height);
    return Executed;
}

QbCmd::Result KxSetDimensionsCmd::doUnexecute() {
    KxDocPropertiesMgr* props = kxDocumentPropertiesMgr(*this);
    if (props == nullptr) return Failed;
    props->setDimensions(oldWidth, oldHeight);
    return Unexecuted;
}
