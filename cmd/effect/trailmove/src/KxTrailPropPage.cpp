/*
 * Links a dialog to a trail effect: check boxes for reverse and clone display, a combo of paths
 * and a position slider. setEffect() copies the effect's state into members and controls; the
 * On... handlers read the controls back, compare them with the effect and run a command only for a
 * real difference. Control ids and command makers come in through the constructor, so
 * KxTrailMovePropPage merely supplies its own set. Slider moves go through drag, whose command
 * chain is closed when the effect changes or the page is left.
 */
#include <trailmove/KxTrailPropPage.h>

#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <initiator/KxMousePropPage.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <path/KxPathAsset.h>
#include <platformui/Controls.h>
#include <selection/KxSetAssetCommand.h>
#include <trailmove/KxTrailCmds.h>
#include <trailmove/KxTrailEffectFrame.h>

#include <new>
#include <string>

namespace plui = plat::ui;

namespace {
std::string trailPathName(const KxAsset* asset) {
    return std::string(static_cast<const char*>(QbCharString(asset->getName())));
}

KxSetSFInt32Cmd* makeReverseMoveCmd(KxMetaMgr* meta) {
    return new (std::nothrow) KxReverseMoveCmd(QbString(""), meta);
}

KxCmd* makeHideCloneCmd(KxMetaMgr* meta, const KxElementId* id) {
    auto* cmd = new (std::nothrow) KxHideCloneCmd(QbString(""), meta);
    // The id is set here because OnHideClone() sees only the KxCmd base, where it sets just the
    // name and tool tip.
    if (cmd != nullptr) cmd->setElementId(id);
    return cmd;
}

// Filled by position, so the order must match the members of Ids.
constexpr KxTrailPropPage::Ids kTrailMoveIds{KxTrailMovePropPage::templateId,
                                             KxTrailMovePropPage::kReverse,
                                             KxTrailMovePropPage::kShowClone,
                                             KxTrailMovePropPage::kPositionSlider,
                                             KxTrailMovePropPage::kPathCombo,
                                             KxTrailMovePropPage::kNoPathNotice,
                                             12,
                                             16,
                                             14,
                                             0};
}  // namespace

// Either maker may be null; the handler that needs it then returns without running a command.
KxTrailPropPage::KxTrailPropPage(const QbString& module, const Ids& pageIds,
                                 ReverseCmdMaker reverseMaker, HideCmdMaker hideMaker)
    : KxCPropertyPage(module, pageIds.dialog, 0),
      ids(pageIds),
      reverseCmd(reverseMaker),
      hideCmd(hideMaker),
      drag(pageIds.orientation) {}

KxTrailPropPage::~KxTrailPropPage() { drag.close(); }

KxTrailMovePropPage::KxTrailMovePropPage(const QbString& module)
    : KxTrailPropPage(module, kTrailMoveIds, &makeReverseMoveCmd, &makeHideCloneCmd) {}

int KxTrailPropPage::getCurrentHideClone() const {
    return effect != nullptr ? effect->getCloneHidden() : 0;
}

int KxTrailPropPage::scrollCode(plui::Scroll how) {
    return how == plui::Scroll::EndScroll ? KxTrailParamDrag::kEndScroll : 5;
}

bool KxTrailPropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    control<plui::Slider>(ids.position).setRange(0, 1000);
    // Needed because setEffect(effect) sees no change of effect and would leave an open drag
    // alone.
    closeDrags();
    setEffect(effect);
    return result;
}

void KxTrailPropPage::setEffect(KxEffect* shown) {
    // Another effect: the drag of the one before ends here.
    if (shown != effect) closeDrags();
    // Null for an effect of another kind. The members are set before the window test, so a page
    // without a window still holds the right state, and onInitDialog() calls setEffect() again
    // once there are controls.
    effect = dynamic_cast<KxTrailEffectFrame*>(shown);
    int reversed = 0;
    if (effect != nullptr) effect->getPropertyTable().getValue(QbString("reverse"), reversed);
    reverse = reversed != 0 ? 1 : 0;
    // The box has the opposite sense of the stored flag: hidden 1 gives showClone 0, hidden 0
    // gives showClone 1.
    showClone = getCurrentHideClone() != 0 ? 0 : 1;
    if (!hasWindow()) return;
    const float param = effect != nullptr ? effect->getCurrentParam() : 0;
    // The conversion cuts off the fraction; a parameter of 0.25 puts the slider at 250.
    control<plui::Slider>(ids.position).setPosition(static_cast<int>(param * 1000));
    fillPaths();
    updateData(false);
}

// Null when there is no meta manager or asset manager; buildAssetList() accepts that and adds
// nothing.
const KxBasicGroupAsset* KxTrailPropPage::topGroup() const {
    KxMetaMgr* meta = getMetaMgr();
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    return assets != nullptr ? assets->getTopLevelGroup() : nullptr;
}

// The offered paths, then the current one, selected.
void KxTrailPropPage::fillPaths() {
    auto& combo = control<plui::ComboBox>(ids.path);
    // Emptied first, since this runs for each effect shown and the names would otherwise pile up.
    combo.clearItems();
    buildAssetList(topGroup());
    KxAsset* path = effect != nullptr ? effect->getPathAsset() : nullptr;
    // buildAssetList() leaves the current path out, so it is added once here and the index from
    // addItem() selects it. An effect without a path gets no selection.
    if (path != nullptr) combo.setCurrent(combo.addItem(trailPathName(path)));
}

// Walks the group depth first and adds the paths the effect could follow. Paths inside nested
// groups are offered too, because each inner group is walked by a recursive call that appends to
// the same combo.
void KxTrailPropPage::buildAssetList(const KxBasicGroupAsset* group) {
    if (group == nullptr || effect == nullptr) return;
    auto& combo = control<plui::ComboBox>(ids.path);
    KxAsset* moved = effect->getAsset(0);
    auto* movedGroup = dynamic_cast<const KxBasicGroupAsset*>(moved);
    for (KxAsset* child : group->getAssetList()) {
        if (child == nullptr) continue;
        if (auto* inner = dynamic_cast<const KxBasicGroupAsset*>(child)) buildAssetList(inner);
        if (dynamic_cast<KxPathAsset*>(child) == nullptr) continue;
        // The current path is added by fillPaths(), and an asset cannot serve as its own path.
        if (child == effect->getPathAsset() || child == moved) continue;
        // A path that moves with the asset cannot be followed.
        if (movedGroup != nullptr && movedGroup->assetIsInGroup(child) != 0) continue;
        combo.addItem(trailPathName(child));
    }
}

void KxTrailPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.check(ids.reverse, reverse);
    dx.check(ids.showClone, showClone);
    dx.prepare(ids.position);
    dx.prepare(ids.path);
    dx.prepare(ids.noPath);
    // The slider moves the clone, so it is usable only while the clone is to be shown.
    control<plui::Window>(ids.position).enable(showClone != 0);
    // Without an effect the notice keeps its last visibility.
    if (effect != nullptr)
        control<plui::Window>(ids.noPath).show(effect->getPathAsset() == nullptr);
}

// Clicks and selections count only while an effect is shown; whatever is not handled here goes to
// the base page.
bool KxTrailPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr) {
        if (id == ids.path && code == plui::code::SelChange) {
            OnSelchangeAssetCombo();
            return true;
        }
        if (id == ids.reverse && code == plui::code::Clicked) {
            OnReverse();
            return true;
        }
        if (id == ids.showClone && code == plui::code::Clicked) {
            OnHideClone();
            return true;
        }
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxTrailPropPage::OnReverse() {
    // updateData(true) brings the box into reverse; if that fails, nothing is changed.
    if (effect == nullptr || reverseCmd == nullptr || !updateData(true)) return;
    int current = 0;
    effect->getPropertyTable().getValue(QbString("reverse"), current);
    // Compared as truth values, so a stored 2 and a ticked box count as equal and no needless
    // command is run.
    if ((current != 0) == (reverse != 0)) return;
    KxSetSFInt32Cmd* cmd = reverseCmd(getMetaMgr());
    if (cmd == nullptr) return;
    cmd->setLocalName(getDLLName(), ids.reverseName);
    // The tool tip's string id is the one right after the name's.
    cmd->setToolTip(getDLLName(), ids.reverseName + 1);
    cmd->setElementId(effect->getId());
    cmd->setValue(reverse != 0 ? 1 : 0);
    cmd->setFieldName("reverse");
    KxCmdMgr::executeFor(getMetaMgr(), cmd);
}

// The stored flag and the box have opposite senses, so unequal values mean that they agree: hidden
// 0 with box 1 returns. Hidden 1 with box 1 means the user has just asked for the clone, and the
// command is run.
void KxTrailPropPage::OnHideClone() {
    if (effect == nullptr || hideCmd == nullptr || !updateData(true)) return;
    // The clone already shows what the box says.
    if (getCurrentHideClone() != showClone) return;
    KxCmd* cmd = hideCmd(getMetaMgr(), effect->getId());
    if (cmd == nullptr) return;
    cmd->setLocalName(getDLLName(), ids.hideName);
    cmd->setToolTip(getDLLName(), ids.hideName + 1);
    KxCmdMgr::executeFor(getMetaMgr(), cmd);
    // Goes through exchange() again, so the slider is enabled or disabled to suit the new box
    // state.
    updateData(false);
}

void KxTrailPropPage::OnSelchangeAssetCombo() {
    if (effect == nullptr || !updateData(true)) return;
    auto& combo = control<plui::ComboBox>(ids.path);
    // A negative index means that nothing is selected.
    if (combo.current() < 0) return;
    const QbString chosen(combo.itemText(combo.current()).c_str());
    // The combo holds names only, so the asset is looked up again by name. The result is checked
    // to be a path, as an asset of another kind could bear the same name.
    KxAsset* asset = KxMousePropPage::findAssetByName(chosen, topGroup());
    if (asset == nullptr || asset == effect->getPathAsset() ||
        dynamic_cast<KxPathAsset*>(asset) == nullptr)
        return;
    auto* cmd = new (std::nothrow) KxSetAssetCommand(QbString("set asset"), getMetaMgr());
    if (cmd == nullptr) return;
    cmd->setEffectId(effect->getId());
    cmd->setAssetId(asset->getId());
    // Asset 0 is the one that moves; the path is asset 1.
    cmd->setIndex(1);
    cmd->setLocalName(getDLLName(), ids.setAssetName);
    cmd->setToolTip(getDLLName(), ids.setAssetName + 1);
    KxCmdMgr::executeFor(getMetaMgr(), cmd);
    updateData(false);
}

void KxTrailPropPage::onScroll(plui::Orientation o, plui::Scroll how, int pos, plui::Window* bar) {
    // A scroll without a bar is taken as the position slider's. Those from another bar go to the
    // base page only.
    if (bar == nullptr || bar == &control<plui::Slider>(ids.position))
        drag.scroll(getMetaMgr(), effect, scrollCode(how),
                    control<plui::Slider>(ids.position).position());
    KxCPropertyPage::onScroll(o, how, pos, bar);
}

bool KxTrailPropPage::onKillActive() {
    closeDrags();
    return KxCPropertyPage::onKillActive();
}

void KxTrailPropPage::onActivate(bool active) {
    if (!active) closeDrags();
    KxCPropertyPage::onActivate(active);
}

void KxTrailPropPage::onDestroy() {
    closeDrags();
    KxCPropertyPage::onDestroy();
}
