/*
 * Holds the ordered list of selected element ids, front entry first, and reports changes to it
 * through one callback. Ids are resolved to live elements through the effect or asset manager at
 * each use, so an entry can outlast its element. A change is bracketed: beginChangeSelection
 * resets the change record, the select, add and remove calls edit the list and fill the record,
 * and endChangeSelection refreshes the lookup set and notifies. The lookup set therefore lags
 * behind the list while a change is open.
 */
#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectMgrServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxSelectableElement.h>
#include <framework/KxWire.h>
#include <managers/KxSelectionMgr.h>

#include <algorithm>

const char* const KxSelectionMgr::gMyName = "KxSelectionMgr";
const QbCallbackID KxSelectionMgr::SELECTION_CHANGED_CB(QbString("SELECTION_CHANGED_CB"));

namespace {
// Yields null for a null element and for one that is not selectable, so lookup results can be
// passed in unchecked.
KxSelectableElement* kxSelectionSafe(KxElement* element) {
    return dynamic_cast<KxSelectableElement*>(element);
}
}  // namespace

KxSelectableElement* KxSelectionMgr::findElement(const KxElementId* id) const {
    if (id == nullptr || !id->isValid()) return nullptr;
    KxMetaMgr* mgr = getMetaMgr();
    if (mgr == nullptr) return nullptr;
    // The id's type picks the manager to ask. Types are compared for equality, so an id carrying a
    // type derived from one of these three resolves to null.
    const KxElementType& type = id->getType();
    if (type == KxEffect::getClassTypeId() || type == KxWire::getClassTypeId()) {
        auto* effects = dynamic_cast<KxEffectMgrServices*>(mgr->getEffectMgr());
        if (effects == nullptr) return nullptr;
        if (type == KxEffect::getClassTypeId())
            return kxSelectionSafe(effects->findEffect(id->getIdNum()));
        return kxSelectionSafe(effects->findWire(id->getIdNum()));
    }
    if (type == KxAsset::getClassTypeId()) {
        auto* assets = dynamic_cast<KxAssetMgrServices*>(mgr->getAssetMgr());
        return assets != nullptr ? kxSelectionSafe(assets->findAsset(id->getIdNum())) : nullptr;
    }
    return nullptr;
}

long KxSelectionMgr::findInSelection(const KxElementId& id) const {
    for (size_t i = 0; i < selection.size(); ++i)
        if (selection[i].getIdNum() == id.getIdNum()) return static_cast<long>(i);
    return -1;
}

KxSelectableElement* KxSelectionMgr::getSelectedElement(int i) const {
    // The cast turns a negative index into a very large one, so -1 fails the same test as an index
    // past the end. Null can also mean that the entry no longer resolves.
    if (static_cast<unsigned int>(i) >= selection.size()) return nullptr;
    return findElement(&selection[static_cast<size_t>(i)]);
}

bool KxSelectionMgr::elementIsSelected(KxSelectableElement* e, unsigned long& pos) const {
    const KxElementId* id = e != nullptr ? e->getId() : nullptr;
    // A null element, or one without an id, is searched for as the invalid id. The caller's pos is
    // written only when the result is true.
    return elementIsSelected(id != nullptr ? id : &KxElementId::mygInvalidID, pos);
}

bool KxSelectionMgr::elementIsSelected(const KxElementId* id, unsigned long& pos) const {
    const long found = id != nullptr ? findInSelection(*id) : -1;
    if (found < 0) return false;
    pos = static_cast<unsigned long>(found);
    return true;
}

bool KxSelectionMgr::elementIsSelected(KxSelectableElement* e) const {
    if (e == nullptr || e->getId() == nullptr) return false;
    // Looks in the hashed set instead of scanning the list, so during an open change it answers
    // for the selection as of the last refresh. The overloads that take an id scan the live list.
    return querySet.count(e->getId()->getIdNum()) != 0;
}

bool KxSelectionMgr::elementIsSelected(const KxElementId* id) const {
    return id != nullptr && findInSelection(*id) >= 0;
}

// Turns a pick into a set of action bits. With A, B, C selected, picking B plainly gives TO_FRONT
// and keeps all three, picking D plainly gives CLEAR and ADD, and picking B with extend gives
// REMOVE alone, the one result without CONTINUABLE. An invalid pick clears a non-empty selection
// unless extend is set.
int KxSelectionMgr::selectionRules(bool valid, bool selected, bool first, bool extend, bool empty) {
    if (!valid) {
        if (extend || empty) return CONTINUABLE;
        return CLEAR | CONTINUABLE;
    }
    if (extend) return selected ? REMOVE : ADD | CONTINUABLE;
    if (!selected) return ADD | CLEAR | CONTINUABLE;
    return first ? CONTINUABLE : TO_FRONT | CONTINUABLE;
}

void KxSelectionMgr::fillQuerySet(std::unordered_set<uint32_t>& set) const {
    set.clear();
    for (const KxElementId& id : selection) set.insert(id.getIdNum());
}

void KxSelectionMgr::clearSelection() {
    while (!selection.empty()) removeFromSelection(&selection.front(), 0);
}

void KxSelectionMgr::addToSelection(KxSelectableElement* e) {
    if (e != nullptr && e->getId() != nullptr) addToSelection(e->getId());
}

void KxSelectionMgr::addToSelection(const KxElementId* id) {
    if (id == nullptr) return;
    // An id that does not resolve still enters the list but is not reported as added. No duplicate
    // check is made here; select relies on its rules for that.
    if (KxSelectableElement* element = findElement(id)) change.added.push_back(element);
    selection.insert(selection.begin(), *id);
}

void KxSelectionMgr::removeFromSelection(KxSelectableElement* e, unsigned long pos) {
    removeFromSelection(e != nullptr ? e->getId() : nullptr, pos);
}

// The position decides which entry is erased and the id decides which element is reported, so both
// must describe the same entry. A position past the end does nothing.
void KxSelectionMgr::removeFromSelection(const KxElementId* id, unsigned long pos) {
    if (pos >= selection.size()) return;
    // The id may be the entry itself: look the element up before it goes.
    if (KxSelectableElement* element = findElement(id)) change.removed.push_back(element);
    selection.erase(selection.begin() + static_cast<long>(pos));
}

void KxSelectionMgr::select(KxSelectableElement* e, bool extend) {
    select(e != nullptr ? e->getId() : nullptr, extend);
}

void KxSelectionMgr::select(const KxElementId* given, bool extend) {
    // Copied because the pointer may refer to an entry of the selection, which clearSelection
    // would destroy before the id is added.
    const KxElementId id = given != nullptr ? *given : KxElementId::mygInvalidID;
    const long found = findInSelection(id);
    // The 0 used for "not found" is harmless: pos is read only for REMOVE and TO_FRONT, and both
    // require a selected id.
    const auto pos = static_cast<unsigned long>(found < 0 ? 0 : found);
    const int rules =
        selectionRules(id.isValid(), found >= 0, found == 0, extend, selection.empty());
    // Clearing comes before adding, otherwise the new entry would be wiped as well. With A, B
    // selected, a plain pick of D reports A and B as removed, D as added, and leaves only D.
    if (rules & CLEAR) clearSelection();
    if (rules & REMOVE) removeFromSelection(&id, pos);
    if (rules & ADD) addToSelection(&id);
    if (rules & TO_FRONT) {
        // Copied out before the erase invalidates it. From A, B, C with pos 1 the order becomes B,
        // A, C, with nothing reported as added or removed.
        const KxElementId moved = selection[pos];
        selection.erase(selection.begin() + static_cast<long>(pos));
        selection.insert(selection.begin(), moved);
    }
    change.continuable = (rules & CONTINUABLE) != 0;
    if (rules & (ADD | REMOVE | CLEAR | TO_FRONT)) change.changed = true;
}

void KxSelectionMgr::select(std::vector<KxElementId> ids) {
    // Set even when the new list equals the old one, so endChangeSelection will notify.
    change.changed = true;
    auto holds = [](const std::vector<KxElementId>& list, const KxElementId& id) {
        return std::any_of(list.begin(), list.end(), [&id](const KxElementId& other) {
            return other.getIdNum() == id.getIdNum();
        });
    };
    // Both differences are taken while the old list is intact. Replacing A, B with B, C reports A
    // as removed and C as added, and the order given becomes the selection order.
    for (const KxElementId& id : selection)
        if (!holds(ids, id))
            if (KxSelectableElement* element = findElement(&id)) change.removed.push_back(element);
    for (const KxElementId& id : ids)
        if (!holds(selection, id))
            if (KxSelectableElement* element = findElement(&id)) change.added.push_back(element);
    selection = std::move(ids);
}

void KxSelectionMgr::beginChangeSelection() {
    change.changed = false;
    change.added.clear();
    change.removed.clear();
    // Resolved now, before edits can move or drop the front entry. It is null for an empty
    // selection or an element that cannot be found.
    change.previousFirst = selection.empty() ? nullptr : findElement(&selection.front());
    change.continuable = true;
}

bool KxSelectionMgr::endChangeSelection() {
    if (change.changed) {
        // Refreshed before the callbacks, so a listener asking elementIsSelected about an element
        // gets the new answer. Listeners receive the address of the shared record, which the next
        // beginChangeSelection resets.
        fillQuerySet(querySet);
        callCallbacks(SELECTION_CHANGED_CB, &change);
    }
    return change.changed;
}

void KxSelectionMgr::flush() {
    if (selection.empty()) return;
    beginChangeSelection();
    clearSelection();
    // clearSelection does not set this flag, and beginChangeSelection has just reset it; without
    // this line endChangeSelection would neither refresh the set nor notify.
    change.changed = true;
    endChangeSelection();
}

bool KxSelectionMgr::isElementOfTypeSelected(KxElementType type) const {
    for (const KxElementId& id : selection) {
        KxSelectableElement* element = findElement(&id);
        // Derived types count as a match, and entries that no longer resolve are skipped.
        if (element != nullptr && element->getTypeId().isDerivedFrom(type)) return true;
    }
    return false;
}

bool KxSelectionMgr::isTangibleAssetSelected() const {
    for (const KxElementId& id : selection) {
        KxSelectableElement* element = findElement(&id);
        if (element != nullptr && element->isOfType(KxAsset::getClassTypeId()) &&
            static_cast<KxAsset*>(element)->isTangible())
            return true;
    }
    return false;
}

// Finds one type that covers the selection. If the first id has the asset type, the others need
// only derive from it; otherwise each must have exactly the first element's type. The result is
// written before the others are checked, so it is meaningful only when true is returned.
bool KxSelectionMgr::checkSelectionType(KxElementType* out) const {
    if (selection.empty() || out == nullptr) return false;
    const KxElementType assetType = KxAsset::getClassTypeId();
    const KxElementId& firstId = selection.front();
    if (firstId.getType() == assetType) {
        *out = assetType;
    } else {
        KxSelectableElement* first = findElement(&firstId);
        if (first == nullptr) return false;
        *out = first->getTypeId();
    }
    for (size_t i = 1; i < selection.size(); ++i) {
        KxSelectableElement* element = findElement(&selection[i]);
        if (element == nullptr) continue;  // gone: passed over
        if (*out == assetType ? !element->getTypeId().isDerivedFrom(assetType)
                              : !(element->getTypeId() == *out))
            return false;
    }
    return true;
}

bool KxSelectionMgr::checkSelectionFundamentalType(KxElementType type) const {
    // Tests the type stored in each id without looking up elements, so entries whose element is
    // gone still count. An empty selection gives true, unlike checkSelectionType.
    return std::all_of(selection.begin(), selection.end(),
                       [&type](const KxElementId& id) { return id.getType().isDerivedFrom(type); });
}
