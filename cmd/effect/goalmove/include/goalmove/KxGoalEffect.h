#pragma once
// What the goal effects (move, drive, turn toward a target asset) share:
// sub-effects clock (0), target evaluator (1), ease (2) and start motion
// (3) joined by fixed routes; the asset in slot 0 and the target in slot 1;
// a class-wide policy completed from the first built instance; the upgrade
// of older files; the timing page.
//
// A goal library derives its effect from KxGoalEffect<Derived> and gives,
// as statics of the effect class: kModule (const char*), kVelocityRoute,
// kEvalOrientation, kEvalBoth, kSetsOffset, kCloneHidden (bool) and
// TimePage.

#include <basics/QbPtrTo.h>
#include <basics/QbString.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxAsset.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxElementId.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxCmd.h>
#include <managers/KxEffectMgr.h>
#include <masterclock/KxUsesTimerEffect.h>
#include <motionkit/KxMotionFrame.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/ZvTransform.h>

#include <cstdint>
#include <new>
#include <span>
#include <type_traits>

class ZvCullingGroup;

namespace KxGoalFrame {

inline constexpr uint32_t kEvaluatorIndex = 1;
inline constexpr uint32_t kEaseIndex = 2;
inline constexpr uint32_t kStartMotionIndex = 3;
inline constexpr uint32_t kSubEffectCount = 4;
// The effect's default name in every goal module.
inline constexpr unsigned int kNameString = 6;

// The evaluator, ease and start motion after the clock; none is added
// unless all three have their definitions.
bool buildSubEffects(KxUsesTimerEffect& effect);
// The internal routes; the evaluator's "velocityDuration" sets the clock's
// duration only with `velocity`.
int addRoutes(KxEffect& effect, bool velocity);
std::span<const KxMotionInternalTap> internalTaps();
// Whether the asset's document holds any target asset.
bool documentHasTarget(KxAsset* asset);
// The evaluator's transforms and the start motion's asset for `slot`.
void setAssetNodes(KxEffect& effect, KxAsset* asset, uint32_t slot);
// Files before 11 gain the ease (appended); before 18 lose the reparent
// sub-effect and its node. False when either step fails.
bool upgradeSubEffects(KxEffect& effect, ZvCullingGroup* cullingGroup, int fileVersion);
// Files of 10 or below: the asset rebound through the effect's own
// document and the clock set to run once for the former cycle interval.
void upgradeTiming(KxEffect& effect, int fileVersion);

void registerLibrary(const char* module, KxCmd* prototype, const char* effectClass,
                     const QbString& commandName, int (*okToApply)(KxAsset*));

}  // namespace KxGoalFrame

// What the goal page and the hide-clone commands use of any goal effect.
class KxGoalEffectBase : public KxUsesTimerEffect {
public:
    int getCloneHidden() const { return cloneHidden; }
    void setCloneHidden(int hidden) { cloneHidden = hidden; }

protected:
    explicit KxGoalEffectBase(KxMetaMgr* meta) : KxUsesTimerEffect(meta) {}
    int cloneHidden = 0;
};

template <class Derived>
class KxGoalEffect : public KxGoalEffectBase {
public:
    static inline QbPtrTo<KxEffectPolicy> mygPolicy;
    static inline int mygIsFirstInstance = 1;
    // The inspector's timing page: made on first use, shared.
    static inline KxCPropertyPage* mygInspTimeProp = nullptr;
    static inline KxCPropertyPage* mygInspOwnProp = nullptr;

    ~KxGoalEffect() override {
        watchTarget(getAsset(1), false);
        delete ownPage;
        delete timingPage;
    }

    QbString getDefaultName() const override {
        return KxMotionFrame::moduleString(Derived::kModule, KxGoalFrame::kNameString);
    }
    QbString getDllName() const override { return QbString(Derived::kModule); }
    unsigned int getTitleId() const override { return 1; }
    KxEffectPolicy* getPolicy() const override { return mygPolicy.get(); }

    void genVrml() override {
        if (genTimerVrml() == nullptr) return;
        if (!KxGoalFrame::buildSubEffects(*this)) return;
        setUpPropertyTable();
        setStartStopProtos();
        KxPropertyTable& properties = getPropertyTable();
        if (Derived::kEvalOrientation) properties.setValue(QbString("evalOrientation"), 1);
        if (Derived::kEvalBoth) properties.setValue(QbString("evalBoth"), 1);
        addInternalRoutes();
    }
    int setUpClass() override {
        if (mygIsFirstInstance != 0) setUpEffectPolicy();
        setUpPropertyTable();
        setStartStopProtos();
        if (mygIsFirstInstance != 0) postFirstInstance();
        return 1;
    }
    int isBuiltOK() override { return getNumSubEffects() == KxGoalFrame::kSubEffectCount ? 1 : 0; }
    long getTapIndex(TapType type) const override {
        return KxMotionFrame::oneShotTapIndex(*this, type);
    }
    float getDuration() const override { return KxMotionFrame::oneShotDuration(*this); }

    static void setUpEffectPolicy() {
        if (mygPolicy) return;
        mygPolicy = new KxEffectPolicy;
        mygPolicy->setModifyFlag(1, 1);
    }
    // Not offered in a document without a target.
    static int okToApply(KxAsset* asset) {
        setUpEffectPolicy();
        if (!KxGoalFrame::documentHasTarget(asset)) return 0;
        return mygPolicy->okToApply(asset);
    }
    // The effect's own target cannot be its asset too.
    int isOkToApply(KxAsset* asset) override {
        if (asset != nullptr && asset == getAsset(1)) return 0;
        return okToApply(asset);
    }

    int setAsset(KxAsset* asset, uint32_t slot) override {
        if (slot > 1) return 0;
        if (slot == 0 && asset != nullptr && asset != getAsset(0)) {
            ZvTransform* xf = asset->getTransform();
            if (xf != nullptr && xf->center.isDefault()) asset->setDefaultCenter();
            if (xf != nullptr) savedCenter = xf->center.getValue();
        }
        watchTarget(getAsset(1), false);
        const int result = KxEffect::setAsset(asset, slot);
        watchTarget(getAsset(1), true);
        if (result != 0) KxGoalFrame::setAssetNodes(*this, asset, slot);
        return result;
    }
    void initFromAsset(KxAsset* asset) override {
        if (asset == nullptr) return;
        KxPropertyTable& properties = getPropertyTable();
        properties.setValue(QbString("center"), savedCenter);
        if (Derived::kSetsOffset) properties.setValue(QbString("offset"), -savedCenter);
    }

    bool disablesAllTools() const override { return false; }
    bool isTranslatable() const override { return true; }
    int hasRehearsalPosition() override { return 1; }
    KxAsset* getTriSkewerAsset() override { return getAsset(0); }

    // The target's name as last seen; empty without target.
    const QbString& getTargetName() const { return targetName; }

    // The own page (where the library has one), then the timing page.
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override {
        addOwnPage(ownPage, meta, sheet);
        addTimePage(timingPage, meta, sheet);
    }
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override {
        addOwnPage(mygInspOwnProp, meta, sheet);
        addTimePage(mygInspTimeProp, meta, sheet);
    }
    KxCPropertyPage* getOwnPage() const { return ownPage; }

    // On the target's ELEMENT_CHANGED_CB: views of the effect refresh only
    // when the target's name changed.
    static void targetAssetChangedCB(QbCallbackObj*, void* clientData, void*) {
        auto* effect = static_cast<KxGoalEffect*>(clientData);
        KxAsset* target = effect->getAsset(1);
        const QbString name = target != nullptr ? target->getName() : QbString();
        if (name == effect->targetName) return;
        effect->targetName = name;
        effect->callCallbacks(ELEMENT_CHANGED_CB, effect);
    }

protected:
    explicit KxGoalEffect(KxMetaMgr* meta) : KxGoalEffectBase(meta) {
        cloneHidden = Derived::kCloneHidden ? 1 : 0;
    }

    // The end of every constructor, so that the most derived genVrml runs.
    void buildEffect() {
        if (getMetaMgr() == nullptr) return;
        if (mygIsFirstInstance != 0) setUpEffectPolicy();
        genVrml();
        if (isBuiltOK() != 0 && mygIsFirstInstance != 0) postFirstInstance();
    }
    void addInternalRoutes() override {
        KxGoalFrame::addRoutes(*this, Derived::kVelocityRoute);
        KxMotionFrame::runFixedDuration(*this);
    }

    SbVec3f savedCenter{0, 0, 0};

private:
    void postFirstInstance() {
        if (isBuiltOK() == 0) return;
        setUpEffectPolicy();
        KxMotionFrame::completePolicy(*this, *mygPolicy, KxGoalFrame::internalTaps());
        mygIsFirstInstance = 0;
    }
    void setStartStopProtos() {
        KxMotionFrame::setProtoProperty(*this, "_startProto", KxGoalFrame::kEvaluatorIndex);
        KxMotionFrame::setProtoProperty(*this, "_stopProto", 0);
    }
    void watchTarget(KxAsset* target, bool on) {
        if (target == nullptr) {
            targetName = QbString();
            return;
        }
        if (on) {
            target->addCallback(ELEMENT_CHANGED_CB, &KxGoalEffect::targetAssetChangedCB, this);
            targetName = target->getName();
        } else {
            target->removeCallback(ELEMENT_CHANGED_CB, &KxGoalEffect::targetAssetChangedCB, this);
        }
    }
    void addOwnPage(KxCPropertyPage*& page, KxMetaMgr* meta, KxCPropertySheet* sheet) {
        if (page == nullptr) page = Derived::makeOwnPage();
        if (page == nullptr) return;
        if (sheet != nullptr) sheet->AddPropertyPage(page);
        page->setMetaMgr(meta);
        page->setEffect(this);
    }
    void addTimePage(KxCPropertyPage*& page, KxMetaMgr* meta, KxCPropertySheet* sheet) {
        auto* t = static_cast<typename Derived::TimePage*>(page);
        // The timing page's resources belong to the shared timing library.
        KxMotionFrame::addEffectPage(t, QbString("effectkit"), meta, sheet, this);
        page = t;
    }

    KxCPropertyPage* ownPage = nullptr;
    KxCPropertyPage* timingPage = nullptr;
    QbString targetName;
};

// The menu name and tool tip of a goal effect's create command: strings 2
// and 3 of its module.
#define KX_GOAL_CREATE_CMD(CmdClass, EffectClass)                                         \
    class CmdClass : public KxMotionCreateCmd<CmdClass, EffectClass> {                    \
    public:                                                                               \
        CmdClass(const QbString& name, KxMetaMgr* meta) : KxMotionCreateCmd(name, meta) { \
            setLocalName(QbString(EffectClass::kModule), 2);                              \
            setToolTip(QbString(EffectClass::kModule), 3);                                \
        }                                                                                 \
        static const QbString& doGetType();                                               \
        QbString getType() const override { return doGetType(); }                         \
    }

// Shows or hides a goal effect's clone: both execute and undo toggle it.
// Made by the page, not registered. `Derived` gives doGetType; the menu
// name and tool tip are strings 16 and 17 of the effect's module.
template <class Derived, class Effect>
class KxGoalHideCloneCmd : public KxCmd {
    static_assert(std::is_base_of_v<KxGoalEffectBase, Effect>);

public:
    KxGoalHideCloneCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
        setLocalName(QbString(Effect::kModule), 16);
        setToolTip(QbString(Effect::kModule), 17);
    }
    bool isOfType(const QbString& name) const override {
        return name == Derived::doGetType() || KxCmd::isOfType(name);
    }
    QbString getType() const override { return Derived::doGetType(); }
    QbCmd* clone() const override {
        return new (std::nothrow) Derived(static_cast<const Derived&>(*this));
    }
    void setElementId(const KxElementId* element) {
        effectId = element != nullptr ? element->getIdNum() : 0;
    }

    // An effect that is gone fails the command rather than recording a step
    // that changes nothing.
    Result doExecute() override { return updateEffect() ? Executed : Failed; }
    Result doUnexecute() override { return updateEffect() ? Unexecuted : Failed; }

private:
    bool updateEffect() {
        KxMetaMgr* meta = getMetaMgr();
        auto* effects =
            meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
        auto* effect =
            effects != nullptr ? dynamic_cast<Effect*>(effects->findEffect(effectId)) : nullptr;
        if (effect == nullptr) return false;
        effect->setCloneHidden(effect->getCloneHidden() != 0 ? 0 : 1);
        return true;
    }

    uint32_t effectId = 0;
};

// The registration task "FuncRegisterKx<Word>Dll" (10).
#define KX_GOAL_LIBRARY(Word, module, EffectClass, CmdClass)                                   \
    void FuncRegisterKx##Word##Dll() {                                                         \
        KxGoalFrame::registerLibrary(                                                          \
            module, new (std::nothrow) CmdClass(CmdClass::doGetType(), nullptr), #EffectClass, \
            CmdClass::doGetType(), &EffectClass::okToApply);                                   \
    }                                                                                          \
    static QbStartupTask kxGoalLibraryTaskFor##Word("FuncRegisterKx" #Word "Dll", 10,          \
                                                    &FuncRegisterKx##Word##Dll)
