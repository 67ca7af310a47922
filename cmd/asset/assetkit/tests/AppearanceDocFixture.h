#pragma once
// A test document with the asset kit's texts and layouts loaded and the
// headless harness running: what the appearance windows need.

#include <assetkit/KxAIAppearanceBar.h>
#include <assetkit/KxAppearance.h>
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui/AccelTable.h>
#include <platformui_testing/Harness.h>
#include <testsupport/TestPaths.h>

#include <string>

// The palettes the program ships.
inline std::string shippedPalettes() { return std::string(NIMBRA_DATA_DIR) + "/palettes"; }

class AppearanceDocFixture : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxErrorMgr::startup();
        KxResourceMgr::startup();
        RegisterKxAssetKitDll();
        KxAIInspector::setDirty(0);
    }
    void TearDown() override {
        plat::ui::KeyRouter::setMain(nullptr, nullptr);
        KxErrorMgr::shutdown();
        KxResourceMgr::reset();
        KxCmdTestDoc::TearDown();
    }

    plat::ui::testing::Harness harness;
};
