/*
 * Keeps a texture's centre in step between the effect's table, the asset and the push pin, and
 * corrects the centre's sign in older files. A centre is held twice, as "texCenter" on the texture
 * and as "texCenterCoord", the pin's place in space. KxTextureCentre shows the pin between
 * setupDraggers and unSetupDraggers, with pinUp as the state its other methods consult. During a
 * drag only the pin moves; the table is written when the drag ends. The two page functions at the
 * end turn a changed control into a command.
 */
#include <textureshake/KxTextureEffects.h>
#include <textureshake/KxTextureMotionPage.h>

#include <fieldsheet/KxSetSFValueCmds.h>
#include <managers/KxCmdMgr.h>

#include <LetterAsset/KxLetterAsset.h>
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxPushPinServices.h>
#include <framework/KxSetUVCenterGesture.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxToolMgr.h>
#include <placard/KxBackgroundImageAsset.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/ZvProtoUse.h>

#include <algorithm>

namespace {
// Built at first use and then shared, so it does not depend on the order in which static objects
// of different files are initialised.
const QbString& texCenterName() {
    static const QbString name("texCenter");
    return name;
}
const QbString& texCenterCoordName() {
    static const QbString name("texCenterCoord");
    return name;
}

// Gives null for a missing instance, a missing field or a field of another type. The type test is
// what makes the cast below valid.
SoSFVec2f* vec2Field(ZvProtoUse* instance, const char* name) {
    SoField* field =
        instance != nullptr ? KxElement::findFieldByName(QbString(name), instance) : nullptr;
    if (field == nullptr || !field->isOfType(SoSFVec2f::getClassTypeId())) return nullptr;
    return static_cast<SoSFVec2f*>(field);
}
}  // namespace

void KxTextureEffects::markAssetKind(KxEffect& effect, const KxAsset* asset) {
    KxPropertyTable& table = effect.getPropertyTable();
    // A dynamic_cast of a null pointer gives null, so a missing asset needs no test of its own.
    table.setValue(QbString("isType"),
                   dynamic_cast<const KxLetterAsset*>(asset) != nullptr ? 1 : 0);
    table.setValue(QbString("isGroup"),
                   dynamic_cast<const KxBasicGroupAsset*>(asset) != nullptr ? 1 : 0);
}

void KxTextureEffects::disableTools(KxEffect& effect) {
    // Starts from an empty list, so tools switched off earlier do not add to the three named here.
    KxToolMgr::clearDisabledTools();
    for (const char* tool : {"Scale", "Rotate", "Distance"})
        KxToolMgr::enableTool(QbString(tool), 0);
    // Switches tools only when the current one has just been turned off; a tool that is still
    // enabled stays in use.
    if (KxToolMgr::toolIsEnabled(KxToolMgr::getCurrentToolName()) != 0) return;
    KxMetaMgr* meta = effect.getMetaMgr();
    if (KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr)
        doc->doCommand(KxMotionFrame::kSelectionToolCommand);
}

bool KxTextureEffects::noTexture(const KxEffect& effect, long& messageId, QbString& moduleName) {
    const KxAsset* asset = effect.getAsset(0);
    // A missing asset is not reported as a missing texture. The two output arguments are written
    // only when the result is true.
    if (asset == nullptr || asset->hasTexture() != 0) return false;
    messageId = kNoTextureMessage;
    moduleName = QbString("effectkit");
    return true;
}

void KxTextureEffects::negateTexCenter(KxEffect& effect) {
    KxPropertyTable& table = effect.getPropertyTable();
    // An effect without the field is left alone, so this can be called for any effect read from an
    // older file.
    if (table.getField(texCenterName()) == nullptr) return;
    SbVec2f centre(0, 0);
    table.getValue(texCenterName(), centre);
    table.setValue(texCenterName(), -centre);
}

void KxTextureEffects::convertReplacedInstance(ZvProtoUse* held, ZvProtoUse* fresh,
                                               int fileVersion) {
    SoSFVec2f* target = vec2Field(fresh, "texCenter");
    // If the instance was not replaced there is nothing to convert. Going on could turn the sign
    // of a value that was never copied.
    if (target == nullptr || fresh == held) return;
    // The oldest files called it "center"; later ones copied it over.
    SoSFVec2f* source = fileVersion < kTexCenterNameVersion ? vec2Field(held, "center") : target;
    if (source == nullptr) return;
    // For a file of version 19, a held "center" of (0.25, 0.5) becomes a "texCenter" of (-0.25,
    // -0.5). For versions 20 and 21 source is target itself, so the copied value is negated in
    // place.
    target->setValue(-source->getValue());
}

void KxTextureEffects::easeClock(KxEffect& effect) {
    KxSubEffect* clock = effect.getSubEffect(0);
    SoField* ease = clock != nullptr ? clock->findFieldByName(QbString("easeFraction")) : nullptr;
    // Does nothing when the clock, the field or the expected type is missing, so it can run before
    // the effect is complete.
    if (ease != nullptr && ease->isOfType(SoSFBool::getClassTypeId()))
        static_cast<SoSFBool*>(ease)->setValue(TRUE);
}

void KxTextureCentreSubEffect::replaceProto(SoNode* parent, int fileVersion) {
    ZvProtoUse* held = getProto();
    // Files from version 22 on already have the right sign, and without a held instance there is
    // no old value to read.
    if (fileVersion >= KxTextureEffects::kTexCenterVersion || held == nullptr) {
        KxSubEffect::replaceProto(parent, fileVersion);
        return;
    }
    // The old instance is read after the base has replaced it. This reference keeps it alive until
    // then; the matching unref comes after the conversion.
    held->ref();
    KxSubEffect::replaceProto(parent, fileVersion);
    KxTextureEffects::convertReplacedInstance(held, getProto(), fileVersion);
    held->unref();
}

// Null when there is no meta manager or its motion manager is of another type. Callers then skip
// the pin but still update the table.
KxMotionMgr* KxTextureCentre::motionMgr() const {
    KxMetaMgr* meta = effect.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxMotionMgr*>(meta->getMotionMgr()) : nullptr;
}

KxPushPinServices* KxTextureCentre::pin() const {
    KxMotionMgr* motion = motionMgr();
    return motion != nullptr ? dynamic_cast<KxPushPinServices*>(motion->getPushPinDragger())
                             : nullptr;
}

void KxTextureCentre::setPickable(KxAsset* asset, bool pickable) {
    // Other kinds of asset are left as they are.
    if (auto* background = dynamic_cast<KxBackgroundImageAsset*>(asset))
        background->setPickable(pickable);
}

void KxTextureCentre::showPinOn(KxAsset* asset, const SbVec3f& location) {
    if (KxPushPinServices* services = pin()) {
        if (const KxElementId* id = asset->getId()) services->enable(*id);
        services->setLocation(location);
    }
    // Done even without pin services, so the background's state follows pinUp alone.
    setPickable(asset, true);
}

void KxTextureCentre::beforeSetAsset(KxAsset* asset) {
    // The base setAsset runs after this method, so getManipAsset still gives the outgoing asset.
    // It has to stop being pickable here, while it can still be reached.
    if (pinUp) setPickable(effect.getManipAsset(), false);
    KxTextureEffects::markAssetKind(effect, asset);
    if (asset == nullptr || !pinUp) return;
    SbVec3f location(0, 0, 0);
    // Uses the place stored in the effect, not one worked out from the new asset.
    effect.getPropertyTable().getValue(texCenterCoordName(), location);
    showPinOn(asset, location);
}

void KxTextureCentre::initFromAsset(KxAsset* asset) {
    if (asset == nullptr) return;
    const KxPropertyTable& own = asset->getPropertyTable();
    // Both values describe the same point, so they are taken together or not at all; otherwise the
    // effect keeps its own centre.
    if (own.getField(texCenterName()) == nullptr || own.getField(texCenterCoordName()) == nullptr)
        return;
    SbVec2f centre(0, 0);
    SbVec3f location(0, 0, 0);
    own.getValue(texCenterName(), centre);
    own.getValue(texCenterCoordName(), location);
    effect.getPropertyTable().setValue(texCenterName(), centre);
    effect.getPropertyTable().setValue(texCenterCoordName(), location);
    // With the pin down, the stored place is enough, since setupDraggers positions the pin when it
    // comes up.
    if (!pinUp) return;
    if (KxPushPinServices* services = pin()) services->setLocation(location);
}

void KxTextureCentre::setupDraggers() {
    if (pinUp) return;
    // Set before the asset is tested: if there is none yet, beforeSetAsset sees pinUp later and
    // puts the pin on the asset when it arrives.
    pinUp = true;
    if (KxMotionMgr* motion = motionMgr()) motion->enablePushPin(true);
    KxAsset* asset = effect.getManipAsset();
    if (asset == nullptr) return;
    KxPropertyTable& table = effect.getPropertyTable();
    SbVec2f centre(0, 0);
    table.getValue(texCenterName(), centre);
    SbVec3f location(0, 0, 0);
    // The stored centre has the opposite sign to the texture coordinate, so (-0.5, -0.5) asks for
    // the point at (0.5, 0.5). When the asset can tell, its answer replaces the stored place; when
    // it cannot, the stored place is used.
    if (asset->getCoordFromTexCoord(-centre, location))
        table.setValue(texCenterCoordName(), location);
    else
        table.getValue(texCenterCoordName(), location);
    showPinOn(asset, location);
}

void KxTextureCentre::unSetupDraggers() {
    // Makes a second call harmless, so deselecting and taking down the draggers may come in either
    // order.
    if (!pinUp) return;
    pinUp = false;
    if (KxMotionMgr* motion = motionMgr()) motion->enablePushPin(false);
    if (KxPushPinServices* services = pin()) services->disable();
    setPickable(effect.getManipAsset(), false);
}

void KxTextureCentre::respondToMotionMiddle(JwMotionGesture* gesture) {
    // Other gestures are ignored, and the type test is needed for the cast below. Nothing is
    // stored here; respondToMotionEnd does that once.
    if (!pinUp || gesture == nullptr || !gesture->isOfType(KxSetUVCenterGesture::getClassTypeId()))
        return;
    if (KxPushPinServices* services = pin())
        services->setLocation(static_cast<KxSetUVCenterGesture*>(gesture)->getLocation());
}

void KxTextureCentre::respondToMotionEnd(JwMotionGesture* gesture) {
    if (gesture == nullptr || !gesture->isOfType(KxSetUVCenterGesture::getClassTypeId())) return;
    const auto* moved = static_cast<KxSetUVCenterGesture*>(gesture);
    KxPropertyTable& table = effect.getPropertyTable();
    // The centre is stored whether or not the pin is up, but the pin's place only while it is
    // shown.
    table.setValue(texCenterName(), moved->getUVCenter());
    if (pinUp) table.setValue(texCenterCoordName(), moved->getLocation());
}

bool KxTextureEffects::setCheck(KxEffect& effect, const char* field, int value,
                                const QbString& module, unsigned int nameId, unsigned int tipId) {
    auto* cmd = new (std::nothrow) KxSetSFBoolCmd(QbString("SetSFBool"), effect.getMetaMgr());
    if (cmd == nullptr) return false;
    // Any value other than zero is stored as 1.
    cmd->setValue(value != 0 ? 1 : 0);
    cmd->setElementId(effect.getId());
    cmd->setFieldName(field);
    cmd->setLocalName(module, nameId);
    cmd->setToolTip(module, tipId);
    const QbCmd::Result result = KxCmdMgr::executeFor(effect.getMetaMgr(), cmd);
    // True for every result except failure and cancellation; a command that could not be allocated
    // has already returned false above.
    return result != QbCmd::Failed && result != QbCmd::Cancelled;
}

KxTextureDirectionPage::KxTextureDirectionPage(const QbString& module, unsigned int templateId,
                                               plat::ui::ControlId firstButton,
                                               std::initializer_list<plat::ui::ControlId> buttons,
                                               const char* fieldName)
    : KxCPropertyPage(module, templateId, 0),
      first(firstButton),
      group(buttons),
      field(fieldName) {}

void KxTextureDirectionPage::setEffect(KxEffect* effect) {
    shown = effect;
    // Without an effect the last choice stays in place, and OnDirectionRadio does nothing.
    if (shown == nullptr) return;
    shown->getPropertyTable().getValue(QbString(field), choice);
}

void KxTextureDirectionPage::exchange(plat::ui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.radio(first, choice);
}

bool KxTextureDirectionPage::onCommand(plat::ui::ControlId id, int code) {
    // Only clicks on buttons listed in group count as a choice; all else goes to the base page.
    if (code == plat::ui::code::Clicked &&
        std::find(group.begin(), group.end(), id) != group.end()) {
        OnDirectionRadio();
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxTextureDirectionPage::OnDirectionRadio() {
    // Reads the pressed button into choice through exchange, so the command below carries the new
    // index.
    if (shown == nullptr || !updateData(true)) return;
    KxFieldChanges changes(*shown);
    changes.setNames(getDLLName(), 32, 33);
    changes.setInt(field, choice);
    changes.run();
}
