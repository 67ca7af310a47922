#include <assetkit/KxAssetSetTransformCmd.h>

#include "KxAssetLookup.h"

#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxMetaMgr.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/ZvTransform.h>

#include <new>

namespace {

const char* const kAssetKitModule = "assetkit";

KxElementId invalidPlacementId() {
    KxElementId id;
    id.makeInvalid();
    return id;
}

ZvTransform* placedTransform(KxMetaMgr* meta, const KxElementId& id) {
    KxAsset* asset = kxFindPlacedAsset(meta, id);
    return asset != nullptr ? asset->getTransform() : nullptr;
}

}  // namespace

KxAsset* kxFindPlacedAsset(KxMetaMgr* meta, const KxElementId& id) {
    if (meta == nullptr || !id.isValid()) return nullptr;
    auto* assets = dynamic_cast<KxAssetMgrServices*>(meta->getAssetMgr());
    return assets != nullptr ? assets->findAsset(id.getIdNum()) : nullptr;
}

// ---- translation -------------------------------------------------------------

KxAssetSetTranslationCmd::KxAssetSetTranslationCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), assetId(invalidPlacementId()) {
    setLocalName(QbString(kAssetKitModule), 29);
    setToolTip(QbString(kAssetKitModule), 30);
}

KxAssetSetTranslationCmd::KxAssetSetTranslationCmd(const KxAssetSetTranslationCmd& other)
    : KxCmd(other), assetId(other.assetId), newTranslation(other.newTranslation) {}

const QbString& KxAssetSetTranslationCmd::doGetType() {
    static const QbString name("KxAssetSetTranslationCmd");
    return name;
}

bool KxAssetSetTranslationCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxAssetSetTranslationCmd::clone() const {
    return new (std::nothrow) KxAssetSetTranslationCmd(*this);
}

void KxAssetSetTranslationCmd::setAsset(const KxAsset& asset) { assetId = *asset.getId(); }

void KxAssetSetTranslationCmd::setAssetId(const KxElementId* newId) {
    if (newId != nullptr) assetId = *newId;
}

QbCmd::Result KxAssetSetTranslationCmd::doExecute() {
    ZvTransform* t = placedTransform(getMetaMgr(), assetId);
    if (t == nullptr) return Failed;
    oldTranslation = t->translation.getValue();
    t->translation.setValue(newTranslation);
    return Executed;
}

QbCmd::Result KxAssetSetTranslationCmd::doUnexecute() {
    ZvTransform* t = placedTransform(getMetaMgr(), assetId);
    if (t == nullptr) return Failed;
    t->translation.setValue(oldTranslation);
    return Unexecuted;
}

// ---- rotation ----------------------------------------------------------------

KxAssetSetRotationCmd::KxAssetSetRotationCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), assetId(invalidPlacementId()) {
    setLocalName(QbString(kAssetKitModule), 27);
    setToolTip(QbString(kAssetKitModule), 28);
}

KxAssetSetRotationCmd::KxAssetSetRotationCmd(const KxAssetSetRotationCmd& other)
    : KxCmd(other), assetId(other.assetId), newRotation(other.newRotation) {}

const QbString& KxAssetSetRotationCmd::doGetType() {
    static const QbString name("KxAssetSetRotationCmd");
    return name;
}

bool KxAssetSetRotationCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxAssetSetRotationCmd::clone() const {
    return new (std::nothrow) KxAssetSetRotationCmd(*this);
}

void KxAssetSetRotationCmd::setAsset(const KxAsset& asset) { assetId = *asset.getId(); }

void KxAssetSetRotationCmd::setAssetId(const KxElementId* newId) {
    if (newId != nullptr) assetId = *newId;
}

QbCmd::Result KxAssetSetRotationCmd::doExecute() {
    ZvTransform* t = placedTransform(getMetaMgr(), assetId);
    if (t == nullptr) return Failed;
    oldRotation = t->rotation.getValue();
    t->rotation.setValue(newRotation);
    return Executed;
}

QbCmd::Result KxAssetSetRotationCmd::doUnexecute() {
    ZvTransform* t = placedTransform(getMetaMgr(), assetId);
    if (t == nullptr) return Failed;
    t->rotation.setValue(oldRotation);
    return Unexecuted;
}

// ---- whole placement ---------------------------------------------------------

KxAssetSetTransformCmd::KxAssetSetTransformCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), assetId(invalidPlacementId()) {
    setLocalName(QbString(kAssetKitModule), 16);
    setToolTip(QbString(kAssetKitModule), 17);
}

KxAssetSetTransformCmd::KxAssetSetTransformCmd(const KxAssetSetTransformCmd& other)
    : KxCmd(other),
      assetId(other.assetId),
      newTranslation(other.newTranslation),
      newRotation(other.newRotation),
      newCenter(other.newCenter),
      centerGiven(other.centerGiven),
      newCenterDefault(other.newCenterDefault),
      newScale(other.newScale),
      newScaleOrientation(other.newScaleOrientation) {}

const QbString& KxAssetSetTransformCmd::doGetType() {
    static const QbString name("KxAssetSetTransformCmd");
    return name;
}

bool KxAssetSetTransformCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxAssetSetTransformCmd::clone() const {
    return new (std::nothrow) KxAssetSetTransformCmd(*this);
}

void KxAssetSetTransformCmd::setAsset(const KxAsset& asset) { assetId = *asset.getId(); }

void KxAssetSetTransformCmd::setAssetId(const KxElementId* newId) {
    if (newId != nullptr) assetId = *newId;
}

void KxAssetSetTransformCmd::setTransform(const SbMatrix& matrix) {
    matrix.getTransform(newTranslation, newRotation, newScale, newScaleOrientation);
    newCenter.setValue(0, 0, 0);
    centerGiven = 0;
}

void KxAssetSetTransformCmd::setTransform(const ZvTransform* transform,
                                          const ZvTransform* scaleTransform) {
    if (transform == nullptr || scaleTransform == nullptr) return;
    newTranslation = transform->translation.getValue();
    newRotation = transform->rotation.getValue();
    newScale = scaleTransform->scale.getValue();
    newScaleOrientation = transform->scaleOrientation.getValue();
    newCenter = transform->center.getValue();
    newCenterDefault = transform->center.isDefault() ? 1 : 0;
    centerGiven = 1;
}

QbCmd::Result KxAssetSetTransformCmd::doExecute() {
    KxAsset* asset = kxFindPlacedAsset(getMetaMgr(), assetId);
    ZvTransform* t = asset != nullptr ? asset->getTransform() : nullptr;
    ZvTransform* s = asset != nullptr ? asset->getScaleTransform() : nullptr;
    if (t == nullptr || s == nullptr) return Failed;
    oldTranslation = t->translation.getValue();
    oldRotation = t->rotation.getValue();
    oldCenter = t->center.getValue();
    oldCenterDefault = t->center.isDefault() ? 1 : 0;
    oldScale = s->scale.getValue();
    oldScaleOrientation = t->scaleOrientation.getValue();
    oldScaleCenter = s->center.getValue();

    t->translation.setValue(newTranslation);
    t->rotation.setValue(newRotation);
    t->center.setValue(newCenter);
    t->scaleOrientation.setValue(newScaleOrientation);
    if (centerGiven == 1) t->center.setDefault((newCenterDefault & 1) != 0);
    s->scale.setValue(newScale);
    s->center.setValue(SbVec3f(0, 0, 0));
    return Executed;
}

QbCmd::Result KxAssetSetTransformCmd::doUnexecute() {
    KxAsset* asset = kxFindPlacedAsset(getMetaMgr(), assetId);
    ZvTransform* t = asset != nullptr ? asset->getTransform() : nullptr;
    ZvTransform* s = asset != nullptr ? asset->getScaleTransform() : nullptr;
    if (t == nullptr || s == nullptr) return Failed;
    t->translation.setValue(oldTranslation);
    t->rotation.setValue(oldRotation);
    t->scaleOrientation.setValue(oldScaleOrientation);
    t->center.setValue(oldCenter);
    t->center.setDefault((oldCenterDefault & 1) != 0);
    s->scale.setValue(oldScale);
    s->center.setValue(oldScaleCenter);
    return Unexecuted;
}
