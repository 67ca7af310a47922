#pragma once
// The undoable change of a trail effect's position along its path, the
// effect's property "param". The pages fill it, in this order, with the
// asset, the effect, the asset's translation and rotation before the
// change, the new value, the previous value and which page made it (0 the
// trail-move page, 1 the trail-drive page). Both elements are found by id at
// every run; undo puts the previous value and the asset's placement back.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>

class KxAsset;
class KxEffect;

class KxSetEffectParamCmd : public KxCmd {
public:
    KxSetEffectParamCmd(const QbString& name, KxMetaMgr* meta);
    ~KxSetEffectParamCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;

    void setAsset(const KxAsset* asset);
    void setEffect(const KxEffect* effect);
    void setTranslation(const SbVec3f& before) { translation = before; }
    void setRotation(const SbRotation& before) { rotation = before; }
    void setParam(float value) { newParam = value; }
    void setPreviousParam(float value) { oldParam = value; }
    void setFlag(int value) { flag = value; }
    int getFlag() const { return flag; }

    // 0 when the effect, or its "param", is gone or the value is not a number.
    Result doExecute() override;
    Result doUnexecute() override;

private:
    KxEffect* findEffect() const;
    bool putParam(float value) const;

    KxElementId assetId;
    KxElementId effectId;
    SbVec3f translation{0, 0, 0};
    SbRotation rotation;
    float newParam = 0;
    float oldParam = 0;
    int flag = 0;
};
