/*
 * Turns wiring and moving gestures into lists of undoable commands and runs them. The editing
 * methods read the selection and the present wires and only queue commands, so the graph stays
 * unchanged while they walk it. executeCmdChain then cancels adds and deletes of the same wire,
 * runs the rest in list order and leaves the list empty. Wire commands come from one installed
 * KxLGCmdSource; without it no wire command is queued. Moves sort the selection by row height
 * first, so the elements keep their order at the new place.
 */
#include <basics/QbCmd.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectMgrServices.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGCmdSource.h>
#include <linkgraph/KxLGCommands.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTapId.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>

#include "KxLGLookup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Not owned: install only stores the pointer, so the source has to outlive its time here and be
// uninstalled before it is destroyed.
const KxLGCmdSource* installedCmdSource = nullptr;

using CmdList = QbLinkedListOf<KxCmd*>;

// Builders skip what the source could not make.
void appendRewireCmd(CmdList& list, KxCmd* cmd) {
    if (cmd != nullptr) list.append(cmd);
}

// Gives 0 for a missing element or id, so wire ends can be compared without null checks.
uint32_t rewireNumber(const KxElement* element) {
    return element != nullptr && element->getId() != nullptr ? element->getId()->getIdNum() : 0;
}

void addRewireWire(CmdList& list, KxMetaMgr* meta, const char* name, KxEffect* from, long fromIndex,
                   KxEffect* to, long toIndex) {
    // Callers may pass a tap index straight from getTapIndex: a negative index, like a null effect
    // or a missing source, queues nothing.
    const KxLGCmdSource* source = KxLGCmdSource::get();
    if (source == nullptr || from == nullptr || to == nullptr || fromIndex < 0 || toIndex < 0)
        return;
    appendRewireCmd(list, source->addWire(QbString(name), meta, from->getId(),
                                          static_cast<unsigned long>(fromIndex), to->getId(),
                                          static_cast<unsigned long>(toIndex)));
}

void deleteRewireWire(CmdList& list, KxMetaMgr* meta, const char* name, const KxWire* wire) {
    const KxLGCmdSource* source = KxLGCmdSource::get();
    if (source == nullptr || wire == nullptr) return;
    appendRewireCmd(list, source->deleteWire(QbString(name), meta, wire->getId()));
}

// The wire's source reaches `effect` only through a loop back to it.
bool wireIsLooping(const KxWire* wire, KxEffect* effect) {
    // A source without an effect row counts as not looping.
    KxLGEffectRow* row = kxlg::effectRowOf(wire->getFromEffect());
    return row != nullptr && row->allRoadsLeadToRome(effect);
}

// A null element counts as unselected, so a wire without a source effect is treated as coming from
// outside.
bool rewireSelected(KxMetaMgr* meta, KxSelectableElement* element) {
    KxSelectionMgr* selection = kxlg::selectionMgr(meta);
    return selection != nullptr && element != nullptr && selection->elementIsSelected(element);
}

// Takes a copy of the selection, so callers can sort it and do not depend on the manager's indices
// while they build commands.
std::vector<KxSelectableElement*> selectedElements(KxMetaMgr* meta) {
    std::vector<KxSelectableElement*> out;
    KxSelectionMgr* selection = kxlg::selectionMgr(meta);
    if (selection == nullptr) return out;
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i)
        if (KxSelectableElement* e = selection->getSelectedElement(static_cast<int>(i)))
            out.push_back(e);
    return out;
}

std::vector<KxEffect*> selectedEffects(KxMetaMgr* meta) {
    std::vector<KxEffect*> out;
    for (KxSelectableElement* e : selectedElements(meta))
        if (auto* effect = dynamic_cast<KxEffect*>(e)) out.push_back(effect);
    return out;
}

template <class T>
void sortByRow(std::vector<T*>& elements) {
    if (elements.size() < 2) return;
    // The comparators read element pointers; convert rather than reinterpret.
    std::vector<KxElement*> sorted(elements.begin(), elements.end());
    // qsort promises no order for equal heights, so elements at the same y may come out either way
    // round.
    std::qsort(sorted.data(), sorted.size(), sizeof(KxElement*), &heightSort);
    for (size_t i = 0; i < sorted.size(); ++i) elements[i] = static_cast<T*>(sorted[i]);
}

// The add and the delete of one wire cancel each other; true when a pair
// was found and removed.
bool cancelOneWirePair(CmdList& list, KxMetaMgr* meta, const KxLGCmdSource& source) {
    // A delete command yields just a wire id, so the effect manager is needed to find that wire's
    // ends; without it nothing can be paired.
    auto* wires =
        meta != nullptr ? dynamic_cast<KxEffectMgrServices*>(meta->getEffectMgr()) : nullptr;
    if (wires == nullptr) return false;
    for (uint32_t a = 0; a < list.getSize(); ++a) {
        KxLGCmdSource::WireEnds ends;
        if (!source.addedWire(*list.get(a), ends)) continue;
        for (uint32_t d = 0; d < list.getSize(); ++d) {
            const KxElementId* id = source.deletedWire(*list.get(d));
            const KxWire* wire = id != nullptr ? wires->findWire(id->getIdNum()) : nullptr;
            // A pair matches when both effects and both tap indices agree; a wire between the same
            // effects on other taps is left alone.
            if (wire == nullptr || rewireNumber(wire->getFromEffect()) != ends.fromNumber ||
                rewireNumber(wire->getToEffect()) != ends.toNumber ||
                wire->getFromIndex() != ends.fromIndex || wire->getToIndex() != ends.toIndex)
                continue;
            // The add is fetched before anything is removed, while index a still points at it.
            KxCmd* add = list.get(a);
            KxCmd* del = list.remove(d);
            // Removing d moves later entries down by one. With a = 5 and d = 2 the add is now at
            // 4; with a = 2 and d = 5 it is still at 2.
            list.remove(a < d ? a : a - 1);
            QbCmd::dispose(del);
            QbCmd::dispose(add);
            // The loop positions are stale after two removals, so the search stops here and the
            // caller starts it again.
            return true;
        }
    }
    return false;
}
}  // namespace

const KxLGCmdSource* KxLGCmdSource::get() { return installedCmdSource; }

void KxLGCmdSource::install(const KxLGCmdSource* source) { installedCmdSource = source; }

// Clears the slot only for the source that holds it, so a late uninstall of an older source does
// not remove its successor.
void KxLGCmdSource::uninstall(const KxLGCmdSource* source) {
    if (installedCmdSource == source) installedCmdSource = nullptr;
}

uint32_t KxLGTopLevel::flagsOf(const plat::ui::Mods& mods) {
    return (mods.shift ? flagShift : 0u) | (mods.ctrl ? flagControl : 0u);
}

// These effects are refused both as the target of a dropped wire and, through
// okToRewireEffectsInSelection, when a selection is rewired.
bool effectIsWithMouseEffect(const KxEffect* effect) {
    for (const char* kind : {"HandTwistEffect", "HandRollEffect", "HandDragEffect"})
        if (kxlg::isOfKind(effect, kind)) return true;
    return false;
}

// A qsort comparator whose arguments point to KxElement pointers; an array of another pointer type
// has to be converted first, as sortByRow does. Elements without a row widget count as y 0.
// Comparing instead of subtracting avoids squeezing a long difference into an int.
int heightSort(const void* a, const void* b) {
    const auto* x = *static_cast<KxElement* const*>(a);
    const auto* y = *static_cast<KxElement* const*>(b);
    auto* rx = x != nullptr ? dynamic_cast<KxLGWidget*>(x->getGenericData("Row")) : nullptr;
    auto* ry = y != nullptr ? dynamic_cast<KxLGWidget*>(y->getGenericData("Row")) : nullptr;
    const long yx = rx != nullptr ? rx->getLocation().y : 0;
    const long yy = ry != nullptr ? ry->getLocation().y : 0;
    return yx < yy ? -1 : (yx > yy ? 1 : 0);
}

// Orders by the x of the sequences under the same array rule as heightSort; an element without a
// sequence counts as x 0.
int sequenceSort(const void* a, const void* b) {
    const KxLGSequence* sx = kxlg::sequenceOf(*static_cast<KxElement* const*>(a));
    const KxLGSequence* sy = kxlg::sequenceOf(*static_cast<KxElement* const*>(b));
    const long xx = sx != nullptr ? sx->getLocation().x : 0;
    const long xy = sy != nullptr ? sy->getLocation().x : 0;
    return xx < xy ? -1 : (xx > xy ? 1 : 0);
}

// Takes over the commands in the list, which is empty when this returns. With asChain they run
// between beginChain and endChain and the chain's head gets the undo name; otherwise undoNameId is
// not used.
void KxLGTopLevel::executeCmdChain(QbLinkedListOf<KxCmd*>& list, long undoNameId, bool asChain) {
    // Drawing a wire that already exists queues its add and its delete. Both go here, before the
    // empty test, so such a gesture opens no chain.
    if (const KxLGCmdSource* source = KxLGCmdSource::get())
        while (cancelOneWirePair(list, metaMgr, *source)) {}
    if (list.getSize() == 0) return;
    auto* cmds = metaMgr != nullptr ? dynamic_cast<KxCmdMgr*>(metaMgr->getCmdMgr()) : nullptr;
    if (cmds == nullptr) {
        std::fprintf(stderr,
                     "KxLGTopLevel::executeCmdChain: the document has no command manager\n");
        while (list.getSize() > 0) QbCmd::dispose(list.remove(0));
        return;
    }
    if (asChain) cmds->beginChain();
    bool failed = false;
    while (list.getSize() > 0) {
        KxCmd* cmd = list.remove(0);
        // After a failure the remaining commands are disposed of unrun. Those that already ran are
        // not undone here.
        if (failed)
            QbCmd::dispose(cmd);
        else
            failed = KxCmdMgr::executeFor(metaMgr, cmd) == QbCmd::Failed;
    }
    if (!asChain) return;
    // The chain is closed even after a failure, and a null head simply gets no name.
    if (KxCmd* head = cmds->endChain())
        head->setLocalName(QbString(kxlg::moduleName), static_cast<unsigned int>(undoNameId));
}

// Wires the tap stored by startWiring to the given input. Both taps must be real and lead from an
// output to an input; otherwise the call does nothing.
void KxLGTopLevel::wireTo(uint32_t flags, long toTapId) {
    if (toTapId < 0 || clickCode < 0) return;
    const KxLGTapSpecifier from(static_cast<uint32_t>(clickCode), metaMgr);
    const KxLGTapSpecifier to(static_cast<uint32_t>(toTapId), metaMgr);
    KxEffect* fromEffect = from.getEffect();
    KxEffect* toEffect = to.getEffect();
    if (fromEffect == nullptr || toEffect == nullptr || !from.isReal() || !to.isReal() ||
        from.getTapInputOutput() != KxLGTapSpecifier::Output ||
        to.getTapInputOutput() != KxLGTapSpecifier::Input)
        return;
    KxLGEffectRow* fromRow = kxlg::effectRowOf(fromEffect);
    // Decides which old wires the new one replaces: a looping wire replaces looping ones, any
    // other replaces those that do not loop. An effect can so keep its outside trigger while its
    // loop is rewired.
    const bool looping = fromRow != nullptr && fromRow->allRoadsLeadToRome(toEffect);
    // An effect may restart itself when it stops; no other self-wire.
    const bool restartsItself =
        from.getTapType() == KxEffect::TAP_STOP_TIME && to.getTapType() == KxEffect::TAP_START;
    // Logic elements are exempt and may feed themselves through any of their taps.
    if (fromEffect == toEffect && fromEffect->isLogicElement() == 0 && !restartsItself) return;
    CmdList list;
    addRewireWire(list, metaMgr, "Add Wire", fromEffect, from.getTapIndex(), toEffect,
                  to.getTapIndex());
    // Shift keeps the existing wires and adds the new one beside them.
    if ((flags & flagShift) == 0) {
        if (looping)
            removeLoopingInputWires(list, toEffect, to.getTapIndex());
        else
            removeSelectInputWires(list, toEffect, to.getTapIndex(), false);
    }
    executeCmdChain(list, 13, true);
}

// Queues deletes for the wires at one input. Looping wires are spared unless force is set.
void KxLGTopLevel::removeSelectInputWires(QbLinkedListOf<KxCmd*>& list, KxEffect* effect,
                                          long inputIndex, bool force) {
    if (effect == nullptr || inputIndex < 0) return;
    for (uint32_t i = 0; i < effect->getNumInputWires(); ++i) {
        const KxWire* wire = effect->getInputWire(i);
        // The negative index was rejected above, so the cast to unsigned cannot turn -1 into a
        // huge index.
        if (wire == nullptr || wire->getToIndex() != static_cast<uint32_t>(inputIndex)) continue;
        if (force || !wireIsLooping(wire, effect))
            deleteRewireWire(list, metaMgr, "Delete Wire", wire);
    }
}

// The counterpart of removeSelectInputWires without force: together they cover each wire of an
// input exactly once.
void KxLGTopLevel::removeLoopingInputWires(QbLinkedListOf<KxCmd*>& list, KxEffect* effect,
                                           long inputIndex) {
    if (effect == nullptr || inputIndex < 0) return;
    for (uint32_t i = 0; i < effect->getNumInputWires(); ++i) {
        const KxWire* wire = effect->getInputWire(i);
        if (wire != nullptr && wire->getToIndex() == static_cast<uint32_t>(inputIndex) &&
            wireIsLooping(wire, effect))
            deleteRewireWire(list, metaMgr, "Delete Wire", wire);
    }
}

// Gives destination the triggers that source's row reports for its start tap. Taps of the source
// or of the destination itself are left out, so no copy leads back from the effect being bypassed
// or makes a self-wire.
void KxLGTopLevel::copyInputWires(QbLinkedListOf<KxCmd*>& list, KxEffect* source,
                                  KxEffect* destination, long inputIndex) {
    KxLGEffectRow* row = kxlg::effectRowOf(source);
    if (row == nullptr || destination == nullptr) return;
    std::vector<KxLGTapSpecifier> taps;
    row->findConnectionsNotInSelection(KxEffect::TAP_START, taps);
    for (const KxLGTapSpecifier& tap : taps)
        if (tap.getEffect() != source && tap.getEffect() != destination)
            addRewireWire(list, metaMgr, "Add Wire", tap.getEffect(), tap.getTapIndex(),
                          destination, inputIndex);
}

// Cuts the selection off from outside triggers. Wires between selected effects stay, and so do
// wires to inputs other than start and stop.
void KxLGTopLevel::removeInputWiresInSelection(QbLinkedListOf<KxCmd*>& list) {
    for (KxEffect* effect : selectedEffects(metaMgr)) {
        const long start = effect->getTapIndex(KxEffect::TAP_START);
        const long stop = effect->getTapIndex(KxEffect::TAP_STOP);
        for (uint32_t i = 0; i < effect->getNumInputWires(); ++i) {
            const KxWire* wire = effect->getInputWire(i);
            if (wire == nullptr || rewireSelected(metaMgr, wire->getFromEffect())) continue;
            const long to = static_cast<long>(wire->getToIndex());
            // An effect may lack one of these taps; the test for 0 or more keeps a missing index
            // from being compared at all.
            if ((start >= 0 && to == start) || (stop >= 0 && to == stop))
                deleteRewireWire(list, metaMgr, "Delete Wire", wire);
        }
    }
}

// Only the heads of the selection get the source's triggers. With A wired to B and both selected,
// B is already fed by A, so A alone receives them. A wire from an effect to itself does not count
// as being fed.
void KxLGTopLevel::copyInputWiresToEffectsInSelection(QbLinkedListOf<KxCmd*>& list,
                                                      KxEffect* source) {
    for (KxEffect* effect : selectedEffects(metaMgr)) {
        bool fedBySelection = false;
        for (uint32_t i = 0; i < effect->getNumInputWires() && !fedBySelection; ++i) {
            const KxWire* wire = effect->getInputWire(i);
            KxEffect* from = wire != nullptr ? wire->getFromEffect() : nullptr;
            fedBySelection = from != nullptr && from != effect && rewireSelected(metaMgr, from);
        }
        if (!fedBySelection)
            copyInputWires(list, source, effect, effect->getTapIndex(KxEffect::TAP_START));
    }
}

// Selected effects that now have a trigger from outside get a wire from the given output to their
// start. Effects fed only from within the selection, or not at all, are left as they are. The old
// outside wires are not removed here.
void KxLGTopLevel::wireEffectsInSelectionFrom(QbLinkedListOf<KxCmd*>& list, KxEffect* fromEffect,
                                              long outputIndex) {
    for (KxEffect* effect : selectedEffects(metaMgr)) {
        bool fedFromOutside = false;
        for (uint32_t i = 0; i < effect->getNumInputWires() && !fedFromOutside; ++i) {
            const KxWire* wire = effect->getInputWire(i);
            KxEffect* from = wire != nullptr ? wire->getFromEffect() : nullptr;
            fedFromOutside = from != nullptr && from != effect && !rewireSelected(metaMgr, from);
        }
        if (fedFromOutside)
            addRewireWire(list, metaMgr, "Add Wire", fromEffect, outputIndex, effect,
                          effect->getTapIndex(KxEffect::TAP_START));
    }
}

// Takes the selected effects out of their chains and bridges the gap. With X wired to A, A to Y
// and only A selected, A to Y is deleted, X to Y is added if A's row reports X's tap, and
// removeInputWiresInSelection deletes X to A.
void KxLGTopLevel::orphanEffectsInSelection(QbLinkedListOf<KxCmd*>& list) {
    for (KxEffect* effect : selectedEffects(metaMgr)) {
        const long outputs[] = {effect->getTapIndex(KxEffect::TAP_START_TIME),
                                effect->getTapIndex(KxEffect::TAP_STOP_TIME),
                                effect->getTapIndex(KxEffect::TAP_END_CYCLE_TIME)};
        for (uint32_t i = 0; i < effect->getNumOutputWires(); ++i) {
            const KxWire* wire = effect->getOutputWire(i);
            if (wire == nullptr || rewireSelected(metaMgr, wire->getToEffect())) continue;
            const long from = static_cast<long>(wire->getFromIndex());
            // Only wires from the three timing outputs are bridged; other outputs keep theirs. The
            // test for index 0 or more skips taps the effect does not have.
            if (std::none_of(std::begin(outputs), std::end(outputs),
                             [from](long index) { return index >= 0 && index == from; }))
                continue;
            deleteRewireWire(list, metaMgr, "Delete Wire", wire);
            copyInputWires(list, effect, wire->getToEffect(),
                           static_cast<long>(wire->getToIndex()));
        }
    }
    // Outside inputs are cut even for effects without an output to bridge.
    removeInputWiresInSelection(list);
}

void KxLGTopLevel::orphanEffectsInSelection() {
    CmdList list;
    orphanEffectsInSelection(list);
    // No chain is opened, so the 0 is never used as a name.
    executeCmdChain(list, 0, false);
}

// Bypasses a stop output: each target of its wires is fed by the effect's own triggers instead.
// With X wired to E and E's stop to Y, the result is X wired to Y, while X to E stays.
void KxLGTopLevel::rewireStopOutput(KxEffect* effect, long stopIndex) {
    if (effect == nullptr || stopIndex < 0) return;
    CmdList list;
    const KxLGCmdSource* source = KxLGCmdSource::get();
    for (uint32_t i = 0; i < effect->getNumOutputWires() && source != nullptr; ++i) {
        const KxWire* wire = effect->getOutputWire(i);
        if (wire == nullptr || wire->getFromIndex() != static_cast<uint32_t>(stopIndex)) continue;
        KxCmd* del = source->deleteWire(QbString("Delete Output Wire"), metaMgr, wire->getId());
        // If the delete cannot be made, the copies are skipped too, so the target does not get
        // both the old wire and its replacements.
        if (del == nullptr) continue;
        // Undone together with the change that made the output useless.
        del->setChained(true);
        list.append(del);
        for (uint32_t j = 0; j < effect->getNumInputWires(); ++j) {
            const KxWire* in = effect->getInputWire(j);
            // The effect's wires to itself are not copied, since that would tie the target to the
            // effect again.
            if (in != nullptr && in->getFromEffect() != effect)
                addRewireWire(list, metaMgr, "Copy Input Wire", in->getFromEffect(),
                              static_cast<long>(in->getFromIndex()), wire->getToEffect(),
                              static_cast<long>(wire->getToIndex()));
        }
    }
    executeCmdChain(list, 0, true);
}

// One refusal is enough to fail; a selection without effects passes.
bool KxLGTopLevel::okToApplyEffectsInSelection(KxAsset* asset) const {
    for (KxEffect* effect : selectedEffects(metaMgr))
        if (effect->isOkToApply(asset) == 0) return false;
    return true;
}

bool KxLGTopLevel::okToRewireEffectsInSelection() const {
    KxSelectionMgr* selection = kxlg::selectionMgr(metaMgr);
    if (selection == nullptr) return true;
    for (const char* kind : {"HandTwistEffect", "HandRollEffect", "HandDragEffect"}) {
        const KxElementType type = kxlg::typeNamed(kind);
        // A kind whose type cannot be found is skipped and does not block the rewiring.
        if (!type.isBad() && selection->isElementOfTypeSelected(type)) return false;
    }
    return true;
}

// Queues the move of the selected effects to the asset, in row order. Each one follows the effect
// before it, so with R as the drop site, A goes after R and B after A. A null drop site gives the
// first effect no element to follow.
void KxLGTopLevel::changeAssetOnEffectsInSelection(QbLinkedListOf<KxCmd*>& list, KxAsset* asset,
                                                   KxSelectableElement* after) {
    if (asset == nullptr) return;
    std::vector<KxEffect*> effects = selectedEffects(metaMgr);
    sortByRow(effects);
    const KxSelectableElement* previous = after;
    for (KxEffect* effect : effects) {
        const KxElementId* follow = previous != nullptr ? previous->getId() : nullptr;
        // An effect already on this asset needs only a new position; the others also change their
        // primary asset.
        if (effect->getAsset(0) == asset) {
            auto* cmd = new KxLGShiftEffectCommand(QbString("Shift Effect"));
            cmd->setup(*asset->getId(), *effect->getId(), follow);
            list.append(cmd);
        } else {
            auto* cmd = new KxLGChangePrimaryAssetCommand(QbString("Change Asset"));
            cmd->setup(*effect->getId(), asset->getId(), follow);
            list.append(cmd);
        }
        previous = effect;
    }
}

// Moves the selected effects under a group and takes away their primary asset, chaining their
// positions as changeAssetOnEffectsInSelection does.
void KxLGTopLevel::nullAssetOnEffectsInSelection(QbLinkedListOf<KxCmd*>& list,
                                                 KxSelectableElement* group,
                                                 KxSelectableElement* after) {
    if (group == nullptr) return;
    std::vector<KxEffect*> effects = selectedEffects(metaMgr);
    sortByRow(effects);
    const KxSelectableElement* previous = after;
    for (KxEffect* effect : effects) {
        auto* reparent = new KxLGReparentElementCmd(QbString("Reparent effect"));
        reparent->setup(*effect->getId(), *group->getId(),
                        previous != nullptr ? previous->getId() : nullptr);
        list.append(reparent);
        // The reparent command already carries the position, so the detach passes neither an asset
        // nor an element to follow, and effects without an asset need no detach.
        if (effect->getAsset(0) != nullptr) {
            auto* detach = new KxLGChangePrimaryAssetCommand(QbString("Change Asset"));
            detach->setup(*effect->getId(), nullptr, nullptr);
            list.append(detach);
        }
        previous = effect;
    }
}

// Moves the whole selection into a group in row order. Effects are reparented by a command built
// here; for other elements the installed source makes the change of group.
void KxLGTopLevel::moveAssetsInSelection(QbLinkedListOf<KxCmd*>& list, KxSelectableElement* group,
                                         KxSelectableElement* after) {
    if (group == nullptr) return;
    std::vector<KxSelectableElement*> elements = selectedElements(metaMgr);
    sortByRow(elements);
    const KxLGCmdSource* source = KxLGCmdSource::get();
    const KxSelectableElement* previous = after;
    for (KxSelectableElement* element : elements) {
        const KxElementId* follow = previous != nullptr ? previous->getId() : nullptr;
        if (dynamic_cast<KxEffect*>(element) != nullptr) {
            auto* cmd = new KxLGReparentElementCmd(QbString("Reparent Logic Element"));
            cmd->setup(*element->getId(), *group->getId(), follow);
            list.append(cmd);
        } else if (source != nullptr) {
            appendRewireCmd(list, source->changeGroup(QbString("Change Group"), element->getId(),
                                                      group->getId(), follow));
        }
        // The next element follows this one, which keeps the selection's order; following the drop
        // site each time would ask for the same place again.
        previous = element;
    }
}
