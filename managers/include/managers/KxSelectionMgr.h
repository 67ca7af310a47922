#pragma once
// The element selection of one document, kept as ids (an element that has
// gone simply resolves to nothing), first entry the most recent. Every
// change runs inside beginChangeSelection/endChangeSelection and ends in one
// SELECTION_CHANGED_CB carrying what was added and removed.

#include <basics/QbCallbackObj.h>
#include <framework/KxElementId.h>
#include <framework/KxElementType.h>
#include <framework/KxMgr.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

class KxSelectableElement;

// The call data of SELECTION_CHANGED_CB.
struct KxSelectionChange {
    std::vector<KxSelectableElement*> added;
    std::vector<KxSelectableElement*> removed;
    KxSelectableElement* previousFirst = nullptr;
    bool continuable = false;
    bool changed = false;
};

class KxSelectionMgr : public KxMgr {
public:
    static const char* const gMyName;
    static const QbCallbackID SELECTION_CHANGED_CB;
    enum Rule { ADD = 1, REMOVE = 2, CLEAR = 4, TO_FRONT = 8, CONTINUABLE = 16 };

    explicit KxSelectionMgr(KxMetaMgr* owner) : KxMgr(owner) {}
    const char* getName() const override { return gMyName; }

    unsigned long numSelectedElems() const { return selection.size(); }
    KxSelectableElement* getSelectedElement(int i) const;
    bool elementIsSelected(KxSelectableElement* e, unsigned long& pos) const;
    bool elementIsSelected(const KxElementId* id, unsigned long& pos) const;
    // As of the last committed change.
    bool elementIsSelected(KxSelectableElement* e) const;
    // As of now.
    bool elementIsSelected(const KxElementId* id) const;
    bool lastChangeWasContinuable() const { return change.continuable; }
    void flush();
    static int selectionRules(bool valid, bool selected, bool first, bool extend, bool empty);
    bool isElementOfTypeSelected(KxElementType type) const;
    bool isTangibleAssetSelected() const;
    bool checkSelectionType(KxElementType* out) const;
    bool checkSelectionFundamentalType(KxElementType type) const;
    const std::unordered_set<uint32_t>& getQuerySet() const { return querySet; }
    KxSelectableElement* findElement(const KxElementId* id) const;
    const KxSelectionChange& getChange() const { return change; }

    // For the document, the project writer and the selection commands.
    void fillQuerySet(std::unordered_set<uint32_t>& set) const;
    void clearSelection();
    void addToSelection(KxSelectableElement* e);
    void addToSelection(const KxElementId* id);
    void removeFromSelection(KxSelectableElement* e, unsigned long pos);
    void removeFromSelection(const KxElementId* id, unsigned long pos);
    void select(KxSelectableElement* e, bool extend);
    void select(const KxElementId* id, bool extend);
    // Replaces the whole selection.
    void select(std::vector<KxElementId> ids);
    void beginChangeSelection();
    bool endChangeSelection();
    std::vector<KxElementId> getSelection() const { return selection; }

private:
    long findInSelection(const KxElementId& id) const;

    std::vector<KxElementId> selection;
    std::unordered_set<uint32_t> querySet;
    KxSelectionChange change;
};
