/*
 * Tests the page that moves a mouse initiator to another asset through a combo box. Named assets
 * are built, some inside a group, initiators are put on some of them, and the page is opened on
 * one initiator. The tests then read the combo's entries or select one through the harness, and
 * compare the effect, the touch sensors and the count of executed commands. The lookup by name is
 * tested without opening a page.
 */
#include <initiator/KxMouseInitiator.h>
#include <initiator/KxMousePropPage.h>
#include <platformui/Controls.h>
#include <uikit/uikit.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "InitiatorFixture.h"

namespace {

namespace plui = plat::ui;

// A leaf and a group that let effects set the pointer sensor.
class KxMousePageLeaf : public KxTestLeaf {
public:
    // The base constructor cannot reach this override through a virtual call, so the capabilities
    // are set again here.
    explicit KxMousePageLeaf(KxMetaMgr* meta) : KxTestLeaf(meta) { updateCapabilities(); }
    void updateCapabilities() override { setCapabilityBits(~7u); }
};
class KxMousePageGroup : public KxTestGroup {
public:
    explicit KxMousePageGroup(KxMetaMgr* meta) : KxTestGroup(meta) { updateCapabilities(); }
    void updateCapabilities() override { setCapabilityBits(~7u); }
};

class KxMousePropPageTest : public KxEffectPluginDoc {
protected:
    void SetUp() override {
        KxEffectPluginDoc::SetUp();
        ASSERT_TRUE(uikitStart());
    }
    // The page goes first, because its controls need the UI kit that is stopped next; the document
    // is torn down last.
    void TearDown() override {
        page.reset();
        uikitStop();
        KxEffectPluginDoc::TearDown();
    }
    // Without a group the asset goes to the top level. With one it is appended to that group and
    // not added to the asset list separately.
    KxAsset* named(const char* name, KxBasicGroupAsset* into = nullptr) {
        auto* asset = new KxMousePageLeaf(&meta);
        asset->genVrml();
        asset->setName(QbString(name));
        if (into != nullptr)
            into->append(asset);
        else
            assets.addAsset(asset, 0, 0);
        return asset;
    }
    KxBasicGroupAsset* namedGroup(const char* name) {
        auto* g = new KxMousePageGroup(&meta);
        g->genVrml();
        g->setName(QbString(name));
        assets.addAsset(g, 0, 1);
        return g;
    }
    KxMouseInitiator* initiatorOn(KxAsset* asset) {
        auto* made = new KxMouseInitiator(&meta);
        made->setTempAssetList({asset});
        effects.addEffect(made, 0);
        return made;
    }
    // The meta manager and the effect are set before Create, so the page already knows its effect
    // when the dialog is initialised.
    void openPage(KxEffect* effect) {
        page = std::make_unique<KxMousePropPage>(QbString("initiator"));
        page->setMetaMgr(&meta);
        page->setEffect(effect);
        ASSERT_TRUE(page->Create(KxMousePropPage::templateId, nullptr));
    }
    std::vector<std::string> entries() {
        auto& combo = page->control<plui::ComboBox>(KxMousePropPage::kAssetCombo);
        std::vector<std::string> texts;
        for (int i = 0; i < combo.count(); ++i) texts.push_back(combo.itemText(i));
        return texts;
    }
    int entry(const char* text) {
        return page->control<plui::ComboBox>(KxMousePropPage::kAssetCombo).findExact(text);
    }

    plui::testing::Harness harness;
    std::unique_ptr<KxMousePropPage> page;
};

// Assets inside a group come before the group; assets that carry a mouse
// initiator are left out of the walk, the own asset comes last, selected.
TEST_F(KxMousePropPageTest, ListsTheAssetsItMayMoveTo) {
    KxBasicGroupAsset* group = namedGroup("Group");
    named("Inner", group);
    KxAsset* own = named("Own");
    KxAsset* taken = named("Taken");
    named("Free");
    KxMouseInitiator* edited = initiatorOn(own);
    initiatorOn(taken);
    openPage(edited);
    const std::vector<std::string> listed = entries();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Taken"), 0);
    // Five assets exist and "Taken" drops out, which leaves Inner, Group, Free and Own. Own
    // therefore has index 3, the selection checked below.
    ASSERT_EQ(listed.size(), 4u) << ::testing::PrintToString(listed);
    EXPECT_LT(entry("Inner"), entry("Group"));
    EXPECT_GE(entry("Free"), 0);
    EXPECT_EQ(listed.back(), "Own");
    EXPECT_EQ(page->control<plui::ComboBox>(KxMousePropPage::kAssetCombo).current(), 3);
}

TEST_F(KxMousePropPageTest, ChoosingAnotherAssetIsOneUndoableStep) {
    KxAsset* own = named("Own");
    KxAsset* other = named("Other");
    KxMouseInitiator* edited = initiatorOn(own);
    openPage(edited);
    // The counts below are relative to this one, as building the document may already have run
    // commands.
    const uint32_t before = cmds.getNumExecuted();
    // The current asset's entry runs nothing.
    harness.select(*page, KxMousePropPage::kAssetCombo, entry("Own"));
    EXPECT_EQ(cmds.getNumExecuted(), before);
    harness.select(*page, KxMousePropPage::kAssetCombo, entry("Other"));
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    EXPECT_EQ(edited->getAsset(0), other);
    EXPECT_NE(other->getTouchSensor(), nullptr);
    EXPECT_EQ(own->getTouchSensor(), nullptr);
    // A single undo restores the asset and its sensor together, so the move must stay one command.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(edited->getAsset(0), own);
    EXPECT_NE(own->getTouchSensor(), nullptr);
}

// Of two assets of one name the first depth first is found: inside a group
// before the group itself.
TEST_F(KxMousePropPageTest, SameNameFindsTheFirstDepthFirst) {
    KxBasicGroupAsset* group = namedGroup("Twin");
    KxAsset* inner = named("Twin", group);
    named("Twin");
    // Three assets are called "Twin". The search enters the group before comparing the group's own
    // name, so the inner leaf wins.
    EXPECT_EQ(KxMousePropPage::findAssetByName(QbString("Twin"), assets.getTopLevelGroup()), inner);
    EXPECT_EQ(KxMousePropPage::findAssetByName(QbString("None"), assets.getTopLevelGroup()),
              nullptr);
    EXPECT_EQ(KxMousePropPage::findAssetByName(QbString("Twin"), nullptr), nullptr);
}

}  // namespace
