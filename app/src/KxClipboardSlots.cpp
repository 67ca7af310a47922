/*
 * Fills the shared slots with factories for the copy, paste and project import commands, and
 * empties them again on removal. Paste and import are wrapped in a template that adds the
 * KxInsertedElements interface, through which a caller can ask what was inserted without knowing
 * the concrete command. Each factory returns a new command, or null when allocation fails.
 */
#include <app/KxClipboardCommands.h>
#include <app/KxClipboardSlots.h>
#include <app/KxInsertionFixup.h>
#include <document/KxImportTarnelCmd.h>
#include <selection/KxCopySelectionCmd.h>
#include <selection/KxPasteElementsCmd.h>

#include <new>
#include <string>
#include <vector>

namespace {

// A paste or import that also reports what it inserted, so the shell can
// wire its on-load effects and select the new elements.
template <class Insertion>
class KxReportingInsertion : public Insertion, public KxInsertedElements {
public:
    using Insertion::Insertion;
    // Copies the full wrapper type, so a cloned command still offers the KxInsertedElements
    // interface.
    QbCmd* clone() const override { return new (std::nothrow) KxReportingInsertion(*this); }
    // The qualified call reaches the command's own method; without the qualifier this would call
    // itself forever.
    std::vector<KxEffect*> getOnLoadEffects() const override {
        return Insertion::getOnLoadEffects();
    }
    // The command keeps its indices in a scene field, so they are copied into the plain vector the
    // interface returns.
    std::vector<long> getOnLoadEffectIndices() const override {
        const SoMFInt32& indices = Insertion::getOnLoadEffectIndices();
        std::vector<long> out;
        for (int i = 0; i < indices.getNum(); ++i) out.push_back(indices[i]);
        return out;
    }
    std::vector<KxSelectableElement*> getElementsToSelect() const override {
        return Insertion::getElementsToSelect();
    }
};

}  // namespace

void kxInstallClipboardSlots() {
    KxClipboardCommandSlots& clipboard = kxClipboardCommandSlots();
    clipboard.makeCopy = [](KxMetaMgr* meta, const std::string& path) -> KxCmd* {
        auto* cmd = new (std::nothrow) KxCopySelectionCmd(QbString(""), meta);
        if (cmd != nullptr) cmd->setTempFileName(QbString(path.c_str()));
        return cmd;
    };
    clipboard.makePaste = [](KxMetaMgr* meta, const std::string& path, int timesPasted) -> KxCmd* {
        // Rejected before the cast below, which would turn -1 into a huge unsigned count.
        if (timesPasted < 0) return nullptr;
        auto* cmd = new (std::nothrow) KxReportingInsertion<KxPasteElementsCmd>(QbString(""), meta);
        if (cmd == nullptr) return nullptr;
        cmd->setTempFileName(QbString(path.c_str()));
        cmd->setNumTimesPasted(static_cast<unsigned long>(timesPasted));
        return cmd;
    };
    kxInsertionSlots().makeImportProject = [](KxMetaMgr* meta, const std::string& path) -> KxCmd* {
        auto* cmd = new (std::nothrow) KxReportingInsertion<KxImportTarnelCmd>(QbString(""), meta);
        if (cmd != nullptr) cmd->setFilename(QbString(path.c_str()));
        return cmd;
    };
}

// Emptied slots read as false, which makes the clipboard rows unavailable.
void kxRemoveClipboardSlots() {
    kxClipboardCommandSlots().makeCopy = {};
    kxClipboardCommandSlots().makePaste = {};
    kxInsertionSlots().makeImportProject = {};
}
