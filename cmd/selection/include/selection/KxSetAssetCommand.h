#pragma once
// Undoable change of the asset in one slot of an effect (slot 0 is the
// primary asset). For slot 0 it saves the effect's place in the wiring
// view's rows, so that undo puts the row back where it was.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxSetAssetCommand : public KxCmd {
public:
    KxSetAssetCommand(const QbString& name, KxMetaMgr* meta);
    // Copies effect, asset and slot.
    KxSetAssetCommand(const KxSetAssetCommand& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // An invalid asset id empties the slot. For slot 0 the effect's place
    // in the wiring view is saved, so that undo puts its row back there.
    Result doExecute() override;
    Result doUnexecute() override;

    void setEffectId(const KxElementId* elemId);
    void setAssetId(const KxElementId* elemId);
    void setIndex(unsigned long slot) { index = slot; }
    const KxElementId& getEffectId() const { return effectId; }
    const KxElementId& getAssetId() const { return assetId; }
    unsigned long getIndex() const { return index; }

private:
    KxElementId effectId, assetId;
    unsigned long index = 0;
    KxElementId previousAssetId, rowOwnerId, previousRowElementId;
};
