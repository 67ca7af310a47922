#pragma once
// The document's register of effects and wires, and the place where an
// effect's sub-effect nodes go into and come out of the document's scene:
// spliced onto the asset in slot 0 once every slot is filled, kept under
// the need-asset group until then, or under the publish root for effects
// that take no asset. Also the process-wide registry of effect types that
// the effect plug-ins fill at start-up. The manager never owns the effects
// or wires; it destroys them only when asked.

#include <basics/QbCallbackObj.h>
#include <basics/QbString.h>
#include <framework/KxEffectMgrServices.h>
#include <framework/KxElement.h>
#include <framework/KxMgr.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KxAsset;
class KxEffect;
class KxElementId;
class KxSubEffect;
class KxWire;
class SoMFNode;
class SoNode;

// One registered effect class.
struct KxEffectType {
    QbString module;         // base name of the plug-in's resource module
    QbString createCommand;  // command type that creates such an effect
    int (*okToApply)(KxAsset*) = nullptr;
    unsigned int nameId = 0;  // display name in the module's strings
    bool visible = true;
};

// The call data of ASSET_CHANGED_CB.
struct KxEffectAssetChange {
    KxEffect* effect = nullptr;
    KxAsset* previousAsset = nullptr;  // only for slot 0
    unsigned long slot = 0;
};

class KxEffectMgr : public KxMgr, public KxEffectMgrServices {
public:
    static const char* const gMyName;
    static const QbCallbackID EFFECT_ADDED_CB;
    static const QbCallbackID EFFECT_DELETED_CB;
    static const QbCallbackID ASSET_CHANGED_CB;
    static const QbCallbackID WIRE_ADDED_CB;
    static const QbCallbackID WIRE_DELETED_CB;
    static const QbCallbackID EFFECT_APPEARANCE_CHANGED_CB;
    // Raised before the document is saved or published, while nothing is
    // written yet: an effect showing a preview on its asset ends it.
    static const QbCallbackID BEFORE_WRITE_CB;

    // The string the publish warning shows, in the "file" module.
    static constexpr unsigned long MSG_EFFECT_PROBLEMS = 65023;

    using EffectTypes = std::map<std::string, KxEffectType>;

    explicit KxEffectMgr(KxMetaMgr* owner);
    ~KxEffectMgr() override;
    KxEffectMgr(const KxEffectMgr&) = delete;
    KxEffectMgr& operator=(const KxEffectMgr&) = delete;

    const char* getName() const override { return gMyName; }

    // `inPlace` non-zero when the sub-effect nodes already stand where they
    // belong (a project being read). Always 1.
    int addEffect(KxEffect* effect, int inPlace);
    void deleteEffect(KxEffect* effect, int destroy);
    // 0, nothing changed, when the effect refuses the asset.
    int setAsset(KxEffect* effect, KxAsset* asset, unsigned long slot, int inPlace);
    KxEffect* findEffect(const KxElementId* id) const;
    KxEffect* findEffect(uint32_t idNumber) const override;
    void deleteAllEffects();

    void preWrite(KxElement::KxWriteKind kind);
    void postWrite(KxElement::KxWriteKind kind);
    void writeAllEffects(QbString& text);
    void writeAllWires(QbString& text);

    void invokeAppearanceChangedCallbacks(KxEffect* effect);
    void invokeBeforeWriteCallbacks();
    // False when the user chose to look at the problems instead of going on.
    bool warnUserAboutProblems() const;

    // Puts the sub-effect's node onto the asset by its insertion type.
    static void addSubEffectToAsset(KxAsset* asset, KxSubEffect* sub, KxEffect* effect);

    // Null for a duplicate of an existing wire or an unknown effect.
    KxWire* createWire(const KxElementId* fromEffect, unsigned long outTap,
                       const KxElementId* toEffect, unsigned long inTap, const KxElementId* wireId);
    int addWire(KxWire* wire, int inPlace);
    void deleteWire(KxWire* wire, int destroy);
    void deleteWire(const KxElementId* id, int destroy);
    KxWire* findWire(const KxElementId* id) const;
    KxWire* findWire(uint32_t idNumber) const override;

    const std::vector<KxEffect*>& getSequenceList() const { return sequenceList; }
    const std::vector<KxEffect*>& getNoPrimaryAssetList() const { return noPrimaryAssetList; }
    const std::map<uint32_t, KxEffect*>& getAllEffects() const { return allEffects; }
    const std::map<uint32_t, KxWire*>& getAllWires() const { return allWires; }

    // The registry of effect types, for the life of the process.
    static void addEffectType(const QbString& effectClass, const QbString& createCommand,
                              int (*okToApply)(KxAsset*), const QbString& module,
                              unsigned int nameId);
    static KxEffectType* getEffectType(const QbString& effectClass);
    static void setEffectTypeVisibility(const QbString& effectClass, bool visible);
    static const EffectTypes* getEffectTypes();

private:
    void removeSubEffectFromSceneGraph(KxSubEffect* sub, KxAsset* asset);
    static SoMFNode* findChildrenField(SoNode* node);
    void putIntoPublishRoot(KxEffect* effect);
    void putIntoNeedAsset(KxSubEffect* sub);
    void forgetWiresOf(KxEffect* effect);

    std::vector<KxEffect*> sequenceList;
    std::vector<KxEffect*> noPrimaryAssetList;
    std::map<uint32_t, KxEffect*> allEffects;
    std::map<uint32_t, KxWire*> allWires;
};
