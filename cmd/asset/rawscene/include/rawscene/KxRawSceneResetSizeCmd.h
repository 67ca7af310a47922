#pragma once
// Gives an imported scene back the size it had in its file, keeping its
// centre where it is on the page; undo puts the scale found before back.
// The asset is named by id and looked up at every run; when it is gone the
// command fails and changes nothing.

#include <assetkit/KxAssetSetTransformCmd.h>
#include <scenecore/SbVec3f.h>

class KxRawSceneAsset;

class KxRawSceneResetSizeCmd : public KxAssetPlacementCmd {
public:
    KxRawSceneResetSizeCmd(const QbString& name, KxMetaMgr* meta);
    KxRawSceneResetSizeCmd(const KxRawSceneResetSizeCmd& other) = default;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

private:
    KxRawSceneAsset* findScene() const;
    // Moves the transform by `shift` ahead of its placement and its pivot to
    // the centre scaled by `centerScale`, then refreshes pages and draggers.
    void place(KxRawSceneAsset* scene, const SbVec3f& shift, const SbVec3f& centerScale) const;

    // The scale transform's scale the last run found.
    SbVec3f savedScale{1, 1, 1};
};
