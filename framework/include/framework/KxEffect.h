#pragma once
// The base of every effect: the assets it is applied to (slots declared by
// its class's policy), the sub-effects that do its work in the scene, the
// wires at its taps and the lookup from tap index to scene field.

#include <framework/KxEffectServices.h>
#include <framework/KxFieldSheetElement.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class KxAsset;
class KxCPropertySheet;
class KxEffectPolicy;
class KxJwEffectObject;
class KxSubEffect;
class KxWire;
class SoField;

class KxEffect : public KxFieldSheetElement, public KxEffectServices {
    KX_ELEMENT_HEADER()

public:
    enum TapType {
        TAP_NONE = -1,
        TAP_START = 0,
        TAP_STOP,
        TAP_START_TIME,
        TAP_STOP_TIME,
        TAP_BEGIN_CYCLE_TIME,
        TAP_END_CYCLE_TIME,
        TAP_PSEUDO_A,
        TAP_PSEUDO_B
    };

    enum QueryResult { QUERY_OK = 0, QUERY_WARNING = 1, QUERY_ERROR = 2 };

    static constexpr long MSG_MAIN_ASSET_MISSING = 61523;
    static constexpr long MSG_ASSET_MISSING = 61524;
    static constexpr long MSG_NOT_APPLICABLE = 61525;
    static const char* const STATUS_MODULE;

    explicit KxEffect(KxMetaMgr* metaMgr);
    ~KxEffect() override;

    virtual void genVrml() = 0;
    virtual KxEffectPolicy* getPolicy() const = 0;
    virtual int setUpClass() = 0;
    virtual int isBuiltOK() = 0;
    virtual int isOkToApply(KxAsset* asset) = 0;

    // Null for an index the policy does not have.
    virtual SoField* findInputField(uint32_t tapIndex) const;
    virtual SoField* findOutputField(uint32_t tapIndex) const;
    long findInputIndex(const QbString& tapName) const;
    long findOutputIndex(const QbString& tapName) const;
    virtual long getTapIndex(TapType type) const;
    virtual TapType getInputTapTypeFromIndex(long) { return TAP_NONE; }
    virtual TapType getOutputTapTypeFromIndex(long index);

    // 0 for a slot the policy does not declare.
    virtual int setAsset(KxAsset* asset, uint32_t slot) { return setAsset(asset, slot, 1); }
    virtual void initFromAsset(KxAsset*) {}
    virtual void deleteAsset(uint32_t slot);
    uint32_t getNumAssets() const { return static_cast<uint32_t>(assets.size()); }
    KxAsset* getAsset(uint32_t slot) const { return slot < assets.size() ? assets[slot] : nullptr; }
    // Empties every slot holding the asset, leaving the asset's lists alone.
    void removeAssetRef(KxAsset* asset);
    virtual KxAsset* getManipAsset() { return getAsset(0); }

    uint32_t getNumSubEffects() const { return static_cast<uint32_t>(subEffects.size()); }
    KxSubEffect* getSubEffect(uint32_t index) const {
        return index < subEffects.size() ? subEffects[index] : nullptr;
    }
    void addSubEffect(KxSubEffect* subEffect);
    void insertSubEffect(uint32_t index, KxSubEffect* subEffect);
    void removeSubEffect(KxSubEffect* subEffect);
    KxJwEffectObject* getEffectObject() const;

    virtual void addInputWire(KxWire* wire) { inputWires.push_back(wire); }
    virtual void deleteInputWire(KxWire* wire);
    virtual void addOutputWire(KxWire* wire) { outputWires.push_back(wire); }
    virtual void deleteOutputWire(KxWire* wire);
    uint32_t getNumInputWires() const { return static_cast<uint32_t>(inputWires.size()); }
    uint32_t getNumOutputWires() const { return static_cast<uint32_t>(outputWires.size()); }
    KxWire* getInputWire(uint32_t i) const {
        return i < inputWires.size() ? inputWires[i] : nullptr;
    }
    KxWire* getOutputWire(uint32_t i) const {
        return i < outputWires.size() ? outputWires[i] : nullptr;
    }

    int isInitiator() const { return initiator ? 1 : 0; }
    int isLogicElement() const { return logicElement ? 1 : 0; }

    virtual float getDuration() const { return 0; }
    virtual float getCycleDuration() const { return 0; }
    virtual float getEaseInDuration() const { return 0; }
    virtual float getEaseOutDuration() const { return 0; }
    virtual float getDelayBetweenCycles() const { return 0; }
    virtual void setDuration(float) {}
    virtual int canSetDuration() const { return 0; }
    virtual int usesAppearanceInspector() const { return 0; }
    virtual int isInstantaneous() const { return 0; }
    void respondToMotionStart(JwMotionGesture*) override {}
    void respondToMotionMiddle(JwMotionGesture*) override {}
    void respondToMotionEnd(JwMotionGesture*) override {}
    virtual bool disablesAllTools() const { return true; }
    virtual void disableTools() {}
    virtual bool isTranslatable() const { return false; }
    virtual void setupDraggers() {}
    virtual void setupDraggersPostAttach() {}
    virtual void unSetupDraggers() {}
    virtual void setupTriSkewer() {}
    virtual KxAsset* getTriSkewerAsset() { return nullptr; }
    // A selected effect may show a clone of its asset and change the asset
    // while it does (its centre, a light's "show"); detaching gives the
    // asset back its own state. Writers detach around writing.
    virtual void attachEffectXform() {}
    virtual void detachEffectXform() {}
    virtual int getXformIsAttached() const { return 0; }
    virtual void onSelectEffect() {}
    virtual void onDeselectEffect() {}
    virtual int hasRehearsalPosition() { return 0; }
    virtual void moveAssetToRehearsalPosition() {}
    virtual void addCallbacks() {}
    virtual void removeCallbacks() {}

    void updateProperties(KxCPropertySheet* sheet, bool notify) override;
    void destroyMe() override;

    // Sets the outputs only when something is wrong.
    virtual QueryResult whatsWrong(long& messageId, QbString& moduleName);
    QueryResult queryStatus();
    // The mouse initiator is exempt from the applicability check.
    virtual bool isMouseInitiator() const { return false; }

    void write(QbString& out) override;
    int readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                     ZvCullingGroup* cullingGroup, int fileVersion) override;
    // Finds every sub-effect's instance, then routes and callbacks.
    using KxFieldSheetElement::reconnect;
    virtual int reconnect(ZvCullingGroup* cullingGroup, int fileVersion);
    virtual void fixAssetXforms(int fileVersion);
    // The assets a record named, until the effect manager attaches them.
    const std::vector<KxAsset*>* getTempAssetList() const { return tempAssets.get(); }
    void freeTempAssetList() { tempAssets.reset(); }
    // A creation command names the new effect's assets this way.
    void setTempAssetList(std::vector<KxAsset*> list) {
        tempAssets = std::make_unique<std::vector<KxAsset*>>(std::move(list));
    }

protected:
    void setUpPropertyTable() override;
    void setIsInitiator(int value) { initiator = (value & 1) != 0; }
    void setIsLogicElement(int value) { logicElement = (value & 1) != 0; }
    virtual void addInternalRoutes() {}

private:
    int setAsset(KxAsset* asset, uint32_t slot, int link);
    void bindEffectObject();

    std::unique_ptr<std::vector<KxAsset*>> tempAssets;
    std::vector<KxAsset*> assets;
    std::vector<KxWire*> inputWires;
    std::vector<KxWire*> outputWires;
    std::vector<KxSubEffect*> subEffects;
    bool initiator = false;
    bool logicElement = false;
    // The editing object on the first sub-effect's instance (one reference).
    KxJwEffectObject* effectObject = nullptr;
};
