/*
 * Builds the command rows for deleting the selection and for undo and redo. Each row pairs a
 * handler that acts with an updater that sets the command's state, and both look up the document's
 * managers on each call, so a missing manager simply leaves nothing to do. Delete gets its command
 * from a maker in the clipboard slots, while undo and redo share one updater told apart by a flag.
 */
#include <app/KxClipboardCommands.h>
#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>

#include <basics/QbCompletionTask.h>
#include <framework/KxAsset.h>
#include <framework/KxElementType.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>

#include <string>

namespace {
std::string undoRedoText(unsigned id) {
    QbString text;
    // A string that fails to load becomes an empty one, so callers can join the result without
    // testing it.
    if (!KxResourceMgr::loadString(QbString("tarnel"), id, text)) return "";
    const QbCharString bytes(text);
    return static_cast<const char*>(bytes);
}

// "Undo <name>" or "Redo <name>" with its key, or the "Can't" text, disabled.
void undoRedoUpdate(KxDoc& doc, plat::ui::CommandState& state, bool undo) {
    KxCmdMgr* cmdMgr = doc.getCmdMgr();
    QbCmd* next = nullptr;
    if (cmdMgr != nullptr) next = undo ? cmdMgr->getUnexecutableCmd() : cmdMgr->getExecutableCmd();
    if (next == nullptr) {
        state.setText(undoRedoText(undo ? 22 : 21));
        state.enable(false);
        return;
    }
    // A next command that is not a KxCmd leaves the name empty, yet the entry is still enabled
    // because there is a step to take.
    std::string name;
    if (auto* cmd = dynamic_cast<KxCmd*>(next)) {
        const QbCharString bytes(cmd->getLocalName());
        name = static_cast<const char*>(bytes);
    }
    // Undo joins string 25, a space, the name and string 26; redo uses 23 and 24. No space is
    // added before the last piece, so any separator there must come from the resource.
    state.setText(undoRedoText(undo ? 25 : 23) + " " + name + undoRedoText(undo ? 26 : 24));
    state.enable(true);
}
KxSelectionMgr* deleteSelection(KxDoc& doc) {
    KxMetaMgr* meta = doc.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}

// Lights deleted along with other elements are easy to lose unnoticed: the
// user confirms first.
void deleteSelected(KxDoc& doc) {
    KxSelectionMgr* selection = deleteSelection(doc);
    const auto& makeDelete = kxClipboardCommandSlots().makeDelete;
    // The maker is tested before the prompt, so the user is not asked about a delete that cannot
    // be made.
    if (selection == nullptr || selection->numSelectedElems() == 0 || !makeDelete) return;
    const KxElementType light = KxElementType::fromName(QbString("LightAsset"));
    bool lights = false, others = false;
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i) {
        KxSelectableElement* element = selection->getSelectedElement(static_cast<int>(i));
        // A bad light type or a null entry counts as "other". With a bad type no light is ever
        // found, so the prompt is skipped.
        if (!light.isBad() && element != nullptr && element->isOfType(light))
            lights = true;
        else
            others = true;
    }
    // Lights on their own are deleted without asking, and only IDCANCEL stops a mixed delete.
    if (lights && others &&
        KxErrorMgr::postErrorMessage(QbString("tarnel"), 61475, nullptr, 33) == plat::ui::IDCANCEL)
        return;
    if (KxCmd* cmd = makeDelete(doc.getMetaMgr())) KxCmdMgr::executeFor(doc.getMetaMgr(), cmd);
}
}  // namespace

KxDocCommandRows kxAssetDocRows() {
    using namespace KxDocCommandTable;
    KxDocCommandRow remove = command(
        15041, [](KxDoc& doc, int) { deleteSelected(doc); }, "asset and document",
        [](KxDoc& doc, plat::ui::CommandState& s) {
            KxSelectionMgr* selection = deleteSelection(doc);
            s.enable(selection != nullptr && selection->numSelectedElems() > 0);
        });
    // The slot is read when the question is asked, so a maker installed after these rows were
    // built still counts.
    remove.available = [](KxDoc&) {
        return static_cast<bool>(kxClipboardCommandSlots().makeDelete);
    };
    return {
        remove,
        command(
            57643,
            [](KxDoc& doc, int) {
                if (KxCmdMgr* cmdMgr = doc.getCmdMgr())
                    cmdMgr->unexecute(QbCompletionTask::theNullTask);
            },
            "asset and document",
            [](KxDoc& doc, plat::ui::CommandState& s) { undoRedoUpdate(doc, s, true); }),
        command(
            57644,
            [](KxDoc& doc, int) {
                // A null command redoes the next step.
                if (KxCmdMgr* cmdMgr = doc.getCmdMgr())
                    cmdMgr->execute(nullptr, QbCompletionTask::theNullTask);
            },
            "asset and document",
            [](KxDoc& doc, plat::ui::CommandState& s) { undoRedoUpdate(doc, s, false); }),
    };
}
