/*
 * Ties a meta manager to its link graph view, keeps the ordered list of sequence effects, and
 * moves effects between row lists and assets. Other code reaches the view through find, which
 * reads a table that the constructor fills and the destructor clears. Reveal and size requests are
 * passed on to the host, and dropped when there is none.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGHost.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxAssetMgr.h>

#include <algorithm>
#include <map>

namespace {
std::map<const KxMetaMgr*, KxLGTopLevel*>& views() {
    static std::map<const KxMetaMgr*, KxLGTopLevel*> table;
    return table;
}
}  // namespace

KxLGTopLevel::KxLGTopLevel(KxMetaMgr* meta, KxLGHost* windowHost)
    : metaMgr(meta), host(windowHost) {
    // A second view on the same meta manager takes over the entry.
    views()[meta] = this;
}

KxLGTopLevel::~KxLGTopLevel() {
    auto it = views().find(metaMgr);
    // The entry goes only if it is still this view's, so destroying an older view leaves its
    // successor findable.
    if (it != views().end() && it->second == this) views().erase(it);
}

KxLGTopLevel* KxLGTopLevel::find(const KxMetaMgr* meta) {
    auto it = views().find(meta);
    return it != views().end() ? it->second : nullptr;
}

void KxLGTopLevel::addSequenceEffect(KxEffect* effect) {
    if (effect != nullptr &&
        std::find(sequences.begin(), sequences.end(), effect) == sequences.end())
        sequences.push_back(effect);
}

void KxLGTopLevel::removeSequenceEffect(KxEffect* effect) {
    sequences.erase(std::remove(sequences.begin(), sequences.end(), effect), sequences.end());
}

// Returns the element that stood before the effect, which is the value to pass as after to undo
// the move; null means the front, or that the effect is not listed. With A, B, C, moving C behind
// null gives C, A, B and returns B; moving C behind B restores the list.
KxSelectableElement* KxLGTopLevel::moveSequenceEffect(KxEffect* effect,
                                                      KxSelectableElement* after) {
    auto it = std::find(sequences.begin(), sequences.end(), effect);
    if (it == sequences.end()) return nullptr;
    KxEffect* previous = it == sequences.begin() ? nullptr : *(it - 1);
    if (previous == after || after == effect) return previous;
    auto* afterEffect = dynamic_cast<KxEffect*>(after);
    if (after != nullptr &&
        std::find(sequences.begin(), sequences.end(), afterEffect) == sequences.end())
        return previous;
    sequences.erase(it);
    // Looked up after the erase, which invalidates earlier iterators and shifts positions.
    auto at = afterEffect != nullptr
                  ? std::find(sequences.begin(), sequences.end(), afterEffect) + 1
                  : sequences.begin();
    sequences.insert(at, effect);
    return previous;
}

void KxLGTopLevel::revealElement(KxSelectableElement* element) {
    if (host != nullptr) host->revealElement(element);
}

// Returns 0 when the effect refuses the asset, before any list is touched. An effect losing its
// asset needs a row elsewhere, so unless it already sits in a list it goes to the end of the
// top-level group's.
int KxLGTopLevel::setEffectAsset(KxEffect* effect, KxAsset* asset) {
    if (effect == nullptr || effect->setAsset(asset, 0) == 0) return 0;
    KxLGEffectRow* row = dynamic_cast<KxLGEffectRow*>(effect->getGenericData("Row"));
    KxLGRowList* list = row != nullptr ? static_cast<KxLGRow*>(row)->getParent() : nullptr;
    if (asset != nullptr) {
        // Its asset's row shows it now.
        if (list != nullptr) list->removeElement(effect);
    } else if (list == nullptr) {
        auto* assets =
            dynamic_cast<KxAssetMgr*>(metaMgr != nullptr ? metaMgr->getAssetMgr() : nullptr);
        KxAsset* top = assets != nullptr ? assets->getTopLevelGroup() : nullptr;
        auto* root =
            top != nullptr ? dynamic_cast<KxLGRowList*>(top->getGenericData("RowList")) : nullptr;
        if (root != nullptr) root->addElement(effect, KxLGRowList::atEnd);
    }
    return 1;
}

void KxLGTopLevel::markSizeDirty() {
    if (host != nullptr) host->setSizeDirty();
}
