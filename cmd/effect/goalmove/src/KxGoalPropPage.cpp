/*
 * Runs the property page on which the user picks a goal effect's target and shows or hides its
 * clone. Setting an effect or opening the dialog fills the combo box from the document's asset
 * tree. User actions arrive in onCommand, and the handlers change the effect by running commands
 * through the command manager, not directly. The combo holds names only, so a choice is looked up
 * again in the same tree. In the effect, asset 0 is the one moved and asset 1 the target.
 */
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <goalmove/KxGoalEffect.h>
#include <goalmove/KxGoalPropPage.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>
#include <selection/KxSetAssetCommand.h>
#include <target/KxTargetAsset.h>

#include <new>
#include <string>

namespace {
constexpr unsigned int kSetTargetCmdName = 8, kSetTargetCmdTip = 9;

std::string goalAssetName(const KxAsset* asset) {
    return std::string(static_cast<const char*>(QbCharString(asset->getName())));
}
}  // namespace

KxGoalPropPage::KxGoalPropPage(const QbString& module, const Ids& pageIds, HideCmdMaker maker)
    : KxCPropertyPage(module, pageIds.dialog, 0), ids(pageIds), hideCmd(maker) {}

int KxGoalPropPage::getCurrentHideClone() const {
    return effect != nullptr ? effect->getCloneHidden() : 0;
}

void KxGoalPropPage::setEffect(KxEffect* edited) {
    // Null for an effect of another kind, which leaves the page idle: the handlers test for it.
    effect = dynamic_cast<KxGoalEffectBase*>(edited);
    // The box is the inverse of the effect's flag: hidden 1 gives 0, and hidden 0 or no effect
    // gives 1.
    showClone = getCurrentHideClone() != 0 ? 0 : 1;
    // Without a window there are no controls to fill yet; onInitDialog does it later.
    if (!hasWindow()) return;
    fillTargets();
    updateData(false);
}

bool KxGoalPropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    fillTargets();
    updateData(false);
    return result;
}

const KxBasicGroupAsset* KxGoalPropPage::topGroup() const {
    KxMetaMgr* meta = getMetaMgr();
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    return assets != nullptr ? assets->getTopLevelGroup() : nullptr;
}

// The listed targets, then the current one, selected.
void KxGoalPropPage::fillTargets() {
    auto& combo = control<plat::ui::ComboBox>(ids.combo);
    combo.clearItems();
    buildAssetList(topGroup());
    KxAsset* target = effect != nullptr ? effect->getAsset(1) : nullptr;
    // buildAssetList leaves the current target out, so it is added once, here. With targets A, B
    // and C and B current, the order of adding is A, C, B.
    if (target != nullptr) combo.setCurrent(combo.addItem(goalAssetName(target)));
}

void KxGoalPropPage::buildAssetList(const KxBasicGroupAsset* group) {
    if (group == nullptr || effect == nullptr) return;
    auto& combo = control<plat::ui::ComboBox>(ids.combo);
    KxAsset* own = effect->getAsset(0);
    auto* moved = dynamic_cast<const KxBasicGroupAsset*>(own);
    for (KxAsset* child : group->getAssetList()) {
        if (child == nullptr) continue;
        if (auto* inner = dynamic_cast<const KxBasicGroupAsset*>(child)) {
            // Groups are searched but not offered as targets themselves.
            buildAssetList(inner);
            continue;
        }
        if (!child->isOfType(KxTargetAsset::getClassTypeId())) continue;
        if (child == effect->getAsset(1) || child == own) continue;
        // A target that moves with the asset cannot be reached.
        if (moved != nullptr && moved->assetIsInGroup(child) != 0) continue;
        combo.addItem(goalAssetName(child));
    }
}

// Depth first, and the first match wins; a group's contents are tried before its own name.
KxAsset* KxGoalPropPage::findAssetByName(const QbString& name, const KxBasicGroupAsset* group) {
    if (group == nullptr) return nullptr;
    for (KxAsset* child : group->getAssetList()) {
        if (child == nullptr) continue;
        if (auto* inner = dynamic_cast<const KxBasicGroupAsset*>(child))
            if (KxAsset* found = findAssetByName(name, inner)) return found;
        if (child->getName() == name) return child;
    }
    return nullptr;
}

void KxGoalPropPage::exchange(plat::ui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.check(ids.showClone, showClone);
    if (effect != nullptr)
        control<plat::ui::Label>(ids.noTarget).show(effect->getAsset(1) == nullptr);
}

bool KxGoalPropPage::onCommand(plat::ui::ControlId id, int code) {
    if (effect != nullptr) {
        if (id == ids.combo && code == plat::ui::code::SelChange) {
            OnSelchangeTargetCombo();
            return true;
        }
        if (id == ids.showClone && code == plat::ui::code::Clicked) {
            OnHideClone();
            return true;
        }
    }
    // Other controls, and all commands while no effect is set, go to the base page.
    return KxCPropertyPage::onCommand(id, code);
}

void KxGoalPropPage::OnSelchangeTargetCombo() {
    if (effect == nullptr || !updateData(true)) return;
    auto& combo = control<plat::ui::ComboBox>(ids.combo);
    if (combo.current() < 0) return;
    const QbString chosen(combo.itemText(combo.current()).c_str());
    KxAsset* asset = findAssetByName(chosen, topGroup());
    // Picking the current target again runs no command.
    if (asset == nullptr || asset == effect->getAsset(1)) return;
    auto* cmd = new (std::nothrow) KxSetAssetCommand(QbString("set target"), nullptr);
    if (cmd == nullptr) return;
    // The command is given ids, not pointers, for both the effect and the asset.
    cmd->setEffectId(effect->getId());
    cmd->setAssetId(asset->getId());
    cmd->setIndex(1);
    cmd->setLocalName(getDLLName(), kSetTargetCmdName);
    cmd->setToolTip(getDLLName(), kSetTargetCmdTip);
    KxCmdMgr::executeFor(getMetaMgr(), cmd);
    // Refreshes the label that shows only while there is no target.
    updateData(false);
}

void KxGoalPropPage::OnHideClone() {
    if (effect == nullptr || hideCmd == nullptr || !updateData(true)) return;
    // The clone already shows what the box says.
    if (effect->getCloneHidden() != showClone) return;
    // The maker is not told the wanted state, only the effect, so the comparison above decides
    // whether a command is run.
    KxCmd* cmd = hideCmd(getMetaMgr(), effect->getId());
    if (cmd != nullptr) KxCmdMgr::executeFor(getMetaMgr(), cmd);
}
