/*
 * Keeps a look effect's fields in step with its asset and swaps the asset between its own look and
 * the effect's while editing. One table of eight rows drives the switching of fields and the
 * writing of targets. The preview saves the asset's look before it paints and puts it back at the
 * end; a new asset must pass through beforeAttach, the attaching itself and afterAttach in that
 * order, because there is a single saved look. Manager callbacks repaint the preview or end it.
 */
#include <lookshake/KxLookPreview.h>

#include <LetterAsset/KxLetterAsset.h>
#include <assetkit/KxAIAppearanceBar.h>
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxPushPinServices.h>
#include <framework/KxSetUVCenterGesture.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxToolMgr.h>
#include <motionkit/KxMotionFrame.h>
#include <placard/KxBackgroundImageAsset.h>
#include <scenecore/SoField.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/ZvProtoUse.h>

namespace {

enum class LookValue { Color, Float, Vec2 };

// One row ties an on/off field to its target field and to the KxAppearance bit that is tested in
// both the changeable and the mixed-value flags.
struct LookTarget {
    const char* onOff;
    const char* target;
    LookValue kind;
    uint32_t flag;
    // The target comes from the default effect look (else the asset's).
    bool material;
};

// In the order the fields are decided.
constexpr LookTarget kLookTargets[] = {
    {"doDiffuse", "diffuseColor", LookValue::Color, KxAppearance::DiffuseColorSet, true},
    {"doSpecular", "specularColor", LookValue::Color, KxAppearance::SpecularColorSet, true},
    {"doEmissive", "emissiveColor", LookValue::Color, KxAppearance::EmissiveColorSet, true},
    {"doTrans", "transparency", LookValue::Float, KxAppearance::TransparencySet, true},
    {"doShine", "shininess", LookValue::Float, KxAppearance::ShininessSet, true},
    {"doTexScale", "texScale", LookValue::Vec2, KxAppearance::TexScaleSet, false},
    {"doTexRotation", "texRotation", LookValue::Float, KxAppearance::TexRotationSet, false},
    {"doTexTranslation", "texTranslation", LookValue::Vec2, KxAppearance::TexTranslationSet, false},
};

// The value of `flag` in `look`, or its neutral value when `look` has it
// mixed or absent.
void writeTarget(KxPropertyTable& table, const LookTarget& t, const KxAppearance& look) {
    const bool known = (look.getTrivalueFlags() & t.flag) == 0;
    const QbString name(t.target);
    switch (t.flag) {
        case KxAppearance::DiffuseColorSet:
            table.setValue(name, known ? look.getDiffuseColor() : KxAppearance::mygBlackColor);
            break;
        case KxAppearance::SpecularColorSet:
            table.setValue(name, known ? look.getSpecularColor() : KxAppearance::mygBlackColor);
            break;
        case KxAppearance::EmissiveColorSet:
            table.setValue(name, known ? look.getEmissiveColor() : KxAppearance::mygBlackColor);
            break;
        case KxAppearance::TransparencySet:
            table.setValue(name, known ? static_cast<double>(look.getTransparency()) : 0.0);
            break;
        case KxAppearance::ShininessSet:
            table.setValue(name, known ? static_cast<double>(look.getShininess()) : 0.0);
            break;
        case KxAppearance::TexScaleSet:
            table.setValue(name, known ? look.getTexScale() : KxAppearance::mygOneVector);
            break;
        case KxAppearance::TexRotationSet:
            table.setValue(name, known ? static_cast<double>(look.getTexRotation()) : 0.0);
            break;
        case KxAppearance::TexTranslationSet:
            table.setValue(name, known ? look.getTexTranslation() : KxAppearance::mygZeroVector);
            break;
        default: break;
    }
}

// Null when there is no meta manager or its effect manager is of another type; the listen methods
// then register nothing.
KxEffectMgr* effectMgrOf(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
}

}  // namespace

namespace KxLookTargets {

// Only an answer of exactly 1 counts as settable, and an empty list gives false.
bool assetTakesAny(const KxAsset& asset, std::span<const int> attributes) {
    for (int attribute : attributes)
        if (asset.okToSet(static_cast<KxAsset::Attributes>(attribute)) == 1) return true;
    return false;
}

// The cast of a null asset is null, so a call without an asset clears both fields.
void setKinds(KxEffect& effect, KxAsset* asset) {
    KxPropertyTable& table = effect.getPropertyTable();
    table.setValue(QbString("isType"), dynamic_cast<KxLetterAsset*>(asset) != nullptr ? 1 : 0);
    table.setValue(QbString("isGroup"), dynamic_cast<KxBasicGroupAsset*>(asset) != nullptr ? 1 : 0);
}

// Without an asset only the two kinds change; the on/off fields and targets stay as they were.
void follow(KxEffect& effect, KxAsset* asset, bool textureImage) {
    setKinds(effect, asset);
    if (asset == nullptr) return;
    KxPropertyTable& table = effect.getPropertyTable();
    KxAppearance own;
    own.setAppearance(asset);
    KxAppearance defaults;
    defaults.setAppearance(0, nullptr, 0);
    int materialsSwitchedOn = 0;
    for (const LookTarget& t : kLookTargets) {
        // The image has no target of its own here: setUrl gives it.
        if (textureImage && t.flag == KxAppearance::TexScaleSet) {
            // Handled ahead of the texture scale row, so it runs once per call. A field already on
            // is left unwritten.
            const QbString doUrl("doTexURL");
            int urlOn = 0;
            table.getValue(doUrl, urlOn);
            if ((own.getChangeableFlags() & KxAppearance::UrlSet) == 0)
                table.setValue(doUrl, 0);
            else if (urlOn == 0)
                table.setValue(doUrl, 1);
        }
        const QbString onOff(t.onOff);
        int isOn = 0;
        table.getValue(onOff, isOn);
        // Switching off leaves the target's value in place, but the next asset that can change it
        // finds the field off and writes a fresh target over it. An edited colour therefore
        // survives only while its field stays on.
        if ((own.getChangeableFlags() & t.flag) == 0) {
            table.setValue(onOff, 0);
            // A specular colour the asset cannot take is left to the
            // PROTO's default when written.
            if (!textureImage && t.flag == KxAppearance::SpecularColorSet)
                if (SoField* field = table.getField(QbString(t.target))) field->setDefault(TRUE);
        } else if (isOn == 0) {
            table.setValue(onOff, 1);
            writeTarget(table, t, t.material ? defaults : own);
            if (t.material) ++materialsSwitchedOn;
        }
    }
    // Five is the number of material rows, so the default look's inspector settings are taken only
    // when this call switched on every one. An asset that refuses the specular colour gives 4, and
    // a second asset with all fields already on gives 0.
    if (materialsSwitchedOn == 5) defaults.applyAppearancePrefs(&effect);
}

// Both fields must exist before either is copied, so the centre and its point on the asset come
// from the same source. The result tells the caller whether the pin has to move.
bool copyTexCenter(KxEffect& effect, KxAsset* asset) {
    if (asset == nullptr) return false;
    const KxPropertyTable& from = asset->getPropertyTable();
    const QbString center("texCenter");
    const QbString coord("texCenterCoord");
    if (from.getField(center) == nullptr || from.getField(coord) == nullptr) return false;
    SbVec2f uv(0, 0);
    SbVec3f point(0, 0, 0);
    from.getValue(center, uv);
    from.getValue(coord, point);
    effect.getPropertyTable().setValue(center, uv);
    effect.getPropertyTable().setValue(coord, point);
    return true;
}

// Turns (0.1, 0.4) into (-0.1, -0.4). A second call would turn it back, so it must run once for
// each old file read. The point in "texCenterCoord" is not touched.
void negateTexCenter(KxEffect& effect) {
    KxPropertyTable& table = effect.getPropertyTable();
    const QbString center("texCenter");
    if (table.getField(center) == nullptr) return;
    SbVec2f uv(0, 0);
    table.getValue(center, uv);
    table.setValue(center, -uv);
}

void paintTargets(const KxEffect& effect, KxAsset& asset) {
    KxAppearance targets;
    targets.setAppearance(&effect);
    targets.applyAppearance(effect.getMetaMgr(), &asset, true, true);
}

// Does nothing when the effect, its meta manager or a properties manager of the right type is
// missing.
void showInspector(KxEffect* effect) {
    KxMetaMgr* meta = effect != nullptr ? effect->getMetaMgr() : nullptr;
    if (auto* properties = meta != nullptr
                               ? dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr())
                               : nullptr)
        properties->showAppearanceInspector(effect);
}

// The disabled tools are shared by the whole program, so the list is cleared first; otherwise
// tools switched off earlier would stay off beside these three.
void disableTools(KxEffect& effect) {
    KxToolMgr::clearDisabledTools();
    for (const char* tool : {"Scale", "Rotate", "Distance"})
        KxToolMgr::enableTool(QbString(tool), 0);
    // A current tool that is still allowed stays. If it was one of the three, such as Scale, the
    // document is told to change to the selection tool.
    if (KxToolMgr::toolIsEnabled(KxToolMgr::getCurrentToolName()) != 0) return;
    KxMetaMgr* meta = effect.getMetaMgr();
    if (KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr)
        doc->doCommand(KxMotionFrame::kSelectionToolCommand);
}

}  // namespace KxLookTargets

void KxLookCentreSubEffect::replaceProto(SoNode* parent, int fileVersion) {
    // The old instance is held so that the framework's swap cannot free it.
    ZvProtoUse* held = fileVersion < KxLookTargets::kTexCenterSignVersion ? getProto() : nullptr;
    // The reference also keeps the old address from being reused, which the comparison of fresh
    // and held below relies on.
    if (held != nullptr) held->ref();
    KxSubEffect::replaceProto(parent, fileVersion);
    if (held == nullptr) return;
    ZvProtoUse* fresh = getProto();
    // If the instance was not swapped its centre is left alone. After a swap for version 21, a
    // copied (0.1, 0.2) becomes (-0.1, -0.2).
    SoField* centre = fresh != nullptr && fresh != held
                          ? KxElement::findFieldByName(QbString("texCenter"), fresh)
                          : nullptr;
    if (centre != nullptr && centre->isOfType(SoSFVec2f::getClassTypeId()))
        static_cast<SoSFVec2f*>(centre)->setValue(-static_cast<SoSFVec2f*>(centre)->getValue());
    held->unref();
}

// The id stays invalid until afterAttach sees an asset, which tells beforeAttach that there is
// nothing to restore.
KxLookPreview::KxLookPreview(KxEffect& owner, Painter painter, bool usesPushPin)
    : effect(owner), paint(std::move(painter)), pushPin(usesPushPin) {
    savedId.makeInvalid();
}

// Both callbacks carry this object as client data, so they must be gone before it is. Removing
// them goes through the effect, which must still be alive here; the asset's look is not restored.
KxLookPreview::~KxLookPreview() {
    listenForAppearance(false);
    listenForWrite(false);
}

KxMetaMgr* KxLookPreview::meta() const { return effect.getMetaMgr(); }

// The check of `on` in start and end lets each request be followed by one release, so requests
// made by others are not given back here.
void KxLookPreview::enablePushPin(bool enable) {
    if (!pushPin || meta() == nullptr) return;
    if (auto* motion = dynamic_cast<KxMotionMgr*>(meta()->getMotionMgr()))
        motion->enablePushPin(enable);
}

// The caller must pass the asset that the saved look was taken from.
void KxLookPreview::restore(KxAsset& asset) { saved.applyAppearance(meta(), &asset, true, true); }

void KxLookPreview::start() {
    // A second start would save the painted look as if it were the asset's own.
    if (on) return;
    on = true;
    listenForWrite(true);
    enablePushPin(true);
    // The preview counts as on even without an asset, so that afterAttach can show one that comes
    // later.
    KxAsset* asset = effect.getManipAsset();
    if (asset == nullptr) return;
    // Saving must come before painting, or the own look is lost.
    saved.setAppearance(asset);
    paint(*asset);
    if (pushPin && asset->hasTexture() != 0) {
        SbVec2f uv(0, 0);
        effect.getPropertyTable().getValue(QbString("texCenter"), uv);
        SbVec3f point;
        // The effect's centre has the opposite sign to what the asset looks up: (0.25, 0.5) is
        // asked for as (-0.25, -0.5). If no point is found the stored one stays, and showPin reads
        // it from the table.
        if (asset->getCoordFromTexCoord(-uv, point))
            effect.getPropertyTable().setValue(QbString("texCenterCoord"), point);
        showPin(*asset);
    }
}

void KxLookPreview::end() {
    // Draggers, deselection and writing can each end the preview. Later calls must do nothing, or
    // the saved look would overwrite changes made to the asset since.
    if (!on) return;
    on = false;
    listenForWrite(false);
    enablePushPin(false);
    hidePin();
    KxAsset* asset = effect.getManipAsset();
    if (asset == nullptr) return;
    restore(*asset);
    KxAIInspector::setDirty(1);
    setPickable(asset, false);
}

// Paints without saving again, so the saved look remains the asset's own.
void KxLookPreview::refresh() {
    if (!on || effect.getNumAssets() == 0) return;
    if (KxAsset* asset = effect.getAsset(0)) paint(*asset);
}

// Runs while the effect still has its old asset. That asset is looked up by id, so one the manager
// no longer finds is skipped.
void KxLookPreview::beforeAttach() {
    if (!on) return;
    setPickable(effect.getManipAsset(), false);
    if (!savedId.isValid()) return;
    auto* assets = meta() != nullptr ? dynamic_cast<KxAssetMgr*>(meta()->getAssetMgr()) : nullptr;
    if (KxAsset* last = assets != nullptr ? assets->findAsset(&savedId) : nullptr) restore(*last);
}

void KxLookPreview::afterAttach(KxAsset* asset, bool previewable, bool paintNew) {
    if (asset == nullptr) {
        // The dragger alone: the push pin stays requested until editing ends.
        if (on) hidePin();
        // Forgetting the id keeps the next beforeAttach from painting the saved look onto an asset
        // the effect has left.
        savedId.makeInvalid();
        return;
    }
    if (on && previewable) {
        if (asset->hasTexture() != 0) {
            showPin(*asset);
        } else {
            hidePin();
            setPickable(effect.getManipAsset(), false);
        }
        // Replaces the saved look, which beforeAttach must already have given back to the last
        // asset.
        saved.setAppearance(asset);
        if (paintNew) paint(*asset);
    }
    // Recorded even while editing is off, so that an asset attached before start can still be
    // found by beforeAttach.
    savedId = *asset->getId();
}

// Reads back the point that copyTexCenter has just stored, so it must be called after that copy.
void KxLookPreview::centreTaken(KxAsset& asset) {
    if (!on) return;
    if (asset.hasTexture() == 0) {
        hidePin();
        return;
    }
    SbVec3f point(0, 0, 0);
    effect.getPropertyTable().getValue(QbString("texCenterCoord"), point);
    if (KxPushPinServices* pin = pinDragger()) pin->setLocation(point);
}

void KxLookPreview::followGesture(JwMotionGesture* gesture, bool ended) {
    if (!pushPin || gesture == nullptr ||
        !gesture->isOfType(KxSetUVCenterGesture::getClassTypeId()))
        return;
    const KxAsset* asset = effect.getManipAsset();
    if (asset == nullptr || asset->hasTexture() == 0) return;
    const auto* moved = static_cast<const KxSetUVCenterGesture*>(gesture);
    // During the drag only the pin moves and the table keeps the old centre. The end stores the
    // centre even with the preview off, but the point only while it is on.
    if (!ended) {
        KxPushPinServices* pin = on ? pinDragger() : nullptr;
        if (pin != nullptr) pin->setLocation(moved->getLocation());
        return;
    }
    // Straight into the table: the gesture's own command is the undo step.
    KxPropertyTable& table = effect.getPropertyTable();
    table.setValue(QbString("texCenter"), moved->getUVCenter());
    if (on) table.setValue(QbString("texCenterCoord"), moved->getLocation());
}

// Null when the effect uses no pin, or when the motion manager or its dragger is missing; callers
// check for that.
KxPushPinServices* KxLookPreview::pinDragger() const {
    auto* motion =
        pushPin && meta() != nullptr ? dynamic_cast<KxMotionMgr*>(meta()->getMotionMgr()) : nullptr;
    return motion != nullptr ? dynamic_cast<KxPushPinServices*>(motion->getPushPinDragger())
                             : nullptr;
}

void KxLookPreview::showPin(KxAsset& asset) {
    if (KxPushPinServices* pin = pinDragger()) {
        SbVec3f point(0, 0, 0);
        effect.getPropertyTable().getValue(QbString("texCenterCoord"), point);
        if (const KxElementId* id = asset.getId()) pin->enable(*id);
        pin->setLocation(point);
    }
    setPickable(&asset, true);
}

// Leaves a background image pickable; callers reset that themselves where it matters.
void KxLookPreview::hidePin() {
    if (KxPushPinServices* pin = pinDragger()) pin->disable();
}

// Other kinds of asset, and null, fail the cast and are left alone.
void KxLookPreview::setPickable(KxAsset* asset, bool pickable) const {
    if (auto* background = pushPin ? dynamic_cast<KxBackgroundImageAsset*>(asset) : nullptr)
        background->setPickable(pickable);
}

// The flag changes only once the manager was reached, so a call made too early can be repeated,
// and a repeated call cannot register twice. Removal passes the same event, function and object as
// adding did.
void KxLookPreview::listenForAppearance(bool listen) {
    if (listen == appearanceListening) return;
    KxEffectMgr* effects = effectMgrOf(meta());
    if (effects == nullptr) return;
    if (listen)
        effects->addCallback(KxEffectMgr::EFFECT_APPEARANCE_CHANGED_CB, &appearanceChangedCB, this);
    else
        effects->removeCallback(KxEffectMgr::EFFECT_APPEARANCE_CHANGED_CB, &appearanceChangedCB,
                                this);
    appearanceListening = listen;
}

// Follows the same rules as listenForAppearance, but is registered only between start and end.
void KxLookPreview::listenForWrite(bool listen) {
    if (listen == writeListening) return;
    KxEffectMgr* effects = effectMgrOf(meta());
    if (effects == nullptr) return;
    if (listen)
        effects->addCallback(KxEffectMgr::BEFORE_WRITE_CB, &beforeWriteCB, this);
    else
        effects->removeCallback(KxEffectMgr::BEFORE_WRITE_CB, &beforeWriteCB, this);
    writeListening = listen;
}

void KxLookPreview::appearanceChangedCB(QbCallbackObj*, void* clientData, void* callData) {
    auto* preview = static_cast<KxLookPreview*>(clientData);
    // The notice names the changed effect in callData, so changes to other effects are ignored.
    if (callData == &preview->effect) preview->refresh();
}

// The preview ends for good: the next editing starts it again.
void KxLookPreview::beforeWriteCB(QbCallbackObj*, void* clientData, void*) {
    // Ending also takes this callback off the manager's list during the manager's own call.
    static_cast<KxLookPreview*>(clientData)->end();
}
