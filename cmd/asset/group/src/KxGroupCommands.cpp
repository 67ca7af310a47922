/*
 * Carries out and undoes changes of group membership. A move records the old group, the index in
 * its member list and the preceding row before it touches anything, because undo needs all three.
 * Membership is changed through the asset manager, and the row is placed afterwards if there is a
 * wiring view. Ungrouping records its members in order as it empties the group, and undo appends
 * them again. Both commands hold only ids, which the helpers resolve afresh on each run and turn
 * into null when nothing matches.
 */
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <group/KxGroupAsset.h>
#include <group/KxGroupCommands.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxSelectionMgr.h>

#include <new>

namespace {

KxAssetMgr* groupCmdAssets(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}

// Null for an invalid id or an unknown element, which as an anchor means the first row.
KxSelectableElement* groupCmdElement(KxMetaMgr* meta, const KxElementId& id) {
    auto* selection =
        meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
    return selection != nullptr && id.isValid() ? selection->findElement(&id) : nullptr;
}

// Also null when the id belongs to an asset that is no group. The asset manager itself must not be
// null.
KxBasicGroupAsset* groupCmdGroup(KxAssetMgr* assets, const KxElementId& id) {
    return id.isValid() ? dynamic_cast<KxBasicGroupAsset*>(assets->findAsset(&id)) : nullptr;
}

// The row list holding the asset's row; null without a wiring view.
KxLGRowList* groupCmdRowListOf(const KxAsset* asset) {
    const auto* row = dynamic_cast<const KxLGRow*>(asset->getGenericData("Row"));
    return row != nullptr ? row->getParent() : nullptr;
}

KxLGRowList* groupCmdRowList(KxBasicGroupAsset* group) {
    return dynamic_cast<KxLGRowList*>(group->getGenericData("RowList"));
}

// Gives -1 when the asset is not a direct member; nested groups are not searched.
long groupCmdIndexIn(const KxBasicGroupAsset* group, const KxAsset* asset) {
    for (long i = 0; i < group->getSize(); ++i)
        if (group->get(i) == asset) return i;
    return -1;
}

// Turns a null element into the invalid id, so that "nothing precedes it" can be stored and
// compared like any other id.
KxElementId groupCmdIdOf(const KxElement* element) {
    return element != nullptr ? *element->getId() : KxElementId::mygInvalidID;
}

}  // namespace

// KxChangeGroupCmd

KxChangeGroupCmd::KxChangeGroupCmd(const QbString& name)
    : KxCmd(name, nullptr),
      element(KxElementId::mygInvalidID),
      newGroup(KxElementId::mygInvalidID),
      anchor(KxElementId::mygInvalidID),
      oldGroup(KxElementId::mygInvalidID),
      previous(KxElementId::mygInvalidID) {}

// oldGroup and previous start out invalid and oldIndex at -1, so a copy cannot undo a move that
// only the source has made.
KxChangeGroupCmd::KxChangeGroupCmd(const KxChangeGroupCmd& other)
    : KxCmd(other),
      element(other.element),
      newGroup(other.newGroup),
      anchor(other.anchor),
      oldGroup(KxElementId::mygInvalidID),
      previous(KxElementId::mygInvalidID) {}

KxChangeGroupCmd::~KxChangeGroupCmd() = default;

const QbString& KxChangeGroupCmd::doGetType() {
    static const QbString name("KxChangeGroupCmd");
    return name;
}

bool KxChangeGroupCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

// Yields null when memory runs out, instead of throwing.
QbCmd* KxChangeGroupCmd::clone() const { return new (std::nothrow) KxChangeGroupCmd(*this); }

// A null pointer leaves the earlier value alone. On a new command that value is the invalid id.
void KxChangeGroupCmd::setup(const KxElementId* elementId, const KxElementId* newGroupId,
                             const KxElementId* anchorId) {
    if (elementId != nullptr) element = *elementId;
    if (newGroupId != nullptr) newGroup = *newGroupId;
    if (anchorId != nullptr) anchor = *anchorId;
}

// All checks come before the first change, so a refused move leaves the groups as they were.
QbCmd::Result KxChangeGroupCmd::doExecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxAssetMgr* assets = groupCmdAssets(meta);
    if (assets == nullptr || !element.isValid()) return Failed;
    KxAsset* asset = assets->findAsset(&element);
    KxBasicGroupAsset* target = groupCmdGroup(assets, newGroup);
    if (asset == nullptr || target == nullptr) return Failed;
    // A group cannot go into itself or into one of its own members.
    if (asset == target) return Failed;
    // If A holds B, moving A into B would close a loop cut off from the rest of the tree.
    if (auto* moved = dynamic_cast<KxBasicGroupAsset*>(asset))
        if (moved->assetIsInGroup(target) != 0) return Failed;
    // The asset tree says where the asset is; its row says what precedes it.
    KxBasicGroupAsset* current = assets->findParent(&element);
    if (current == nullptr) return Failed;
    KxLGRowList* oldRows = groupCmdRowListOf(asset);
    // Taken before the removal, which changes both the member list and the rows. For Y in X, Y, Z
    // this records index 1 and X as the preceding row.
    oldGroup = *current->getId();
    previous = groupCmdIdOf(oldRows != nullptr ? oldRows->getElementPrevious(asset) : nullptr);
    oldIndex = groupCmdIndexIn(current, asset);
    // Both must match: the same group with another anchor is still a move, one that only reorders
    // the rows.
    if (oldGroup == newGroup && previous == anchor) return ExecutedNoRecord;

    assets->removeAssetFromGroup(current, asset);
    assets->appendAssetToGroup(target, asset);
    // The row can be placed only once the asset belongs to the target, since the row lists follow
    // membership.
    if (KxLGRowList* rows = groupCmdRowList(target))
        rows->moveElement(asset, groupCmdElement(meta, anchor));
    return Executed;
}

// The asset is taken from whatever group holds it now, which need not be newGroup. Unexecuted is
// returned even when something is gone and nothing could be put back.
QbCmd::Result KxChangeGroupCmd::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxAssetMgr* assets = groupCmdAssets(meta);
    KxAsset* asset = assets != nullptr ? assets->findAsset(&element) : nullptr;
    KxBasicGroupAsset* former = assets != nullptr ? groupCmdGroup(assets, oldGroup) : nullptr;
    KxBasicGroupAsset* current = assets != nullptr ? assets->findParent(&element) : nullptr;
    if (asset == nullptr || former == nullptr || current == nullptr) return Unexecuted;
    assets->removeAssetFromGroup(current, asset);
    // Back at its former place in the member list, so that undoing a run of
    // moves leaves the old group's order as it was.
    if (oldIndex >= 0)
        assets->insertAssetInGroup(static_cast<unsigned long>(oldIndex), former, asset);
    else
        assets->appendAssetToGroup(former, asset);
    // The former neighbour is looked up by id; if it no longer exists the row goes first.
    if (KxLGRowList* rows = groupCmdRowList(former))
        rows->moveElement(asset, groupCmdElement(meta, previous));
    return Unexecuted;
}

// KxUngroupCmd

KxUngroupCmd::KxUngroupCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), group(KxElementId::mygInvalidID) {
    setLocalName(QbString("group"), 6);
    setToolTip(QbString("group"), 7);
}

KxUngroupCmd::KxUngroupCmd(const KxUngroupCmd& other) : KxCmd(other), group(other.group) {}

KxUngroupCmd::~KxUngroupCmd() = default;

const QbString& KxUngroupCmd::doGetType() {
    static const QbString name("KxUngroupCmd");
    return name;
}

bool KxUngroupCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxUngroupCmd::clone() const { return new (std::nothrow) KxUngroupCmd(*this); }

void KxUngroupCmd::setAsset(KxAsset* asset) {
    if (asset != nullptr) group = *asset->getId();
}

// The id is checked before the manager is fetched, so the registered prototype, which has neither,
// still returns Executed.
QbCmd::Result KxUngroupCmd::doExecute() {
    if (!group.isValid()) return Executed;
    KxAssetMgr* assets = groupCmdAssets(getMetaMgr());
    // Ungrouping asks for a KxGroupAsset, not just any basic group.
    auto* held =
        assets != nullptr ? dynamic_cast<KxGroupAsset*>(assets->findAsset(&group)) : nullptr;
    if (held == nullptr) return Failed;
    // A redo records the members anew, so ids from the earlier run must not remain.
    formerMembers.clear();
    // The first member is taken each time because a removal shifts the others down: A, B, C is
    // recorded in just that order. Counting from the starting size bounds the loop even if a
    // removal has no effect.
    for (long n = held->getSize(); n > 0; --n) {
        KxAsset* member = held->get(0);
        if (member == nullptr) break;
        formerMembers.push_back(*member->getId());
        assets->removeAssetFromGroup(held, member);
    }
    return Executed;
}

QbCmd::Result KxUngroupCmd::doUnexecute() {
    if (!group.isValid()) return Unexecuted;
    KxAssetMgr* assets = groupCmdAssets(getMetaMgr());
    auto* held =
        assets != nullptr ? dynamic_cast<KxBasicGroupAsset*>(assets->findAsset(&group)) : nullptr;
    if (held == nullptr) return Unexecuted;
    // Appending in recorded order restores the sequence, as the group was emptied by the run being
    // undone. Members deleted since then are skipped and the rest keep their order.
    for (const KxElementId& memberId : formerMembers)
        if (KxAsset* member = memberId.isValid() ? assets->findAsset(&memberId) : nullptr)
            assets->appendAssetToGroup(held, member);
    return Unexecuted;
}
