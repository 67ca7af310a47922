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

QbCmd::Result KxAssetSetUrlCmd::doExecute() {
    auto* asset = dynamic_cast<KxURLAsset*>(kxsel::findAsset(getMetaMgr(), assetId));
    if (asset == nullptr) return Failed;
    SbString url;
    SoField* field = asset->getPropertyTable().getField(QbString("url"));
    if (field != nullptr && field->isOfType(SoMFString::getClassTypeId()) &&
        static_cast<SoMFString*>(field)->getNum() > 0)
        url = (*static_cast<SoMFString*>(field))[0];
    std::string path;
    KxFileMgr::convertUrlToDos(url.getString(), path);
    oldUrl = QbString(path.c_str());
    if (asset->setUrl(newUrl, getMetaMgr()) == 0) return Failed;
    kxsel::refreshProperties(getMetaMgr(), asset);
    return Executed;
}

QbCmd::Result KxAssetSetUrlCmd::doUnexecute() {
    auto* asset = dynamic_cast<KxURLAsset*>(kxsel::findAsset(getMetaMgr(), assetId));
    if (asset == nullptr || asset->setUrl(oldUrl, getMetaMgr()) == 0) return Failed;
    kxsel::refreshProperties(getMetaMgr(), asset);
    return Unexecuted;
}
