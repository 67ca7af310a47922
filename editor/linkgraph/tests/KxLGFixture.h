/*
 * Puts thin test classes over the framework's effect, asset, group, manager, document and host
 * interfaces, so that the view runs without a window. An element's kind is data and not a C++
 * class: the constructors look up a type by name and getTypeId() reports it. KxLGTest ties the
 * parts together, creating elements through its factory methods and keeping them until TearDown()
 * or remove(). Its members depend on one another, so their declaration order matters.
 */
#pragma once
// A small document for the wiring view's tests: effects and assets of any
// registered kind with named taps, wires, the managers the view calls, a
// headless host and the wiring-view root.

#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectMgrServices.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMgr.h>
#include <framework/KxWire.h>
#include <gtest/gtest.h>
#include <linkgraph/KxLGHost.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SoSFInt32.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// An effect whose taps are named; taps named after the framework's tap
// types ("start", "stopTime", ...) are classified as those types.
class FxEffect : public KxEffect {
public:
    FxEffect(KxMetaMgr* meta, const std::string& kind, const std::vector<std::string>& inputs,
             const std::vector<std::string>& outputs, int assetSlots);

    void genVrml() override {}
    // The effect keeps ownership of the policy; callers only borrow the pointer.
    KxEffectPolicy* getPolicy() const override { return policy.get(); }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return 1; }
    int isOkToApply(KxAsset*) override { return okToApply; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    void setUpPropertyTable() override {}
    // Returns the type of the instance, so a single C++ class can pass for a timed effect, an
    // initiator or a logic element in type tests.
    KxElementType getTypeId() const override { return kindType; }
    float getDuration() const override { return duration; }
    float getCycleDuration() const override { return cycle; }
    float getEaseOutDuration() const override { return easeOut; }
    long getTapIndex(TapType type) const override;
    TapType getInputTapTypeFromIndex(long index) override;
    TapType getOutputTapTypeFromIndex(long index) override;

    using KxEffect::setIsInitiator;
    using KxEffect::setIsLogicElement;

    // The type registered under "Kx" + kind (once per process).
    static KxElementType typeFor(const std::string& kind);

    // Public and read afresh by the getters above, so a test can change a duration after creating
    // the effect.
    float duration = 0, cycle = 0, easeOut = 0;
    // Returned by isOkToApply() for every asset; set it to 0 to have the effect refuse them all.
    int okToApply = 1;
    // Registered by address in the property table under the same name.
    SoSFInt32 numOutputs;

private:
    // Filled once in the constructor; tap indexes are positions in this policy.
    std::unique_ptr<KxEffectPolicy> policy;
    KxElementType kindType;
};

class FxAsset : public KxAsset {
public:
    FxAsset(KxMetaMgr* meta, const std::string& kind);
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    KxElementType getTypeId() const override { return kindType; }

private:
    KxElementType kindType;
};

class FxGroup : public KxBasicGroupAsset {
public:
    FxGroup(KxMetaMgr* meta, const std::string& kind);
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    KxElementType getTypeId() const override { return kindType; }

private:
    KxElementType kindType;
};

// A lookup-only effect manager: it finds what the fixture has put into its vectors and neither
// creates nor deletes anything.
class FxEffectMgr : public KxMgr, public KxEffectMgrServices {
public:
    explicit FxEffectMgr(KxMetaMgr* meta) : KxMgr(meta) {}
    // Answers with the framework's own token for the effect manager, not a name made up for the
    // tests.
    const char* getName() const override { return KxMetaMgr::mygEffectMgrToken; }
    KxEffect* findEffect(uint32_t number) const override;
    KxWire* findWire(uint32_t number) const override;
    // Borrowed pointers: the effects belong to KxLGTest and the wires to the effects they join.
    std::vector<KxEffect*> effects;
    std::vector<KxWire*> wires;
};

class FxAssetMgr : public KxMgr, public KxAssetMgrServices {
public:
    explicit FxAssetMgr(KxMetaMgr* meta) : KxMgr(meta) {}
    const char* getName() const override { return KxMetaMgr::mygAssetMgrToken; }
    KxAsset* findAsset(uint32_t number) override;
    KxTopGroupAsset* getTopLevelGroup() const override { return topGroup; }
    std::vector<KxAsset*> assets;
    // Stays null until a test assigns it; KxLGTest::group(nullptr) creates a top group but does
    // not set this field.
    KxTopGroupAsset* topGroup = nullptr;
};

class FxDoc : public KxDocServices {
public:
    // Remembers only the latest value, so a later call with false hides an earlier true.
    void SetModifiedFlag(bool on) override { modified = on; }
    bool modified = false;
};

// A host without a window: it counts size requests and ignores layout, capture and cursor calls.
class FxHost : public KxLGHost {
public:
    void setSizeDirty() override { ++sizeDirty; }
    void setLayoutDirty() override {}
    void updateLayout() override {}
    // A fixed zero origin means that window and document coordinates coincide in the tests.
    plat::ui::Point getScrollOrigin() const override { return {0, 0}; }
    void setCapture(bool) override {}
    void setCursor(unsigned int) override {}
    int sizeDirty = 0;
};

// Tests create elements through the factory methods and never delete them directly. A derived
// fixture that overrides SetUp() or TearDown() must call the base version, since the string
// resources are loaded and dropped there.
class KxLGTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    FxEffect* effect(const std::string& kind, const std::vector<std::string>& inputs,
                     const std::vector<std::string>& outputs, int assetSlots = 1);
    // A timed effect with start/stop inputs and the four timed outputs.
    FxEffect* timed(float duration, float cycle = 0, float easeOut = 0);
    FxEffect* onLoad();
    FxAsset* asset(const std::string& kind = "FxPlainAsset");
    // A group (kind "FxGroup", "LetterAsset", ...) or, for null, the top group.
    KxBasicGroupAsset* group(const char* kind);
    KxWire* wire(KxEffect* from, const char* output, KxEffect* to, const char* input);
    // Deletes an element the way the document does: destroy, then delete.
    void remove(KxEffect* e);

    // Members are built in this order and destroyed in reverse: meta takes the document, the
    // managers take meta, and top takes meta and host. Moving one above something it points to
    // would hand it an object not yet constructed.
    FxDoc doc;
    KxMetaMgr meta{&doc};
    FxEffectMgr effects{&meta};
    FxAssetMgr assets{&meta};
    KxSelectionMgr selection{&meta};
    KxCmdMgr cmds{&meta};
    FxHost host;
    KxLGTopLevel top{&meta, &host};

private:
    // Declared last, so anything still in it is deleted before the managers and the view.
    // TearDown() normally empties it, and remove() leaves null entries.
    std::vector<std::unique_ptr<KxElement>> owned;
};
