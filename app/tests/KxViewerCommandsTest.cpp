#include "ShellFixture.h"

#include <app/KxChildFrame.h>
#include <app/KxDoc.h>
#include <app/KxMainFrame.h>
#include <app/KxMainView.h>
#include <app/KxShellApp.h>
#include <app/KxTarnelViewer.h>
#include <app/KxToolBarWrap.h>
#include <app/KxViewTable.h>
#include <basics/QbCallbackObj.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxURLAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platform/Registry.h>
#include <platformui/Command.h>
#include <platformui/Frame.h>
#include <platformui/Menu.h>
#include <testsupport/ScratchDir.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An asset whose feedback is not planar.
class MenuSolidAsset : public KxURLAsset {
public:
    explicit MenuSolidAsset(KxMetaMgr* mgr) : KxURLAsset(mgr) { setPlanarFeedback(false); }
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

// The program as it runs: main views in the document windows.
class KxViewerCommandsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        plat::Registry::setInstance(&registry);
        KxMainView::registerView();
        shell = std::make_unique<KxShellApp>(app, std::vector<std::string>{}, dir.file("lock"));
        ASSERT_TRUE(shell->initInstance());
    }
    void TearDown() override {
        shell.reset();
        KxViewTable::registerView(kxMainViewId, nullptr);
        harness.prompts().verify();
        plat::Registry::setInstance(nullptr);
        ShellFixture::TearDown();
    }
    static KxSelectionMgr& selectionOf(KxDoc& doc) {
        return *dynamic_cast<KxSelectionMgr*>(doc.getMetaMgr()->getSelectionMgr());
    }
    static void selectTopGroup(KxDoc& doc) {
        KxSelectionMgr& selection = selectionOf(doc);
        selection.beginChangeSelection();
        selection.select(doc.getAssetMgr()->getTopLevelGroup(), false);
        selection.endChangeSelection();
    }

    plat::Registry registry{""};
    testsupport::ScratchDir dir{"velora-viewer-commands"};
    std::unique_ptr<KxShellApp> shell;
};

TEST_F(KxViewerCommandsTest, MainViewAnswersItsCommandsAndSwitchesTheViewerOff) {
    KxShellApp& s = *shell;
    KxDoc* first = s.getActiveDocument();
    ASSERT_NE(first, nullptr);
    KxMainView* view = KxMainView::of(first);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getMainFrame(), s.getMainFrame());

    const KxTarnelViewer& viewer = view->getViewer();
    EXPECT_FALSE(viewer.isViewing());
    EXPECT_EQ(viewer.getTransparencyType(), 6);
    EXPECT_FALSE(viewer.isHeadlight());

    for (int id : {57680, 15015, 15016}) {
        EXPECT_TRUE(s.commandState(id).enabled()) << id;
        EXPECT_TRUE(s.command(id)) << id;
    }
    // Next pane with one window: that window stays active.
    EXPECT_EQ(s.getMainFrame()->getActiveChild(), s.findFrame(first));

    ASSERT_TRUE(s.command(57600));
    KxDoc* second = s.getActiveDocument();
    ASSERT_NE(second, first);
    ASSERT_TRUE(s.command(57680));
    EXPECT_EQ(s.getActiveDocument(), first);
    ASSERT_TRUE(s.command(57680));
    EXPECT_EQ(s.getActiveDocument(), second);
}

TEST_F(KxViewerCommandsTest, DoubleClickWithASelectionShowsTheFramesInspector) {
    KxShellApp& s = *shell;
    KxDoc* doc = s.getActiveDocument();
    ASSERT_NE(doc, nullptr);
    int shown = 0;
    s.getMainFrame()->propertyInspector = [&] { ++shown; };
    KxMainView* view = KxMainView::of(doc);
    ASSERT_NE(view, nullptr);
    view->showSelectionProperties();
    EXPECT_EQ(shown, 0);
    selectTopGroup(*doc);
    view->showSelectionProperties();
    EXPECT_EQ(shown, 1);
}

TEST_F(KxViewerCommandsTest, ContextMenuFollowsTheSelection) {
    KxShellApp& s = *shell;
    KxDoc* doc = s.getActiveDocument();
    ASSERT_NE(doc, nullptr);
    KxTarnelViewer& viewer = *doc->getViewer();
    // A selection change that cannot go on gives no menu at all (a menu
    // shown without a script fails the test).
    EXPECT_EQ(viewer.contextMenuId(), 0);
    viewer.userContextMenu({10, 10});

    KxSelectionMgr& selection = selectionOf(*doc);
    selection.beginChangeSelection();
    selection.endChangeSelection();
    EXPECT_EQ(viewer.contextMenuId(), 115) << "nothing selected";
    selectTopGroup(*doc);
    EXPECT_EQ(viewer.contextMenuId(), 105) << "an asset with planar feedback";

    auto* solid = new MenuSolidAsset(doc->getMetaMgr());
    ASSERT_EQ(doc->getAssetMgr()->addAsset(solid, 0, 0), 1);
    selection.beginChangeSelection();
    selection.select(solid, false);
    selection.endChangeSelection();
    EXPECT_EQ(viewer.contextMenuId(), 111) << "an asset without planar feedback";
    selection.beginChangeSelection();
    selection.select(doc->getAssetMgr()->getTopLevelGroup(), true);
    selection.endChangeSelection();
    ASSERT_EQ(selection.numSelectedElems(), 2u);
    EXPECT_EQ(viewer.contextMenuId(), 105) << "two assets: the first one decides";
}

TEST_F(KxViewerCommandsTest, ZoomStepRetitlesTheWindowAndTheCursorFollowsAlt) {
    KxDoc* doc = shell->getActiveDocument();
    ASSERT_NE(doc, nullptr);
    KxTarnelViewer& viewer = *doc->getViewer();
    KxChildFrame* frame = shell->findFrame(doc);
    ASSERT_NE(frame, nullptr);
    int cameraChanges = 0;
    const QbCallbackObj::Function count = [](QbCallbackObj*, void* n, void*) {
        ++*static_cast<int*>(n);
    };
    doc->getAssetMgr()->addCallback(KxAssetMgr::ASSET_CAMERA_CHANGED_CB, count, &cameraChanges);
    // The document's zoom moved on; the caption has not caught up yet.
    doc->setZoomPercent(50);
    ASSERT_EQ(frame->text().find("@ 50%"), std::string::npos);
    viewer.setMode(KxTarnelViewer::MODE_ZOOM, 1683, "sundrytool", 1682);
    const SbVec2s centre(short(viewer.getSize()[0] / 2), short(viewer.getSize()[1] / 2));
    viewer.buttonPress(centre, false);
    viewer.buttonRelease(centre, true);
    EXPECT_NE(frame->text().find("@ 50%"), std::string::npos) << frame->text();
    EXPECT_GE(cameraChanges, 1);
    EXPECT_EQ(viewer.getCursorId(), 1682) << "Alt is held at the release";
    viewer.buttonPress(centre, true);
    viewer.buttonRelease(centre, false);
    EXPECT_EQ(viewer.getCursorId(), 1683);
    doc->getAssetMgr()->removeCallback(KxAssetMgr::ASSET_CAMERA_CHANGED_CB, count, &cameraChanges);
}

TEST_F(KxViewerCommandsTest, ToolboxStandsInRowsOfTwo) {
    auto* bar = dynamic_cast<KxToolBar*>(shell->getMainFrame()->toolBar(116));
    ASSERT_NE(bar, nullptr);
    const auto& layout = bar->buttonLayout();
    ASSERT_EQ(layout.size(), bar->buttons().size());
    ASSERT_GE(layout.size(), 2u);
    for (size_t i = 0; i < layout.size(); ++i) {
        if (!layout[i].separator) {
            EXPECT_EQ(layout[i].wrap, i % 2 == 1) << i;
        }
    }
}

}  // namespace
