#pragma once
// The show and hide effects: started, they make their asset visible or
// invisible. Each is one instance of its PROTO ("Show" or "Hide") that
// receives the asset; its taps are the start input and the start-time
// output. The two are twins on KxVisibilityEffect and differ only in their
// PROTO, names and resource ids; each class keeps its own policy. The
// library registers both effect types at start-up with a prototype of each
// create command (the path tools use the hide command too).

#include <basics/QbPtrTo.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxEffect.h>
#include <initiator/KxSubEffectFamily.h>

#include <new>

class KxEffectPolicy;

KX_FAMILY_SUBEFFECT(KxShowSubEffect, INSERT_0);
KX_FAMILY_SUBEFFECT(KxHideSubEffect, INSERT_0);

// `Sub` is the sub-effect class; `TitleId` and `NameId` the ids of the
// module "visibility".
template <class Sub, unsigned int TitleId, unsigned int NameId>
class KxVisibilityEffect : public KxEffect {
public:
    static QbPtrTo<KxEffectPolicy> mygPolicy;
    static int mygIsFirstInstance;
    static constexpr unsigned int kNameString = NameId;

    ~KxVisibilityEffect() override;

    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString("visibility"); }
    unsigned int getTitleId() const override { return TitleId; }
    void genVrml() override;
    KxEffectPolicy* getPolicy() const override { return mygPolicy.get(); }
    // Only slot 0.
    int setAsset(KxAsset* asset, uint32_t slot) override;
    int setUpClass() override;
    int isBuiltOK() override { return getNumSubEffects() == 1 ? 1 : 0; }
    // "start" is the start tap, "startTime" the start-time tap.
    long getTapIndex(TapType type) const override;
    TapType getInputTapTypeFromIndex(long index) override;
    TapType getOutputTapTypeFromIndex(long index) override;
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }

    static int okToApply(KxAsset* asset);
    static void setUpEffectPolicy();

protected:
    // With a null meta manager only the effect part is built.
    explicit KxVisibilityEffect(KxMetaMgr* meta);

private:
    void postFirstInstance();
};

class KxShowEffect : public KxVisibilityEffect<KxShowSubEffect, 1, 7> {
    KX_ELEMENT_HEADER()

public:
    explicit KxShowEffect(KxMetaMgr* meta) : KxVisibilityEffect(meta) {}
    static KxElement* createInstance(KxMetaMgr* meta);
};

class KxHideEffect : public KxVisibilityEffect<KxHideSubEffect, 6, 8> {
    KX_ELEMENT_HEADER()

public:
    explicit KxHideEffect(KxMetaMgr* meta) : KxVisibilityEffect(meta) {}
    static KxElement* createInstance(KxMetaMgr* meta);
};

// The create command of `Effect`; `Derived` names it (its static doGetType).
template <class Derived, class Effect>
class KxCreateVisibilityCmd : public KxCreateEffectCommand {
public:
    KxCreateVisibilityCmd(const QbString& name, KxMetaMgr* meta, unsigned int nameString,
                          unsigned int tipString)
        : KxCreateEffectCommand(name, meta) {
        setLocalName(QbString("visibility"), nameString);
        setToolTip(QbString("visibility"), tipString);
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

class KxCreateShowCmd : public KxCreateVisibilityCmd<KxCreateShowCmd, KxShowEffect> {
public:
    KxCreateShowCmd(const QbString& name, KxMetaMgr* meta)
        : KxCreateVisibilityCmd(name, meta, 2, 3) {}
    static const QbString& doGetType();
};

class KxCreateHideCmd : public KxCreateVisibilityCmd<KxCreateHideCmd, KxHideEffect> {
public:
    KxCreateHideCmd(const QbString& name, KxMetaMgr* meta)
        : KxCreateVisibilityCmd(name, meta, 4, 5) {}
    static const QbString& doGetType();
};

// Start-up work of the library (priorities 10 and 11).
void RegisterKxVisibilityDll();
void RegisterVisibilityEffect();
