#pragma once
// The undoable moves of one asset: its translation, its rotation, or its
// whole placement (translation, rotation, centre and scale orientation of
// its transform, and the scale of its scale transform). The menu commands,
// the path and text tools and the motion effects move assets only through
// these, one command per asset with the later ones chained to the first.
// The asset is named by id and looked up at every execution and undo; when
// it is gone the command fails (result 0) and changes nothing.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>

#include <cstdint>

class KxAsset;
class SbMatrix;
class ZvTransform;

// What the placement commands share: the asset they name and its lookup.
class KxAssetPlacementCmd : public KxCmd {
public:
    KxAssetPlacementCmd(const QbString& name, KxMetaMgr* meta);
    KxAssetPlacementCmd(const KxAssetPlacementCmd& other) = default;

    virtual void setAsset(const KxAsset& asset);
    void setAssetId(const KxElementId* newId);

protected:
    // Null when the asset is gone.
    KxAsset* findAsset() const;
    ZvTransform* findTransform() const;

private:
    KxElementId assetId;
};

class KxAssetSetTranslationCmd : public KxAssetPlacementCmd {
public:
    KxAssetSetTranslationCmd(const QbString& name, KxMetaMgr* meta);
    // Copies the asset and the new value; the copy was never executed.
    KxAssetSetTranslationCmd(const KxAssetSetTranslationCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setTranslation(const SbVec3f& translation) { newTranslation = translation; }

private:
    SbVec3f newTranslation{0, 0, 0};
    SbVec3f oldTranslation{0, 0, 0};
};

class KxAssetSetRotationCmd : public KxAssetPlacementCmd {
public:
    KxAssetSetRotationCmd(const QbString& name, KxMetaMgr* meta);
    KxAssetSetRotationCmd(const KxAssetSetRotationCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setRotation(const SbRotation& rotation) { newRotation = rotation; }

private:
    SbRotation newRotation = SbRotation::identity();
    SbRotation oldRotation = SbRotation::identity();
};

class KxAssetSetTransformCmd : public KxAssetPlacementCmd {
public:
    KxAssetSetTransformCmd(const QbString& name, KxMetaMgr* meta);
    KxAssetSetTransformCmd(const KxAssetSetTransformCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    // The placement of the matrix, split about the origin; the centre
    // becomes the origin.
    void setTransform(const SbMatrix& matrix);
    // The placement of the transform, its centre with its default mark, and
    // the scale of the scale transform; the nodes are only read.
    void setTransform(const ZvTransform* transform, const ZvTransform* scaleTransform);

private:
    SbVec3f newTranslation{0, 0, 0};
    SbRotation newRotation = SbRotation::identity();
    SbVec3f newCenter{0, 0, 0};
    // 1 when the values came from transform nodes: then the centre's
    // default mark is applied too.
    int32_t centerGiven = 0;
    int32_t newCenterDefault = 0;
    SbVec3f newScale{1, 1, 1};
    SbRotation newScaleOrientation = SbRotation::identity();

    SbVec3f oldTranslation{0, 0, 0};
    SbRotation oldRotation = SbRotation::identity();
    SbVec3f oldCenter{0, 0, 0};
    int32_t oldCenterDefault = 0;
    SbVec3f oldScale{1, 1, 1};
    SbRotation oldScaleOrientation = SbRotation::identity();
    SbVec3f oldScaleCenter{0, 0, 0};
};
