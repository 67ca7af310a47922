#pragma once
// Moves the centre of an asset's transform to a new point without moving
// the asset, and brings the tri-skewer up to date when it is shown. The
// caller gives both centres; the command records nothing itself. When the
// asset is gone the command fails (result 0) and changes nothing.

#include <assetkit/KxAssetSetTransformCmd.h>
#include <scenecore/SbVec3f.h>

class KxResetCenterCmd : public KxAssetPlacementCmd {
public:
    KxResetCenterCmd(const QbString& name, KxMetaMgr* meta);
    KxResetCenterCmd(const KxResetCenterCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    virtual void setCenters(const SbVec3f& oldCenterValue, const SbVec3f& newCenterValue);

private:
    // Execution sets the skewer up on the selection, undo on the asset.
    enum class SkewerFit { Selection, Asset };
    Result moveCenter(const SbVec3f& center, SkewerFit fit);

    SbVec3f oldCenter{0, 0, 0};
    SbVec3f newCenter{0, 0, 0};
};
