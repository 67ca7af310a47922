/*
 * Deletes one effect and can undo it. Sources wired into the effect are first joined to matching
 * targets behind it, then its wires are deleted, it is deselected and its asset slots are cleared,
 * each by child commands. Last, the effect leaves the document and this command holds it, as
 * `owned` records. Undo here returns the effect and its place in the row list; wires and slots
 * come back through the children's own undo.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxGenericDataContainer.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxSelectionMgr.h>
#include <selection/KxAddWireCmd.h>
#include <selection/KxDeleteEffectCommand.h>
#include <selection/KxDeleteWireCmd.h>
#include <selection/KxSetAssetCommand.h>

#include <new>
#include <vector>

#include "KxDeleteSteps.h"
#include "KxSelectionLookup.h"

namespace {
// Gives an empty name for a null effect, a missing policy or an index without a description, so
// callers need no checks of their own.
QbString delEffectInputName(const KxEffect* effect, uint32_t index) {
    const KxEffectPolicy* policy = effect != nullptr ? effect->getPolicy() : nullptr;
    const KxEffectPolicy::ConnectionDesc* desc =
        policy != nullptr ? policy->getInput(index) : nullptr;
    return desc != nullptr ? desc->name : QbString("");
}

}  // namespace

KxDeleteEffectCommand::KxDeleteEffectCommand(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), rowOwnerId(kxsel::invalidId()), previousRowElementId(kxsel::invalidId()) {
    kxsel::setNames(this, 15);
}

// The clone gets neither the effect nor its row position. A shared effect would be freed by both
// commands.
KxDeleteEffectCommand::KxDeleteEffectCommand(const KxDeleteEffectCommand& other)
    : KxCmd(other), rowOwnerId(kxsel::invalidId()), previousRowElementId(kxsel::invalidId()) {}

// Frees the effect only while the deletion stands; once undone, it belongs to the document again.
KxDeleteEffectCommand::~KxDeleteEffectCommand() {
    if (owned && effect != nullptr) {
        effect->destroy();
        delete effect;
    }
}

const QbString& KxDeleteEffectCommand::doGetType() {
    static const QbString name("KxDeleteEffectCommand");
    return name;
}

bool KxDeleteEffectCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxDeleteEffectCommand::clone() const {
    return new (std::nothrow) KxDeleteEffectCommand(*this);
}

// Joins around the effect, then deletes its wires. Say P feeds its input "x" and it feeds input
// "x" of Q: a wire from P to Q is added. If Q's input has another name, the pair is passed over.
// Each input wire is tried with each output wire, so 2 inputs and 3 outputs give at most 6 joins.
QbCmd::Result KxDeleteEffectCommand::bridgeAndUnwire() {
    KxMetaMgr* meta = getMetaMgr();
    // Snapshots: the children change the effect's wire lists.
    std::vector<const KxWire*> inputs, outputs;
    for (uint32_t i = 0; i < effect->getNumInputWires(); ++i)
        inputs.push_back(effect->getInputWire(i));
    for (uint32_t i = 0; i < effect->getNumOutputWires(); ++i)
        outputs.push_back(effect->getOutputWire(i));
    for (const KxWire* in : inputs) {
        // A loop wire starts at the effect being deleted, so a join made from it would hang on
        // that effect again. Outputs leading back to it are skipped below for the same reason.
        if (in->getFromEffect() == effect) continue;
        // Names are compared, not indexes, because the target may have another policy that numbers
        // its inputs differently.
        const QbString tap = delEffectInputName(effect, in->getToIndex());
        for (const KxWire* out : outputs) {
            KxEffect* target = out->getToEffect();
            if (target == nullptr || target == effect ||
                !(delEffectInputName(target, out->getToIndex()) == tap))
                continue;
            auto* add = new (std::nothrow) KxAddWireCmd(QbString(""), meta);
            if (add == nullptr) return Failed;
            add->setEventOut(in->getFromEffect()->getId(), in->getFromIndex());
            add->setEventIn(target->getId(), out->getToIndex());
            // A join that exists already is no reason to stop deleting.
            const Result r = kxdel::runChild(meta, add);
            if (r != Executed && r != ExecutedNoRecord) return r;
        }
    }
    // Ids, not pointers: each deletion frees its wire. A loop wire is both
    // an input and an output; it is deleted once, with the inputs.
    std::vector<KxElementId> doomed;
    // With inputs a, L and outputs L, b, where L is a loop wire, the order is L, a, b. Undo runs
    // backwards, b, a, L, so the inputs return in their old order.
    for (auto it = inputs.rbegin(); it != inputs.rend(); ++it) doomed.push_back(*(*it)->getId());
    for (auto it = outputs.rbegin(); it != outputs.rend(); ++it)
        if ((*it)->getToEffect() != effect) doomed.push_back(*(*it)->getId());
    for (const KxElementId& wireId : doomed) {
        auto* cmd = new (std::nothrow) KxDeleteWireCmd(QbString(""), meta);
        if (cmd != nullptr) cmd->setWireId(&wireId);
        if (const Result r = kxdel::runChild(meta, cmd); r != Executed) return r;
    }
    return Executed;
}

// As with assets, the steps that can fail precede the removal, so a rollback finds the effect
// still in the document.
QbCmd::Result KxDeleteEffectCommand::doExecute() {
    const Result r = executeSteps();
    return r == Executed ? r : kxdel::rollBack(this, r);
}

QbCmd::Result KxDeleteEffectCommand::executeSteps() {
    KxMetaMgr* meta = getMetaMgr();
    KxEffectMgr* effects = kxsel::effectMgr(meta);
    if (effects == nullptr || effect == nullptr || owned) return Failed;
    // Cleared on each run, so that a redo cannot use a row position left from an earlier execute.
    rowOwnerId = kxsel::invalidId();
    previousRowElementId = kxsel::invalidId();
    // Only logic elements have their row position saved. The list is remembered through the id of
    // its owning element, since the list object may not outlast the deletion.
    if (effect->isLogicElement() != 0) {
        if (KxLGRowList* list = kxdel::rowListOf(effect)) {
            rowOwnerId = kxsel::idOf(list->getElement());
            previousRowElementId = kxsel::idOf(list->getElementPrevious(effect));
        }
    }
    effect->detachEffectXform();
    if (const Result r = bridgeAndUnwire(); r != Executed) return r;
    if (const Result r = kxdel::deselect(meta, effect); r != Executed) return r;
    // Starts at slot 0, unlike the clearing done for a deleted asset, because here the effect
    // itself goes and must let go of its primary asset too. Each slot is a child command, so undo
    // fills it again.
    for (uint32_t slot = 0; slot < effect->getNumAssets(); ++slot) {
        auto* clear = new (std::nothrow) KxSetAssetCommand(QbString(""), meta);
        if (clear == nullptr) return Failed;
        clear->setEffectId(effect->getId());
        clear->setIndex(slot);
        if (const Result r = kxdel::runChild(meta, clear); r != Executed) return r;
    }
    // The effect is removed but not freed, as the next line and a later undo still use it.
    effects->deleteEffect(effect, 0);
    effect->removeCallbacks();
    owned = true;
    return Executed;
}

QbCmd::Result KxDeleteEffectCommand::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxEffectMgr* effects = kxsel::effectMgr(meta);
    if (effects == nullptr || effect == nullptr || !owned) return Failed;
    // The effect has to be back in the document before its row list is looked up below.
    effects->addEffect(effect, 0);
    owned = false;
    effect->addCallbacks();
    if (effect->isLogicElement() != 0 && rowOwnerId.isValid()) {
        // Adding the effect may have put it in some list already. It is taken out first so that it
        // does not stand in two.
        if (KxLGRowList* now = kxdel::rowListOf(effect)) now->removeElement(effect);
        KxAsset* owner = kxsel::findAsset(meta, rowOwnerId);
        auto* list = owner != nullptr ? dynamic_cast<KxLGRowList*>(owner->getGenericData("RowList"))
                                      : nullptr;
        // An invalid saved id gives null here, which stands for an effect that had no predecessor
        // in the list.
        if (list != nullptr)
            list->addElement(effect, kxdel::findRowElement(meta, previousRowElementId));
    }
    return Unexecuted;
}
