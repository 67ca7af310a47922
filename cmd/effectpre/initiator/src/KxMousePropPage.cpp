/*
 * Fills a combo box with asset names and turns the user's choice into a set-asset command. Opening
 * the dialog walks the asset tree from the top-level group and lists what
 * KxMouseInitiator::okToApply accepts. A selection goes back from name to asset through
 * findAssetByName, which walks the tree in the same order, so both walks must keep the same rule
 * about which groups to enter.
 */
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <initiator/KxMouseInitiator.h>
#include <initiator/KxMousePropPage.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>
#include <selection/KxSetAssetCommand.h>

#include <new>

namespace {
constexpr unsigned int kSetAssetCmdName = 16, kSetAssetCmdTip = 17;

// A group whose members the page walks: not the characters of 3D text.
const KxBasicGroupAsset* mouseWalkableGroup(const KxAsset* asset) {
    auto* group = dynamic_cast<const KxBasicGroupAsset*>(asset);
    if (group == nullptr) return nullptr;
    // If the letter type is not registered, the test is skipped and the group can be walked. A
    // letter group only has its members hidden; the group itself can still be listed.
    const KxElementType letter = KxElementType::fromName(QbString("LetterAsset"));
    return !letter.isBad() && group->isOfType(letter) ? nullptr : group;
}

std::string mouseAssetName(const KxAsset* asset) {
    // The temporary QbCharString lives until the end of this expression, so the characters must be
    // copied into the string here.
    return std::string(static_cast<const char*>(QbCharString(asset->getName())));
}
}  // namespace

KxMousePropPage::KxMousePropPage(QbString module) : KxCPropertyPage(module, templateId, 0) {}

void KxMousePropPage::setEffect(KxEffect* edited) { effect = edited; }

const KxBasicGroupAsset* KxMousePropPage::topGroup() const {
    KxMetaMgr* meta = getMetaMgr();
    // A missing manager gives a null group, which both tree walks accept as empty.
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    return assets != nullptr ? assets->getTopLevelGroup() : nullptr;
}

bool KxMousePropPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    auto& combo = control<plat::ui::ComboBox>(kAssetCombo);
    combo.clearItems();
    buildAssetList(topGroup());
    KxAsset* own = effect != nullptr ? effect->getAsset(0) : nullptr;
    // The initiator's own asset is refused by okToApply, since it already carries a mouse
    // initiator, so it is added separately at the end and selected.
    if (own != nullptr) combo.setCurrent(combo.addItem(mouseAssetName(own)));
    return true;
}

void KxMousePropPage::buildAssetList(const KxBasicGroupAsset* group) {
    if (group == nullptr) return;
    auto& combo = control<plat::ui::ComboBox>(kAssetCombo);
    for (KxAsset* child : group->getAssetList()) {
        if (child == nullptr) continue;
        // The recursion comes before the child itself: a top level of A and a group G holding B
        // and C is listed as A, B, C, G, if okToApply accepts them.
        if (const KxBasicGroupAsset* inner = mouseWalkableGroup(child)) buildAssetList(inner);
        if (KxMouseInitiator::okToApply(child)) combo.addItem(mouseAssetName(child));
    }
}

KxAsset* KxMousePropPage::findAssetByName(const QbString& name, const KxBasicGroupAsset* group) {
    if (group == nullptr) return nullptr;
    for (KxAsset* child : group->getAssetList()) {
        if (child == nullptr) continue;
        if (const KxBasicGroupAsset* inner = mouseWalkableGroup(child))
            if (KxAsset* found = findAssetByName(name, inner)) return found;
        if (child->getName() == name) return child;
    }
    return nullptr;
}

bool KxMousePropPage::onCommand(plat::ui::ControlId id, int code) {
    if (id == kAssetCombo && code == plat::ui::code::SelChange) {
        OnSelchangeAssetCombo();
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxMousePropPage::OnSelchangeAssetCombo() {
    if (effect == nullptr || !updateData(true)) return;
    auto& combo = control<plat::ui::ComboBox>(kAssetCombo);
    if (combo.current() < 0) return;
    const QbString chosen(combo.itemText(combo.current()).c_str());
    KxAsset* asset = findAssetByName(chosen, topGroup());
    // The search also meets assets the list left out, and choosing the initiator's own entry finds
    // its present asset; that must not create a command that changes nothing.
    if (asset == nullptr || asset == effect->getAsset(0)) return;
    auto* cmd = new (std::nothrow) KxSetAssetCommand(QbString("set asset"), nullptr);
    if (cmd == nullptr) return;
    cmd->setEffectId(effect->getId());
    cmd->setAssetId(asset->getId());
    // Slot 0 is the one slot KxMouseInitiator::setAsset accepts.
    cmd->setIndex(0);
    cmd->setLocalName(getDLLName(), kSetAssetCmdName);
    cmd->setToolTip(getDLLName(), kSetAssetCmdTip);
    KxCmdMgr::executeFor(getMetaMgr(), cmd);
}
