/*
 * Places selected assets on the page plane, resets their centers and toggles the skewer's axes,
 * all as document commands. Each table row builds a short-lived KxPlacementCommands from the
 * document's managers and viewer, so nothing is remembered in it between calls. The can methods
 * drive the enabled state, and the on methods check their managers again before acting. Work that
 * depends on other areas goes through hooks in the slots, which may be unset.
 */
#include <app/KxPlacementCommands.h>

#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxSelectionEditCommands.h>
#include <app/KxTarnelViewer.h>
#include <assetkit/KxAssetSetTransformCmd.h>
#include <assetkit/KxResetCenterCmd.h>
#include <assetkit/KxSetAxisCmd.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxTriSkewerServices.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <managers/KxToolMgr.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/ZvTransform.h>

#include <cmath>
#include <vector>

namespace {

KxSelectionMgr* placeSelection(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}

KxMotionMgr* placeMotion(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxMotionMgr*>(meta->getMotionMgr()) : nullptr;
}

KxTriSkewerServices* placeSkewer(KxMetaMgr* meta) {
    KxMotionMgr* motion = placeMotion(meta);
    return motion != nullptr ? motion->getTriSkewer() : nullptr;
}

// Returns null both without a selection manager and with an empty selection, so callers need one
// test for the two cases.
KxSelectableElement* placeFirstSelected(KxMetaMgr* meta) {
    KxSelectionMgr* selection = placeSelection(meta);
    return selection != nullptr && selection->numSelectedElems() > 0
               ? selection->getSelectedElement(0)
               : nullptr;
}

// The pick parts of toggles 16147 to 16152.
constexpr int kPlaceAxisParts[6] = {2, 4, 6, 1, 3, 5};

}  // namespace

KxPlacementSlots& kxPlacementSlots() {
    // Built on first use, so code that fills the slots during static initialization does not
    // depend on the order of the source files.
    static KxPlacementSlots shared;
    return shared;
}

KxPlacementCommands::KxPlacementCommands(KxMetaMgr* metaMgr, KxTarnelViewer* tarnelViewer,
                                         const KxPlacementSlots& placementSlots)
    : meta(metaMgr), viewer(tarnelViewer), slots(placementSlots) {}

bool KxPlacementCommands::canPlaceOnPagePlane() const {
    KxSelectionMgr* selection = placeSelection(meta);
    return viewer != nullptr && selection != nullptr && selection->isTangibleAssetSelected();
}

bool KxPlacementCommands::onPlaceOnPagePlane() {
    KxSelectionMgr* selection = placeSelection(meta);
    if (viewer == nullptr || selection == nullptr) return false;
    const float d = viewer->getPageViewDistance();
    // The eye sits on the z axis at the page view distance, looking at the plane z = 0.
    const SbVec3f eye(0, 0, d);
    // Each asset's new translation first: every command refreshes the
    // selection and the boxes.
    std::vector<std::pair<KxElementId, SbVec3f>> moves;
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i) {
        auto* asset = dynamic_cast<KxAsset*>(selection->getSelectedElement(static_cast<int>(i)));
        // Unsuitable elements are skipped one by one, so a mixed selection still moves the assets
        // that qualify.
        if (asset == nullptr || !asset->isTangible() || asset->getTransform() == nullptr) continue;
        const SbBox3f box = asset->getBoundingBox(0);
        if (box.isEmpty()) continue;
        const SbVec3f c = box.getCenter();
        // The line from the eye through the centre meets z = 0 only when
        // it is not parallel to the page.
        const SbVec3f along = c - eye;
        if (std::fabs(along[2]) < 1e-6f) continue;
        // The factor is chosen so that p has z = 0. With d = 10 and c = (2, 0, 5), along is (2, 0,
        // -5), the factor is 2 and p is (4, 0, 0); the asset moves by (2, 0, -5). Its centre stays
        // on the same line of sight.
        const SbVec3f p = eye + along * (-d / along[2]);
        // The id is copied, so the second loop does not rely on the selection still holding the
        // same elements.
        moves.emplace_back(*asset->getId(),
                           asset->getTransform()->translation.getValue() + (p - c));
    }
    bool first = true;
    for (const auto& [id, translation] : moves) {
        auto* cmd = new KxAssetSetTranslationCmd(QbString(), nullptr);
        cmd->setAssetId(&id);
        cmd->setTranslation(translation);
        // Commands stay unchained until one has executed, and the later ones chain to it. A
        // failure at the start therefore does not leave the next command chained to nothing.
        cmd->setChained(!first);
        if (KxCmdMgr::executeFor(meta, cmd) == QbCmd::Executed) first = false;
    }
    // True when at least one asset was moved.
    return !first;
}

// With the skewer enabled, an effect counts through the asset it manipulates, while an asset needs
// either the skewer's move-center mode or the tool manager's permission. Without the skewer only a
// selected asset with that permission passes.
bool KxPlacementCommands::canResetCenter() const {
    KxMotionMgr* motion = placeMotion(meta);
    KxSelectableElement* first = placeFirstSelected(meta);
    if (motion == nullptr || first == nullptr) return false;
    KxTriSkewerServices* skewer = motion->getTriSkewer();
    if (motion->getTriSkewerEnabled() && skewer != nullptr) {
        if (auto* effect = dynamic_cast<KxEffect*>(first)) {
            // The skewer must sit on the asset the effect moves.
            KxAsset* asset = effect->getManipAsset();
            return asset != nullptr && asset->getTransform() != nullptr &&
                   skewer->getAsset() == asset && skewer->getMoveCenterEnabled();
        }
        if (dynamic_cast<KxAsset*>(first) != nullptr)
            return skewer->getMoveCenterEnabled() || KxToolMgr::resetCenterEnabled() != 0;
        return false;
    }
    return dynamic_cast<KxAsset*>(first) != nullptr && KxToolMgr::resetCenterEnabled() != 0;
}

// Both reset commands end here. The asset and its transform are checked before the command is
// allocated, and the present center is handed over together with the new one.
bool KxPlacementCommands::resetCenterTo(const SbVec3f& newCenter) {
    KxAsset* asset = KxSelectionEditCommands(meta).getManipulatedAsset();
    ZvTransform* transform = asset != nullptr ? asset->getTransform() : nullptr;
    if (transform == nullptr) return false;
    auto* cmd = new KxResetCenterCmd(QbString("ResetCenter"), meta);
    cmd->setAsset(*asset);
    cmd->setCenters(transform->center.getValue(), newCenter);
    return KxCmdMgr::executeFor(meta, cmd) == QbCmd::Executed;
}

bool KxPlacementCommands::onResetCenter() {
    KxTriSkewerServices* skewer = placeSkewer(meta);
    return skewer != nullptr && resetCenterTo(skewer->getOffsetToBBoxCenter());
}

bool KxPlacementCommands::canResetLightCenter() const {
    KxMotionMgr* motion = placeMotion(meta);
    KxTriSkewerServices* skewer = placeSkewer(meta);
    if (motion == nullptr || skewer == nullptr || !motion->getTriSkewerEnabled() ||
        !skewer->getMoveCenterEnabled() || !slots.lightOffset)
        return false;
    SbVec3f offset;
    KxAsset* asset = KxSelectionEditCommands(meta).getManipulatedAsset();
    // The hook is called for its result alone; the offset it fills in is discarded here and
    // fetched afresh by onResetLightCenter.
    return asset != nullptr && slots.lightOffset(asset, offset);
}

bool KxPlacementCommands::onResetLightCenter() {
    KxMotionMgr* motion = placeMotion(meta);
    if (motion == nullptr || placeSkewer(meta) == nullptr || !motion->getTriSkewerEnabled() ||
        !slots.lightOffset)
        return false;
    SbVec3f offset;
    KxAsset* asset = KxSelectionEditCommands(meta).getManipulatedAsset();
    return asset != nullptr && slots.lightOffset(asset, offset) && resetCenterTo(offset);
}

int KxPlacementCommands::axisPartFor(int commandId) {
    // Command 16149 has index 2 and gives part 6. Ids outside the range give 0, which onToggleAxis
    // takes as no part.
    return commandId >= 16147 && commandId <= 16152 ? kPlaceAxisParts[commandId - 16147] : 0;
}

int KxPlacementCommands::partnerOf(int part) {
    if (part < 1 || part > 6) return 0;
    // Parts pair up as 1 and 2, 3 and 4, 5 and 6: part 3 gives 4, and part 4 gives 3.
    return part % 2 == 1 ? part + 1 : part - 1;
}

bool KxPlacementCommands::onToggleAxis(int commandId) {
    const int part = axisPartFor(commandId);
    KxTriSkewerServices* skewer = placeSkewer(meta);
    if (part == 0 || skewer == nullptr || !skewer->getEnableAxisPicking()) return false;
    // The last active arm stays on.
    if (skewer->numActiveAxes() == 1 && skewer->axisIsActive(part)) return false;
    auto* cmd = new KxSetAxisCmd(QbString("set axis"), meta);
    // Records all six arms under state 1 before the skewer is touched. This must come first,
    // because the lines below change the skewer directly.
    for (int p = 1; p <= 6; ++p) cmd->setAxisActive(1, p, skewer->axisIsActive(p) ? 1 : 0);
    bool on = true;
    // In single axis mode the chosen arm replaces the active ones and on stays true. Otherwise the
    // arm flips: an active one gets on = false.
    if (skewer->getSingleAxisMode()) {
        skewer->clearActiveAxes();
    } else {
        on = !skewer->axisIsActive(part);
    }
    skewer->setActiveAxis(part, on);
    // The partner receives the same value instead of being flipped, so the pair ends up equal even
    // if its arms differed before.
    if (skewer->getSymetricAxisMode()) skewer->setActiveAxis(partnerOf(part), on);
    // State 0 is read back from the skewer, so it includes arms that were cleared or set along
    // with the chosen one.
    for (int p = 1; p <= 6; ++p) cmd->setAxisActive(0, p, skewer->axisIsActive(p) ? 1 : 0);
    return KxCmdMgr::executeFor(meta, cmd) == QbCmd::Executed;
}

bool KxPlacementCommands::selectAllCharacters() {
    auto* sub =
        meta != nullptr ? dynamic_cast<KxSubSelectionMgr*>(meta->getSubSelectionMgr()) : nullptr;
    // Needs both an existing sub-selection and the hook; the hook's own result tells whether the
    // characters were selected.
    if (sub == nullptr || !sub->hasSubSelection() || !slots.selectAllCharacters) return false;
    KxSelectableElement* element = sub->getSubSelectedElement();
    return element != nullptr && slots.selectAllCharacters(element);
}

namespace {
KxPlacementCommands placementsOf(KxDoc& doc) {
    return KxPlacementCommands(doc.getMetaMgr(), doc.getViewer());
}

// The two methods are template arguments, so the lambdas capture nothing. Each call builds a new
// object and thus sees the document's current viewer and managers.
template <bool (KxPlacementCommands::*run)(), bool (KxPlacementCommands::*can)() const>
KxDocCommandRow placementRow(int id) {
    return KxDocCommandTable::command(
        id, [](KxDoc& doc, int) { (placementsOf(doc).*run)(); }, "placement",
        [](KxDoc& doc, plat::ui::CommandState& s) { s.enable((placementsOf(doc).*can)()); });
}
}  // namespace

KxDocCommandRows kxPlacementRows() {
    using P = KxPlacementCommands;
    // The axis range passes no enabling function; onToggleAxis makes its own checks and ignores a
    // toggle it cannot carry out.
    return {
        placementRow<&P::onPlaceOnPagePlane, &P::canPlaceOnPagePlane>(16299),
        placementRow<&P::onResetCenter, &P::canResetCenter>(15060),
        placementRow<&P::onResetLightCenter, &P::canResetLightCenter>(15059),
        KxDocCommandTable::range(
            16147, 16152, [](KxDoc& doc, int id) { placementsOf(doc).onToggleAxis(id); },
            "placement"),
    };
}
