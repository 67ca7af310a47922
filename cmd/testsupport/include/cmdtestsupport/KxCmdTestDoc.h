#pragma once
// A document for command tests: the real asset, effect, selection,
// sub-selection, resource and command managers on one meta manager, a
// properties manager that records what it was asked to refresh, and small
// assets, groups, URL assets and effects to work on. The elements live as
// long as the fixture.

#include <cmdtestsupport/KxCmdSteps.h>
#include <cmdtestsupport/KxCmdTestFakes.h>
#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <framework/KxURLAsset.h>
#include <gtest/gtest.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>

#include <memory>
#include <string>
#include <vector>

class ZvGroup;
class ZvViewpoint;

class KxTestLeaf : public KxAsset {
public:
    explicit KxTestLeaf(KxMetaMgr* meta) : KxAsset(meta) {}
    ZvProtoDef* getProtoDef() const override { return classDef; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    static inline ZvProtoDef* classDef = nullptr;
};

class KxTestGroup : public KxBasicGroupAsset {
public:
    explicit KxTestGroup(KxMetaMgr* meta) : KxBasicGroupAsset(meta) {}
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

// A URL asset that can be told to refuse every URL.
class KxTestUrlAsset : public KxURLAsset {
public:
    explicit KxTestUrlAsset(KxMetaMgr* meta) : KxURLAsset(meta) {}
    ZvProtoDef* getProtoDef() const override { return classDef; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    int setUrl(QbString url, KxMetaMgr* meta) override {
        return refuse ? 0 : KxURLAsset::setUrl(url, meta);
    }
    bool refuse = false;
    static inline ZvProtoDef* classDef = nullptr;
};

// An effect with one start input, one done output, asset slots and a
// settable duration.
class KxTestEffect : public KxStubEffect {
public:
    KxTestEffect(KxMetaMgr* meta, int slots);
    void setUpPropertyTable() override {}
    float getDuration() const override { return duration; }
    void setDuration(float seconds) override { duration = seconds; }
    int canSetDuration() const override { return 1; }
    using KxEffect::setIsInitiator;

    float duration = 1;

private:
    std::unique_ptr<KxEffectPolicy> ownPolicy;
};

class KxTestPropertiesMgr : public KxMgr, public KxPropertiesMgrServices {
public:
    explicit KxTestPropertiesMgr(KxMetaMgr* meta) : KxMgr(meta) {}
    const char* getName() const override { return KxMetaMgr::mygPropertiesMgrToken; }
    void updateProperties(KxSelectableElement* element) override { refreshed.push_back(element); }
    void showAppearanceInspector(KxSelectableElement* element) override {
        appearanceShown.push_back(element);
    }
    std::vector<KxSelectableElement*> refreshed;
    std::vector<KxSelectableElement*> appearanceShown;
};

class KxTestDocServices : public KxDocServices {
public:
    KxTestDocServices();
    ~KxTestDocServices() override;
    void SetModifiedFlag(bool on) override { modified = on; }
    ZvGroup* getPublishRoot() override { return publish; }
    ZvGroup* getNeedAssetGroup() override { return waiting; }
    ZvGroup* getContentGroup() override { return content; }
    KxDurationFinder* getDurationFinder() override { return durationFinder; }
    ZvViewpoint* getDefaultViewpoint() const override { return viewpoint; }
    void setAdjustDepths(bool on) override { adjustDepths.push_back(on); }
    // With `contentIsRoot`, effects' nodes can be found in the scene again
    // and taken out; without, the document has no scene root.
    ZvCullingGroup* getRootGroup() override;

    ZvGroup* content;
    KxDurationFinder* durationFinder = nullptr;  // not owned
    ZvGroup* publish;
    ZvGroup* waiting;
    bool modified = false;
    bool contentIsRoot = false;
    ZvViewpoint* viewpoint = nullptr;  // not owned
    std::vector<bool> adjustDepths;    // each switch, in order
};

// Lets the fixture drop the history before the elements go.
class KxTestCmdMgr : public KxCmdMgr {
public:
    using KxCmdMgr::KxCmdMgr;
    void clear() {
        deleteExecutedStack();
        deleteUnexecutedStack();
    }
};

class KxTestApp : public KxApp {
public:
    explicit KxTestApp(const std::string& program) : KxApp(program) {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
};

class KxCmdTestDoc : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A leaf added at the top of the document (or left out for `add` false).
    KxTestLeaf* leaf(bool add = true);
    // A group of the members, added at the top with them.
    KxBasicGroupAsset* group(const std::vector<KxAsset*>& members, bool add = true);
    KxTestUrlAsset* urlAsset();
    // An effect in the document, on `asset` when given.
    KxTestEffect* effect(KxAsset* asset = nullptr, int slots = 1);

    // Runs the command through the document's command manager; deletes it
    // when it fails.
    QbCmd::Result run(QbCmd* cmd) { return runner.run(cmd); }
    QbCmd::Result undo() { return runner.undo(); }
    QbCmd::Result redo() { return runner.redo(); }

    // Replaces the selection, outside the undo history.
    void select(const std::vector<KxSelectableElement*>& elements);
    // The selected id numbers, most recent first.
    std::vector<uint32_t> selectedNumbers() const;
    static std::vector<uint32_t> numbers(const std::vector<KxSelectableElement*>& elements);

    testsupport::ScratchDir scratch{"cmdtestsupport"};
    std::unique_ptr<plat::Registry> registry;
    std::unique_ptr<KxTestApp> app;
    KxTestDocServices doc;
    KxMetaMgr meta{&doc};
    KxResourceMgr resources{&meta};
    KxAssetMgr assets{&meta};
    KxEffectMgr effects{&meta};
    KxSelectionMgr selection{&meta};
    KxSubSelectionMgr subSelection{&meta};
    KxTestPropertiesMgr properties{&meta};
    KxTestCmdMgr cmds{&meta};
    KxCmdSteps runner{cmds};
    KxTopGroupAsset* top = nullptr;

private:
    std::vector<KxAsset*> outside;  // made but never added
};
