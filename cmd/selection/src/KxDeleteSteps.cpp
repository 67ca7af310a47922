/*
 * Carries out the steps that the delete commands have in common, mostly by building a child
 * command and running it through the command manager. A caller goes on while the answer is
 * Executed; on anything else it stops, and its doExecute calls rollBack. The effect deletion built
 * here calls back into these helpers to deselect the effect and to clear its wires and slots.
 */
#include <basics/QbCompletionTask.h>
#include <framework/KxEffect.h>
#include <framework/KxElementType.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <selection/KxDeleteEffectCommand.h>
#include <selection/KxSetSelectionCmd.h>

#include <new>

#include "KxDeleteSteps.h"
#include "KxSelectionLookup.h"

namespace kxdel {

// A command without a child list just gets its result passed through.
QbCmd::Result rollBack(QbCmd* cmd, QbCmd::Result result) {
    // Children are recorded on the outermost command, newest first.
    if (QbCmdManagerData* children = cmd->getSubCmds()) {
        // Index 0 is the newest child, so counting up undoes the last step first. The list is
        // disposed of only after the whole loop, since undo still needs the commands.
        for (uint32_t i = 0; i < children->getSize(); ++i)
            children->get(i)->unexecute(QbCompletionTask::theNullTask);
        children->disposeAll();
    }
    return result;
}

QbCmd::Result runChild(KxMetaMgr* meta, KxCmd* cmd) {
    // Callers allocate with nothrow and hand the pointer on as it is, so a failed allocation
    // becomes an ordinary Failed here.
    if (cmd == nullptr) return QbCmd::Failed;
    return KxCmdMgr::executeFor(meta, cmd);
}

QbCmd::Result deselect(KxMetaMgr* meta, KxSelectableElement* element) {
    KxSelectionMgr* selection = kxsel::selectionMgr(meta);
    // Nothing to deselect counts as success, so callers can continue. The test is also needed
    // because the command below toggles: an element that is not selected would become selected.
    if (selection == nullptr || element == nullptr || !selection->elementIsSelected(element))
        return QbCmd::Executed;
    auto* cmd = new (std::nothrow) KxSetSelectionCmd(QbString(""), meta);
    if (cmd != nullptr) {
        cmd->setToggle(true);
        cmd->setSelection(element);
    }
    return runChild(meta, cmd);
}

QbCmd::Result deleteEffect(KxMetaMgr* meta, KxEffect* effect, const char* name) {
    auto* cmd = new (std::nothrow) KxDeleteEffectCommand(QbString(name), meta);
    if (cmd != nullptr) cmd->setEffect(effect);
    return runChild(meta, cmd);
}

std::vector<KxEffect*> reachedOnlyBy(KxMetaMgr* meta, const KxEffect* effect) {
    std::vector<KxEffect*> found;
    KxLGTopLevel* view = KxLGTopLevel::find(meta);
    if (view != nullptr && effect != nullptr)
        view->findEffectsUniquelyAttachedToSequence(effect->getId()->getIdNum(), found);
    // The view may list the effect itself among those found. Removing it leaves its deletion to
    // the caller, who may still need it or want to keep it.
    std::erase(found, effect);
    return found;
}

QbCmd::Result deleteReachedOnlyBy(KxMetaMgr* meta, const KxEffect* effect) {
    // The list is worked out once, before the first deletion changes the wiring it is based on.
    for (KxEffect* reached : reachedOnlyBy(meta, effect)) {
        const QbCmd::Result r = deleteEffect(meta, reached, "");
        if (r != QbCmd::Executed) return r;
    }
    return QbCmd::Executed;
}

// Null for a null element, for one without a "Row", and for a row that is in no list.
KxLGRowList* rowListOf(const KxElement* element) {
    auto* row =
        element != nullptr ? dynamic_cast<KxLGRow*>(element->getGenericData("Row")) : nullptr;
    return row != nullptr ? row->getParent() : nullptr;
}

KxSelectableElement* findRowElement(KxMetaMgr* meta, const KxElementId& id) {
    KxSelectionMgr* selection = kxsel::selectionMgr(meta);
    return selection != nullptr && id.isValid() ? selection->findElement(&id) : nullptr;
}

// An unknown type name gives false, so no effect is then held back from deletion.
bool isOnLoadInitiator(const KxEffect* effect) {
    const KxElementType type = KxElementType::fromName(QbString("OnLoadInitiator"));
    return effect != nullptr && !type.isBad() && effect->isOfType(type);
}

}  // namespace kxdel
