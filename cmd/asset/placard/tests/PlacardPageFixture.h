/*
 * Extends the placard fixture with what an open property page needs: the UI toolkit, extra string
 * modules, a file manager and a fake download meter. A test usually draws a placard into the
 * document, opens a page on it, enters values through the harness and reads the mesh or the
 * control text back. Set-up and tear-down run in opposite order, because the page and the commands
 * refer to the document beneath them.
 */
#pragma once
// The placard pages open on placards of a command-test document, with a file
// manager and a download meter behind the image label, driven headless.

#include <managers/KxAppDefaultMgr.h>
#include <managers/KxCPropertyPage.h>
#include <managers/KxFileMgr.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <uikit/uikit.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "PlacardFixture.h"
#include "PlacardImageFile.h"

namespace plui = plat::ui;

class KxPlacardPagesTest : public PlacardFixture {
protected:
    void SetUp() override {
        PlacardFixture::SetUp();
        ASSERT_TRUE(uikitStart());
        for (const char* module : {"assetkit", "file"})
            ASSERT_TRUE(KxResourceMgr::Register(QbString(module))) << module;
        // If an assertion above ends SetUp early, this pointer stays null, and the reset in
        // TearDown then does nothing.
        files = std::make_unique<KxFileMgr>(&meta);
        files->setDownloadMeter(&meter);
    }
    void TearDown() override {
        // The page goes first, while its asset, the document and the toolkit still exist. The
        // commands and the file manager follow, and the base then takes the document down.
        openPage.reset();
        cmds.clear();
        files.reset();
        uikitStop();
        PlacardFixture::TearDown();
    }

    std::string imageFile(const char* relative, int width, int height, int channels = 3) {
        const std::filesystem::path file = std::filesystem::path(scratch.path()) / relative;
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(writePlacardTestPng(file.string(), width, height, channels));
        return file.string();
    }
    template <class Placard>
    Placard* drawn() {
        // The document owns this placard, so it is not put in the fixture's own list; otherwise it
        // would be deleted twice.
        auto* placard = new Placard(&meta);
        placard->genVrml();
        EXPECT_EQ(assets.addAsset(placard, 0, 0), 1);
        return placard;
    }
    // The page open on `asset`, as the properties manager shows it.
    template <class Page>
    Page& open(KxAsset* asset) {
        auto fresh = std::make_unique<Page>(QbString("placard"));
        Page& shown = *fresh;
        // This destroys the page opened before. The reference stays valid because the move hands
        // over the pointer and leaves the page where it is.
        openPage = std::move(fresh);
        shown.setMetaMgr(&meta);
        shown.setAsset(asset);
        // The manager and the asset are set before Create, so the page already knows them when its
        // controls are made.
        EXPECT_TRUE(shown.Create(Page::templateId, nullptr));
        return shown;
    }
    void enter(plui::Window& page, plui::ControlId id, const char* text) {
        harness.type(page, id, text);
        // Return commits the typed text, as a user would do it.
        harness.key(page, id, plui::Key::Return);
    }
    static std::pair<int, int> meshOf(const KxPlacardAsset* placard) {
        int columns = 0, rows = 0;
        placard->getMeshSize(columns, rows);
        return {columns, rows};
    }
    static std::string textOf(plui::Window& page, plui::ControlId id) {
        return page.child(id)->text();
    }

    plui::testing::Harness harness;
    KxFakeDownloadMeter meter;
    std::unique_ptr<KxFileMgr> files;
    std::unique_ptr<KxCPropertyPage> openPage;
};
