#pragma once
// An effect that starts other effects once the published world has loaded:
// two "OnLoad" instances that notify each other, one opening and one closing
// the published scene; its output "loadTime" is the tap effects are wired
// to. The document makes one and finds it by its type; it has no asset.

#include <basics/QbPtrTo.h>
#include <framework/KxEffect.h>

class KxEffectPolicy;

class KxOnLoadInitiator : public KxEffect {
    KX_ELEMENT_HEADER()

public:
    static QbPtrTo<KxEffectPolicy> mygPolicy;
    static int mygIsFirstInstance;
    // Files older than this hold one instance; reading them adds the second.
    static constexpr int kTwoInstanceFileVersion = 17;

    explicit KxOnLoadInitiator(KxMetaMgr* meta);
    ~KxOnLoadInitiator() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString("initiator"); }
    unsigned int getTitleId() const override { return 1; }
    void genVrml() override;
    KxEffectPolicy* getPolicy() const override { return mygPolicy.get(); }
    // Keeps no asset.
    int setAsset(KxAsset*, uint32_t) override { return 1; }
    int setUpClass() override;
    int isBuiltOK() override { return getNumSubEffects() == 2 ? 1 : 0; }
    using KxEffect::reconnect;
    int reconnect(ZvCullingGroup* cullingGroup, int fileVersion) override;
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }

    static int okToApply(KxAsset* asset);
    static void setUpEffectPolicy();

protected:
    // The two instances notify each other.
    void addInternalRoutes() override;

private:
    void postFirstInstance();
    void placeInPublishRoot();
};
