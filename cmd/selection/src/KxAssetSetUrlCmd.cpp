/*
 * Sets the URL of one asset and puts the earlier URL back on undo. The target is kept as an id, so
 * execute and undo each look the asset up again and fail when the lookup gives no KxURLAsset.
 * Execute saves the first "url" value and the number of values before it changes the asset. Undo
 * depends on both, so it needs an execute before it.
 */
#include <framework/KxURLAsset.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SbString.h>
#include <scenecore/SoMFString.h>
#include <selection/KxAssetSetUrlCmd.h>

#include "KxSelectionLookup.h"

#include <string>

KxAssetSetUrlCmd::KxAssetSetUrlCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), assetId(kxsel::invalidId()) {
    kxsel::setNames(this, 17);
}

// A clone starts without a target: the id is reset, not copied, so setAssetId has to be called on
// it before it runs.
KxAssetSetUrlCmd::KxAssetSetUrlCmd(const KxAssetSetUrlCmd& other)
    : KxCmd(other), assetId(kxsel::invalidId()) {}

const QbString& KxAssetSetUrlCmd::doGetType() {
    static const QbString name("KxAssetSetUrlCmd");
    return name;
}

bool KxAssetSetUrlCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxAssetSetUrlCmd::clone() const { return new KxAssetSetUrlCmd(*this); }

void KxAssetSetUrlCmd::setAssetId(const KxElementId* elemId) { kxsel::copyId(assetId, elemId); }

namespace {
// Null when the asset has no "url" field or when that field is not an SoMFString; the type check
// is what makes the static_cast valid.
SoMFString* urlCmdFieldOf(KxAsset* asset) {
    SoField* field = asset->getPropertyTable().getField(QbString("url"));
    return field != nullptr && field->isOfType(SoMFString::getClassTypeId())
               ? static_cast<SoMFString*>(field)
               : nullptr;
}
}  // namespace

QbCmd::Result KxAssetSetUrlCmd::doExecute() {
    auto* asset = dynamic_cast<KxURLAsset*>(kxsel::findAsset(getMetaMgr(), assetId));
    if (asset == nullptr) return Failed;
    const SoMFString* field = urlCmdFieldOf(asset);
    // The count is kept beside the text because a field without values and a field holding one
    // empty string both leave oldUrl empty, yet undo restores them differently.
    oldUrlCount = field != nullptr ? field->getNum() : 0;
    oldUrl = oldUrlCount > 0 ? QbString((*field)[0].getString()) : QbString();
    if (asset->setUrl(newUrl, getMetaMgr()) == 0) return Failed;
    kxsel::refreshProperties(getMetaMgr(), asset);
    return Executed;
}

QbCmd::Result KxAssetSetUrlCmd::doUnexecute() {
    auto* asset = dynamic_cast<KxURLAsset*>(kxsel::findAsset(getMetaMgr(), assetId));
    if (asset == nullptr) return Failed;
    // The asset takes local paths only: a web address goes back through an
    // empty URL (the asset lets go of its file) and is then written as it was.
    const std::string old(static_cast<const char*>(QbCharString(oldUrl)));
    std::string path;
    if (!KxFileMgr::convertUrlToDos(old, path)) path.clear();
    if (asset->setUrl(QbString(path.c_str()), getMetaMgr()) == 0) return Failed;
    SoMFString* field = urlCmdFieldOf(asset);
    if (field != nullptr) {
        if (oldUrlCount == 0) {
            field->setNum(0);
        } else if (field->getNum() == 0 || (*field)[0] != SbString(old.c_str())) {
            field->set1Value(0, SbString(old.c_str()));
        }
        // The lines above may have changed the field directly, after setUrl had finished, so the
        // capabilities are brought up to date once more.
        asset->updateCapabilities();
    }
    kxsel::refreshProperties(getMetaMgr(), asset);
    return Unexecuted;
}
