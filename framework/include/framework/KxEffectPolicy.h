#pragma once
// What every effect of one class offers the document: the input and output
// taps that wires connect (a tap's index is its position here), the asset
// slots it accepts and the asset attributes it changes while it plays. One
// policy per effect class, kept for the life of the process.

#include <basics/QbCallbackObj.h>
#include <basics/QbString.h>
#include <framework/KxElementType.h>
#include <scenecore/SoType.h>

#include <cstdint>
#include <memory>
#include <vector>

class KxAsset;

class KxEffectPolicy : public QbCallbackObj {
public:
    enum Attributes {
        TRANSPARENCY = 0,
        TRANSLATION,
        ROTATION,
        SCALE,
        TRANSLATION_OFFSET,
        ROTATION_OFFSET,
        SCALE_OFFSET,
        DIFFUSE_COLOR,
        SPECULAR_COLOR,
        EMISSIVE_COLOR,
        SHININESS,
        TEXTURE_SCALE,
        TEXTURE_ROTATION,
        TEXTURE_TRANSLATION,
        MESH_DEFORMATION,
        ATTRIBUTE_15,
        VISIBILITY,
        SOUND_PLAYBACK,
        POINTER_SENSOR,
        ATTRIBUTE_19,
        NUM_ATTRIBUTES
    };

    struct ConnectionDesc {
        QbString name;
        uint32_t subEffectIndex;
        SoType type;
    };

    struct AssetDesc {
        QbString name;
        int32_t subEffectIndex;
        KxElementType elementType;
    };

    static constexpr uint32_t APPEND = 0xFFFFFFFFu;

    KxEffectPolicy();
    ~KxEffectPolicy() override;
    KxEffectPolicy(const KxEffectPolicy&) = delete;
    KxEffectPolicy& operator=(const KxEffectPolicy&) = delete;

    // A position past the end (APPEND among them) appends.
    void addInput(const char* name, uint32_t subEffectIndex, SoType type, uint32_t position);
    void addOutput(const char* name, uint32_t subEffectIndex, SoType type, uint32_t position);
    void removeInput(const char* name, uint32_t subEffectIndex);
    void removeOutput(const char* name, uint32_t subEffectIndex);
    uint32_t getNumInputs() const { return static_cast<uint32_t>(inputs.size()); }
    uint32_t getNumOutputs() const { return static_cast<uint32_t>(outputs.size()); }
    // Null for an index at or past the end.
    ConnectionDesc* getInput(uint32_t index) const;
    ConnectionDesc* getOutput(uint32_t index) const;

    void addAsset(const char* name, int32_t subEffectIndex, KxElementType type);
    uint32_t getNumAssets() const { return static_cast<uint32_t>(assets.size()); }
    AssetDesc* getAsset(uint32_t index) const;

    void setModifyFlag(int attribute, int value);
    int doesModify(int attribute) const;
    // 1 when the asset lets every modified attribute be set.
    int okToApply(const KxAsset* asset) const;

    // The asset attribute a policy attribute needs; -1 outside the range.
    static int assetAttributeFor(int attribute);

private:
    using Taps = std::vector<std::unique_ptr<ConnectionDesc>>;
    static void addTap(Taps& taps, const char* name, uint32_t subEffectIndex, SoType type,
                       uint32_t position);
    static void removeTap(Taps& taps, const char* name, uint32_t subEffectIndex);

    Taps inputs;
    Taps outputs;
    std::vector<std::unique_ptr<AssetDesc>> assets;
    uint32_t modifyFlags = 0;
};
