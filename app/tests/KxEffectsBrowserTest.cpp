// The effects browser on a document with two box assets: its three filters,
// the selection that stays with its kind, applying by double click, and the
// list following the selection and the active document.

#include "ShellFakeEffect.h"
#include "ShellFakeLeaf.h"
#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxEffectMenuMap.h>
#include <app/KxEffectsBrowser.h>
#include <app/KxMainFrame.h>
#include <app/KxStartupTasks.h>
#include <basics/QbCmdRegistryHandle.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Controls.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Refuses every asset.
int browseNever(KxAsset*) { return 0; }

// Every test starts with a shown browser over a fresh document that holds two fake boxes and three
// effect kinds of its own. The kinds differ in what they take: Glow and Any accept a box, Never
// refuses everything, and only Glow has a command behind it. Tests change the selection through
// choose() and then compare the browser's own state with what its controls show.
class KxEffectsBrowserTest : public ShellFixture {
protected:
    // The fake leaf and effect classes are loaded before the type, the assets and the browser that
    // use them. The browser comes last, so its first list already covers all three kinds and the
    // active document.
    void SetUp() override {
        ShellFixture::SetUp();
        FuncRegisterTarnelDll();
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        ASSERT_TRUE(ShellFakeEffect::loadClass(dir));
        glowType = ShellFakeEffect::makeType("KxBrowseGlowEffect");
        registry.registerCmd(new ShellFakeEffectCreate("BrowseGlowCmd", glowType));
        // Display names are the class names: no name strings.
        KxEffectMgr::addEffectType(QbString("KxBrowseGlowEffect"), QbString("BrowseGlowCmd"),
                                   &ShellFakeEffect::okToApply, QbString("test"), 0);
        // No command is registered here under "None", so this kind serves the listing tests and is
        // never applied by them.
        KxEffectMgr::addEffectType(QbString("KxBrowseAnyEffect"), QbString("None"),
                                   &ShellFakeEffect::okToApply, QbString("test"), 0);
        // browseNever returns 0 for any asset, so this kind shows in the unfiltered list and must
        // vanish once the applicable filter is on.
        KxEffectMgr::addEffectType(QbString("KxBrowseNeverEffect"), QbString("None"), &browseNever,
                                   QbString("test"), 0);
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
        app.setActiveDocument(doc);
        // The loop variable is a reference to the pointer, so each new leaf lands in the member
        // array and tests can compare against it later.
        for (auto*& leaf : leaves) {
            leaf = new ShellFakeLeaf(doc->getMetaMgr());
            leaf->genVrml();
            ASSERT_TRUE(doc->getAssetMgr()->addAsset(leaf, 0, 0));
        }
        // Counted after the three registrations, so it includes them. Reading the size keeps the
        // expectations right whatever other kinds are registered in the process.
        total = int(KxEffectMgr::getEffectTypes()->size());
        browser = std::make_unique<KxEffectsBrowser>(nullptr);
        // A new browser starts hidden, so a single toggle shows it.
        browser->toggle();
        ASSERT_TRUE(browser->isShown());
    }
    // Teardown runs from the user of things to the things used: the browser goes while its
    // document may still exist, then the documents, then the command and the fake classes their
    // elements were made from. The loop over open documents also copes with a test that has closed
    // its own.
    void TearDown() override {
        browser.reset();
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        registry.unregisterCmd(QbString("BrowseGlowCmd"));
        ShellFakeEffect::unloadClass();
        ShellFakeLeaf::unloadClass();
        // The menu map is reached through a global accessor and remembers recent effects, so it is
        // reset to keep one test's applied kinds out of the next.
        kxEffectMenuMap() = KxEffectMenuMap();
        ShellFixture::TearDown();
    }
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }
    // A new selection, announced as the selection commands do.
    void choose(std::vector<KxElementId> ids) {
        // The begin and end calls bracket the change. Tests read the browser straight after
        // choose() without refiltering, so the announcement itself has to bring the list up to
        // date.
        selection()->beginChangeSelection();
        selection()->select(std::move(ids));
        selection()->endChangeSelection();
    }
    // The listed kinds of the test's own, in list order.
    Names shownOfOurs() const {
        // Kinds registered by others may be listed too, so exact comparisons are made on this
        // subset. A reverse search limited to position 0 can match only at the start of the name,
        // which makes it a prefix test.
        Names ours;
        for (const std::string& name : browser->getShownClasses())
            if (name.rfind("KxBrowse", 0) == 0) ours.push_back(name);
        return ours;
    }
    // Counts the rows in the control itself. Set beside getShownCount(), it reveals a list view
    // that has fallen out of step with the browser's own list.
    int listed() { return browser->control<plat::ui::ListView>(KxEffectsBrowser::kList).count(); }
    std::string status() {
        return browser->control<plat::ui::Label>(KxEffectsBrowser::kStatus).text();
    }
    bool applyEnabled() {
        return browser->control<plat::ui::Window>(KxEffectsBrowser::kApplyCommand).enabled();
    }
    // Gives -1 for a kind that is not listed, the same value getSelectedIndex() uses for nothing
    // chosen.
    int indexOf(const std::string& className) const {
        const Names& shown = browser->getShownClasses();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == className) return int(i);
        return -1;
    }

    testsupport::ScratchDir dir;
    QbCmdRegistryHandle registry;
    KxElementType glowType;
    // Does not own the document. A test that closes it must set this to null, since selection()
    // and the tests reach everything through it.
    KxDoc* doc = nullptr;
    ShellFakeLeaf* leaves[2] = {};
    int total = 0;
    // Reset explicitly in TearDown rather than left to the destructor, so that the browser is gone
    // before the documents are closed.
    std::unique_ptr<KxEffectsBrowser> browser;
};

// Takes the three filters one after another, switching each off before the next so that every
// result comes from one filter alone.
TEST_F(KxEffectsBrowserTest, FiltersNarrowTheListAndTheStatusCountsIt) {
    // With five kinds registered this reads "Showing 5 of 5 effects".
    const std::string all =
        "Showing " + std::to_string(total) + " of " + std::to_string(total) + " effects";
    EXPECT_EQ(browser->getShownCount(), total);
    EXPECT_EQ(listed(), total);
    EXPECT_EQ(status(), all);
    // They were registered as Glow, Any, Never, so a list kept in order of registration would fail
    // here.
    EXPECT_EQ(shownOfOurs(),
              (Names{"KxBrowseAnyEffect", "KxBrowseGlowEffect", "KxBrowseNeverEffect"}))
        << "sorted by display name";
    EXPECT_FALSE(applyEnabled()) << "nothing chosen";

    // The applicable filter with nothing selected shows nothing.
    harness.click(*browser, KxEffectsBrowser::kApplicableCheck);
    // An empty selection means no kind applies, rather than that every kind does. The total in the
    // status still counts all kinds.
    EXPECT_EQ(browser->getShownCount(), 0);
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(status(), "Showing 0 of " + std::to_string(total) + " effects");
    // A selected box: the kinds that take it.
    choose({*leaves[0]->getId()});
    // No click or refilter comes between the selection and this check, so the list has followed
    // the selection by itself. Never is missing because its callback refused the box.
    EXPECT_EQ(shownOfOurs(), (Names{"KxBrowseAnyEffect", "KxBrowseGlowEffect"}));
    harness.click(*browser, KxEffectsBrowser::kApplicableCheck);

    // The text filter: on with no text lists everything, and ignores case.
    auto& edit = browser->control<plat::ui::EditBox>(KxEffectsBrowser::kFilterText);
    // The edit box is usable only while its check box is on, which is tested on both sides of the
    // switch.
    EXPECT_FALSE(edit.enabled());
    harness.click(*browser, KxEffectsBrowser::kTextCheck);
    EXPECT_TRUE(edit.enabled());
    EXPECT_EQ(browser->getShownCount(), total);
    harness.type(*browser, KxEffectsBrowser::kFilterText, "GLOW");
    // The text is committed with Return before the list is examined. "GLOW" has to match the
    // "Glow" inside the class name.
    harness.key(*browser, KxEffectsBrowser::kFilterText, plat::ui::Key::Return);
    EXPECT_EQ(browser->getShownClasses(), Names{"KxBrowseGlowEffect"});
    harness.click(*browser, KxEffectsBrowser::kTextCheck);
    EXPECT_FALSE(edit.enabled());
    // The typed text was not cleared, so the full count shows that the check box decides whether
    // the text counts.
    EXPECT_EQ(browser->getShownCount(), total);

    // The used filter: only kinds the document has an effect of.
    harness.click(*browser, KxEffectsBrowser::kUsedCheck);
    // The document has no effects yet, so none of the registered kinds is in use.
    EXPECT_EQ(browser->getShownCount(), 0);
    auto* glow = new ShellFakeEffect(doc->getMetaMgr(), glowType);
    glow->genVrml();
    ASSERT_EQ(doc->getEffectMgr()->addEffect(glow, 0), 1);
    // The new effect was added directly to the manager, so the test asks for the refilter itself
    // instead of relying on a notice.
    browser->applyFilters();
    EXPECT_EQ(browser->getShownClasses(), Names{"KxBrowseGlowEffect"});
}

// The choice belongs to the kind and not to the row number: it survives a shorter list and is
// dropped only when the kind leaves the list.
TEST_F(KxEffectsBrowserTest, TheChosenKindStaysChosenWhileItIsListed) {
    choose({*leaves[0]->getId()});
    const int glow = indexOf("KxBrowseGlowEffect");
    harness.select(*browser, KxEffectsBrowser::kList, glow);
    EXPECT_EQ(browser->getSelectedIndex(), glow);
    EXPECT_TRUE(applyEnabled());

    // Fewer kinds listed: the same kind stays chosen at its new place.
    harness.click(*browser, KxEffectsBrowser::kApplicableCheck);
    // The index is looked up again because kinds sorted before Glow may have dropped out, which
    // moves it up. The old number could then name another kind.
    EXPECT_EQ(browser->getSelectedIndex(), indexOf("KxBrowseGlowEffect"));
    EXPECT_EQ(browser->control<plat::ui::ListView>(KxEffectsBrowser::kList).selected(),
              browser->getSelectedIndex());
    EXPECT_TRUE(applyEnabled());

    // Gone from the list: nothing chosen and nothing to apply.
    choose({});
    EXPECT_EQ(browser->getSelectedIndex(), -1);
    EXPECT_FALSE(applyEnabled());
}

// A selected effect without an asset refuses every kind, even beside an
// asset that every other test would accept.
TEST_F(KxEffectsBrowserTest, AnEffectWithoutAssetHidesEveryKindUnderTheApplicableFilter) {
    // Made and added without ever being given an asset, which is the condition under test.
    auto* loose = new ShellFakeEffect(doc->getMetaMgr(), glowType);
    loose->genVrml();
    ASSERT_EQ(doc->getEffectMgr()->addEffect(loose, 0), 1);
    harness.click(*browser, KxEffectsBrowser::kApplicableCheck);
    choose({*leaves[0]->getId(), *loose->getId()});
    EXPECT_EQ(browser->getShownCount(), 0);
    // The same box alone brings the kinds back, so it was the loose effect that emptied the list.
    choose({*leaves[0]->getId()});
    EXPECT_EQ(shownOfOurs(), (Names{"KxBrowseAnyEffect", "KxBrowseGlowEffect"}));
}

// The first half applies to leaves[1] and the second to leaves[0], so each asset check proves that
// the effect went to the box selected at that moment.
TEST_F(KxEffectsBrowserTest, DoubleClickAndEnterApplyTheKindAndHideTheBrowser) {
    choose({*leaves[1]->getId()});
    const int glow = indexOf("KxBrowseGlowEffect");
    ASSERT_GE(glow, 0);
    // The second argument makes the click a double one, which both chooses the row and applies it.
    browser->control<plat::ui::ListView>(KxEffectsBrowser::kList).userClick(glow, true);
    EXPECT_FALSE(browser->isShown());
    // Applying leaves the new effect as the only selected element, and that is how the test gets
    // hold of it.
    ASSERT_EQ(selection()->numSelectedElems(), 1u);
    auto* made = dynamic_cast<ShellFakeEffect*>(selection()->getSelectedElement(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getAsset(0), leaves[1]);
    EXPECT_EQ(kxEffectMenuMap().getRecentEffects(), Names{"KxBrowseGlowEffect"});

    // Shown again, the same window; Enter applies the chosen kind and hides it.
    browser->toggle();
    EXPECT_TRUE(browser->isShown());
    // The selection still holds the effect just made, so a box has to be chosen before Enter can
    // apply to one.
    choose({*leaves[0]->getId()});
    harness.select(*browser, KxEffectsBrowser::kList, indexOf("KxBrowseGlowEffect"));
    harness.key(*browser, KxEffectsBrowser::kList, plat::ui::Key::Return);
    EXPECT_FALSE(browser->isShown());
    ASSERT_EQ(selection()->numSelectedElems(), 1u);
    auto* second = dynamic_cast<ShellFakeEffect*>(selection()->getSelectedElement(0));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getAsset(0), leaves[0]);
}

TEST_F(KxEffectsBrowserTest, TheListFollowsTheSelectedElementsAndTheActiveDocument) {
    harness.click(*browser, KxEffectsBrowser::kApplicableCheck);
    choose({*leaves[0]->getId()});
    EXPECT_EQ(shownOfOurs(), (Names{"KxBrowseAnyEffect", "KxBrowseGlowEffect"}));
    // A selected box that stops being tangible tells the browser.
    leaves[0]->setTangible(false);
    leaves[0]->updateProperties(nullptr, true);
    EXPECT_EQ(browser->getShownCount(), 0);

    // No active document: nothing listed, and applying does nothing.
    harness.click(*browser, KxEffectsBrowser::kApplicableCheck);
    // The application's active document changes before the browser is told, both here and on the
    // way back, so the browser finds the new state when it refreshes.
    app.setActiveDocument(nullptr);
    browser->setDocActive(false, doc->getMetaMgr());
    EXPECT_EQ(browser->getShownCount(), 0);
    // Has to return without effect when there is no document to apply to.
    browser->applySelectedEffect();
    app.setActiveDocument(doc);
    browser->setDocActive(true, doc->getMetaMgr());
    EXPECT_EQ(browser->getShownCount(), total);
}

// The document goes while the browser watches its selection: nothing is
// left pointing at it.
TEST_F(KxEffectsBrowserTest, ADocumentClosedUnderTheBrowserLeavesItEmpty) {
    choose({*leaves[0]->getId()});
    harness.select(*browser, KxEffectsBrowser::kList, indexOf("KxBrowseAnyEffect"));
    // Fetched before the close, because the document cannot be asked for it afterwards.
    KxMetaMgr* meta = doc->getMetaMgr();
    app.closeDocument(doc);
    doc = nullptr;
    browser->setDocActive(false, meta);
    EXPECT_EQ(browser->getShownCount(), 0);
    EXPECT_EQ(browser->getSelectedIndex(), -1);
    EXPECT_FALSE(applyEnabled());
}

// Command 15002 creates the browser through the installed maker on its first run, and later runs
// only show or hide that same object.
TEST_F(KxEffectsBrowserTest, TheMainFrameMakesTheBrowserOnceAndTogglesIt) {
    kxInstallEffectsBrowser();
    {
        // The inner scope destroys the frame, and with it the command state, before the maker is
        // taken away below.
        KxMainFrame frame;
        plat::ui::CommandState state(15002);
        ASSERT_TRUE(frame.commands().update(state));
        EXPECT_TRUE(state.enabled());
        EXPECT_EQ(frame.getEffectsBrowser(), nullptr) << "made on first use";
        ASSERT_TRUE(frame.commands().run(15002));
        KxEffectsBrowserHost* made = frame.getEffectsBrowser();
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->isShown());
        // The command state is asked for again because its check mark reflects the browser at the
        // time of the update.
        frame.commands().update(state);
        EXPECT_EQ(state.checked(), 1);
        frame.commands().run(15002);
        // The same pointer after the second run shows that the browser was hidden and not
        // destroyed or remade.
        EXPECT_EQ(frame.getEffectsBrowser(), made);
        EXPECT_FALSE(made->isShown());
    }
    // The maker is static and would otherwise carry over into later tests.
    KxMainFrame::effectsBrowserMaker() = nullptr;
}

TEST(KxEffectsBrowserStatus, EachCountFillsOneNumberOfTheFormat) {
    struct Case {
        const char* format;
        const char* shown;
    };
    // The first %d takes the shown count 2 and the second the total 7, while everything else is
    // copied as it stands. A third %d therefore stays as text, and a lone % at the end must not
    // start a number.
    const Case cases[] = {
        {"Showing %d of %d effects", "Showing 2 of 7 effects"},
        {"%d/%d", "2/7"},
        // Text from the resources never reaches a formatting routine.
        {"%s %n %d %d %d", "%s %n 2 7 %d"},
        {"no numbers", "no numbers"},
        {"%", "%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(KxEffectsBrowser::formatStatus(c.format, 2, 7), c.shown);
    }
}

}  // namespace
