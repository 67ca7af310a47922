/*
 * Undoable commands that set an asset's translation, its rotation or its whole placement. The
 * caller gives a command an asset id and new values; doExecute finds the asset, saves its present
 * values and writes the new ones, and doUnexecute finds it again and writes the saved values back.
 * Undo therefore relies on an earlier successful execution. The shared base holds only the id, not
 * a pointer, and a failed lookup makes either step return Failed before anything is changed.
 */
#include <assetkit/KxAssetSetTransformCmd.h>

#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxMetaMgr.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/ZvTransform.h>

#include <new>

namespace {
const char* const kAssetKitModule = "assetkit";
}  // namespace

// ---- shared ------------------------------------------------------------------

KxAssetPlacementCmd::KxAssetPlacementCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    // Until a setter supplies a valid id, findAsset returns null and the command fails.
    assetId.makeInvalid();
}

void KxAssetPlacementCmd::setAsset(const KxAsset& asset) { assetId = *asset.getId(); }

void KxAssetPlacementCmd::setAssetId(const KxElementId* newId) {
    // A null pointer leaves the id set earlier in place.
    if (newId != nullptr) assetId = *newId;
}

// Looked up at every execution and undo: the asset object may have been
// replaced by one with the same id since.
KxAsset* KxAssetPlacementCmd::findAsset() const {
    KxMetaMgr* meta = getMetaMgr();
    // Each link may be absent: the manager, a valid id, or an asset manager that offers the
    // KxAssetMgrServices interface. The cast also yields null when there is no asset manager, so
    // callers have one null result to test.
    if (meta == nullptr || !assetId.isValid()) return nullptr;
    auto* assets = dynamic_cast<KxAssetMgrServices*>(meta->getAssetMgr());
    return assets != nullptr ? assets->findAsset(assetId.getIdNum()) : nullptr;
}

ZvTransform* KxAssetPlacementCmd::findTransform() const {
    KxAsset* asset = findAsset();
    return asset != nullptr ? asset->getTransform() : nullptr;
}

// ---- translation -------------------------------------------------------------

KxAssetSetTranslationCmd::KxAssetSetTranslationCmd(const QbString& name, KxMetaMgr* meta)
    : KxAssetPlacementCmd(name, meta) {
    setLocalName(QbString(kAssetKitModule), 29);
    setToolTip(QbString(kAssetKitModule), 30);
}

// Only the target and the new value are copied. The old value belongs to one execution, and a copy
// records its own when it runs.
KxAssetSetTranslationCmd::KxAssetSetTranslationCmd(const KxAssetSetTranslationCmd& other)
    : KxAssetPlacementCmd(other), newTranslation(other.newTranslation) {}

const QbString& KxAssetSetTranslationCmd::doGetType() {
    static const QbString name("KxAssetSetTranslationCmd");
    return name;
}

bool KxAssetSetTranslationCmd::isOfType(const QbString& name) const {
    // Answers to its own name first and then to the names KxCmd recognises.
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxAssetSetTranslationCmd::clone() const {
    // With nothrow, running out of memory gives a null pointer instead of an exception, so the
    // caller must be ready for null.
    return new (std::nothrow) KxAssetSetTranslationCmd(*this);
}

QbCmd::Result KxAssetSetTranslationCmd::doExecute() {
    ZvTransform* t = findTransform();
    if (t == nullptr) return Failed;
    // Saved afresh at each execution and before the write, so a redo after undo returns to
    // whatever the asset held just then.
    oldTranslation = t->translation.getValue();
    t->translation.setValue(newTranslation);
    return Executed;
}

QbCmd::Result KxAssetSetTranslationCmd::doUnexecute() {
    ZvTransform* t = findTransform();
    if (t == nullptr) return Failed;
    t->translation.setValue(oldTranslation);
    return Unexecuted;
}

// ---- rotation ----------------------------------------------------------------

KxAssetSetRotationCmd::KxAssetSetRotationCmd(const QbString& name, KxMetaMgr* meta)
    : KxAssetPlacementCmd(name, meta) {
    setLocalName(QbString(kAssetKitModule), 27);
    setToolTip(QbString(kAssetKitModule), 28);
}

// As with translation, the saved rotation is left out of the copy.
KxAssetSetRotationCmd::KxAssetSetRotationCmd(const KxAssetSetRotationCmd& other)
    : KxAssetPlacementCmd(other), newRotation(other.newRotation) {}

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

QbCmd::Result KxAssetSetRotationCmd::doExecute() {
    ZvTransform* t = findTransform();
    if (t == nullptr) return Failed;
    // Reading must come before setValue, or undo would restore the new rotation.
    oldRotation = t->rotation.getValue();
    t->rotation.setValue(newRotation);
    return Executed;
}

QbCmd::Result KxAssetSetRotationCmd::doUnexecute() {
    ZvTransform* t = findTransform();
    if (t == nullptr) return Failed;
    t->rotation.setValue(oldRotation);
    return Unexecuted;
}

// ---- whole placement ---------------------------------------------------------

KxAssetSetTransformCmd::KxAssetSetTransformCmd(const QbString& name, KxMetaMgr* meta)
    : KxAssetPlacementCmd(name, meta) {
    setLocalName(QbString(kAssetKitModule), 16);
    setToolTip(QbString(kAssetKitModule), 17);
}

// Every new value is copied together with centerGiven and newCenterDefault; without those flags a
// clone would treat the centre's default state differently. The old values are left out, as
// doExecute fills them.
KxAssetSetTransformCmd::KxAssetSetTransformCmd(const KxAssetSetTransformCmd& other)
    : KxAssetPlacementCmd(other),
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

void KxAssetSetTransformCmd::setTransform(const SbMatrix& matrix) {
    // Splits the matrix into translation, rotation, scale and scale orientation. A matrix carries
    // no separate centre, so the centre becomes zero, and centerGiven 0 tells doExecute to leave
    // the default flag alone.
    matrix.getTransform(newTranslation, newRotation, newScale, newScaleOrientation);
    newCenter.setValue(0, 0, 0);
    centerGiven = 0;
}

void KxAssetSetTransformCmd::setTransform(const ZvTransform* transform,
                                          const ZvTransform* scaleTransform) {
    // Both nodes are required; with either missing, the values set before stay as they are.
    if (transform == nullptr || scaleTransform == nullptr) return;
    newTranslation = transform->translation.getValue();
    newRotation = transform->rotation.getValue();
    // Only the scale comes from the second node. The scale orientation is taken from the main
    // transform, matching where doExecute writes it.
    newScale = scaleTransform->scale.getValue();
    newScaleOrientation = transform->scaleOrientation.getValue();
    newCenter = transform->center.getValue();
    newCenterDefault = transform->center.isDefault() ? 1 : 0;
    centerGiven = 1;
}

QbCmd::Result KxAssetSetTransformCmd::doExecute() {
    KxAsset* asset = findAsset();
    ZvTransform* t = asset != nullptr ? asset->getTransform() : nullptr;
    ZvTransform* s = asset != nullptr ? asset->getScaleTransform() : nullptr;
    // Both nodes are checked before the first write, so a failure can't leave the placement half
    // changed.
    if (t == nullptr || s == nullptr) return Failed;
    oldTranslation = t->translation.getValue();
    oldRotation = t->rotation.getValue();
    oldCenter = t->center.getValue();
    oldCenterDefault = t->center.isDefault() ? 1 : 0;
    oldScale = s->scale.getValue();
    oldScaleOrientation = t->scaleOrientation.getValue();
    // The scale node has its own centre, kept apart from oldCenter because execution resets it to
    // zero.
    oldScaleCenter = s->center.getValue();

    t->translation.setValue(newTranslation);
    t->rotation.setValue(newRotation);
    t->center.setValue(newCenter);
    t->scaleOrientation.setValue(newScaleOrientation);
    // Comes after center.setValue so that the write can't disturb the flag. With a centre of (0,
    // 0, 0) copied from a default field, newCenterDefault is 1 and the field is marked default
    // again.
    if (centerGiven == 1) t->center.setDefault((newCenterDefault & 1) != 0);
    s->scale.setValue(newScale);
    s->center.setValue(SbVec3f(0, 0, 0));
    return Executed;
}

QbCmd::Result KxAssetSetTransformCmd::doUnexecute() {
    // The nodes are looked up again rather than remembered from doExecute, so undo also works on a
    // replacement asset with the same id.
    KxAsset* asset = findAsset();
    ZvTransform* t = asset != nullptr ? asset->getTransform() : nullptr;
    ZvTransform* s = asset != nullptr ? asset->getScaleTransform() : nullptr;
    if (t == nullptr || s == nullptr) return Failed;
    t->translation.setValue(oldTranslation);
    t->rotation.setValue(oldRotation);
    t->scaleOrientation.setValue(oldScaleOrientation);
    t->center.setValue(oldCenter);
    // The flag is restored after the value and regardless of centerGiven, since doExecute writes
    // the centre in both cases.
    t->center.setDefault((oldCenterDefault & 1) != 0);
    s->scale.setValue(oldScale);
    s->center.setValue(oldScaleCenter);
    return Unexecuted;
}
