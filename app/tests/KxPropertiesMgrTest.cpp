/*
 * Checks the properties manager against a working selection manager. click() changes the
 * selection, and the manager answers by refilling the one shared inspector sheet with the asset's
 * pages or with a placeholder for no selection, no properties or several assets. Separate property
 * sheets are kept per element number and close when the manager is told of the element's deletion.
 * The inspector and placeholders are statics, so each test sets them up and clears them again.
 */
#include <app/KxPropertiesMgr.h>
#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxElementId.h>
#include <framework/KxMetaMgr.h>
#include <gtest/gtest.h>
#include <managers/KxCDialog.h>
#include <managers/KxCPropertyPage.h>
#include <managers/KxCPropertySheet.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui_testing/Harness.h>
#include <scenecore/ZvDB.h>
#include <testsupport/ScratchDir.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// An asset with three inspector pages and two sheet pages of its own module.
class PagedAsset : public KxAsset {
public:
    // The page count is chosen per asset; 0 gives an asset that has nothing to show and so leads
    // to the "no properties" placeholder.
    explicit PagedAsset(KxMetaMgr* mgr, int pages) : KxAsset(mgr), pageCount(pages) {}
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("kxprops"); }
    unsigned int getTitleId() const override { return 0; }
    void addPropertyInspectorPages(KxMetaMgr*, KxCPropertySheet* sheet) override {
        for (int i = 0; i < pageCount; ++i) {
            // A new page for each call, kept in the asset because the sheet gets only a raw
            // pointer. The asset must therefore outlive any sheet that still shows its pages.
            made.push_back(std::make_unique<KxCPropertyPage>(QbString("kxprops"), 300u, 1u));
            sheet->AddPropertyPage(made.back().get());
        }
    }
    void addPropertySheetPages(KxMetaMgr* mgr, KxCPropertySheet* sheet) override {
        addPropertyInspectorPages(mgr, sheet);
    }

    int pageCount;
    std::vector<std::unique_ptr<KxCPropertyPage>> made;
};

// Finds the test's assets for the selection manager.
class PagedAssetMgr : public KxMgr, public KxAssetMgrServices {
public:
    explicit PagedAssetMgr(KxMetaMgr* mgr) : KxMgr(mgr) {}
    // Uses the asset manager's token as its name, so that a lookup by that token arrives here.
    const char* getName() const override { return KxMetaMgr::mygAssetMgrToken; }
    KxAsset* findAsset(uint32_t number) override {
        auto it = known.find(number);
        // An unknown number gives null instead of adding an entry, which operator[] would do.
        return it != known.end() ? it->second : nullptr;
    }
    // Stores the pointer without owning it; the assets are locals of the tests.
    void know(KxAsset* asset) { known[asset->getId()->getIdNum()] = asset; }
    std::map<uint32_t, KxAsset*> known;
};

class KxPropertiesMgrTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture object and its scene-dependent members are constructed.
    static void SetUpTestSuite() { ZvDB::init(); }
    void SetUp() override {
        scratch.write("kxprops/ENU.ui",
                      "dialog 300 page \"Page\" 0 0 120 60 font \"MS Sans Serif\" 8\n"
                      "  edit 301 4 4 60 12 tab\n"
                      "end\n"
                      "dialog 310 dialog \"Bar\" 0 0 200 120 font \"MS Sans Serif\" 8\n"
                      "end\n");
        scratch.write("kxprops/ENU.strings", "1\tPages\n");
        plat::ui::ResourceStore::instance().addRoot(scratch.path());
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        ASSERT_TRUE(KxResourceMgr::Register(QbString("kxprops")));
        ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
        KxResourceMgr::SetDefault(QbString("tarnel"));
        KxPropertiesMgr::setPlaceholderPages(&noSelection, &noProperties, &multiSelection);
        // The tests do not tell the manager about a click themselves; it learns of selection
        // changes through these callbacks.
        properties.addCallbacks();
        ASSERT_TRUE(bar.Create(310u, nullptr));
    }
    void TearDown() override {
        // The selection is emptied before the table in which it looks up its assets.
        selection.flush();
        assets.known.clear();
        delete KxPropertiesMgr::getPropertyInspector();
        KxPropertiesMgr::releasePropertyInspector();
        KxPropertiesMgr::setPlaceholderPages(nullptr, nullptr, nullptr);
        KxResourceMgr::reset();
    }
    // Selects one asset, adds it to the selection with extend, or clears the selection with null.
    // The asset is made known first, because the selection manager finds assets by number, and the
    // begin and end calls bracket the change as one.
    void click(KxAsset* asset, bool extend = false) {
        if (asset != nullptr) assets.know(asset);
        selection.beginChangeSelection();
        selection.select(asset, extend);
        selection.endChangeSelection();
    }
    KxCPropertySheet* inspector() { return KxPropertiesMgr::getPropertyInspector(); }

    testsupport::ScratchDir scratch{"velora-props"};
    plat::ui::testing::Harness harness;
    // Declared before the managers that take its address, so it is constructed before them and
    // destroyed after them.
    KxMetaMgr meta;
    PagedAssetMgr assets{&meta};
    KxSelectionMgr selection{&meta};
    KxPropertiesMgr properties{&meta};
    // All three use the same template, so the tests tell them apart by address.
    KxCPropertyPage noSelection{QbString("kxprops"), 300u, 1u},
        noProperties{QbString("kxprops"), 300u, 1u}, multiSelection{QbString("kxprops"), 300u, 1u};
    KxCDialog bar{QbString("kxprops"), nullptr};
};

// Takes the inspector through each kind of selection in turn and checks which pages it holds.
TEST_F(KxPropertiesMgrTest, InspectorFollowsTheSelectionAndKeepsTheLastPage) {
    PagedAsset first(&meta, 3), second(&meta, 3), bare(&meta, 0);
    ASSERT_NE(KxPropertiesMgr::openPropertyInspector(&meta, &bar), nullptr);
    ASSERT_EQ(inspector()->pageCount(), 1);
    EXPECT_EQ(inspector()->page(0), &noSelection);

    click(&first);
    ASSERT_EQ(inspector()->pageCount(), 3);
    EXPECT_EQ(inspector()->GetResourceDLL(), QbString("kxprops"));
    ASSERT_TRUE(inspector()->setActive(2));

    click(&second);
    ASSERT_EQ(inspector()->pageCount(), 3);
    // Both assets have three pages from the same module, yet the second starts at page 0: the page
    // chosen for the first is not carried over.
    EXPECT_EQ(inspector()->activeIndex(), 0);
    click(&first);
    // Page 2 was remembered for the first asset while the second was shown.
    EXPECT_EQ(inspector()->activeIndex(), 2);

    click(&bare);
    ASSERT_EQ(inspector()->pageCount(), 1);
    EXPECT_EQ(inspector()->page(0), &noProperties);
    EXPECT_TRUE(KxPropertiesMgr::hasNoProperties());
    // With a placeholder shown, the sheet's module changes from the asset's kxprops to selection.
    EXPECT_EQ(inspector()->GetResourceDLL(), QbString("selection"));

    click(&first);
    click(&second, true);
    ASSERT_EQ(inspector()->pageCount(), 1);
    EXPECT_EQ(inspector()->page(0), &multiSelection);

    // Deleting the selected asset empties the inspector.
    click(nullptr);
    // Clearing the selection also takes the assets' pages out of the sheet before the local
    // assets, which own those pages, are destroyed.
    ASSERT_EQ(inspector()->pageCount(), 1);
    EXPECT_EQ(inspector()->page(0), &noSelection);
}

TEST_F(KxPropertiesMgrTest, SheetOpensOnceAndGoesWithItsElement) {
    PagedAsset asset(&meta, 2);
    // With nothing selected there is no element to open a sheet for, so the result is null.
    EXPECT_EQ(properties.openPropertySheet(&bar), nullptr);
    click(&asset);
    KxCPropertySheet* sheet = properties.openPropertySheet(&bar);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->pageCount(), 2);
    // A second request for the same element returns the open sheet.
    EXPECT_EQ(properties.openPropertySheet(&bar), sheet);
    const unsigned long id = asset.getId()->getIdNum();
    EXPECT_TRUE(properties.isPropertySheetOpen(id));
    // This only notifies the manager. The asset is a local and lives to the end of the test, so
    // its sheet has to close on the notice alone.
    properties.deleteAsset(&asset);
    EXPECT_FALSE(properties.isPropertySheetOpen(id));
    EXPECT_FALSE(properties.isPropertySheetOpen());
    // Takes the asset out of the selection before it is destroyed at the end of the test.
    click(nullptr);
}

}  // namespace
