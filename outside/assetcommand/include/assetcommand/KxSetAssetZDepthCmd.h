#pragma once
// Moves one asset by a displacement given in the space of its transform
// node: the depth sorter's undoable step along a plane's normal. The asset
// is named by id and looked up at every run and undo; when it is gone the
// command fails and changes nothing. Each run and undo announces the new
// depth through the asset manager's depth-changed notification.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>
#include <scenecore/SbVec3f.h>

class KxAsset;

class KxSetAssetZDepthCmd : public KxCmd {
public:
    KxSetAssetZDepthCmd(const QbString& name, KxMetaMgr* meta);
    // Copies the asset and the amount; the copy was never executed.
    KxSetAssetZDepthCmd(const KxSetAssetZDepthCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setAsset(const KxAsset* asset);
    void setAmount(const SbVec3f& displacement) { amount = displacement; }
    const SbVec3f& getAmount() const { return amount; }

private:
    // Null when the asset is gone or has no transform.
    KxAsset* findMovable() const;
    void announce(KxAsset* asset) const;

    KxElementId assetId;
    SbVec3f amount{0, 0, 0};
    // The translation before the last run, put back by undo.
    SbVec3f before{0, 0, 0};
};
