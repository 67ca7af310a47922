#pragma once
// What the trail effects (move and drive, one-shot and looping) share: an
// asset carried along a path asset by clock (0), asset translation (1), path
// evaluator (2), start motion (3) and, one-shot only, ease (4); the routes
// between them, the path-slot tracking and the upgrade of older files.
// The trail-drive library builds on the same frame, turning the asset too.

#include <basics/QbPtrTo.h>
#include <basics/QbString.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxEffectPolicy.h>
#include <masterclock/KxPathTimerPropPages.h>
#include <masterclock/KxUsesTimerEffect.h>
#include <motionkit/KxMotionFrame.h>
#include <motionkit/KxTriSkewerEditing.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec3f.h>

#include <cstdint>
#include <initializer_list>
#include <new>
#include <type_traits>

class KxAsset;
class KxJwTransformObject;
class KxMetaMgr;
class QbCallbackObj;
class SoNode;
class ZvBaseGroup;
class ZvCullingGroup;
class ZvProtoUse;
class ZvTransform;

class KxTrailEffectFrame : public KxUsesTimerEffect, public KxTriSkewerClient {
public:
    static constexpr uint32_t kClock = 0;
    static constexpr uint32_t kTranslation = 1;
    static constexpr uint32_t kPathEvaluator = 2;
    static constexpr uint32_t kStartMotion = 3;
    static constexpr uint32_t kEase = 4;

    ~KxTrailEffectFrame() override;

    void genVrml() override;
    int setUpClass() override;
    int isBuiltOK() override;
    int isOkToApply(KxAsset* asset) override;
    KxEffectPolicy* getPolicy() const override { return classPolicy().get(); }
    long getTapIndex(TapType type) const override;

    // Slot 0 the moved asset, slot 1 the path; 0 for any other slot.
    int setAsset(KxAsset* asset, uint32_t slot) override;
    void initFromAsset(KxAsset* asset) override;
    bool disablesAllTools() const override { return false; }
    bool isTranslatable() const override { return true; }
    KxAsset* getTriSkewerAsset() override { return getAsset(0); }
    int hasRehearsalPosition() override { return 1; }

    int reconnect(ZvCullingGroup* cullingGroup, int fileVersion) override;
    void fixAssetXforms(int fileVersion) override;

    // Editing in the 3D view. While selected, a clone of the moved asset
    // (a transform named "CLONE") stands on the path at the rehearsal
    // parameter; the asset's transform pivots about the motion centre, and
    // a moved light shines from the clone instead.
    void onSelectEffect() override;
    void onDeselectEffect() override;
    void attachEffectXform() override;
    void detachEffectXform() override;
    int getXformIsAttached() const override { return xformIsAttached ? 1 : 0; }
    int getCloneHidden() const { return cloneHidden ? 1 : 0; }
    void setCloneHidden(int hidden) { cloneHidden = hidden != 0; }
    void setupDraggers() override;
    void setupDraggersPostAttach() override;
    void unSetupDraggers() override;
    // A drag of the dragger's centre: followed live, read back at its end.
    void respondToMotionMiddle(JwMotionGesture* gesture) override;
    void respondToMotionEnd(JwMotionGesture* gesture) override;
    // The dragger's centre (and, for a drive, its arm) into the effect as
    // one undo step.
    void grabTriSkewerValues() override;
    // Moves the asset to where the clone stands, as one undo step.
    void moveAssetToRehearsalPosition() override;
    void destroyMe() override;
    // The editing object of the moved asset's transform; null without one.
    KxJwTransformObject* getEffectXform() const;
    ZvTransform* getCloneNode() const { return cloneNode; }
    // Places the clone at the path parameter (reverse already applied).
    void setEffectXformValues(float t);
    // Local-to-world matrix of the node in the document's scene, from the
    // first path to it that does not pass `excluded`; identity without one.
    SbMatrix getMatrixToWorld(SoNode* node, SoNode* excluded) const;

    virtual void setCurrentParam(float t);
    float getCurrentParam() const;
    KxAsset* getPathAsset() const { return getAsset(1); }
    const QbString& getPathAssetName() const { return pathAssetName; }

    static void pathAssetChangedCB(QbCallbackObj* sender, void* effect, void* callData);

    // 0 when the asset's document holds no path asset; else the policy's
    // answer (the policy is made first when missing).
    static int trailOkToApply(QbPtrTo<KxEffectPolicy>& policy, bool drive, KxAsset* asset);

protected:
    KxTrailEffectFrame(KxMetaMgr* meta, bool oneShot, bool drive);

    // The end of every concrete constructor: policy, scene part and, for
    // the first complete instance, the policy's interface.
    void buildTrail();
    void addInternalRoutes() override;

    // Class-wide state of the concrete class.
    virtual QbPtrTo<KxEffectPolicy>& classPolicy() const = 0;
    virtual int& classFirstInstance() const = 0;

    // Creates the policy once with the translation flag (and rotation for
    // the drive).
    static void setUpTrailPolicy(QbPtrTo<KxEffectPolicy>& policy, bool drive);
    bool isOneShot() const { return oneShot; }
    bool isDrive() const { return drive; }

private:
    void postFirstInstance();
    void setTrailProperties();
    bool removeReparent(ZvCullingGroup* cullingGroup, int fileVersion);
    // The group the moved asset's transform sits in; null when unknown.
    ZvBaseGroup* assetParentNode() const;
    void buildClone(KxAsset* asset);
    void releaseClone();
    // Places the clone for pivot `center` at parameter t.
    void placeClone(float t, const SbVec3f& center);
    // After any command (a new "param", undo, redo): the pivot and the
    // clone follow the properties.
    static void commandsDoneCB(QbCallbackObj* sender, void* effect, void* callData);
    void followCommands(bool on);

    bool oneShot;
    bool drive;
    SbVec3f savedCenter{0, 0, 0};
    QbString pathAssetName;
    KxAsset* watchedPath = nullptr;
    KxTriSkewerEditing editing;
    ZvTransform* cloneNode = nullptr;
    ZvTransform* assetXform = nullptr;
    ZvProtoUse* lightCopy = nullptr;
    int savedShow = 1;
    bool effectSelected = false;
    bool xformIsAttached = false;
    bool cloneHidden = false;
    bool draggersSetUp = false;
    QbCallbackObj* followedCmds = nullptr;
};

// The class-wide part of a concrete trail effect. `Derived` gives kOneShot,
// kTitleId and kDefaultNameId; `Base` gives kModule and kDrive and takes
// (meta manager, one-shot) in its constructor.
template <class Derived, class Base>
class KxTrailEffectClass : public Base {
public:
    static inline QbPtrTo<KxEffectPolicy> mygPolicy;
    static inline int mygIsFirstInstance = 1;

    static KxElement* createInstance(KxMetaMgr* meta) { return new (std::nothrow) Derived(meta); }
    static int okToApply(KxAsset* asset) {
        return KxTrailEffectFrame::trailOkToApply(mygPolicy, Base::kDrive, asset);
    }
    // The inspector's timing page of the class: made on first use, shared.
    static inline KxCPropertyPage* mygInspTimerProp = nullptr;

    ~KxTrailEffectClass() override { delete timingPage; }
    QbString getDefaultName() const override {
        return KxMotionFrame::moduleString(Base::kModule, Derived::kDefaultNameId);
    }
    unsigned int getTitleId() const override { return Derived::kTitleId; }
    // The trail page first, then the timing page.
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override {
        Base::addPropertySheetPages(meta, sheet);
        addTimingPage(timingPage, meta, sheet);
    }
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override {
        Base::addPropertyInspectorPages(meta, sheet);
        addTimingPage(mygInspTimerProp, meta, sheet);
    }
    KxCPropertyPage* getTimingPage() const { return timingPage; }

protected:
    explicit KxTrailEffectClass(KxMetaMgr* meta) : Base(meta, Derived::kOneShot) {}
    QbPtrTo<KxEffectPolicy>& classPolicy() const override { return mygPolicy; }
    int& classFirstInstance() const override { return mygIsFirstInstance; }

private:
    void addTimingPage(KxCPropertyPage*& page, KxMetaMgr* meta, KxCPropertySheet* sheet) {
        using TimePage = std::conditional_t<Derived::kOneShot, KxPath1ShotTimerPropPage,
                                            KxPathLoopTimerPropPage>;
        auto* typed = static_cast<TimePage*>(page);
        KxMotionFrame::addEffectPage(typed, QbString("masterclock"), meta, sheet, this);
        page = typed;
    }

    KxCPropertyPage* timingPage = nullptr;
};

// One effect type of a trail library and its create command's prototype
// (owned by the command registry once registered).
struct KxTrailTypeRow {
    const char* effectClass;
    KxCmd* prototype;
    QbString command;
    int (*okToApply)(KxAsset*);
    unsigned int nameId;
};
// The registration task's body: the resource module, the command prototypes
// in order, then the effect types in order.
void kxRegisterTrailLibrary(const char* module, std::initializer_list<KxTrailTypeRow> rows);

// The create command of a trail effect: `Derived` names it (static
// doGetType) and gives the module and the name and tip string ids.
template <class Derived, class Effect>
class KxTrailCreateCmd : public KxCreateEffectCommand {
public:
    KxTrailCreateCmd(const QbString& name, KxMetaMgr* meta) : KxCreateEffectCommand(name, meta) {
        setLocalName(QbString(Effect::kModule), Derived::kNameId);
        setToolTip(QbString(Effect::kModule), Derived::kTipId);
    }
    bool isOfType(const QbString& name) const override {
        return name == Derived::doGetType() || KxCreateEffectCommand::isOfType(name);
    }
    QbString getType() const override { return Derived::doGetType(); }
    QbCmd* clone() const override {
        return new (std::nothrow) Derived(static_cast<const Derived&>(*this));
    }
    Result doExecute() override { return commonExecute(new (std::nothrow) Effect(getMetaMgr())); }
};
