/*
 * Builds the logic elements and keeps their wired counts. Each effect class has one static
 * KxLogicClass with its PROTO, policy and inspector page, shared by the instances; the constructor
 * makes the sub-effect from it, and the first complete instance adds its interface to the policy.
 * An element read from a file is made without a manager and finished by setUpClass. Between
 * addCallbacks and removeCallbacks the effect manager reports added and deleted wires, and
 * countWire turns those that touch this element's numbered taps into changes of the count list.
 */
#include <basics/QbTaskRegistrar.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxProtoFile.h>
#include <framework/KxWire.h>
#include <logic/KxLogicEffect.h>
#include <logic/KxLogicPropPage.h>
#include <managers/KxCPropertySheet.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/ZvProtoDef.h>

#include <cctype>
#include <cstring>
#include <new>

#include "KxLogicPages.h"

namespace {

// Null without a manager or when its effect manager is of another kind; the callers then do
// nothing.
KxEffectMgr* logicEffectMgrOf(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
}

// The tap number after `prefix` in `name`: 0 when no digit follows, -1 when
// the name lacks the prefix or the number is past the last tap.
int logicTapNumber(const QbString& name, const char* prefix) {
    const QbCharString text(name);
    const char* s = text;
    const size_t length = std::strlen(prefix);
    // Only the start of the name is compared, and reading stops at the first character that is no
    // digit, so "inEvent3_x" gives 3.
    if (std::strncmp(s, prefix, length) != 0) return -1;
    int n = 0;
    for (s += length; std::isdigit(static_cast<unsigned char>(*s)); ++s) {
        n = n * 10 + (*s - '0');
        // Checking inside the loop also keeps a long row of digits from overflowing n. "inEvent11"
        // gives 11, while "inEvent12" reaches 12 and gives -1.
        if (n >= KxLogicEffect::kMaxTaps) return -1;
    }
    return n;
}

// Registers the start-up task while the library is loaded.
const QbStartupTask kxLogicDllRegistrar("FuncRegisterKxLogicDll", 10, &RegisterKxLogicDll);

// Drops the class data when the library unloads.
struct KxLogicClassRelease {
    // Each instance is defined right after the class data it refers to, in the same source, so it
    // is destroyed first and still finds that data alive.
    explicit KxLogicClassRelease(KxLogicClass& held) : cls(held) {}
    ~KxLogicClassRelease() {
        if (cls.mygProtoDef != nullptr) cls.mygProtoDef->unref();
        cls.mygProtoDef = nullptr;
        cls.mygPolicy.reset();
    }
    KxLogicClass& cls;
};

}  // namespace

// The name must match getDllName, under which the effects look up their strings.
void RegisterKxLogicDll() { KxResourceMgr::Register(QbString("logic")); }

// --- sub-effects ---------------------------------------------------------------

KxLogicSubEffect::KxLogicSubEffect(KxMetaMgr* meta, KxLogicClass& cls)
    : KxSubEffect(meta), logicClass(cls) {
    // The PROTO is kept in the class data, so later sub-effects find it loaded. After a failure
    // the pointer is still null and the next sub-effect tries again. The constructor cannot report
    // the failure itself; KxLogicEffect::genVrml tests getProtoDef and drops such a sub-effect.
    if (logicClass.mygProtoDef == nullptr) loadProtoDef();
    if (logicClass.mygProtoDef == nullptr)
        KxErrorMgr::postErrorMessage(QbString("fieldsheet"), kMissingProtoMessage,
                                     logicClass.mygProtoName, 0);
}

// Writes into the shared class data, so after a reload getProtoDef gives the new PROTO for
// existing sub-effects of the class as well.
void KxLogicSubEffect::loadProtoDef() {
    KxLoadProtoDefInto(logicClass.mygProtoDef, QbString(logicClass.mygImplFile),
                       QbString(logicClass.mygProtoName));
}

// --- effects -------------------------------------------------------------------

KxLogicEffect::KxLogicEffect(KxMetaMgr* meta, KxLogicClass& cls) : KxEffect(meta), logicClass(cls) {
    setIsLogicElement(1);
    // An element about to be read from a file gets its sub-effect there.
    if (meta == nullptr) return;
    // The policy has to exist before postFirstInstance, which dereferences it.
    if (logicClass.mygIsFirstInstance != 0) setUpEffectPolicy(logicClass);
    // A virtual call from a constructor does not reach a derived class. The kind of sub-effect
    // therefore comes from the createSubEffect pointer in the class data and not from an override.
    genVrml();
    // If building failed, the first-instance mark stays set and a later instance fills the policy
    // instead.
    if (getNumSubEffects() == 1 && logicClass.mygIsFirstInstance != 0) postFirstInstance();
}

// Only the property sheet's page belongs to the element; the inspector page is shared by the class
// and must not be deleted here.
KxLogicEffect::~KxLogicEffect() { delete myPropPage; }

// Gives an empty name when the string cannot be loaded.
QbString KxLogicEffect::getDefaultName() const {
    QbString text;
    if (!KxResourceMgr::loadString(getDllName(), logicClass.defaultNameId, text)) return QbString();
    return text;
}

void KxLogicEffect::genVrml() {
    KxSubEffect* sub = logicClass.createSubEffect(getMetaMgr());
    if (sub == nullptr) return;
    // A sub-effect without a PROTO, or one that cannot generate its node, is thrown away. The
    // element then has no sub-effect and isBuiltOK answers 0.
    if (sub->getProtoDef() == nullptr || !sub->genVrml()) {
        sub->destroy();
        delete sub;
        return;
    }
    // The sub-effect goes in before the property table and the internal routes are set up, as both
    // steps concern an element that already has its content.
    addSubEffect(sub);
    setUpPropertyTable();
    addInternalRoutes();
}

void KxLogicEffect::setUpEffectPolicy(KxLogicClass& cls) {
    if (!cls.mygPolicy) cls.mygPolicy = std::make_unique<KxEffectPolicy>();
}

// Can be called through the static wrapper before any instance exists, so it makes the policy
// itself.
int KxLogicEffect::okToApply(KxLogicClass& cls, KxAsset* asset) {
    setUpEffectPolicy(cls);
    return cls.mygPolicy->okToApply(asset);
}

// Needs mygPolicy to be set. Clearing the mark keeps later instances from adding the same
// interface to the shared policy again.
void KxLogicEffect::postFirstInstance() {
    for (uint32_t i = 0; i < getNumSubEffects(); ++i)
        getSubEffect(i)->addInterfaceToPolicy(*logicClass.mygPolicy, static_cast<int>(i));
    logicClass.mygIsFirstInstance = 0;
}

// Finishes an element whose constructor ran without a manager and so skipped this work. The
// property table comes before the counts are cleared because getWiredCounts finds the list through
// it.
int KxLogicEffect::setUpClass() {
    if (logicClass.mygIsFirstInstance != 0) setUpEffectPolicy(logicClass);
    setUpPropertyTable();
    // The counts come back as the file's wires are made again.
    if (SoMFInt32* counts = getWiredCounts())
        for (int i = 0; i < counts->getNum(); ++i) counts->set1Value(i, 0);
    if (logicClass.mygIsFirstInstance != 0) postFirstInstance();
    return 1;
}

SoMFInt32* KxLogicEffect::getWiredCounts() const {
    if (logicClass.wiredField == nullptr) return nullptr;
    SoField* field = const_cast<KxLogicEffect*>(this)->getPropertyTable().getField(
        QbString(logicClass.wiredField));
    // The type is checked before the cast, so a field of the same name but another type counts as
    // absent.
    return field != nullptr && field->isOfType(SoMFInt32::getClassTypeId())
               ? static_cast<SoMFInt32*>(field)
               : nullptr;
}

// The page is passed by reference to its pointer, so a page made here stays in the caller's slot,
// the element's own or the class's, and is used again next time. Without a sheet the page is only
// pointed at this element. A class without createPage, such as the switch, adds nothing.
void KxLogicEffect::addPage(KxLogicPropPage*& page, KxMetaMgr* meta, KxCPropertySheet* sheet) {
    if (logicClass.createPage == nullptr) return;
    if (page == nullptr) page = logicClass.createPage(getDllName());
    if (page == nullptr) return;
    if (sheet != nullptr) sheet->AddPropertyPage(page);
    page->setMetaMgr(meta);
    page->setEffect(this);
}

void KxLogicEffect::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    addPage(myPropPage, meta, sheet);
}

void KxLogicEffect::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    // All instances of the class use this one page; the call moves it from the element shown
    // before to this one.
    addPage(logicClass.mygInspPage, meta, sheet);
}

void KxLogicEffect::addCallbacks() {
    if (logicClass.wiredField == nullptr) return;
    KxEffectMgr* effects = logicEffectMgrOf(getMetaMgr());
    if (effects == nullptr) return;
    // Added once however often the element enters a document.
    removeCallbacks();
    // The manager keeps the plain this pointer as user data, and the callbacks cast it back to
    // KxLogicEffect. Removal must pass the same function and pointer, and must happen before the
    // element is deleted.
    effects->addCallback(KxEffectMgr::WIRE_ADDED_CB, &wireAddedCB, this);
    effects->addCallback(KxEffectMgr::WIRE_DELETED_CB, &wireDeletedCB, this);
}

void KxLogicEffect::removeCallbacks() {
    if (logicClass.wiredField == nullptr) return;
    KxEffectMgr* effects = logicEffectMgrOf(getMetaMgr());
    if (effects == nullptr) return;
    effects->removeCallback(KxEffectMgr::WIRE_ADDED_CB, &wireAddedCB, this);
    effects->removeCallback(KxEffectMgr::WIRE_DELETED_CB, &wireDeletedCB, this);
}

void KxLogicEffect::destroyMe() {
    // Has to come before the base class tears the element down, since the manager is reached
    // through getMetaMgr.
    removeCallbacks();
    KxEffect::destroyMe();
}

void KxLogicEffect::wireAddedCB(QbCallbackObj*, void* userData, void* callData) {
    if (userData != nullptr && callData != nullptr)
        static_cast<KxLogicEffect*>(userData)->countWire(static_cast<KxWire*>(callData), 1);
}

void KxLogicEffect::wireDeletedCB(QbCallbackObj*, void* userData, void* callData) {
    if (userData != nullptr && callData != nullptr)
        static_cast<KxLogicEffect*>(userData)->countWire(static_cast<KxWire*>(callData), -1);
}

void KxLogicEffect::countWire(const KxWire* wire, int delta) {
    const bool outputs = logicClass.countsOutputs;
    // The manager reports wires between other elements too. Only the end that this class counts is
    // compared: the source for the splitter, the target for the and-element and the selector.
    if ((outputs ? wire->getFromEffect() : wire->getToEffect()) != this) return;
    const int n = logicTapNumber(outputs ? wire->getFromName() : wire->getToName(),
                                 outputs ? "outEvent" : "inEvent");
    SoMFInt32* counts = getWiredCounts();
    if (n < 0 || counts == nullptr) return;
    const int size = counts->getNum();
    if (delta > 0) {
        if (n < size) {
            counts->set1Value(n, (*counts)[n] + 1);
        } else {
            // The list may be shorter than the tap number, so the gap is filled with zeros first.
            // With the list 1 0 and a new wire into tap 3, index 2 becomes 0 and index 3 becomes
            // 1, giving 1 0 0 1.
            for (int i = size; i < n; ++i) counts->set1Value(i, 0);
            counts->set1Value(n, 1);
        }
    } else if (n < size && (*counts)[n] > 0) {
        // A count never goes below no wire.
        counts->set1Value(n, (*counts)[n] - 1);
    }
}

// --- the five classes ----------------------------------------------------------

#define KX_LOGIC_CLASS_SOURCE(Word, file, title, defaultName, wired, outputs, page)                \
    KX_ELEMENT_SOURCE(KxLogic##Word##SubEffect, KxSubEffect,                                       \
                      &KxLogic##Word##SubEffect::createInstance);                                  \
    KX_ELEMENT_SOURCE(KxLogic##Word##Effect, KxEffect, &KxLogic##Word##Effect::createInstance);    \
    KxLogicClass KxLogic##Word##Effect::myg{                                                       \
        file, "Logic" #Word, title, defaultName, wired,  outputs, &KxLogic##Word##SubEffect::make, \
        page, nullptr,       {},    1,           nullptr};                                         \
    static KxLogicClassRelease kxLogic##Word##Release(KxLogic##Word##Effect::myg);                 \
    KxLogic##Word##SubEffect::KxLogic##Word##SubEffect(KxMetaMgr* meta)                            \
        : KxLogicSubEffect(meta, KxLogic##Word##Effect::myg) {}                                    \
    KxElement* KxLogic##Word##SubEffect::createInstance(KxMetaMgr* meta) {                         \
        return new (std::nothrow) KxLogic##Word##SubEffect(meta);                                  \
    }                                                                                              \
    KxSubEffect* KxLogic##Word##SubEffect::make(KxMetaMgr* meta) {                                 \
        return new (std::nothrow) KxLogic##Word##SubEffect(meta);                                  \
    }                                                                                              \
    KxLogic##Word##Effect::KxLogic##Word##Effect(KxMetaMgr* meta) : KxLogicEffect(meta, myg) {}    \
    KxElement* KxLogic##Word##Effect::createInstance(KxMetaMgr* meta) {                            \
        return new (std::nothrow) KxLogic##Word##Effect(meta);                                     \
    }

// The numbers are the string ids of the title and the default name. The field name and the flag
// after it choose what countWire counts; null turns counting off, as on the counter and the
// switch. The PROTO's name is made from the word, "LogicAnd" here. The per-class state starts
// empty, with the first-instance mark at 1.
KX_LOGIC_CLASS_SOURCE(And, "logicAndProto.wrl", 17, 18, "inputIsWired", false,
                      &kxNewLogicPage<KxLogicAndPropPage>)
KX_LOGIC_CLASS_SOURCE(Counter, "logicCounterProto.wrl", 5, 6, nullptr, false,
                      &kxNewLogicPage<KxLogicCounterPropPage>)
KX_LOGIC_CLASS_SOURCE(Selector, "logicSelectorProto.wrl", 9, 10, "inputIsWired", false,
                      &kxNewLogicPage<KxLogicSelectorPropPage>)
KX_LOGIC_CLASS_SOURCE(Splitter, "logicSplitterProto.wrl", 13, 14, "outputIsWired", true,
                      &kxNewLogicPage<KxLogicSplitterPropPage>)
KX_LOGIC_CLASS_SOURCE(Switch, "logicSwitchProto.wrl", 1, 2, nullptr, false, nullptr)
