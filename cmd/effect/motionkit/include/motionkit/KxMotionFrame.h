#pragma once
// What every motion-effect library shares: its start-up registration, its
// sub-effect class (one PROTO per class, read once), the class-wide policy
// completed from the first fully built instance, the sub-effect and route
// building, the upgrade of files written before the start-motion sub-effect,
// the property pages and the create command.
//
// A one-shot library (timer, ease, own, start motion) derives its effect from
// KxOneShotMotionEffect and gives, as statics of the effect class:
//   kModule (const char*), kModifyAttributes (std::array<int, N>),
//   kRoutes (std::array<KxMotionRoute, N>), SubEffect, GenPage, TimePage.
// Other libraries derive from KxMotionEffect and build their own genVrml from
// the helpers of KxMotionFrame. The effect's constructor ends with
// buildEffect() so that the most derived genVrml runs.

#include <basics/QbPtrTo.h>
#include <basics/QbString.h>
#include <basics/QbTaskRegistrar.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxProtoFile.h>
#include <framework/KxSubEffect.h>
#include <initiator/KxSubEffectFamily.h>
#include <managers/KxCPropertyPage.h>
#include <managers/KxCPropertySheet.h>
#include <masterclock/KxUsesTimerEffect.h>

#include <cstdint>
#include <initializer_list>
#include <new>
#include <span>

class KxAsset;
class KxMetaMgr;
class ZvCullingGroup;
class ZvProtoDef;

// One internal route: from an output of sub-effect `fromSub` to an input of
// sub-effect `toSub`.
struct KxMotionRoute {
    uint32_t fromSub;
    const char* from;
    uint32_t toSub;
    const char* to;
};

// A tap the effect wires itself and so does not offer.
struct KxMotionInternalTap {
    bool input;
    const char* name;
    uint32_t subEffect;
};

namespace KxMotionFrame {

// The missing-PROTO message, reading a class's PROTO definition and module
// strings: as every sub-effect family does.
using KxSubEffectFamily::kMissingProtoMessage;
using KxSubEffectFamily::moduleString;
using KxSubEffectFamily::requireProtoDef;
// The document command that makes "Selection" the current tool.
inline constexpr int kSelectionToolCommand = 16141;

// The registration task: the resource module (answer ignored), the command
// prototype (owned by the registry from here on; null is registered as it
// is) and the effect type with name string `nameId`.
void registerLibrary(const char* module, KxCmd* prototype, const char* effectClass,
                     const QbString& commandName, int (*okToApply)(KxAsset*),
                     unsigned int nameId = 2);

// An effect class's strings: its name (kNameId, else 2) and its create
// command's menu name and tool tip (kCommandNameId and kCommandTipId, else
// 3 and 4).
template <class Effect>
constexpr unsigned int nameIdOf() {
    if constexpr (requires { Effect::kNameId; }) return Effect::kNameId;
    return 2;
}
template <class Effect>
constexpr unsigned int commandNameIdOf() {
    if constexpr (requires { Effect::kCommandNameId; }) return Effect::kCommandNameId;
    return 3;
}
template <class Effect>
constexpr unsigned int commandTipIdOf() {
    if constexpr (requires { Effect::kCommandTipId; }) return Effect::kCommandTipId;
    return 4;
}

// When every sub-effect has a definition (asked in the given order), makes
// each one's instance and adds it to the effect in that order; true. Else
// destroys them all and adds none; false. Null entries count as missing.
bool addSubEffects(KxEffect& effect, std::initializer_list<KxSubEffect*> subs);

// Adds the routes in order; a route whose sub-effect or field is missing is
// skipped. The number of routes added.
int addRoutes(const KxEffect& effect, std::span<const KxMotionRoute> routes);
// The ease and the own sub-effect follow the clock's fixed-duration
// fraction, which the clock sends only while "fixedDurationFlag" is set.
void runFixedDuration(KxEffect& effect);

// Adds every sub-effect's interface to the policy under its index, then
// takes out the taps the effect wires itself.
void completePolicy(const KxEffect& effect, KxEffectPolicy& policy,
                    std::span<const KxMotionInternalTap> internalTaps);

// Sets an SFNode property to the instance node of sub-effect `index` (null
// when there is none).
void setProtoProperty(KxEffect& effect, const char* property, uint32_t index);

// The effect's integer property "instantOrGradual"; `missing` when the
// effect has no such field.
int instantOrGradual(const KxEffect& effect, int missing);

// Files older than version 13 lack the start-motion sub-effect: it is made
// and inserted at `index`. False only when it cannot be made (no PROTO);
// nothing is inserted then.
bool upgradeStartMotion(KxEffect& effect, int fileVersion, uint32_t index);
// The asset side of that upgrade: the inserted sub-effect goes into the
// asset at slot 0.
void fixStartMotionXforms(KxEffect& effect, int fileVersion, uint32_t index);

// Puts a page into the sheet: `page` is made on first use with `module` and
// kept (per effect, or class-wide for the inspector), then bound to the
// meta manager and the effect. A null sheet only binds the page.
template <class Page>
void addEffectPage(Page*& page, const QbString& module, KxMetaMgr* meta, KxCPropertySheet* sheet,
                   KxEffect* effect) {
    if (page == nullptr) page = new (std::nothrow) Page(module);
    if (page == nullptr) return;
    if (sheet != nullptr) sheet->AddPropertyPage(page);
    page->setMetaMgr(meta);
    page->setEffect(effect);
}

}  // namespace KxMotionFrame

// Sub-effect class of a motion library: its PROTO file and name, its
// class-wide definition (read at the first construction) and insertion type.
#define KX_MOTION_SUBEFFECT(Class)                                                \
    class Class : public KxSubEffect {                                            \
        KX_ELEMENT_HEADER()                                                       \
    public:                                                                       \
        static const QbString mygImplFile;                                        \
        static const QbString mygProtoName;                                       \
        static ZvProtoDef* mygProtoDef;                                           \
        static const InsertionType mygInsertType;                                 \
        explicit Class(KxMetaMgr* meta);                                          \
        ~Class() override;                                                        \
        static KxElement* createInstance(KxMetaMgr* meta);                        \
        static void loadProtoDef();                                               \
        ZvProtoDef* getProtoDef() const override { return mygProtoDef; }          \
        InsertionType getInsertionType() const override { return mygInsertType; } \
    }

#define KX_MOTION_SUBEFFECT_SOURCE(Class, implFile, protoName, insertion)                        \
    KX_ELEMENT_SOURCE(Class, KxSubEffect, &Class::createInstance);                               \
    const QbString Class::mygImplFile(implFile);                                                 \
    const QbString Class::mygProtoName(protoName);                                               \
    ZvProtoDef* Class::mygProtoDef = nullptr;                                                    \
    const KxSubEffect::InsertionType Class::mygInsertType = insertion;                           \
    static KxProtoDefRelease kxMotionProtoReleaseFor##Class(Class::mygProtoDef);                 \
    Class::Class(KxMetaMgr* meta) : KxSubEffect(meta) {                                          \
        KxMotionFrame::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName);                  \
    }                                                                                            \
    Class::~Class() = default;                                                                   \
    KxElement* Class::createInstance(KxMetaMgr* meta) { return new (std::nothrow) Class(meta); } \
    void Class::loadProtoDef() { KxLoadProtoDefInto(mygProtoDef, mygImplFile, mygProtoName); }   \
    static_assert(true)

// The registration task of a library, "FuncRegisterKx<Word>Dll" (10): the
// module, a prototype of `CmdClass` named by its doGetType, and the effect
// type "Kx<Word>Effect" with `EffectClass::okToApply`.
#define KX_MOTION_LIBRARY(Word, module, EffectClass, CmdClass)                                 \
    void FuncRegisterKx##Word##Dll() {                                                         \
        KxMotionFrame::registerLibrary(                                                        \
            module, new (std::nothrow) CmdClass(CmdClass::doGetType(), nullptr), #EffectClass, \
            CmdClass::doGetType(), &EffectClass::okToApply);                                   \
    }                                                                                          \
    static QbStartupTask kxMotionLibraryTaskFor##Word("FuncRegisterKx" #Word "Dll", 10,        \
                                                      &FuncRegisterKx##Word##Dll)

// The class-wide policy, identity and pages of a motion effect. `Derived`
// gives kModule, kModifyAttributes, GenPage and TimePage.
template <class Derived, class Base = KxUsesTimerEffect>
class KxMotionEffect : public Base {
public:
    static inline QbPtrTo<KxEffectPolicy> mygPolicy;
    static inline int mygIsFirstInstance = 1;
    // The inspector's pages (Derived::GenPage, Derived::TimePage): made on
    // first use, shared, never freed here.
    static inline KxCPropertyPage* mygInspGenProp = nullptr;
    static inline KxCPropertyPage* mygInspTimeProp = nullptr;

    // The general page first.
    ~KxMotionEffect() override {
        delete genPage;
        delete timePage;
    }

    QbString getDefaultName() const override {
        return KxMotionFrame::moduleString(Derived::kModule, KxMotionFrame::nameIdOf<Derived>());
    }
    QbString getDllName() const override { return QbString(Derived::kModule); }
    unsigned int getTitleId() const override { return 1; }
    KxEffectPolicy* getPolicy() const override { return mygPolicy.get(); }
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }

    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override {
        addPages(genPage, timePage, meta, sheet);
    }
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override {
        addPages(mygInspGenProp, mygInspTimeProp, meta, sheet);
    }
    auto* getGenPage() const { return static_cast<typename Derived::GenPage*>(genPage); }
    auto* getTimePage() const { return static_cast<typename Derived::TimePage*>(timePage); }

    // Builds the policy with the class's modify flags once.
    static void setUpEffectPolicy() {
        if (mygPolicy) return;
        mygPolicy = new KxEffectPolicy;
        for (int attribute : Derived::kModifyAttributes) mygPolicy->setModifyFlag(attribute, 1);
    }
    static int okToApply(KxAsset* asset) {
        setUpEffectPolicy();
        return mygPolicy->okToApply(asset);
    }

protected:
    explicit KxMotionEffect(KxMetaMgr* meta) : Base(meta) {}

    // The end of every constructor: with a meta manager, the policy, the
    // scene part and, for the first complete instance, the policy's taps.
    void buildEffect() {
        if (this->getMetaMgr() == nullptr) return;
        if (mygIsFirstInstance != 0) setUpEffectPolicy();
        this->genVrml();
        if (this->isBuiltOK() != 0 && mygIsFirstInstance != 0) postFirstInstance();
    }

    // An incomplete effect leaves the policy for the next complete one.
    void postFirstInstance() {
        if (this->isBuiltOK() == 0) return;
        setUpEffectPolicy();
        KxMotionFrame::completePolicy(*this, *mygPolicy, Derived::internalTaps());
        mygIsFirstInstance = 0;
    }

    // setUpClass of an effect read from a file; `startStop` sets
    // "_startProto" (sub-effect 2) and "_stopProto" (0).
    int setUpClassFrame(bool startStop) {
        if (mygIsFirstInstance != 0) setUpEffectPolicy();
        this->setUpPropertyTable();
        if (startStop) setStartStopProtos();
        if (mygIsFirstInstance != 0) postFirstInstance();
        return 1;
    }

    void setStartStopProtos() {
        KxMotionFrame::setProtoProperty(*this, "_startProto", 2);
        KxMotionFrame::setProtoProperty(*this, "_stopProto", 0);
    }

private:
    void addPages(KxCPropertyPage*& gen, KxCPropertyPage*& time, KxMetaMgr* meta,
                  KxCPropertySheet* sheet) {
        auto* g = static_cast<typename Derived::GenPage*>(gen);
        KxMotionFrame::addEffectPage(g, getDllName(), meta, sheet, this);
        gen = g;
        auto* t = static_cast<typename Derived::TimePage*>(time);
        // The timing page's resources belong to the shared timing library.
        KxMotionFrame::addEffectPage(t, QbString("effectkit"), meta, sheet, this);
        time = t;
    }

    KxCPropertyPage* genPage = nullptr;
    KxCPropertyPage* timePage = nullptr;
};

// The timed effects of one run: sub-effects timer (0), ease (1), own (2) and
// start motion (3). `Derived` adds SubEffect and kRoutes.
template <class Derived>
class KxOneShotMotionEffect : public KxMotionEffect<Derived, KxUsesTimerEffect> {
    using Frame = KxMotionEffect<Derived, KxUsesTimerEffect>;

public:
    static constexpr uint32_t kOwnIndex = 2;
    static constexpr uint32_t kStartMotionIndex = 3;
    static constexpr uint32_t kSubEffectCount = 4;

    void genVrml() override;
    int setUpClass() override { return this->setUpClassFrame(true); }
    int isBuiltOK() override { return this->getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    long getTapIndex(KxEffect::TapType type) const override;
    float getDuration() const override;
    int reconnect(ZvCullingGroup* cullingGroup, int fileVersion) override;
    void fixAssetXforms(int fileVersion) override;

    // "start" and "stop" of the timer, "start" of the own sub-effect and the
    // timer's "startTime" are wired inside.
    static std::span<const KxMotionInternalTap> internalTaps();

protected:
    explicit KxOneShotMotionEffect(KxMetaMgr* meta) : Frame(meta) {}
    void addInternalRoutes() override {
        KxMotionFrame::addRoutes(*this, Derived::kRoutes);
        KxMotionFrame::runFixedDuration(*this);
    }
};

// Defined in the library for the sub-effects it links (ease, start motion).
namespace KxMotionFrame {
// Ease, own and start motion after the timer, as one-shot effects build them.
bool buildOneShot(KxUsesTimerEffect& effect, KxSubEffect* own);
long oneShotTapIndex(const KxEffect& effect, KxEffect::TapType type);
// The taps named "start", "stop", "startTime" and "stopTime"; the
// others as every effect answers them.
long startStopTapIndex(const KxEffect& effect, KxEffect::TapType type);
float oneShotDuration(const KxUsesTimerEffect& effect);
std::span<const KxMotionInternalTap> oneShotInternalTaps();
}  // namespace KxMotionFrame

template <class Derived>
void KxOneShotMotionEffect<Derived>::genVrml() {
    if (this->genTimerVrml() == nullptr) return;
    if (!KxMotionFrame::buildOneShot(
            *this, new (std::nothrow) typename Derived::SubEffect(this->getMetaMgr())))
        return;
    this->setUpPropertyTable();
    this->setStartStopProtos();
    this->addInternalRoutes();
}

template <class Derived>
long KxOneShotMotionEffect<Derived>::getTapIndex(KxEffect::TapType type) const {
    return KxMotionFrame::oneShotTapIndex(*this, type);
}

template <class Derived>
float KxOneShotMotionEffect<Derived>::getDuration() const {
    return KxMotionFrame::oneShotDuration(*this);
}

template <class Derived>
int KxOneShotMotionEffect<Derived>::reconnect(ZvCullingGroup* cullingGroup, int fileVersion) {
    if (!KxMotionFrame::upgradeStartMotion(*this, fileVersion, kStartMotionIndex)) return 0;
    return KxEffect::reconnect(cullingGroup, fileVersion);
}

template <class Derived>
void KxOneShotMotionEffect<Derived>::fixAssetXforms(int fileVersion) {
    KxMotionFrame::fixStartMotionXforms(*this, fileVersion, kStartMotionIndex);
    KxEffect::fixAssetXforms(fileVersion);
}

template <class Derived>
std::span<const KxMotionInternalTap> KxOneShotMotionEffect<Derived>::internalTaps() {
    return KxMotionFrame::oneShotInternalTaps();
}

// The create command of `Effect`; `Derived` names it (its static doGetType)
// and sets its menu name and tool tip from the module's strings (3 and 4
// unless the effect names others).
template <class Derived, class Effect>
class KxMotionCreateCmd : public KxCreateEffectCommand {
public:
    KxMotionCreateCmd(const QbString& name, KxMetaMgr* meta) : KxCreateEffectCommand(name, meta) {
        setLocalName(QbString(Effect::kModule), KxMotionFrame::commandNameIdOf<Effect>());
        setToolTip(QbString(Effect::kModule), KxMotionFrame::commandTipIdOf<Effect>());
    }
    bool isOfType(const QbString& name) const override {
        return name == Derived::doGetType() || KxCreateEffectCommand::isOfType(name);
    }
    QbCmd* clone() const override {
        return new (std::nothrow) Derived(static_cast<const Derived&>(*this));
    }
    Result doExecute() override { return commonExecute(new (std::nothrow) Effect(getMetaMgr())); }
};
