#pragma once
// What the goal effects (move, drive, turn toward a target asset) share:
// sub-effects clock (0), target evaluator (1), ease (2) and start motion
// (3) joined by fixed routes; the asset in slot 0 and the target in slot 1;
// a class-wide policy completed from the first built instance; the upgrade
// of older files; the timing page.
//
// A goal library derives its effect from KxGoalEffect<Derived> and gives,
// as statics of the effect class: kModule (const char*), kVelocityRoute,
// kEvalOrientation, kEvalBoth, kSetsOffset, kCloneHidden (bool),
// kCloneKind, kOwnUpgrade and TimePage.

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

#include <scenecore/SbMatrix.h>

#include <cstdint>
#include <new>
#include <span>
#include <type_traits>

class JwMotionGesture;
class KxJwTransformObject;
class KxTriSkewerServices;
class SoDragger;
class SoGetMatrixAction;
class ZvCullingGroup;
class ZvBaseGroup;
class ZvNode;
class ZvProtoUse;
class ZvSearchAction;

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

// What every goal effect shows and edits while it is selected: a clone of
// its asset (the transform "CLONE" sharing the asset's scale transform) at
// the asset's goal, the pivot "center" edited with the tri-skewer, and the
// move of the asset to the clone's place. Move: the pivot on the target,
// the asset's own orientation. Drive: the pivot on the target, the
// target's orientation. Turn: the asset where it is, the target's
// orientation. The page and the hide-clone commands use this too.
class KxGoalEffectBase : public KxUsesTimerEffect {
public:
    enum class CloneKind { Move, Drive, Turn };

    int getCloneHidden() const { return cloneHidden; }
    // Leaves the display alone; detach and attach again to show it.
    void setCloneHidden(int hidden) { cloneHidden = hidden; }
    int getXformIsAttached() const override { return xformIsAttached; }
    ZvTransform* getCloneNode() const { return cloneNode; }
    ZvProtoUse* getLightCopy() const { return lightCopy; }

    void onSelectEffect() override;
    void onDeselectEffect() override;
    void attachEffectXform() override;
    void detachEffectXform() override;
    void setupDraggers() override;
    void setupDraggersPostAttach() override;
    void unSetupDraggers() override;
    void respondToMotionMiddle(JwMotionGesture* gesture) override;
    // Takes the dragger's pivot as one undoable step.
    void respondToMotionEnd(JwMotionGesture* gesture) override;
    // One undoable "set transform" of the asset to the clone's place.
    void moveAssetToRehearsalPosition() override;
    KxAsset* getManipAsset() override { return getAsset(0); }
    // The editing object of the asset's transform; null without one.
    KxJwTransformObject* getEffectXform() const;

    // The target's world position; the origin without target.
    virtual SbVec3f getTargetPosition();
    // Where the pivot's clone goes, from "center" (move and drive), or the
    // turn's clone orientation.
    void setEffectXformValues();
    // The world matrix at the node along the first path from the scene's
    // root that does not pass `exclude`; identity when there is none.
    SbMatrix getMatrixToWorld(ZvNode* node, ZvNode* exclude);

    // The tri-skewer's sync data: the pivot read back as a finished drag.
    static void onSyncDataCB(void* effect, KxTriSkewerServices* dragger);

    void destroyMe() override;

protected:
    KxGoalEffectBase(KxMetaMgr* meta, CloneKind kind);
    ~KxGoalEffectBase() override;

    // Around KxEffect::setAsset: the old asset gets its centre back and the
    // clone goes; after, a new clone where one was shown or the effect is
    // selected (the new asset's own centre as the pivot).
    bool beforeAssetChange(uint32_t slot);
    void afterAssetChange(KxAsset* asset, uint32_t slot, bool wasAttached);
    // With the tri-skewer on the asset: its centre back to the saved one.
    void refitAsset(KxAsset* asset);
    // The offset in the world from the clone's origin to its pivot.
    virtual SbVec3f getWorldOffset(const SbMatrix& parent);

    int cloneHidden = 0;
    SbVec3f savedCenter{0, 0, 0};

private:
    KxAsset* target() const;
    // The parent asset's world matrix.
    SbMatrix parentMatrix(KxAsset* asset);
    // Where the clone hangs: the parent group's scale transform, or the
    // document's world group for a top-level asset.
    ZvBaseGroup* cloneContainer(KxAsset* asset) const;
    void placeClone(const SbVec3f& pivot);
    void makeClone(KxAsset* asset);
    void showLight(KxAsset* asset, bool inClone);
    // Field-setting commands for the pivot (and "offset") in one chain.
    void commitPivot(const SbVec3f& pivot);
    KxTriSkewerServices* triSkewer() const;
    bool triSkewerEnabled() const;
    void dropSyncCallback();

    CloneKind kind;
    ZvTransform* cloneNode = nullptr;
    ZvTransform* assetXform = nullptr;
    ZvProtoUse* lightCopy = nullptr;
    ZvSearchAction* searchAction = nullptr;
    SoGetMatrixAction* matrixAction = nullptr;
    // The dragger the sync-data callback was put on, held.
    SoDragger* syncDragger = nullptr;
    int effectSelected = 0;
    int xformIsAttached = 0;
    int draggersSetUp = 0;
    int savedShow = 1;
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
        const bool wasAttached = beforeAssetChange(slot);
        if (slot == 0 && asset != nullptr && asset != getAsset(0)) {
            ZvTransform* xf = asset->getTransform();
            if (xf != nullptr && xf->center.isDefault()) asset->setDefaultCenter();
            if (xf != nullptr) savedCenter = xf->center.getValue();
        }
        watchTarget(getAsset(1), false);
        const int result = KxEffect::setAsset(asset, slot);
        watchTarget(getAsset(1), true);
        if (result != 0) KxGoalFrame::setAssetNodes(*this, asset, slot);
        afterAssetChange(asset, slot, wasAttached);
        return result;
    }
    void initFromAsset(KxAsset* asset) override {
        if (asset == nullptr) return;
        KxPropertyTable& properties = getPropertyTable();
        properties.setValue(QbString("center"), savedCenter);
        if (Derived::kSetsOffset) properties.setValue(QbString("offset"), -savedCenter);
        if (asset == getAsset(0)) refitAsset(asset);
    }

    // Older files (goal-move and goal-turn): the ease added, the reparent
    // sub-effect gone, the clock set to run once.
    int reconnect(ZvCullingGroup* cullingGroup, int fileVersion) override {
        if (Derived::kOwnUpgrade &&
            !KxGoalFrame::upgradeSubEffects(*this, cullingGroup, fileVersion))
            return 0;
        return KxEffect::reconnect(cullingGroup, fileVersion);
    }
    void fixAssetXforms(int fileVersion) override {
        if (Derived::kOwnUpgrade) KxGoalFrame::upgradeTiming(*this, fileVersion);
        KxEffect::fixAssetXforms(fileVersion);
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
    explicit KxGoalEffect(KxMetaMgr* meta) : KxGoalEffectBase(meta, Derived::kCloneKind) {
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
        // A shown display follows at once.
        if (effect->getXformIsAttached() != 0) {
            effect->detachEffectXform();
            effect->attachEffectXform();
        }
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
