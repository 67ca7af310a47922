#pragma once
// Fade in and fade out: the asset's material goes from clear to solid (in)
// or from solid to clear (out) over the clock's fixed duration. Both are
// one effect with a clock and the PROTO "Fade"; they differ in "isFadeIn".
// A group takes a fade when each of its members does.

#include <effectkit/KxTimingPropPages.h>
#include <motionkit/KxMotionFrame.h>

#include <array>

class KxEffectMgr;

KX_MOTION_SUBEFFECT(KxFadeSubEffect);

class KxFadeEffect : public KxUsesTimerEffect {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "fade";
    static constexpr uint32_t kSubEffectCount = 2;
    static constexpr unsigned int kFadeInTitleId = 1;
    static constexpr unsigned int kFadeOutTitleId = 4;

    static inline QbPtrTo<KxEffectPolicy> mygPolicy;
    static inline int mygIsFirstInstance = 1;
    static inline KxSimpleDurationTimingPropPage* mygInspFadeProp = nullptr;

    ~KxFadeEffect() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    QbString getDllName() const override { return QbString(kModule); }
    unsigned int getTitleId() const override;
    void genVrml() override;
    KxEffectPolicy* getPolicy() const override { return mygPolicy.get(); }
    // Tells the PROTO whether the asset is a group, and lists a group's
    // assets; the list is made again before each save and publish, so a
    // group changed since still fades whole.
    int setAsset(KxAsset* asset, uint32_t slot) override;
    void destroyMe() override;
    int setUpClass() override;
    int isBuiltOK() override { return getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    long getTapIndex(TapType type) const override;
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }

    static int okToApply(KxAsset* asset);
    static void setUpEffectPolicy();

    KxSimpleDurationTimingPropPage* getTimePage() const { return timePage; }
    bool isFadeIn() const;
    void setFadeIn();

    // The clock's fraction drives the fade; the fade starts the clock and
    // the clock's stop ends it.
    static const std::array<KxMotionRoute, 3> kRoutes;
    static const std::array<KxMotionInternalTap, 4> kInternalTaps;

protected:
    explicit KxFadeEffect(KxMetaMgr* meta);
    void build();
    void addInternalRoutes() override;

private:
    static int okToApplyToGroup(KxAsset* group);
    void postFirstInstance();
    void tellMembers(KxAsset* asset);
    void listenForWrite(bool listen);
    static void beforeWriteCB(QbCallbackObj*, void* clientData, void*);

    KxSimpleDurationTimingPropPage* timePage = nullptr;
    // The manager told before writes, while the fade is on an asset.
    KxEffectMgr* writeListener = nullptr;
};

class KxFadeInEffect : public KxFadeEffect {
    KX_ELEMENT_HEADER()

public:
    static constexpr unsigned int kNameId = 16;
    static constexpr unsigned int kCommandNameId = 2;
    static constexpr unsigned int kCommandTipId = 3;
    explicit KxFadeInEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
    QbString getDefaultName() const override;
    // A fade in read from a file gets its direction back here.
    void setUpPropertyTable() override;
};

class KxFadeOutEffect : public KxFadeEffect {
    KX_ELEMENT_HEADER()

public:
    static constexpr unsigned int kNameId = 17;
    static constexpr unsigned int kCommandNameId = 5;
    static constexpr unsigned int kCommandTipId = 6;
    explicit KxFadeOutEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
    QbString getDefaultName() const override;
};

class KxCreateFadeInCmd : public KxMotionCreateCmd<KxCreateFadeInCmd, KxFadeInEffect> {
public:
    using KxMotionCreateCmd::KxMotionCreateCmd;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
    // The new effect's table set-up is the base's: the direction is set
    // after it was added.
    Result doExecute() override;
};

class KxCreateFadeOutCmd : public KxMotionCreateCmd<KxCreateFadeOutCmd, KxFadeOutEffect> {
public:
    using KxMotionCreateCmd::KxMotionCreateCmd;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
};

void RegisterKxFadeDll();
