/*
 * Tracks one sub-selected element by id, beside the ordinary selection, and tells listeners when
 * it changes. subSelect and deSubSelect are the two methods that alter this state: both clear the
 * part selection of the asset being left, adjust the document's typing mode and then fire
 * SUBSELECTION_CHANGED_CB with the shared change record. The manager also listens to the selection
 * manager, so a selection change ends a sub-selection that no longer matches it.
 */
#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxDocServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxSelectableElement.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>

const char* const KxSubSelectionMgr::gMyName = "KxSubSelectionMgr";
const QbCallbackID KxSubSelectionMgr::SUBSELECTION_CHANGED_CB(QbString("SUBSELECTION_CHANGED_CB"));

KxSubSelectionMgr::KxSubSelectionMgr(KxMetaMgr* owner) : KxMgr(owner) {
    if (owner != nullptr) selectionMgr = dynamic_cast<KxSelectionMgr*>(owner->getSelectionMgr());
    if (selectionMgr != nullptr)
        selectionMgr->addCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB, this);
}

KxSubSelectionMgr::~KxSubSelectionMgr() {
    // Function and user data match the registration in the constructor; otherwise the selection
    // manager would go on calling into a destroyed object. The selection manager must therefore
    // still exist here.
    if (selectionMgr != nullptr)
        selectionMgr->removeCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB,
                                     this);
}

KxSelectableElement* KxSubSelectionMgr::getSubSelectedElement() const {
    // The routing is the selection manager's.
    return hasSub && selectionMgr != nullptr ? selectionMgr->findElement(&subSelectedId) : nullptr;
}

bool KxSubSelectionMgr::elementIsSubSelected(KxSelectableElement* e) const {
    return e != nullptr && elementIsSubSelected(e->getId());
}

bool KxSubSelectionMgr::elementIsSubSelected(const KxElementId* id) const {
    return hasSub && id != nullptr && id->getIdNum() == subSelectedId.getIdNum();
}

// Finds the asset through subSelectedId, so callers run it before they overwrite that id. When no
// asset is found, nothing happens.
void KxSubSelectionMgr::deselectParts() {
    KxMetaMgr* mgr = getMetaMgr();
    auto* assets = mgr != nullptr ? dynamic_cast<KxAssetMgrServices*>(mgr->getAssetMgr()) : nullptr;
    KxAsset* asset = assets != nullptr ? assets->findAsset(subSelectedId.getIdNum()) : nullptr;
    if (asset != nullptr) asset->deselectAllParts();
}

void KxSubSelectionMgr::subSelect(KxSelectableElement* e) {
    if (e != nullptr) subSelect(e->getId());
}

void KxSubSelectionMgr::subSelect(const KxElementId* given) {
    const KxElementId id = given != nullptr ? *given : KxElementId::mygInvalidID;
    if (hasSub && id.getIdNum() == subSelectedId.getIdNum()) return;
    KxDocServices* doc = getDoc();
    if (hasSub) {
        change.previousId = subSelectedId;
        deselectParts();
        // Typing mode belonged to the element being left.
        if (doc != nullptr) doc->setTypingMode(false);
    } else {
        change.previousId = KxElementId::mygInvalidID;
    }
    change.newId = id;
    // The new state is complete before the callbacks run, so a listener that asks
    // elementIsSubSelected gets the new answer.
    subSelectedId = id;
    hasSub = true;
    if (doc != nullptr) doc->updateTypingMode(&subSelectedId);
    callCallbacks(SUBSELECTION_CHANGED_CB, &change);
}

void KxSubSelectionMgr::deSubSelect(KxSelectableElement* e) {
    if (e != nullptr) deSubSelect(e->getId());
}

void KxSubSelectionMgr::deSubSelect(const KxElementId* id) {
    if (!elementIsSubSelected(id)) return;
    change.previousId = subSelectedId;
    deselectParts();
    change.newId = KxElementId::mygInvalidID;
    subSelectedId = KxElementId::mygInvalidID;
    hasSub = false;
    if (KxDocServices* doc = getDoc()) doc->setTypingMode(false);
    callCallbacks(SUBSELECTION_CHANGED_CB, &change);
}

void KxSubSelectionMgr::clearSubSelection() {
    if (!hasSub) return;
    const KxElementId current = subSelectedId;
    deSubSelect(&current);
}

void KxSubSelectionMgr::selectionChangedCB(QbCallbackObj*, void* self, void* callData) {
    auto* mgr = static_cast<KxSubSelectionMgr*>(self);
    const auto* selection = static_cast<const KxSelectionChange*>(callData);
    // One added element that is already the sub-selected one keeps the sub-selection; any other
    // change, such as two added elements, none, or no call data, clears it.
    if (selection != nullptr && selection->added.size() == 1 &&
        mgr->elementIsSubSelected(selection->added.front()))
        return;
    mgr->clearSubSelection();
}
