#pragma once
// An effect that starts other effects again and again: its master clock runs
// from the moment the world starts and loops, every 6 seconds at first, and
// its "beginCycleTime" output is what effects are wired to. The interval and
// its variation are set on its page (KxTimerPropPage). It has no asset.

#include <basics/QbPtrTo.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxEffect.h>

class KxEffectPolicy;
class KxTimerPropPage;

class KxTimerInitiator : public KxEffect {
    KX_ELEMENT_HEADER()

public:
    static QbPtrTo<KxEffectPolicy> mygPolicy;
    static int mygIsFirstInstance;
    static QbPtrTo<KxTimerPropPage> mygInspTimerProp;

    // With a null meta manager only the effect part is built.
    explicit KxTimerInitiator(KxMetaMgr* meta);
    ~KxTimerInitiator() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    QbString getDllName() const override { return QbString("initiator"); }
    unsigned int getTitleId() const override { return 13; }
    void genVrml() override;
    KxEffectPolicy* getPolicy() const override { return mygPolicy.get(); }
    // Keeps no asset.
    int setAsset(KxAsset*, uint32_t) override { return 1; }
    int setUpClass() override;
    int isBuiltOK() override { return getNumSubEffects() == 1 ? 1 : 0; }
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }

    static int okToApply(KxAsset* asset);
    static void setUpEffectPolicy();

private:
    void postFirstInstance();

    KxTimerPropPage* page = nullptr;
};

class KxCreateTimerInitiatorCmd : public KxCreateEffectCommand {
public:
    KxCreateTimerInitiatorCmd(const QbString& name, KxMetaMgr* meta);
    KxCreateTimerInitiatorCmd(const KxCreateTimerInitiatorCmd& other) = default;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
};
