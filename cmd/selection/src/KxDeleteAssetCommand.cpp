/*
 * Deletes an asset along with its group members and its effects, and can undo it. Dependents go
 * first, through child commands; then the asset leaves the document and this command holds it,
 * with `owned` telling which side must free it. Undo here puts back just the asset, its parent
 * group and its row position, as the children carry their own undo. The asset has to be set before
 * execute, and execute and undo must alternate, which the checks on `owned` enforce.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxElementType.h>
#include <framework/KxGroupAsset.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxSelectionMgr.h>
#include <selection/KxDeleteAssetCommand.h>
#include <selection/KxSetAssetCommand.h>

#include <new>
#include <vector>

#include "KxDeleteSteps.h"
#include "KxSelectionLookup.h"

namespace {
// The text asset's members go with it; they are not deleted one by one.
bool delAssetIsLetter(const KxAsset* asset) {
    // The type is looked up by name. If the name is unknown the answer is false, and the asset's
    // members are then deleted like those of an ordinary group.
    const KxElementType type = KxElementType::fromName(QbString("LetterAsset"));
    return !type.isBad() && asset->isOfType(type);
}
}  // namespace

KxDeleteAssetCommand::KxDeleteAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), previousRowElementId(kxsel::invalidId()) {
    kxsel::setNames(this, 15);
}

// The asset and its ownership are not taken from the other command, since two commands owning one
// asset would both free it.
KxDeleteAssetCommand::KxDeleteAssetCommand(const KxDeleteAssetCommand& other)
    : KxCmd(other), previousRowElementId(kxsel::invalidId()) {}

// `owned` is true between an execute and its undo, when the asset is out of the document and
// nobody else would free it. After an undo the document has it again and it must survive this
// command.
KxDeleteAssetCommand::~KxDeleteAssetCommand() {
    if (owned && asset != nullptr) {
        asset->destroy();
        delete asset;
    }
}

const QbString& KxDeleteAssetCommand::doGetType() {
    static const QbString name("KxDeleteAssetCommand");
    return name;
}

bool KxDeleteAssetCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxDeleteAssetCommand::clone() const {
    return new (std::nothrow) KxDeleteAssetCommand(*this);
}

// Works from the asset's dependents inwards: group members, then effects that are not initiators,
// then initiators with what they alone reach. The first child that does not answer Executed ends
// the work, and doExecute rolls back.
QbCmd::Result KxDeleteAssetCommand::deleteMembersAndEffects() {
    KxMetaMgr* meta = getMetaMgr();
    KxBasicGroupAsset* group = kxsel::asGroup(asset);
    if (group != nullptr && !delAssetIsLetter(asset)) {
        // Last member first: undo, last child first, appends them back in
        // their old order.
        while (group->getSize() > 0) {
            KxAsset* member = group->get(group->getSize() - 1);
            auto* child = new (std::nothrow) KxDeleteAssetCommand(QbString("Delete Child"), meta);
            if (child != nullptr) child->setAsset(member);
            if (const Result r = kxdel::runChild(meta, child); r != Executed) return r;
            // A child that reports success but leaves the member in its place would make this loop
            // endless.
            if (group->getSize() > 0 && group->get(group->getSize() - 1) == member) return Failed;
        }
    }
    // A copy, because each deletion changes the asset's own list while this loop walks it.
    const std::vector<KxEffect*> onAsset = asset->getEffectList();
    for (auto it = onAsset.rbegin(); it != onAsset.rend(); ++it)
        if ((*it)->isInitiator() == 0)
            if (const Result r = kxdel::deleteEffect(meta, *it, ""); r != Executed) return r;
    // Only initiators are left; each deletion takes one off the list.
    while (!asset->getEffectList().empty()) {
        KxEffect* initiator = asset->getEffectList().front();
        // Has to come before the initiator's own deletion, which removes the wires that lead to
        // these effects. It may also shorten the asset's list by more than one, so the loop reads
        // the front anew each round.
        if (const Result r = kxdel::deleteReachedOnlyBy(meta, initiator); r != Executed) return r;
        if (const Result r = kxdel::deleteEffect(meta, initiator, "DeleteEffect"); r != Executed)
            return r;
        if (!asset->getEffectList().empty() && asset->getEffectList().front() == initiator)
            return Failed;
    }
    return Executed;
}

// Empties the later slots that hold the asset in effects that stay in the document. For an effect
// with three slots and the asset in slot 2, slot 1 is passed over and one KxSetAssetCommand runs
// with index 2 and no asset given.
QbCmd::Result KxDeleteAssetCommand::clearSecondaryUses() {
    KxMetaMgr* meta = getMetaMgr();
    // Each effect once: one listed without a slot from 1 on that holds the
    // asset would otherwise be taken again and again.
    const std::vector<KxEffect*> users = asset->getSecondaryEffectList();
    for (KxEffect* user : users) {
        for (uint32_t slot = 1; slot < user->getNumAssets(); ++slot) {
            if (user->getAsset(slot) != asset) continue;
            auto* clear = new (std::nothrow) KxSetAssetCommand(QbString(""), meta);
            if (clear == nullptr) return Failed;
            clear->setEffectId(user->getId());
            clear->setIndex(slot);
            if (const Result r = kxdel::runChild(meta, clear); r != Executed) return r;
        }
    }
    return Executed;
}

// A failure can only come before deleteAsset, so the asset is still in the document when the
// children are rolled back.
QbCmd::Result KxDeleteAssetCommand::doExecute() {
    const Result r = executeSteps();
    return r == Executed ? r : kxdel::rollBack(this, r);
}

QbCmd::Result KxDeleteAssetCommand::executeSteps() {
    KxMetaMgr* meta = getMetaMgr();
    KxAssetMgr* assets = kxsel::assetMgr(meta);
    if (assets == nullptr || asset == nullptr || owned) return Failed;
    KxLGRowList* rows = kxdel::rowListOf(asset);
    // Noted before anything is removed, while the row still has its neighbour. An id is saved
    // because the neighbour may itself be gone by the time of an undo.
    previousRowElementId = kxsel::idOf(rows != nullptr ? rows->getElementPrevious(asset) : nullptr);
    if (const Result r = deleteMembersAndEffects(); r != Executed) return r;
    if (const Result r = clearSecondaryUses(); r != Executed) return r;
    if (const Result r = kxdel::deselect(meta, asset); r != Executed) return r;
    if (auto* own = dynamic_cast<KxLGRowList*>(asset->getGenericData("RowList")))
        own->reparentEffects();
    // Takes the asset out without freeing it: it is used on the next line and freed by the
    // destructor. The answer is the parent group that undo needs.
    formerParent = assets->deleteAsset(asset, 0, 0);
    asset->removeCallbacks();
    owned = true;
    return Executed;
}

QbCmd::Result KxDeleteAssetCommand::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxAssetMgr* assets = kxsel::assetMgr(meta);
    if (assets == nullptr || asset == nullptr || !owned) return Failed;
    if (assets->addAsset(asset, 0, 0) == 0) return Failed;
    // With a null or top-level former parent the asset stays where addAsset put it. Otherwise it
    // is first removed from its present group, so that it does not end up in two.
    if (formerParent != nullptr && formerParent != assets->getTopLevelGroup()) {
        if (KxBasicGroupAsset* now = assets->findParent(asset->getId())) now->remove(asset);
        formerParent->append(asset);
    }
    asset->addCallbacks();
    formerParent = nullptr;
    owned = false;
    // Comes last, because the asset must be back under its parent before its row list can be
    // found. If it had no predecessor the saved id is invalid and moveElement gets null.
    if (KxLGRowList* rows = kxdel::rowListOf(asset))
        rows->moveElement(asset, kxdel::findRowElement(meta, previousRowElementId));
    return Unexecuted;
}
