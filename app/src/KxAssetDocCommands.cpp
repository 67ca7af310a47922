#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>

#include <basics/QbCompletionTask.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxResourceMgr.h>

#include <string>

namespace {
std::string undoRedoText(unsigned id) {
    QbString text;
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
    std::string name;
    if (auto* cmd = dynamic_cast<KxCmd*>(next)) {
        const QbCharString bytes(cmd->getLocalName());
        name = static_cast<const char*>(bytes);
    }
    state.setText(undoRedoText(undo ? 25 : 23) + " " + name + undoRedoText(undo ? 26 : 24));
    state.enable(true);
}
}  // namespace

KxDocCommandRows kxAssetDocRows() {
    using namespace KxDocCommandTable;
    return {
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
