#pragma once
// The part of an effect that lives in the scene as one PROTO instance. Its
// fields become the effect's properties, its interface the effect's taps
// and asset slots, and its SFNode fields receive the assets' instances. The
// instance is written as "SUBEFFECT<number>", the name it is found by again.

#include <framework/KxElement.h>

class KxAsset;
class KxEffectPolicy;
class KxPropertyTable;
class SoField;
class SoNode;
class ZvProtoDef;
class ZvProtoUse;

class KxSubEffect : public KxElement {
    KX_ELEMENT_HEADER()

public:
    // How the effect manager places the instance; 1 puts it in the asset's
    // transform chain ("xforms").
    enum InsertionType { INSERT_0 = 0, INSERT_IN_XFORMS = 1, INSERT_2 = 2 };

    explicit KxSubEffect(KxMetaMgr* metaMgr);
    ~KxSubEffect() override;

    static ZvProtoDef* loadProtoDef(const QbString& fileName, const QbString& protoName);

    virtual ZvProtoDef* getProtoDef() const = 0;
    virtual void addPropertiesToTable(KxPropertyTable& properties);
    virtual void addInterfaceToPolicy(KxEffectPolicy& policy, int index);
    virtual InsertionType getInsertionType() const = 0;
    // After reading: finds the instance below the culling group; 1 on success.
    virtual int reconnect(SoNode* cullingGroup, int fileVersion);
    virtual void fixAssetXforms(int slot, ZvProtoUse* assetInstance, int fileVersion);

    // Makes a fresh instance; false when the class has no definition.
    bool genVrml();
    ZvProtoUse* getProto() const { return instance; }
    SoField* findFieldByName(const QbString& fieldName) const;
    SoField* findInputField(const QbString& fieldName) const { return findFieldByName(fieldName); }
    SoField* findOutputField(const QbString& fieldName) const { return findFieldByName(fieldName); }
    // Puts the asset's instance, or null, in the SFNode field `slotName`.
    void setAsset(KxAsset* asset, const QbString& slotName);

    void write(QbString& out) override;
    QbString getSceneName() const;

    // Whether a field of this name is an asset slot rather than a property.
    static bool isAssetSlotName(const char* fieldName);

protected:
    virtual void replaceProto(SoNode* parent, int fileVersion);
    void setProto(ZvProtoUse* proto);

private:
    ZvProtoUse* instance = nullptr;
};
