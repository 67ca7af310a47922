/*
 * Translates effect menu ids to class names, keeps the recently applied effects and answers
 * whether the selection accepts an effect type. The id table is filled once in the constructor,
 * while the recent list changes each time applyEffect reports a class. kxEffectMenuMap hands out
 * one shared object, so the documents share the same recent list. Display names are looked up on
 * demand from the registered effect type rather than stored.
 */
#include <app/KxEffectMenuMap.h>

#include <basics/QbString.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>

#include <algorithm>

namespace {
struct KxEffectMenuRow {
    unsigned long id;
    const char* className;
};
// In menu order; the ids are fixed by the menu resource.
constexpr KxEffectMenuRow kxEffectMenuRows[] = {
    {14000, "KxWarpOnPathEffect"},
    {14001, "KxLookSwapEffect"},
    {14002, "KxSizeSetEffect"},
    {14004, "KxDriveEffect"},
    {14005, "KxTrailDriveEffect"},
    {14007, "KxFadeInEffect"},
    {14008, "KxFadeOutEffect"},
    {14009, "KxHideEffect"},
    {14078, "KxLookShakeEffect"},
    {14010, "KxTextureShakeEffect"},
    {14011, "KxAngleShakeEffect"},
    {14012, "KxSizeShakeEffect"},
    {14013, "KxShiftShakeEffect"},
    {14061, "KxJitterSurfaceEffect"},
    {14014, "KxLinkOpenEffect"},
    {14082, "KxLoopingTrailDriveEffect"},
    {14081, "KxLoopingTrailMoveEffect"},
    {14015, "KxMoveEffect"},
    {14016, "KxTrailMoveEffect"},
    {14017, "KxSoundCueEffect"},
    {14018, "KxRippleEffect"},
    {14019, "KxTextureSlideEffect"},
    {14020, "KxShowEffect"},
    {14021, "KxSpinEffect"},
    {14022, "KxTextureWhirlEffect"},
    {14025, "KxTurnEffect"},
    {14079, "KxLookSwayEffect"},
    {14026, "KxTextureSwayEffect"},
    {14027, "KxAngleSwayEffect"},
    {14028, "KxSizeSwayEffect"},
    {14029, "KxShiftSwayEffect"},
    {14030, "KxGrowEffect"},
    {14031, "KxShrinkEffect"},
    {14032, "KxHighlightEffect"},
    {14080, "KxDelayEffect"},
    {14070, "KxSpacingSetEffect"},
    {14071, "KxChangeTrackingEffect"},
    {14041, "KxGoalMoveEffect"},
    {14042, "KxGoalTurnEffect"},
    {14003, "KxGoalDriveEffect"},
    {14033, "KxFaceThingEffect"},
    {14036, "KxFaceViewerEffect"},
    {14048, "KxHandRollEffect"},
    {14047, "KxHandTwistEffect"},
    {14046, "KxHandDragEffect"},
};
}  // namespace

KxEffectMenuMap::KxEffectMenuMap() {
    // Ids must stay unique in the rows: a repeated one would replace the earlier class without
    // notice.
    for (const KxEffectMenuRow& row : kxEffectMenuRows) table[row.id] = row.className;
}

// On an unknown id out is left untouched, so callers must test the result before using it.
bool KxEffectMenuMap::getEffectName(unsigned long id, std::string& out) const {
    const auto found = table.find(id);
    if (found == table.end()) return false;
    out = found->second;
    return true;
}

// Moves or inserts the class at the front without duplicates. Adding C to A, B, C gives C, A, B.
// The argument must not refer to an entry of recent, because the erase shifts the entries before
// the insert reads it.
void KxEffectMenuMap::addRecentEffect(const std::string& className) {
    if (!recent.empty() && recent.front() == className) return;
    const auto later = std::find(recent.begin(), recent.end(), className);
    if (later != recent.end()) recent.erase(later);
    // Makes room for one entry by dropping the oldest. With a limit of 6, A to F plus a new G
    // becomes G, A, B, C, D, E. A class erased just above has already freed its place, so nothing
    // is lost then.
    if (recent.size() >= kRecentCount) recent.resize(kRecentCount - 1);
    recent.insert(recent.begin(), className);
}

// The pointer leads into the list itself and holds only until the next addRecentEffect; copy the
// string before applying it.
const std::string* KxEffectMenuMap::getRecentEffect(size_t index) const {
    return index < recent.size() ? &recent[index] : nullptr;
}

std::optional<std::string> KxEffectMenuMap::getRecentEffectLabel(size_t index) const {
    const std::string* name = getRecentEffect(index);
    if (name == nullptr) return std::nullopt;
    return displayName(*name);
}

// Gives the type's string resource, or the class name if there is no such text. An unregistered
// class gives an empty string, which the recent rows use to disable themselves.
std::string KxEffectMenuMap::displayName(const std::string& className) {
    const KxEffectType* type = KxEffectMgr::getEffectType(QbString(className.c_str()));
    if (type == nullptr) return {};
    QbString text;
    if (type->nameId != 0 && KxResourceMgr::loadString(type->module, type->nameId, text) &&
        text.getLength() > 0)
        return kxUtf8(text);
    return className;
}

KxEffectMenuMap& kxEffectMenuMap() {
    static KxEffectMenuMap map;
    return map;
}

// Asks the type's okToApply about the selected assets and the owners of selected effects; one
// refusal makes the answer false. An empty selection or a type without a test is refused at once.
// Elements that are neither asset nor effect are passed over, so a selection of wires alone
// returns true.
bool forEachSelectedAsset(const KxEffectType* type, KxMetaMgr* meta) {
    auto* selection =
        meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
    if (type == nullptr || type->okToApply == nullptr || selection == nullptr ||
        selection->numSelectedElems() == 0)
        return false;
    bool result = true;
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i) {
        KxSelectableElement* element = selection->getSelectedElement(static_cast<int>(i));
        if (auto* asset = dynamic_cast<KxAsset*>(element)) {
            if (type->okToApply(asset) == 0) return false;
        } else if (auto* effect = dynamic_cast<KxEffect*>(element)) {
            // An effect without an asset refuses; the rest are still asked.
            KxAsset* owner = effect->getAsset(0);
            if (owner == nullptr)
                result = false;
            else if (type->okToApply(owner) == 0)
                return false;
        }
    }
    return result;
}
