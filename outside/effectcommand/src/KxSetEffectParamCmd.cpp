/*
 * Sets the "param" property of an effect, and on undo puts back the previous value and the asset's
 * earlier placement. The setters supply both values and the placement; a run records nothing
 * itself. doExecute and doUnexecute share putParam, which finds the effect by id and refuses
 * before it writes.
 */
#include <effectcommand/KxSetEffectParamCmd.h>
#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxEffectMgr.h>
#include <scenecore/ZvTransform.h>

#include <cmath>

namespace {
const QbString& effectParamName() {
    static const QbString name("param");
    return name;
}
}  // namespace

KxSetEffectParamCmd::KxSetEffectParamCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    assetId.makeInvalid();
    effectId.makeInvalid();
}

KxSetEffectParamCmd::~KxSetEffectParamCmd() = default;

const QbString& KxSetEffectParamCmd::doGetType() {
    static const QbString name("KxSetEffectParamCmd");
    return name;
}

bool KxSetEffectParamCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetEffectParamCmd::clone() const { return new KxSetEffectParamCmd(*this); }

void KxSetEffectParamCmd::setAsset(const KxAsset* asset) {
    // Null keeps the id already held, which is invalid until a first asset is given.
    if (asset != nullptr) assetId = *asset->getId();
}

void KxSetEffectParamCmd::setEffect(const KxEffect* target) {
    if (target != nullptr) effectId = *target->getId();
}

KxEffect* KxSetEffectParamCmd::findEffect() const {
    KxMetaMgr* meta = getMetaMgr();
    if (meta == nullptr || !effectId.isValid()) return nullptr;
    auto* effects = dynamic_cast<KxEffectMgr*>(meta->getEffectMgr());
    return effects != nullptr ? effects->findEffect(&effectId) : nullptr;
}

bool KxSetEffectParamCmd::putParam(float value) const {
    KxEffect* target = findEffect();
    // Infinity is refused as well as not-a-number, and the test covers the previous value on undo
    // too.
    if (target == nullptr || !std::isfinite(value)) return false;
    if (target->getPropertyTable().getField(effectParamName()) == nullptr) return false;
    target->getPropertyTable().setValue(effectParamName(), static_cast<double>(value));
    return true;
}

QbCmd::Result KxSetEffectParamCmd::doExecute() { return putParam(newParam) ? Executed : Failed; }

QbCmd::Result KxSetEffectParamCmd::doUnexecute() {
    // A failed undo leaves the placement alone. Success also means the meta manager is not null,
    // since findEffect checked it, so it is used below without another test.
    if (!putParam(oldParam)) return Failed;
    // The asset followed the value along the path; it goes back to where it
    // stood before the change.
    KxMetaMgr* meta = getMetaMgr();
    auto* assets = dynamic_cast<KxAssetMgrServices*>(meta->getAssetMgr());
    KxAsset* asset =
        assets != nullptr && assetId.isValid() ? assets->findAsset(assetId.getIdNum()) : nullptr;
    if (ZvTransform* transform = asset != nullptr ? asset->getTransform() : nullptr) {
        // Written after the value, so a move set off by the value change does not override the old
        // placement. Without an asset or transform, the undo still counts as done.
        transform->translation.setValue(translation);
        transform->rotation.setValue(rotation);
    }
    return Unexecuted;
}
