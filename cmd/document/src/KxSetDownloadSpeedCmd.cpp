/*
 * Sets the speed of the document's download meter, which it reaches through the file manager.
 * Execution saves the meter's speed before writing the new one, and undo writes the saved speed
 * back. A transparent run changes the meter in the same way but leaves no undo step.
 */
#include <document/KxSetDownloadSpeedCmd.h>
#include "KxDocumentMgrs.h"

#include <framework/KxDownloadMeterServices.h>

KxSetDownloadSpeedCmd::KxSetDownloadSpeedCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    setLocalName(QbString("document"), 3);
    setToolTip(QbString("document"), 3);
}

// A copy carries the new values; the saved ones mean nothing before it runs.
KxSetDownloadSpeedCmd::KxSetDownloadSpeedCmd(const KxSetDownloadSpeedCmd& other)
    : KxCmd(other), transparent(other.transparent), speed(other.speed) {}

KxSetDownloadSpeedCmd::~KxSetDownloadSpeedCmd() = default;

const QbString& KxSetDownloadSpeedCmd::doGetType() {
    static const QbString type("KxSetDownloadSpeedCmd");
    return type;
}

bool KxSetDownloadSpeedCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetDownloadSpeedCmd::clone() const { return new KxSetDownloadSpeedCmd(*this); }

namespace {
// The document gives its download meter to its file manager.
KxDownloadMeterServices* downloadSpeedMeter(const KxCmd& cmd) {
    KxFileMgr* files = kxDocumentFileMgr(cmd);
    // A missing file manager and a file manager without a meter both end as null, which the
    // callers turn into Failed.
    return files != nullptr ? files->getDownloadMeter() : nullptr;
}
}  // namespace

QbCmd::Result KxSetDownloadSpeedCmd::doExecute() {
    KxDownloadMeterServices* meter = downloadSpeedMeter(*this);
    if (meter == nullptr) return Failed;
    oldSpeed = meter->getSpeed();
    meter->setSpeed(speed);
    // The result alone decides whether the run is recorded; the meter has already been changed
    // either way.
    return transparent ? ExecutedNoRecord : Executed;
}

QbCmd::Result KxSetDownloadSpeedCmd::doUnexecute() {
    KxDownloadMeterServices* meter = downloadSpeedMeter(*this);
    if (meter == nullptr) return Failed;
    meter->setSpeed(oldSpeed);
    return Unexecuted;
}
