#pragma once
// The frame the three pointer-driven effects (roll, drag, twist) share: an
// effect of two sub-effects (its own PROTO and a start motion) hooked to a
// pointer sensor that its asset holds and shares with every effect needing
// that kind of sensor. A click through the asset's mouse initiator starts
// it; the release interrupts it. `Traits` gives the library's classes,
// names and sensor; the library's source defines the members by including
// <handroll/KxHandEffectImpl.h>.

#include <basics/QbPtrTo.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>

#include <new>

class KxEffectPolicy;
class KxMouseInitiator;

// What the effect classes share whatever their sensor.
class KxHandEffectBase : public KxEffect {
public:
    // The first selected mouse initiator of the asset's effect list, else
    // its last one; null without one or without an asset. The selection is
    // that of the effect's document, else of the program's active one.
    KxMouseInitiator* findMouseInitiator(KxAsset* asset) const;
    // The running program's active meta manager, or null without a program.
    static KxMetaMgr* findMetaMgr();

    float getDuration() const override { return -1.0f; }
    long getTapIndex(TapType type) const override;
    TapType getInputTapTypeFromIndex(long index) override;
    TapType getOutputTapTypeFromIndex(long index) override;
    void addInternalRoutes() override;

protected:
    using KxEffect::KxEffect;
    // "_startProto" and "_stopProto": both the own sub-effect's instance.
    void setProtoProperties();
};

template <class Traits>
class KxHandEffect : public KxHandEffectBase {
public:
    using HandTraits = Traits;
    using Sub = typename Traits::Sub;
    using Page = typename Traits::Page;

    static QbPtrTo<KxEffectPolicy> mygPolicy;
    static int mygIsFirstInstance;
    // The inspector's page: made on first use, shared, never freed here.
    static Page* mygInspMouseProp;

    ~KxHandEffect() override;

    QbString getDefaultName() const override;
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    QbString getDllName() const override { return QbString(Traits::module); }
    unsigned int getTitleId() const override { return 1; }
    void genVrml() override;
    KxEffectPolicy* getPolicy() const override { return mygPolicy.get(); }
    // Only slot 0: unhooks the old asset's sensor and hooks the new one's.
    int setAsset(KxAsset* asset, uint32_t slot) override;
    int setUpClass() override;
    // Both sub-effects are there.
    int isBuiltOK() override { return getNumSubEffects() == 2 ? 1 : 0; }
    // An effect that has its asset applies to that asset only.
    int isOkToApply(KxAsset* asset) override;
    // The page of the effect's own property sheet, once asked for.
    Page* getSheetPage() const { return page; }

    // Hooks (non-zero) the own sub-effect to the sensor of the asset at slot
    // 0, which gains a user, or unhooks it, which loses one.
    void updateRoutes(int add);
    static int okToApply(KxAsset* asset);
    static void setUpEffectPolicy();

protected:
    // With a null meta manager only the effect part is built.
    explicit KxHandEffect(KxMetaMgr* meta);

private:
    void postFirstInstance();
    Page* page = nullptr;
};

// The create command of `Effect`; `Derived` names it (its static doGetType).
template <class Derived, class Effect>
class KxCreateHandCmd : public KxCreateEffectCommand {
public:
    KxCreateHandCmd(const QbString& name, KxMetaMgr* meta) : KxCreateEffectCommand(name, meta) {
        setLocalName(QbString(Effect::HandTraits::module), 2);
        setToolTip(QbString(Effect::HandTraits::module), 3);
    }
    QbString getType() const override { return Derived::doGetType(); }
    bool isOfType(const QbString& name) const override {
        return name == Derived::doGetType() || KxCreateEffectCommand::isOfType(name);
    }
    QbCmd* clone() const override {
        return new (std::nothrow) Derived(static_cast<const Derived&>(*this));
    }
    Result doExecute() override { return commonExecute(new (std::nothrow) Effect(getMetaMgr())); }
};
