/*
 * Makes an asset face a second one and lets the user choose that target. An effect is built with
 * its sub-effects or read back and completed by setUpClass; the first complete instance finishes
 * the policy shared by the class. setAsset passes both slots on to the property table and keeps a
 * listener on the current target, through which a renaming is announced. The page lists possible
 * targets by name, looks the chosen name up again and changes slot 1 by a command. Registration at
 * start-up makes the effect type and its create command known.
 */
#include <facething/KxFaceThingEffect.h>

#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <effectcore/KxEffectCore.h>
#include <framework/KxAsset.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxSelectableElement.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCPropertySheet.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <motionkit/KxMotionFrame.h>
#include <platformui/Controls.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>
#include <selection/KxSetAssetCommand.h>

#include <new>
#include <string>

namespace {
const char* const kFaceThingModule = "facething";
constexpr unsigned int kFaceThingCmdName = 2, kFaceThingCmdTip = 3;
constexpr unsigned int kSetTargetName = 8, kSetTargetTip = 9;

// A group whose members are listed: not the characters of 3D text.
const KxBasicGroupAsset* faceThingWalkable(const KxAsset* asset) {
    // A null asset, or one that is no group, gives null here.
    auto* group = dynamic_cast<const KxBasicGroupAsset*>(asset);
    if (group == nullptr) return nullptr;
    // The letter type is looked up by name. While no such type is known the result is bad, and any
    // group counts as walkable.
    const KxElementType letter = KxElementType::fromName(QbString("LetterAsset"));
    return !letter.isBad() && group->isOfType(letter) ? nullptr : group;
}

// The asset must not be null; both callers check first.
std::string faceThingName(const KxAsset* asset) {
    return std::string(static_cast<const char*>(QbCharString(asset->getName())));
}

// Constructed when the library is loaded, which enters the registration function as a start-up
// task.
const QbStartupTask faceThingRegistrar("FuncRegisterKxFaceThingDll", 10, &RegisterKxFaceThingDll);
}  // namespace

// Names KxUsesTimerEffect as the parent, not the direct base KxFaceEffect, because the latter has
// no element type of its own.
KX_ELEMENT_SOURCE(KxFaceThingEffect, KxUsesTimerEffect, &KxFaceThingEffect::createInstance);

QbPtrTo<KxEffectPolicy> KxFaceThingEffect::mygPolicy;
// Stays 1 until an instance with all three sub-effects has completed the policy. An instance that
// could not be built leaves it alone, so a later one does the work.
int KxFaceThingEffect::mygIsFirstInstance = 1;
QbPtrTo<KxFaceThingPropPage> KxFaceThingEffect::mygInspFaceThingProp;

// The 1 selects second-asset mode, in which the evaluator follows another asset. The policy is
// made before building and completed after it, since its taps need the sub-effects.
KxFaceThingEffect::KxFaceThingEffect(KxMetaMgr* meta) : KxFaceEffect(meta, 1) {
    if (meta == nullptr) return;
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    genVrml();
    if (getNumSubEffects() == 3 && mygIsFirstInstance == 1) postFirstInstance();
}

// The instance owns its property sheet page; the inspector page is shared and is not deleted here.
// The listener must go because the target can outlive the effect and would call back with a
// dangling pointer.
KxFaceThingEffect::~KxFaceThingEffect() {
    delete page;
    if (KxAsset* target = getTarget())
        target->removeCallback(KxSelectableElement::ELEMENT_CHANGED_CB, &targetAssetChangedCB,
                               this);
}

KxElement* KxFaceThingEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxFaceThingEffect(meta);
}

QbString KxFaceThingEffect::getDefaultName() const {
    return KxMotionFrame::moduleString(kFaceThingModule, kNameString);
}

// Can be called repeatedly: an existing policy is kept, along with the taps already added to it.
void KxFaceThingEffect::setUpEffectPolicy() {
    if (mygPolicy) return;
    mygPolicy = new KxEffectPolicy;
    mygPolicy->setModifyFlag(KxEffectPolicy::TRANSLATION, TRUE);
}

void KxFaceThingEffect::postFirstInstance() {
    // The evaluator, in its second-asset mode, offers the target's slot
    // itself (index 1), so no further slot is added here.
    addInterfacesTo(*mygPolicy);
    // Cleared only after the interfaces are added; a second pass over the shared policy would add
    // them again.
    mygIsFirstInstance = 0;
}

// Completes an effect that was read back. The evaluator's mode comes first, because the policy
// takes the target's slot from the evaluator when this is the first complete instance.
int KxFaceThingEffect::setUpClass() {
    // A read evaluator does not know its mode yet.
    if (auto* evaluator = dynamic_cast<KxLookAtEvaluator*>(getSubEffect(1)))
        evaluator->setUseSecondAsset(1);
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    setUpPropertyTable();
    setStartStopProtos();
    if (mygIsFirstInstance == 1 && getNumSubEffects() == 3) postFirstInstance();
    return 1;
}

// Registered with the effect manager as a plain function, so it may run before any instance exists
// and must make the policy itself.
int KxFaceThingEffect::okToApply(KxAsset* asset) {
    setUpEffectPolicy();
    return mygPolicy->okToApply(asset);
}

// Refuses the current target, as an asset cannot face itself. A null asset is left to the policy.
int KxFaceThingEffect::isOkToApply(KxAsset* asset) {
    if (asset != nullptr && asset == getTarget()) return 0;
    return okToApply(asset);
}

// The listener is taken off before the base class changes the slots, while getTarget still gives
// the old target, and put on again afterwards. For slot 0 the target stays, so the same listener
// merely goes off and on, which keeps it registered once.
int KxFaceThingEffect::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot > 1) return 0;
    if (KxAsset* target = getTarget())
        target->removeCallback(KxSelectableElement::ELEMENT_CHANGED_CB, &targetAssetChangedCB,
                               this);
    // Runs while slot 0 still holds the former asset.
    if (slot == 0) triSkewerEditing.beforeSetAsset();
    const int result = KxFaceEffect::setAsset(asset, slot);
    // The listener follows whoever is the target now.
    if (KxAsset* target = getTarget())
        target->addCallback(KxSelectableElement::ELEMENT_CHANGED_CB, &targetAssetChangedCB, this);
    KxPropertyTable& props = getPropertyTable();
    if (slot == 0) {
        // A null asset clears the entries. The transform entries are written only where the table
        // has such a field.
        props.setValue(QbString("_asset"), asset != nullptr ? asset->getProto() : nullptr);
        if (props.getField(QbString("_assetTransform")) != nullptr)
            props.setValue(QbString("_assetTransform"),
                           asset != nullptr ? asset->getTransform() : nullptr);
    } else if (props.getField(QbString("_asset2Transform")) != nullptr) {
        props.setValue(QbString("_asset2Transform"),
                       asset != nullptr ? asset->getTransform() : nullptr);
    }
    return result;
}

// Called for any change of the target, but passes on only a new name. When "Second" becomes
// "Renamed", the first call stores the name and announces it; a second call finds the names equal
// and returns.
void KxFaceThingEffect::targetAssetChangedCB(QbCallbackObj*, void* data, void*) {
    auto* self = static_cast<KxFaceThingEffect*>(data);
    KxAsset* target = self->getTarget();
    if (target != nullptr) {
        const QbString name = target->getName();
        if (name == self->targetName) return;
        self->targetName = name;
    } else {
        if (self->targetName == QbString("")) return;
        self->targetName = QbString("");
    }
    self->callCallbacks(KxSelectableElement::ELEMENT_CHANGED_CB, self);
}

void KxFaceThingEffect::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(page, getDllName(), meta, sheet, this);
}

// addEffectPage may replace the pointer it is given, so it works on a local copy, and the shared
// pointer is changed only if the page is a new one.
void KxFaceThingEffect::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxFaceThingPropPage* shared = mygInspFaceThingProp.get();
    KxMotionFrame::addEffectPage(shared, getDllName(), meta, sheet, this);
    if (shared != mygInspFaceThingProp.get()) mygInspFaceThingProp = shared;
}

// ---- create command ----

KxCreateFaceThingCmd::KxCreateFaceThingCmd(const QbString& name, KxMetaMgr* meta)
    : KxCreateEffectCommand(name, meta) {
    setLocalName(QbString(kFaceThingModule), kFaceThingCmdName);
    setToolTip(QbString(kFaceThingModule), kFaceThingCmdTip);
}

const QbString& KxCreateFaceThingCmd::doGetType() {
    static const QbString type("KxCreateFaceThingCmd");
    return type;
}

bool KxCreateFaceThingCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCreateEffectCommand::isOfType(name);
}

QbCmd* KxCreateFaceThingCmd::clone() const {
    return new (std::nothrow) KxCreateFaceThingCmd(*this);
}

// The effect is null if memory runs out; commonExecute receives it either way.
QbCmd::Result KxCreateFaceThingCmd::doExecute() {
    return commonExecute(new (std::nothrow) KxFaceThingEffect(getMetaMgr()));
}

// The module is registered first, as the command names its strings by that module. The command
// registered here is a prototype without a meta manager.
void RegisterKxFaceThingDll() {
    const QbString module(kFaceThingModule);
    KxResourceMgr::Register(module);
    QbCmdRegistryHandle registry;
    registry.registerCmd(new (std::nothrow)
                             KxCreateFaceThingCmd(KxCreateFaceThingCmd::doGetType(), nullptr));
    KxEffectMgr::addEffectType(QbString("KxFaceThingEffect"), KxCreateFaceThingCmd::doGetType(),
                               &KxFaceThingEffect::okToApply, module,
                               KxFaceThingEffect::kNameString);
}

// ---- page ----

KxFaceThingPropPage::KxFaceThingPropPage(const QbString& module)
    : KxFaceEasePage(module, templateId, kEaseIn) {}

// Null when there is no meta manager or no asset manager; buildAssetList and findAssetByName both
// accept that.
const KxBasicGroupAsset* KxFaceThingPropPage::topGroup() const {
    KxMetaMgr* meta = getMetaMgr();
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    return assets != nullptr ? assets->getTopLevelGroup() : nullptr;
}

// Each exchange also updates the notice, which is visible exactly while slot 1 is empty.
void KxFaceThingPropPage::exchange(plat::ui::Exchange& dx) {
    KxFaceEasePage::exchange(dx);
    if (effect != nullptr)
        dx.dialog().control<plat::ui::Window>(kNoTarget).show(effect->getAsset(1) == nullptr);
}

// The base stores the effect first, because the list is built from it.
void KxFaceThingPropPage::setEffect(KxEffect* edited) {
    KxFaceEasePage::setEffect(edited);
    if (hasWindow()) fillTargetList();
}

bool KxFaceThingPropPage::onInitDialog() {
    const bool result = KxFaceEasePage::onInitDialog();
    fillTargetList();
    return result;
}

// Starts from an empty list, so repeated calls add no duplicates. The walk leaves the target out;
// adding it last gives the index to select. Without a target this selects nothing.
void KxFaceThingPropPage::fillTargetList() {
    auto& combo = control<plat::ui::ComboBox>(kTargetCombo);
    combo.clearItems();
    buildAssetList(topGroup());
    KxAsset* target = effect != nullptr ? effect->getAsset(1) : nullptr;
    if (target != nullptr) combo.setCurrent(combo.addItem(faceThingName(target)));
}

// Adds the members of a group before the group itself: a top level of Box, holding Inner, and
// Other gives Inner, Box, Other. 3D text is listed by its own name but its letters are not.
void KxFaceThingPropPage::buildAssetList(const KxBasicGroupAsset* group) {
    if (group == nullptr || effect == nullptr) return;
    auto& combo = control<plat::ui::ComboBox>(kTargetCombo);
    KxAsset* own = effect->getAsset(0);
    KxAsset* target = effect->getAsset(1);
    auto* ownGroup = dynamic_cast<KxBasicGroupAsset*>(own);
    for (KxAsset* member : group->getAssetList()) {
        if (member == nullptr) continue;
        if (const KxBasicGroupAsset* inner = faceThingWalkable(member)) buildAssetList(inner);
        if (member == own || member == target) continue;
        // The walk also enters the effect's own group, so its members have to be dropped one by
        // one.
        if (ownGroup != nullptr && ownGroup->assetIsInGroup(member) != 0) continue;
        combo.addItem(faceThingName(member));
    }
}

// The given group's own name is not compared, only those of the assets below it.
KxAsset* KxFaceThingPropPage::findAssetByName(const QbString& name,
                                              const KxBasicGroupAsset* group) {
    if (group == nullptr) return nullptr;
    for (KxAsset* member : group->getAssetList()) {
        if (member == nullptr) continue;
        if (auto* inner = dynamic_cast<const KxBasicGroupAsset*>(member))
            if (KxAsset* found = findAssetByName(name, inner)) return found;
        if (member->getName() == name) return member;
    }
    return nullptr;
}

bool KxFaceThingPropPage::onCommand(plat::ui::ControlId id, int code) {
    if (id == kTargetCombo && code == plat::ui::code::SelChange) {
        OnSelchangeTargetCombo();
        return true;
    }
    return KxFaceEasePage::onCommand(id, code);
}

// Changes the target through a command, so it can be undone. No effect, no selection or no asset
// of that name means nothing happens.
void KxFaceThingPropPage::OnSelchangeTargetCombo() {
    if (effect == nullptr || !updateData(true)) return;
    auto& combo = control<plat::ui::ComboBox>(kTargetCombo);
    if (combo.current() < 0) return;
    const QbString chosen(combo.itemText(combo.current()).c_str());
    KxAsset* asset = findAssetByName(chosen, topGroup());
    // Picking the target already set must not leave an empty undo step.
    if (asset == nullptr || asset == effect->getAsset(1)) return;
    auto* cmd = new (std::nothrow) KxSetAssetCommand(QbString("set target"), getMetaMgr());
    if (cmd == nullptr) return;
    cmd->setEffectId(effect->getId());
    cmd->setAssetId(asset->getId());
    // Slot 1 is the target; slot 0 would replace the turned asset.
    cmd->setIndex(1);
    cmd->setLocalName(getDLLName(), kSetTargetName);
    cmd->setToolTip(getDLLName(), kSetTargetTip);
    KxCmdMgr::executeFor(getMetaMgr(), cmd);
    updateData(true);
    effect->detachEffectXform();
    effect->attachEffectXform();
}
