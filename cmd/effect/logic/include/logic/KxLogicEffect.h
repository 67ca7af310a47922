#pragma once
// The logic elements: five effects that act on no asset and sit between
// other effects in the wiring view, passing events on (and-element,
// counter, selector, splitter, switch). Each holds one sub-effect, an
// instance of its PROTO, which does the work in the published world. The
// and-element and the selector count the wires into their numbered inputs
// ("inputIsWired"), the splitter those out of its numbered outputs
// ("outputIsWired"); the pages read the counts when inputs are removed.

#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxSubEffect.h>

#include <memory>

class KxLogicPropPage;
class SoMFInt32;
class ZvProtoDef;

// What one logic class shares between its instances, and the row of the
// family table it is built from.
struct KxLogicClass {
    const char* mygImplFile;
    const char* mygProtoName;
    unsigned int titleId;
    unsigned int defaultNameId;
    // The wired-count field and whether it counts outputs; none for null.
    const char* wiredField;
    bool countsOutputs;
    KxSubEffect* (*createSubEffect)(KxMetaMgr*);
    // The class's page; null for none.
    KxLogicPropPage* (*createPage)(const QbString& module);

    ZvProtoDef* mygProtoDef = nullptr;
    std::unique_ptr<KxEffectPolicy> mygPolicy;
    int mygIsFirstInstance = 1;
    // Shared by every instance in the property inspector; never deleted.
    KxLogicPropPage* mygInspPage = nullptr;
};

class KxLogicSubEffect : public KxSubEffect {
public:
    static constexpr unsigned long kMissingProtoMessage = 61495;

    ZvProtoDef* getProtoDef() const override { return logicClass.mygProtoDef; }
    InsertionType getInsertionType() const override { return INSERT_2; }
    // Reads the class's PROTO again; the reference on the old one goes.
    void loadProtoDef();

protected:
    // Loads the class's PROTO when it has none yet; posts message 61495 of
    // "fieldsheet" naming the PROTO when that fails.
    KxLogicSubEffect(KxMetaMgr* meta, KxLogicClass& cls);

private:
    KxLogicClass& logicClass;
};

class KxLogicEffect : public KxEffect {
public:
    static constexpr int kMaxTaps = 12;

    ~KxLogicEffect() override;

    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString("logic"); }
    unsigned int getTitleId() const override { return logicClass.titleId; }
    KxEffectPolicy* getPolicy() const override { return logicClass.mygPolicy.get(); }
    // A logic element takes no asset.
    int setAsset(KxAsset*, uint32_t) override { return 0; }
    void genVrml() override;
    int setUpClass() override;
    int isBuiltOK() override { return getNumSubEffects() == 1 ? 1 : 0; }
    int isOkToApply(KxAsset* asset) override { return okToApply(logicClass, asset); }
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addCallbacks() override;
    void removeCallbacks() override;
    // Stops counting before the element goes.
    void destroyMe() override;

    static void setUpEffectPolicy(KxLogicClass& cls);
    // Makes the class policy when there is none; a logic policy accepts
    // every asset.
    static int okToApply(KxLogicClass& cls, KxAsset* asset);
    static void wireAddedCB(QbCallbackObj* sender, void* userData, void* callData);
    static void wireDeletedCB(QbCallbackObj* sender, void* userData, void* callData);

    // The wired-count field; null on the counter and the switch or before
    // the element is built.
    SoMFInt32* getWiredCounts() const;
    const KxLogicClass& getLogicClass() const { return logicClass; }
    KxLogicPropPage* getPropPage() const { return myPropPage; }

protected:
    KxLogicEffect(KxMetaMgr* meta, KxLogicClass& cls);

private:
    void postFirstInstance();
    void addPage(KxLogicPropPage*& page, KxMetaMgr* meta, KxCPropertySheet* sheet);
    void countWire(const KxWire* wire, int delta);

    KxLogicClass& logicClass;
    KxLogicPropPage* myPropPage = nullptr;
};

// The five effect classes and their sub-effects.
#define KX_LOGIC_CLASSES(Word)                                                                \
    class KxLogic##Word##SubEffect : public KxLogicSubEffect {                                \
        KX_ELEMENT_HEADER()                                                                   \
    public:                                                                                   \
        explicit KxLogic##Word##SubEffect(KxMetaMgr* meta);                                   \
        static KxElement* createInstance(KxMetaMgr* meta);                                    \
        static KxSubEffect* make(KxMetaMgr* meta);                                            \
    };                                                                                        \
    class KxLogic##Word##Effect : public KxLogicEffect {                                      \
        KX_ELEMENT_HEADER()                                                                   \
    public:                                                                                   \
        static KxLogicClass myg;                                                              \
        explicit KxLogic##Word##Effect(KxMetaMgr* meta);                                      \
        static KxElement* createInstance(KxMetaMgr* meta);                                    \
        static void setUpEffectPolicy() { KxLogicEffect::setUpEffectPolicy(myg); }            \
        static int okToApply(KxAsset* asset) { return KxLogicEffect::okToApply(myg, asset); } \
    }

KX_LOGIC_CLASSES(And);
KX_LOGIC_CLASSES(Counter);
KX_LOGIC_CLASSES(Selector);
KX_LOGIC_CLASSES(Splitter);
KX_LOGIC_CLASSES(Switch);

// Registers the resource module "logic" (start-up task at priority 10).
void RegisterKxLogicDll();
