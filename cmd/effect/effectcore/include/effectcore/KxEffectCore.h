#pragma once
// The sub-effects the motion and size effects of many plug-ins share: each
// stands for one instance of a PROTO of the prototype folder. Every class
// reads its definition once, at its first construction, and all its
// instances share it; while the file is missing each construction tries
// again and tells the user. Instances go below the asset's scale transform.

#include <basics/QbString.h>
#include <framework/KxSubEffect.h>

class KxEffectPolicy;
class KxMetaMgr;
class KxPropertyTable;
class ZvProtoDef;

// What every member declares: its type, its creation function, its
// class-wide definition and insertion type.
#define KX_EFFECTCORE_MEMBER(Class)                                           \
    KX_ELEMENT_HEADER()                                                       \
                                                                              \
public:                                                                       \
    explicit Class(KxMetaMgr* meta);                                          \
    ~Class() override;                                                        \
    static KxElement* createInstance(KxMetaMgr* meta);                        \
    /* Reads the definition again; the one held so far is released. */        \
    static void loadProtoDef();                                               \
    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }          \
    InsertionType getInsertionType() const override { return mygInsertType; } \
                                                                              \
    static const QbString mygImplFile;                                        \
    static const QbString mygProtoName;                                       \
    static ZvProtoDef* mygProtoDef;                                           \
    static const InsertionType mygInsertType

// Starts a motion: its "start" is the effect's start tap; it starts the
// sub-effect that moves ("_startProto") and carries its own id in "id".
class KxStartMotionSubEffect : public KxSubEffect {
    KX_EFFECTCORE_MEMBER(KxStartMotionSubEffect);
    void addPropertiesToTable(KxPropertyTable& properties) override;
};

// Position and heading along a path asset at a fraction of its length.
class KxPathEvaluator : public KxSubEffect {
    KX_EFFECTCORE_MEMBER(KxPathEvaluator);
};

// Position between an asset and a target asset at a fraction.
class KxTargetEvaluator : public KxSubEffect {
    KX_EFFECTCORE_MEMBER(KxTargetEvaluator);
};

// Turns an asset to face the viewer or a second asset. The second asset's
// slot (a node field named like "asset2") is offered only when asked for.
class KxLookAtEvaluator : public KxSubEffect {
    KX_EFFECTCORE_MEMBER(KxLookAtEvaluator);
    void addInterfaceToPolicy(KxEffectPolicy& policy, int index) override;
    virtual void setUseSecondAsset(int use) { useSecondAsset = use; }
    int getUseSecondAsset() const { return useSecondAsset; }

private:
    int useSecondAsset = 0;
};

// Puts the evaluated position and heading on the moving asset.
class KxSetAssetTranslation : public KxSubEffect {
    KX_EFFECTCORE_MEMBER(KxSetAssetTranslation);
};

// Only read from older project files; no effect makes one any more.
class KxReparentSubEffect : public KxSubEffect {
    KX_EFFECTCORE_MEMBER(KxReparentSubEffect);
};

// Grows an asset from nothing or shrinks it away, about a centre.
class KxGrowShrinkSubEffect : public KxSubEffect {
    KX_EFFECTCORE_MEMBER(KxGrowShrinkSubEffect);
};

// The library's start-up task: makes the "effectcore" resource module known.
void RegisterKxEffectCoreDll();

void KxStartMotionSubEffectForceInitOfTypeID();
void KxPathEvaluatorForceInitOfTypeID();
void KxTargetEvaluatorForceInitOfTypeID();
void KxLookAtEvaluatorForceInitOfTypeID();
void KxSetAssetTranslationForceInitOfTypeID();
void KxReparentSubEffectForceInitOfTypeID();
void KxGrowShrinkSubEffectForceInitOfTypeID();
