#pragma once
// Hides the selected assets in the editing views (nothing is deleted); the
// document's asset manager keeps the hidden list.

#include <managers/KxCmd.h>

class KxHideAssetCommand : public KxCmd {
public:
    KxHideAssetCommand(const QbString& name, KxMetaMgr* meta);
    KxHideAssetCommand(const KxHideAssetCommand& other) = default;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // Undo shows the assets selected then: undo has restored the selection
    // that was hidden by the time it reaches this command.
    Result doExecute() override;
    Result doUnexecute() override;
};
