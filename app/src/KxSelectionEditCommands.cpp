/*
 * Carries out edits on one document's selection: hiding and showing, selecting all, resetting
 * rotation, arrow keys, rehearsal position and depth order. An edit such as hiding pairs a can
 * method, which sets the menu item's state, with an on method that does the work and tests the
 * conditions again. The row builders at the end turn these methods into command table rows and
 * build a fresh object from the document for each call, so nothing is carried over from a state
 * query to the command.
 */
#include <app/KxSelectionEditCommands.h>

#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxPlacementCommands.h>

#include <app/KxTarnelViewer.h>
#include <assetkit/KxAssetSetTransformCmd.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <selection/KxHideAssetCommand.h>
#include <selection/KxHideUnselectedAssetsCmd.h>
#include <selection/KxSelectAllCmd.h>
#include <selection/KxSetSelectionCmd.h>
#include <selection/KxShowAllCmd.h>

namespace {
// Null stands for a missing meta as well as for a manager of another type, so callers need a
// single test.
KxSelectionMgr* editSelection(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}

KxAssetMgr* editAssets(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}

// Null for a selected element that is no KxAsset; loops over the selection have to test for it and
// go on.
KxAsset* editSelectedAsset(KxSelectionMgr* selection, unsigned long i) {
    return dynamic_cast<KxAsset*>(selection->getSelectedElement(static_cast<int>(i)));
}

// The assets that hiding applies to.
bool editHideable(const KxAsset* asset) {
    return asset->okToSet(KxAsset::ATTR_VISIBILITY) != 0 || asset->isTangible();
}

// Only Executed counts as success; any other result reads as a failed edit.
bool editRun(KxMetaMgr* meta, KxCmd* cmd) {
    return KxCmdMgr::executeFor(meta, cmd) == QbCmd::Executed;
}
}  // namespace

KxSelectionEditCommands::KxSelectionEditCommands(KxMetaMgr* metaMgr, KxTarnelViewer* tarnelViewer,
                                                 KxDepthSorter* depthSorter)
    : meta(metaMgr), viewer(tarnelViewer), sorter(depthSorter) {}

// One hideable asset that is still visible is enough: with three selected and two of them hidden
// already, the third gives true. An empty selection gives false.
bool KxSelectionEditCommands::canHide() const {
    KxSelectionMgr* selection = editSelection(meta);
    KxAssetMgr* assets = editAssets(meta);
    if (selection == nullptr || assets == nullptr) return false;
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i) {
        KxAsset* asset = editSelectedAsset(selection, i);
        if (asset != nullptr && editHideable(asset) && assets->isAssetHidden(asset) == 0)
            return true;
    }
    return false;
}

bool KxSelectionEditCommands::onHide() {
    KxSelectionMgr* selection = editSelection(meta);
    if (selection == nullptr || !canHide()) return false;
    // The toggle list is taken before hiding: hiding may change the selection.
    auto* deselect = new KxSetSelectionCmd(QbString(), meta);
    // These assets are selected now, so toggling takes them out of the selection. The command is
    // marked chained because it follows the hide, just as onResetRotation marks its later
    // commands.
    deselect->setToggle(true);
    deselect->setChained(true);
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i)
        if (KxAsset* asset = editSelectedAsset(selection, i);
            asset != nullptr && editHideable(asset))
            deselect->appendSelection(asset);
    // The deselect command belongs to this method until executeFor receives it, hence the delete
    // when the hide does not execute. The final result speaks for the hide alone.
    if (!editRun(meta, new KxHideAssetCommand(QbString(), meta))) {
        delete deselect;
        return false;
    }
    KxCmdMgr::executeFor(meta, deselect);
    return true;
}

bool KxSelectionEditCommands::canShowAll() const {
    KxAssetMgr* assets = editAssets(meta);
    return assets != nullptr && assets->anyAssetsHidden() != 0;
}

bool KxSelectionEditCommands::onShowAll() {
    return canShowAll() && editRun(meta, new KxShowAllCmd(QbString(), meta));
}

// The walk stops at the first unselected asset, so an empty list or a wholly selected one gives
// false.
bool KxSelectionEditCommands::canHideUnselected() const {
    KxSelectionMgr* selection = editSelection(meta);
    KxAssetMgr* assets = editAssets(meta);
    const std::vector<KxAsset*>* list = assets != nullptr ? assets->getAssetList() : nullptr;
    if (selection == nullptr || list == nullptr) return false;
    for (KxAsset* asset : *list)
        if (asset != nullptr && !selection->elementIsSelected(asset->getId())) return true;
    return false;
}

bool KxSelectionEditCommands::onHideUnselected() {
    return canHideUnselected() && editRun(meta, new KxHideUnselectedAssetsCmd(QbString(), meta));
}

bool KxSelectionEditCommands::onSelectAll(int choice) {
    // The range is tested before the cast, so the command never receives a choice outside the
    // enumerators.
    if (choice < KxSelectAllCmd::ALL_ELEMENTS || choice > KxSelectAllCmd::ALL_EFFECTS) return false;
    auto* cmd = new KxSelectAllCmd(QbString(), meta);
    cmd->setSelectAllChoice(static_cast<KxSelectAllCmd::KxSelectAllChoices>(choice));
    return editRun(meta, cmd);
}

bool KxSelectionEditCommands::canResetRotation() const {
    KxSelectionMgr* selection = editSelection(meta);
    return selection != nullptr && selection->isTangibleAssetSelected();
}

bool KxSelectionEditCommands::onResetRotation() {
    KxSelectionMgr* selection = editSelection(meta);
    if (selection == nullptr) return false;
    // The ids first: each command may refresh the selection.
    std::vector<KxElementId> ids;
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i)
        if (KxAsset* asset = editSelectedAsset(selection, i);
            asset != nullptr && asset->isTangible())
            ids.push_back(*asset->getId());
    // Stays true until a command has executed, so the chain begins at the first one that really
    // ran. If the first of three ids fails, the second still goes unchained and, once it has
    // executed, the third is chained. The return value therefore means that at least one rotation
    // was reset.
    bool first = true;
    for (const KxElementId& id : ids) {
        auto* cmd = new KxAssetSetRotationCmd(QbString(), nullptr);
        cmd->setAssetId(&id);
        // An angle of 0 is the identity rotation whatever the axis; z only fills the argument.
        cmd->setRotation(SbRotation(SbVec3f(0, 0, 1), 0));
        cmd->setChained(!first);
        if (KxCmdMgr::executeFor(meta, cmd) == QbCmd::Executed) first = false;
    }
    return !first;
}

// Zero means that the id is no arrow command, which onArrowKey turns into false. For example,
// 15011 gives 0x25.
int KxSelectionEditCommands::arrowKeyFor(int commandId) {
    // Down, left, right, up as virtual-key codes.
    switch (commandId) {
        case 15010: return 0x28;
        case 15011: return 0x25;
        case 15012: return 0x27;
        case 15013: return 0x26;
        default: return 0;
    }
}

bool KxSelectionEditCommands::onArrowKey(int commandId) {
    const int key = arrowKeyFor(commandId);
    if (key == 0 || viewer == nullptr) return false;
    viewer->sendKeyDown(key);
    // Keys typed after the menu command should reach the viewer too, so it takes the focus.
    viewer->setFocus();
    return true;
}

// Looks at the first selected element alone: an asset stands for itself, an effect for the asset
// it manipulates. An asset that is not tangible counts as none, which also disables the depth
// commands.
KxAsset* KxSelectionEditCommands::getManipulatedAsset() const {
    KxSelectionMgr* selection = editSelection(meta);
    if (selection == nullptr || selection->numSelectedElems() == 0) return nullptr;
    KxSelectableElement* first = selection->getSelectedElement(0);
    KxAsset* asset = dynamic_cast<KxAsset*>(first);
    if (asset == nullptr)
        if (auto* effect = dynamic_cast<KxEffect*>(first)) asset = effect->getManipAsset();
    return asset != nullptr && asset->isTangible() ? asset : nullptr;
}

bool KxSelectionEditCommands::canRehearsalPosition() const {
    KxSelectionMgr* selection = editSelection(meta);
    if (selection == nullptr || selection->numSelectedElems() == 0) return false;
    auto* effect = dynamic_cast<KxEffect*>(selection->getSelectedElement(0));
    return effect != nullptr && effect->hasRehearsalPosition() != 0;
}

bool KxSelectionEditCommands::onRehearsalPosition() {
    if (!canRehearsalPosition()) return false;
    // canRehearsalPosition has just shown that the selection manager exists and that element 0 is
    // an effect, so neither cast is tested again.
    dynamic_cast<KxEffect*>(editSelection(meta)->getSelectedElement(0))
        ->moveAssetToRehearsalPosition();
    return true;
}

// Forward and to-front share one question to the sorter, backward and to-back the other, so both
// items of a pair are enabled together.
bool KxSelectionEditCommands::canDepth(DepthMove move) const {
    KxAsset* asset = getManipulatedAsset();
    if (sorter == nullptr || asset == nullptr) return false;
    return move == kForward || move == kToFront ? sorter->canBringForward(asset)
                                                : sorter->canSendBackward(asset);
}

// Does not go through canDepth: true means that the request reached the sorter, not that the order
// changed.
bool KxSelectionEditCommands::onDepth(DepthMove move) {
    KxAsset* asset = getManipulatedAsset();
    if (sorter == nullptr || asset == nullptr) return false;
    switch (move) {
        case kForward: sorter->bringForward(asset); break;
        case kToFront: sorter->bringToFront(asset); break;
        case kBackward: sorter->sendBackward(asset); break;
        case kToBack: sorter->sendToBack(asset); break;
    }
    return true;
}

namespace {
// Reads the pointers from the document at each call, so the rows themselves hold none that could
// go stale.
KxSelectionEditCommands editsOf(KxDoc& doc) {
    return KxSelectionEditCommands(doc.getMetaMgr(), doc.getViewer(), doc.getDepthSorter());
}

// The methods are template arguments, so the lambdas need no captures. The bool from run is
// dropped, as a command row has no use for it.
template <bool (KxSelectionEditCommands::*run)(), bool (KxSelectionEditCommands::*can)() const>
KxDocCommandRow editRow(int id) {
    return KxDocCommandTable::command(
        id, [](KxDoc& doc, int) { (editsOf(doc).*run)(); }, "selection edits",
        [](KxDoc& doc, plat::ui::CommandState& s) { s.enable((editsOf(doc).*can)()); });
}

// The direction is a run-time value, so it is captured by copy; editRow cannot serve here because
// its methods take no argument.
KxDocCommandRow depthRow(int id, KxSelectionEditCommands::DepthMove move) {
    return KxDocCommandTable::command(
        id, [move](KxDoc& doc, int) { editsOf(doc).onDepth(move); }, "selection edits",
        [move](KxDoc& doc, plat::ui::CommandState& s) { s.enable(editsOf(doc).canDepth(move)); });
}

KxDocCommandRow selectAllRow(int id, int choice) {
    return KxDocCommandTable::command(
        id,
        [choice](KxDoc& doc, int) {
            // Select All while a text asset is edited takes its characters.
            if (choice == 0 &&
                KxPlacementCommands(doc.getMetaMgr(), doc.getViewer()).selectAllCharacters())
                return;
            // Choices 1 and 2 come straight here, even while text is being edited.
            editsOf(doc).onSelectAll(choice);
        },
        "selection edits", &KxDocCommandTable::alwaysEnabled);
}
}  // namespace

// Ties command ids to the edits above. The range row hands the id itself on, so 15012 reaches
// arrowKeyFor and becomes 0x27.
KxDocCommandRows kxSelectionEditRows() {
    using E = KxSelectionEditCommands;
    return {
        editRow<&E::onHide, &E::canHide>(15031),
        editRow<&E::onShowAll, &E::canShowAll>(15034),
        editRow<&E::onHideUnselected, &E::canHideUnselected>(16294),
        selectAllRow(57642, 0),
        selectAllRow(15057, 1),
        selectAllRow(15058, 2),
        editRow<&E::onResetRotation, &E::canResetRotation>(16298),
        KxDocCommandTable::range(
            15010, 15013, [](KxDoc& doc, int id) { editsOf(doc).onArrowKey(id); },
            "selection edits"),
        editRow<&E::onRehearsalPosition, &E::canRehearsalPosition>(15061),
        depthRow(15045, E::kForward),
        depthRow(15046, E::kToFront),
        depthRow(15038, E::kBackward),
        depthRow(15037, E::kToBack),
    };
}
