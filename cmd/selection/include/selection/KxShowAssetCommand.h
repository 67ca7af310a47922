#pragma once
// Shows one asset, or every asset of a group at once; undo hides it again
// (for a group, every single asset below it).

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

#include <vector>

class KxShowAssetCommand : public KxCmd {
public:
    KxShowAssetCommand(const QbString& name, KxMetaMgr* meta);
    KxShowAssetCommand(const KxShowAssetCommand& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // Fails, changing nothing, when the asset is not in the document.
    Result doExecute() override;
    // For a group, hides every single asset below it, also those that were
    // visible before the show.
    Result doUnexecute() override;

    void setAssetId(const KxElementId* elemId);

private:
    KxElementId assetId;
    std::vector<KxElementId> leafIds;
};
