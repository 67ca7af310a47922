#pragma once
// The one element the user works inside of (its letters, its anchors): the
// asset drops its part selection when the sub-selection leaves it, the
// document's typing mode follows it, and any selection change other than
// newly selecting exactly that element ends it.

#include <basics/QbCallbackObj.h>
#include <framework/KxElementId.h>
#include <framework/KxMgr.h>

class KxSelectableElement;
class KxSelectionMgr;

// The call data of SUBSELECTION_CHANGED_CB.
struct KxSubSelectionChange {
    KxElementId newId = KxElementId::mygInvalidID;
    KxElementId previousId = KxElementId::mygInvalidID;
};

class KxSubSelectionMgr : public KxMgr {
public:
    static const char* const gMyName;
    static const QbCallbackID SUBSELECTION_CHANGED_CB;

    // Follows the document's selection manager, which must exist already.
    explicit KxSubSelectionMgr(KxMetaMgr* owner);
    ~KxSubSelectionMgr() override;
    KxSubSelectionMgr(const KxSubSelectionMgr&) = delete;
    KxSubSelectionMgr& operator=(const KxSubSelectionMgr&) = delete;
    const char* getName() const override { return gMyName; }

    virtual int numSubSelectedElems() const { return hasSub ? 1 : 0; }
    virtual KxSelectableElement* getSubSelectedElement() const;
    bool hasSubSelection() const { return hasSub; }
    KxElementId getSubSelectedElementId() const {
        return hasSub ? subSelectedId : KxElementId::mygInvalidID;
    }
    bool elementIsSubSelected(KxSelectableElement* e) const;
    bool elementIsSubSelected(const KxElementId* id) const;

    // For the sub-selection commands.
    void subSelect(KxSelectableElement* e);
    void subSelect(const KxElementId* id);
    void deSubSelect(KxSelectableElement* e);
    void deSubSelect(const KxElementId* id);
    void clearSubSelection();

private:
    static void selectionChangedCB(QbCallbackObj* sender, void* self, void* callData);
    // Tells the asset of the present sub-selection to drop its parts.
    void deselectParts();

    KxSelectionMgr* selectionMgr = nullptr;
    KxElementId subSelectedId = KxElementId::mygInvalidID;
    KxSubSelectionChange change;
    bool hasSub = false;
};
