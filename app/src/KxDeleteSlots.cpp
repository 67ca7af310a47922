/*
 * Supplies the delete commands for the selection, a single effect and a single asset, placing each
 * factory in the slot set of the feature that uses it.
 */
#include <app/KxClipboardCommands.h>
#include <app/KxDeleteSlots.h>
#include <app/KxDocumentItems.h>
#include <app/KxEffectCreation.h>
#include <selection/KxDeleteAssetCommand.h>
#include <selection/KxDeleteEffectCommand.h>
#include <selection/KxDeleteSelectionCmd.h>

#include <new>

void kxInstallDeleteSlots() {
    // Takes no target because the command is given only the meta manager; the effect and asset
    // factories below set theirs explicitly.
    kxClipboardCommandSlots().makeDelete = [](KxMetaMgr* meta) -> KxCmd* {
        return new (std::nothrow) KxDeleteSelectionCmd(QbString("DeleteSelection"), meta);
    };
    kxEffectWiringSlots().makeDeleteEffect = [](KxMetaMgr* meta, KxEffect* effect) -> KxCmd* {
        auto* cmd = new (std::nothrow) KxDeleteEffectCommand(QbString("DeleteEffect"), meta);
        if (cmd != nullptr) cmd->setEffect(effect);
        return cmd;
    };
    kxDocumentItemSlots().makeDeleteAsset = [](KxMetaMgr* meta, KxAsset* asset) -> KxCmd* {
        auto* cmd = new (std::nothrow) KxDeleteAssetCommand(QbString("DeleteAsset"), meta);
        if (cmd != nullptr) cmd->setAsset(asset);
        return cmd;
    };
}

// Clears just the delete slots, leaving copy and paste installed; onCut then returns false before
// copying.
void kxRemoveDeleteSlots() {
    kxClipboardCommandSlots().makeDelete = {};
    kxEffectWiringSlots().makeDeleteEffect = {};
    kxDocumentItemSlots().makeDeleteAsset = {};
}
