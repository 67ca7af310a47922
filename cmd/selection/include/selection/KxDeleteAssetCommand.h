#pragma once
// Undoable deletion of one asset: a group's members, the effects on the
// asset and its use in other effects' slots go first, as children; then
// the asset leaves the document and the command owns it until undo. Undo
// puts it back into its former group, at the end of the members.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxAsset;
class KxBasicGroupAsset;

class KxDeleteAssetCommand : public KxCmd {
public:
    KxDeleteAssetCommand(const QbString& name, KxMetaMgr* meta);
    // The copy has no asset and owns nothing.
    KxDeleteAssetCommand(const KxDeleteAssetCommand& other);
    ~KxDeleteAssetCommand() override;
    KxDeleteAssetCommand& operator=(const KxDeleteAssetCommand&) = delete;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setAsset(KxAsset* newAsset) { asset = newAsset; }
    KxAsset* getAsset() const { return asset; }

private:
    Result executeSteps();
    Result deleteMembersAndEffects();
    Result clearSecondaryUses();

    KxAsset* asset = nullptr;
    KxBasicGroupAsset* formerParent = nullptr;
    KxElementId previousRowElementId;
    bool owned = false;
};
