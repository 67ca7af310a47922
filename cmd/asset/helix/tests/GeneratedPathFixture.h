#pragma once
// A command-test document for the generated paths: the Path PROTO from the
// data directory and a generated path made by its create command.

#include <path/KxPathFeedback.h>
#include <platformui_testing/Harness.h>
#include <uikit/uikit.h>

#include <memory>

#include <cmdtestsupport/KxCmdTestDoc.h>

template <class CreateCommand, class Asset>
class GeneratedPathFixture : public KxCmdTestDoc {
protected:
    static void SetUpTestSuite() {
        KxCmdTestDoc::SetUpTestSuite();
        KxPathFeedback::initClass();
    }
    void TearDown() override {
        KxCmdTestDoc::TearDown();
        KxPathAsset::releaseProtoDef();
    }

    Asset* created() {
        auto* cmd = new CreateCommand(QbString(), nullptr);
        EXPECT_EQ(run(cmd), QbCmd::Executed);
        return dynamic_cast<Asset*>(cmd->getAsset());
    }
};

// A generated path's page, opened headless on a created asset of `module`.
template <class CreateCommand, class Asset, class Page>
class GeneratedPathPageFixture : public GeneratedPathFixture<CreateCommand, Asset> {
protected:
    explicit GeneratedPathPageFixture(const char* module) : moduleName(module) {}
    void SetUp() override {
        GeneratedPathFixture<CreateCommand, Asset>::SetUp();
        ASSERT_TRUE(uikitStart());
        KxResourceMgr::startup();
        ASSERT_TRUE(KxResourceMgr::Register(QbString(moduleName)));
    }
    void TearDown() override {
        page.reset();
        KxResourceMgr::reset();
        uikitStop();
        GeneratedPathFixture<CreateCommand, Asset>::TearDown();
    }
    Page& open(Asset* asset) {
        page = std::make_unique<Page>(QbString(moduleName));
        page->setMetaMgr(&this->meta);
        page->setAsset(asset);
        EXPECT_TRUE(page->Create(Page::templateId, nullptr));
        return *page;
    }
    const char* moduleName;
    plat::ui::testing::Harness harness;
    std::unique_ptr<Page> page;
};
