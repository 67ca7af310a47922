#pragma once
// A command-test document for the pointer-driven effects: leaves that take
// pointer sensors, hand effects and mouse initiators put on them, the users
// counted in an asset's sensor, and the page of an effect opened headless.

#include <framework/KxEffectPolicy.h>
#include <framework/KxPropertyTable.h>
#include <initiator/KxMouseInitiator.h>
#include <scenecore/SoSFInt32.h>
#include <uikit/uikit.h>

#include "InitiatorFixture.h"

// A leaf that lets effects change every attribute, the pointer sensor too.
class KxHandLeaf : public KxTestLeaf {
public:
    explicit KxHandLeaf(KxMetaMgr* meta) : KxTestLeaf(meta) { updateCapabilities(); }
    void updateCapabilities() override { setCapabilityBits(~7u); }
};

template <class Effect>
class HandFixture : public KxEffectPluginDoc {
protected:
    void SetUp() override {
        KxEffectPluginDoc::SetUp();
        ASSERT_TRUE(uikitStart());
        ASSERT_TRUE(KxResourceMgr::Register(QbString(Effect::HandTraits::module)));
    }
    void TearDown() override {
        uikitStop();
        KxEffectPluginDoc::TearDown();
    }

    KxAsset* leaf() {
        auto* asset = new KxHandLeaf(&meta);
        asset->genVrml();
        assets.addAsset(asset, 0, 0);
        return asset;
    }
    template <class E = Effect>
    E* put(KxAsset* asset) {
        auto* made = new E(&meta);
        made->setTempAssetList({asset});
        effects.addEffect(made, 0);
        return made;
    }
    // Users of the asset's sensor of the effect's kind; 0 without a sensor.
    static int users(KxAsset* asset) {
        auto* count = dynamic_cast<SoSFInt32*>(
            asset->findSensorField(Effect::HandTraits::sensor, "numTimesEnabled"));
        return count != nullptr ? count->getValue() : 0;
    }
    static bool routedIn(Effect* effect, const char* field) {
        SoField* f = effect->getSubEffect(0)->findFieldByName(QbString(field));
        return f != nullptr && f->isConnectedFromField();
    }
    static SoNode* nodeProperty(Effect* effect, const char* name) {
        SoNode* node = nullptr;
        effect->getPropertyTable().getValue(QbString(name), node);
        return node;
    }
    static int intProperty(Effect* effect, const char* name) {
        int value = -99;
        effect->getPropertyTable().getValue(QbString(name), value);
        return value;
    }
    // The class as the library leaves it at load: no policy, none built.
    static void freshClass() {
        Effect::mygPolicy = nullptr;
        Effect::mygIsFirstInstance = 1;
    }

    // Opens the effect's sheet page, checks the already chosen button issues
    // nothing and the other one undoable command for `property`.
    void checkPageToggle(const char* property) {
        Effect* effect = put(leaf());
        effect->addPropertySheetPages(&meta, nullptr);
        effect->addPropertySheetPages(&meta, nullptr);
        auto* page = effect->getSheetPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->Create(Effect::Page::templateId, nullptr));
        EXPECT_EQ(page->getRadioIndex(), 0);
        const auto& layout = page->getLayout();
        const uint32_t base = cmds.getNumExecuted();
        harness.click(*page, layout.firstButton);
        EXPECT_EQ(cmds.getNumExecuted(), base);
        harness.click(*page, layout.secondButton);
        EXPECT_EQ(cmds.getNumExecuted(), base + 1);
        EXPECT_EQ(intProperty(effect, property), 1);
        ASSERT_EQ(undo(), QbCmd::Unexecuted);
        EXPECT_EQ(intProperty(effect, property), 0);
    }

    plat::ui::testing::Harness harness;
};
