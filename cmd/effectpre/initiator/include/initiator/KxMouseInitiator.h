#pragma once
// An effect that starts other effects when the viewer's pointer enters,
// clicks, releases or leaves its asset: it puts a touch sensor on the asset
// and routes the sensor into its "MouseInitiator" instance, whose time
// outputs (enterTime, clickTime, releaseTime, exitTime) are its taps. An
// asset carries at most one mouse initiator.

#include <basics/QbPtrTo.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxEffect.h>

class KxEffectPolicy;
class KxMousePropPage;

class KxMouseInitiator : public KxEffect {
    KX_ELEMENT_HEADER()

public:
    static QbPtrTo<KxEffectPolicy> mygPolicy;
    static int mygIsFirstInstance;
    static QbPtrTo<KxMousePropPage> mygInspMouseProp;

    // With a null meta manager only the effect part is built.
    explicit KxMouseInitiator(KxMetaMgr* meta);
    ~KxMouseInitiator() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    QbString getDllName() const override { return QbString("initiator"); }
    unsigned int getTitleId() const override { return 2; }
    void genVrml() override;
    KxEffectPolicy* getPolicy() const override { return mygPolicy.get(); }
    // Only slot 0; moves the touch sensor, the routes and the rename watch.
    int setAsset(KxAsset* asset, uint32_t slot) override;
    int setUpClass() override;
    int isBuiltOK() override { return getNumSubEffects() == 1 ? 1 : 0; }
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }
    bool isMouseInitiator() const override { return true; }

    // Connects (non-zero) or disconnects the asset's touch sensor and the
    // instance.
    void updateRoutes(int connect);
    static void primaryAssetChangedCB(QbCallbackObj* asset, void* initiator, void* callData);
    // Refuses an asset that already carries a mouse initiator.
    static int okToApply(KxAsset* asset);
    static void setUpEffectPolicy();

private:
    void postFirstInstance();

    QbString lastAssetName;
    KxMousePropPage* page = nullptr;
};

class KxCreateMouseInitiatorCmd : public KxCreateEffectCommand {
public:
    KxCreateMouseInitiatorCmd(const QbString& name, KxMetaMgr* meta);
    KxCreateMouseInitiatorCmd(const KxCreateMouseInitiatorCmd& other) = default;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
};
