#include <traildrive/KxTrailDriveCmds.h>

#include <framework/KxPropertyTable.h>
#include <traildrive/KxTrailDriveEffect.h>

#include <cmath>
#include <new>

namespace {
const QbString kLookAheadField("tanLookAheadAmount");
}  // namespace

const QbString& KxHideDriveCloneCmd::doGetType() {
    static const QbString type("KxHideDriveCloneCmd");
    return type;
}

const QbString& KxReverseDriveCmd::doGetType() {
    static const QbString type("KxReverseDriveCmd");
    return type;
}

KxSetLookAheadCmd::KxSetLookAheadCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString(KxBasicTrailDriveEffect::kModule), 9);
    setToolTip(QbString(KxBasicTrailDriveEffect::kModule), 10);
}

const QbString& KxSetLookAheadCmd::doGetType() {
    static const QbString type("KxSetLookAheadCmd");
    return type;
}

bool KxSetLookAheadCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetLookAheadCmd::clone() const { return new (std::nothrow) KxSetLookAheadCmd(*this); }

bool KxSetLookAheadCmd::apply(float amount) {
    auto* effect =
        dynamic_cast<KxBasicTrailDriveEffect*>(kxFindTrailEffect(getMetaMgr(), effectId));
    if (effect == nullptr || !std::isfinite(amount)) return false;
    KxPropertyTable& props = effect->getPropertyTable();
    if (props.getField(kLookAheadField) == nullptr) return false;
    props.setValue(kLookAheadField, static_cast<double>(amount));
    kxRefreshTrailPages(getMetaMgr(), effect);
    const float t = effect->getCurrentParam();
    effect->setCurrentParam(t);
    return true;
}

QbCmd::Result KxSetLookAheadCmd::doExecute() {
    auto* effect =
        dynamic_cast<KxBasicTrailDriveEffect*>(kxFindTrailEffect(getMetaMgr(), effectId));
    if (effect == nullptr) return Failed;
    effect->getPropertyTable().getValue(kLookAheadField, previous);
    return apply(tanAhead) ? Executed : Failed;
}

QbCmd::Result KxSetLookAheadCmd::doUnexecute() { return apply(previous) ? Unexecuted : Failed; }
