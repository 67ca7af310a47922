#pragma once
// The light's undoable set commands, one per parameter. Each names its
// light by element id, looks it up at every execution and undo, keeps the
// value it replaced and reloads the open pages afterwards. A copy starts
// without a light and without values: whoever runs it sets both.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>
#include <scenecore/SbColor.h>

#include <new>

class KxLightAsset;

class KxLightCmd : public KxCmd {
public:
    KxLightCmd(const QbString& name, KxMetaMgr* meta, unsigned int nameId, unsigned int tipId);
    KxLightCmd(const KxLightCmd& other);

    void setAssetId(const KxElementId* id);

protected:
    // Null when the document holds no light of that id.
    KxLightAsset* findLight() const;
    void refreshProperties(KxLightAsset* light) const;
    const KxElementId& assetId() const { return id; }

private:
    KxElementId id;
};

// A command that sets one value of type T through the light's own setter.
template <class T>
class KxLightValueCmd : public KxLightCmd {
public:
    using KxLightCmd::KxLightCmd;
    KxLightValueCmd(const KxLightValueCmd& other) : KxLightCmd(other) {}

    Result doExecute() override {
        KxLightAsset* light = findLight();
        if (light == nullptr) return Failed;
        oldValue = read(light);
        apply(light, newValue);
        refreshProperties(light);
        afterExecute();
        return Executed;
    }
    Result doUnexecute() override {
        KxLightAsset* light = findLight();
        if (light == nullptr) return Failed;
        apply(light, oldValue);
        refreshProperties(light);
        return Unexecuted;
    }

protected:
    virtual T read(KxLightAsset* light) const = 0;
    virtual void apply(KxLightAsset* light, const T& value) const = 0;
    virtual void afterExecute() {}

    T newValue{};
    T oldValue{};
};

#define KX_LIGHT_CMD_HEADER(Class)                      \
public:                                                 \
    Class(const QbString& name, KxMetaMgr* meta);       \
    static const QbString& doGetType();                 \
    bool isOfType(const QbString& name) const override; \
    QbCmd* clone() const override { return new (std::nothrow) Class(*this); }

class KxLightSetDistanceCmd : public KxLightValueCmd<float> {
    KX_LIGHT_CMD_HEADER(KxLightSetDistanceCmd)
    // In page units of 1/72.
    void setDistance(float pageUnits) { newValue = pageUnits * 0.013888889f; }

protected:
    float read(KxLightAsset* light) const override;
    void apply(KxLightAsset* light, const float& value) const override;
    void afterExecute() override;
};

class KxLightSetAngleCmd : public KxLightValueCmd<int> {
    KX_LIGHT_CMD_HEADER(KxLightSetAngleCmd)
    void setAngle(int degrees) { newValue = degrees; }

protected:
    int read(KxLightAsset* light) const override;
    void apply(KxLightAsset* light, const int& value) const override;
};

class KxLightSetSoftnessCmd : public KxLightValueCmd<int> {
    KX_LIGHT_CMD_HEADER(KxLightSetSoftnessCmd)
    void setSoftness(int percent) { newValue = percent; }

protected:
    int read(KxLightAsset* light) const override;
    void apply(KxLightAsset* light, const int& value) const override;
};

class KxLightSetFalloffCmd : public KxLightValueCmd<float> {
    KX_LIGHT_CMD_HEADER(KxLightSetFalloffCmd)
    // A fraction 0 to 1 of the page's scale: 0 no falloff, 1 quadratic.
    void setFalloff(float fraction) { newValue = 2 * fraction - 1; }

protected:
    float read(KxLightAsset* light) const override;
    void apply(KxLightAsset* light, const float& value) const override;
};

class KxLightSetColorCmd : public KxLightValueCmd<SbColor> {
    KX_LIGHT_CMD_HEADER(KxLightSetColorCmd)
    void setColor(const SbColor& color) { newValue = color; }

protected:
    SbColor read(KxLightAsset* light) const override;
    void apply(KxLightAsset* light, const SbColor& value) const override;
};

// Changing the kind also re-announces the light's part of the scene, so
// that views drop what they kept of the old light node.
class KxLightSetTypeCmd : public KxLightCmd {
    KX_LIGHT_CMD_HEADER(KxLightSetTypeCmd)
    KxLightSetTypeCmd(const KxLightSetTypeCmd& other) : KxLightCmd(other) {}
    void setType(int type) { newType = type; }
    Result doExecute() override;
    Result doUnexecute() override;

private:
    Result applyType(int type, bool announce);

    int newType = 0;
    int oldType = 0;
};
