/*
 * Runs KxMainView against documents from the fixture's app: the choice of background, the viewer a
 * view lends its document, the inspector opener, the stage framer and the viewer's context menu.
 * Views are built either through KxViewTable or directly on the stack, and they live in inner
 * scopes where a test needs to see what is left once the view is gone. The view table and the
 * framer slot are filled through static calls and keep their contents after a test, so the tests
 * that fill them empty them again. The context menu test builds its own command map, router and
 * frame, because an item's state comes from that route.
 */
#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxDownloadMeter.h>
#include <app/KxMainView.h>
#include <app/KxTarnelViewer.h>
#include <app/KxViewTable.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxURLAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Command.h>
#include <platformui/Frame.h>
#include <platformui/Menu.h>
#include <scenecore/ZvGroup.h>

#include <cmath>
#include <memory>

namespace {

// Puts fixed answers on top of whichever asset class is the base, so one template yields both the
// URL asset and the backgrounds. The tests compare these objects by address, which is why the
// title and the missing proto do not matter.
template <class Base>
class MainViewAsset : public Base {
public:
    explicit MainViewAsset(KxMetaMgr* mgr) : Base(mgr) {}
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

class KxMainViewTest : public ShellFixture {};

// The list may be absent, empty, without a background or with several. In the last row a URL asset
// stands ahead of two backgrounds, so the answer must skip it and stop at `first`, not take
// element 0 or the last match.
TEST_F(KxMainViewTest, FirstBackgroundIsTheOneBound) {
    KxMetaMgr meta;
    MainViewAsset<KxURLAsset> other(&meta);
    MainViewAsset<KxBackgroundAsset> first(&meta), second(&meta);
    const struct {
        const char* name;
        std::vector<KxAsset*> assets;
        KxBackgroundAsset* bound;
    } cases[] = {
        {"no assets", {}, nullptr},
        {"no background", {&other}, nullptr},
        {"two backgrounds", {&other, &first, &second}, &first},
    };
    // The name is streamed into the message because the rows share one expectation and would
    // otherwise look alike when one fails.
    for (const auto& c : cases)
        EXPECT_EQ(KxMainView::firstBackground(&c.assets), c.bound) << c.name;
    EXPECT_EQ(KxMainView::firstBackground(nullptr), nullptr);
}

TEST_F(KxMainViewTest, HostsTheViewerOfItsDocument) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    // The meter is the document's from its construction on.
    ASSERT_NE(doc->getDownloadMeter(), nullptr);
    EXPECT_EQ(doc->getFileMgr()->getDownloadMeter(), doc->getDownloadMeter());
    // The angle for a zoom level depends on the viewer, so a document without one answers 0.
    // Callers have to take 0 as "no angle", not as a very narrow view.
    EXPECT_EQ(doc->getZoomFieldOfView(8), 0.0f);  // no viewer yet

    KxMainView::registerView();
    {
        // The unique_ptr is the view's sole owner here, so the closing brace destroys it. The
        // document must then have dropped its viewer pointer, which is checked right after the
        // block.
        std::unique_ptr<plat::ui::Window> made = KxViewTable::makeView(kxMainViewId, *doc, 7);
        auto* view = dynamic_cast<KxMainView*>(made.get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(doc->getViewer(), &view->getViewer());
        EXPECT_EQ(view->getViewer().getSceneGraph(), static_cast<SoNode*>(doc->getRoot()));
        EXPECT_EQ(view->getViewer().getBasisId(), 2);

        // 720 pixels square at the page distance: level 8 shows 10 units.
        view->setRect({0, 0, 720, 720});
        // Level 8 shows 10 units over 720 pixels, so half the height is 5 units and the angle is
        // twice atan(5 / d). The distance is read from the viewer, which keeps the expectation
        // right if the page distance changes.
        const float d = view->getViewer().getPageViewDistance();
        EXPECT_NEAR(doc->getZoomFieldOfView(8), 2 * std::atan(5.0f / d), 1e-6);
        EXPECT_EQ(doc->getZoomIndex(doc->getZoomFieldOfView(3)), 3);
        EXPECT_FLOAT_EQ(doc->snapFieldOfView(doc->getZoomFieldOfView(16) + 0.01f), 1.0f);

        // Pages give the keyboard back to the viewer through the document.
        view->setFocus();
        static_cast<KxDocServices*>(doc)->focusViewer();
        EXPECT_TRUE(view->getViewer().hasFocus());
    }
    EXPECT_EQ(doc->getViewer(), nullptr);
    doc->focusViewer();  // no view: nothing to focus
    // A null maker replaces the registered one, so tests that run later in this process do not
    // find this view in the table.
    KxViewTable::registerView(kxMainViewId, nullptr);
}

TEST_F(KxMainViewTest, DoubleClickOpensTheInspectorOnlyWithASelection) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    KxMainView view(*doc);
    int opened = 0;
    // The opener is a callback, so the test counts calls and needs no real inspector. The count
    // stays 0 with nothing selected and goes to 1 once the top level group is selected between the
    // begin and end calls.
    view.setInspectorOpener([&] { ++opened; });
    view.showSelectionProperties();
    EXPECT_EQ(opened, 0);

    auto* selection = dynamic_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    ASSERT_NE(selection, nullptr);
    selection->beginChangeSelection();
    selection->select(doc->getAssetMgr()->getTopLevelGroup(), false);
    selection->endChangeSelection();
    view.showSelectionProperties();
    EXPECT_EQ(opened, 1);
}

// Keeps the manager it was made with, so the test can tell that the view passed its own document's
// manager to the slot.
struct MainViewFramer : KxStageFramerServices {
    explicit MainViewFramer(KxMetaMgr* m) : meta(m) {}
    void update() override {}
    KxMetaMgr* meta;
};

TEST_F(KxMainViewTest, StageFramerComesFromItsSlotWhenFilled) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    {
        KxMainView view(*doc);
        view.onInitialUpdate();
        EXPECT_EQ(view.getStageFramer(), nullptr) << "an empty slot makes none";
    }
    int made = 0;
    // The maker holds a reference to the local `made`, so the slot has to be emptied before this
    // test returns, or a later view would write through a dead reference.
    KxStageFramerServices::Slot::set([&made](KxMetaMgr* meta) {
        ++made;
        return std::make_unique<MainViewFramer>(meta);
    });
    {
        KxMainView view(*doc);
        view.onInitialUpdate();
        // A second initial update must keep the framer already there: `made` stays at 1.
        view.onInitialUpdate();
        auto* framer = dynamic_cast<MainViewFramer*>(view.getStageFramer());
        ASSERT_NE(framer, nullptr);
        EXPECT_EQ(framer->meta, doc->getMetaMgr());
        EXPECT_EQ(made, 1);
        view.setRect({0, 0, 320, 240});  // resizing with a framer is safe
    }
    KxStageFramerServices::Slot::set(nullptr);
}

TEST_F(KxMainViewTest, ContextMenuItemsTakeTheirStateFromTheRoute) {
    ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
    // Every context menu is in the layouts with its items in a first pop-up.
    plat::ui::MainWindow empty;
    for (int id : {105, 111, 112, 115})
        EXPECT_FALSE(KxTarnelViewer::contextMenuEntries(id, empty).empty()) << id;

    // Three kinds of item come out of this map. 57637 has a handler and no update, so it is
    // enabled and unchecked; 16133 has both, and its update sets the check; 57635 has neither and
    // is greyed.
    plat::ui::CommandMap map;
    int pasted = 0, inspected = 0;
    map.on(57637, [&] { ++pasted; });
    map.onUpdate(16133, [](plat::ui::CommandState& state) { state.check(1); });
    map.on(16133, [&] { ++inspected; });
    plat::ui::CommandRouter router([&] { return std::vector<const plat::ui::CommandMap*>{&map}; });
    // Declared after the map and the router, so it is destroyed before them and its router pointer
    // stays valid for its whole life.
    plat::ui::MainWindow frame;
    frame.setRouter(&router);

    const auto entries = KxTarnelViewer::contextMenuEntries(105, frame);
    // A missing id records a failure and yields a default entry, so the expectations after it
    // still run.
    auto find = [&](int id) {
        for (const auto& e : entries)
            if (e.id == id && !e.separator) return e;
        ADD_FAILURE() << "no item " << id;
        return KxTarnelViewer::MenuEntry{};
    };
    EXPECT_TRUE(find(57637).enabled);
    EXPECT_EQ(find(57637).checked, 0);
    EXPECT_FALSE(find(57635).enabled) << "nobody handles Cut";
    EXPECT_TRUE(find(16133).enabled);
    EXPECT_EQ(find(16133).checked, 1);

    // Tracked over the viewer: the chosen command runs along the route, a
    // greyed one does nothing.
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    auto& viewer =
        static_cast<KxTarnelViewer&>(frame.addChild(std::make_unique<KxTarnelViewer>(doc)));
    auto& selection = *dynamic_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    selection.beginChangeSelection();
    selection.select(doc->getAssetMgr()->getTopLevelGroup(), false);
    selection.endChangeSelection();
    // Queues one answer per menu, in the order the three right clicks below use them: Paste's id,
    // the greyed Cut, then 16133. Each answer also checks that Cut leads the menu.
    for (int chosen : {57637, 57635, 16133})
        harness.onMenu([chosen](const plat::ui::Menu& menu, plat::ui::Point) {
            EXPECT_EQ(menu.entries().front().text, "Cu&t");
            return chosen;
        });
    for (int i = 0; i < 3; ++i) viewer.onContextMenu({20, 20});
    EXPECT_EQ(pasted, 1);
    EXPECT_EQ(inspected, 1);
    // The viewer belongs to the frame and points at the document, so it goes while the document
    // still exists. The `viewer` reference is dead from here on.
    frame.destroyChildren();
}

}  // namespace
