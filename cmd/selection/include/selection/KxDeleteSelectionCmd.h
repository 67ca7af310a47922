#pragma once
// Deletes everything selected as one undo step: the wiring view first
// rewires around the selected effects, then the selected wires, effects and
// assets go, each through its own delete command run as a child. The
// document's on-load initiator stays; the effects only it starts go.

#include <managers/KxCmd.h>

class KxDeleteSelectionCmd : public KxCmd {
public:
    KxDeleteSelectionCmd(const QbString& name, KxMetaMgr* meta);
    KxDeleteSelectionCmd(const KxDeleteSelectionCmd& other) = default;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // 4, nothing recorded, when nothing is selected.
    Result doExecute() override;
    // The children restore everything.
    Result doUnexecute() override { return Unexecuted; }

private:
    Result deleteWires();
    Result deleteEffects();
    Result deleteAssets();
};
