#include <framework/KxAsset.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxSelectableElement.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <selection/KxSetSelectionCmd.h>

#include "KxSelectionLookup.h"

#include <unordered_set>
#include <vector>

namespace {
void appendDescendantNumbers(KxBasicGroupAsset* group, std::vector<uint32_t>& numbers) {
    for (KxAsset* member : group->getAssetList()) {
        numbers.push_back(member->getId()->getIdNum());
        if (KxBasicGroupAsset* inner = kxsel::asGroup(member))
            appendDescendantNumbers(inner, numbers);
    }
}
}  // namespace

KxSetSelectionCmd::KxSetSelectionCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setDirty(false);
}

KxSetSelectionCmd::KxSetSelectionCmd(const KxSetSelectionCmd& other)
    : KxCmd(other), requested(other.requested), toggle(other.toggle) {}

const QbString& KxSetSelectionCmd::doGetType() {
    static const QbString name("KxSetSelectionCmd");
    return name;
}

bool KxSetSelectionCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetSelectionCmd::clone() const { return new KxSetSelectionCmd(*this); }

QbString KxSetSelectionCmd::getLocalName() const {
    QbString text = KxCmd::getLocalName();
    if (text.getLength() == 0) text = kxsel::loadText(requested.empty() ? 3 : 1);
    return text;
}

QbString KxSetSelectionCmd::getToolTip() const {
    QbString text = KxCmd::getToolTip();
    if (text.getLength() == 0) text = kxsel::loadText(requested.empty() ? 4 : 2);
    return text;
}

void KxSetSelectionCmd::setSelection(KxSelectableElement* element) {
    requested.clear();
    appendSelection(element);
}

void KxSetSelectionCmd::setSelection(const KxElementId* elemId) {
    requested.clear();
    appendSelection(elemId);
}

void KxSetSelectionCmd::appendSelection(KxSelectableElement* element) {
    if (element != nullptr) appendSelection(element->getId());
}

void KxSetSelectionCmd::appendSelection(const KxElementId* elemId) {
    if (elemId != nullptr) requested.push_back(*elemId);
}

// A toggled asset deselects its selected groups above and, for a group,
// its selected members below, so that a group and one of its members are
// never selected together.
void KxSetSelectionCmd::appendSelectedRelatives(const KxElementId& elemId,
                                                std::vector<KxElementId>& extra) const {
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    KxSelectionMgr* selection = kxsel::selectionMgr(getMetaMgr());
    if (assets == nullptr || selection == nullptr) return;
    const std::unordered_set<uint32_t>& query = selection->getQuerySet();
    KxAsset* asset = nullptr;
    KxBasicGroupAsset* parent = nullptr;
    assets->findAssetAndParent(&elemId, asset, parent);
    if (asset == nullptr) return;
    std::vector<uint32_t> family;
    for (KxBasicGroupAsset* up = parent; up != nullptr;) {
        family.push_back(up->getId()->getIdNum());
        KxAsset* self = nullptr;
        KxBasicGroupAsset* next = nullptr;
        assets->findAssetAndParent(up->getId(), self, next);
        up = next;
    }
    if (KxBasicGroupAsset* group = kxsel::asGroup(asset)) appendDescendantNumbers(group, family);
    for (uint32_t number : family) {
        if (query.count(number) == 0) continue;
        if (KxAsset* relative = assets->findAssetByNumber(number))
            extra.push_back(*relative->getId());
    }
}

QbCmd::Result KxSetSelectionCmd::doExecute() {
    KxSelectionMgr* selection = kxsel::selectionMgr(getMetaMgr());
    if (selection == nullptr) return Failed;
    saved = std::make_unique<std::vector<KxElementId>>(selection->getSelection());
    if (requested.empty()) {
        selection->beginChangeSelection();
        selection->select(static_cast<const KxElementId*>(nullptr), toggle);
        return selection->endChangeSelection() ? Executed : ExecutedNoRecord;
    }
    std::vector<KxElementId> extra;
    if (toggle) {
        for (const KxElementId& elemId : requested)
            if (elemId.getType() == KxAsset::getClassTypeId())
                appendSelectedRelatives(elemId, extra);
    } else if (requested.size() > 1) {
        auto* clear = new KxSetSelectionCmd(QbString("Clear Selection"), getMetaMgr());
        KxCmdMgr::executeFor(getMetaMgr(), clear);
    }
    selection->beginChangeSelection();
    selection->select(&requested.front(), toggle);
    for (size_t i = 1; i < requested.size(); ++i) selection->select(&requested[i], true);
    for (const KxElementId& elemId : extra) selection->select(&elemId, true);
    return selection->endChangeSelection() ? Executed : ExecutedNoRecord;
}

QbCmd::Result KxSetSelectionCmd::doUnexecute() {
    KxSelectionMgr* selection = kxsel::selectionMgr(getMetaMgr());
    if (selection == nullptr) return Failed;
    if (saved != nullptr) {
        selection->beginChangeSelection();
        selection->select(std::move(*saved));
        saved.reset();
        selection->endChangeSelection();
    }
    return Unexecuted;
}
