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
#include <managers/KxSelectionMgr.h>
#include <scenecore/ZvGroup.h>

#include <cmath>
#include <memory>

namespace {

template <class Base>
class MainViewAsset : public Base {
public:
    explicit MainViewAsset(KxMetaMgr* mgr) : Base(mgr) {}
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
};

class KxMainViewTest : public ShellFixture {};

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
    EXPECT_EQ(doc->getZoomFieldOfView(8), 0.0f);  // no viewer yet

    KxMainView::registerView();
    {
        std::unique_ptr<plat::ui::Window> made = KxViewTable::makeView(kxMainViewId, *doc, 7);
        auto* view = dynamic_cast<KxMainView*>(made.get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(doc->getViewer(), &view->getViewer());
        EXPECT_EQ(view->getViewer().getSceneGraph(), static_cast<SoNode*>(doc->getRoot()));
        EXPECT_EQ(view->getViewer().getBasisId(), 2);

        // 720 pixels square at the page distance: level 8 shows 10 units.
        view->setRect({0, 0, 720, 720});
        const float d = view->getViewer().getPageViewDistance();
        EXPECT_NEAR(doc->getZoomFieldOfView(8), 2 * std::atan(5.0f / d), 1e-6);
        EXPECT_EQ(doc->getZoomIndex(doc->getZoomFieldOfView(3)), 3);
        EXPECT_FLOAT_EQ(doc->snapFieldOfView(doc->getZoomFieldOfView(16) + 0.01f), 1.0f);
    }
    EXPECT_EQ(doc->getViewer(), nullptr);
    KxViewTable::registerView(kxMainViewId, nullptr);
}

TEST_F(KxMainViewTest, DoubleClickOpensTheInspectorOnlyWithASelection) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    KxMainView view(*doc);
    int opened = 0;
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
    KxStageFramerServices::Slot::set([&made](KxMetaMgr* meta) {
        ++made;
        return std::make_unique<MainViewFramer>(meta);
    });
    {
        KxMainView view(*doc);
        view.onInitialUpdate();
        view.onInitialUpdate();
        auto* framer = dynamic_cast<MainViewFramer*>(view.getStageFramer());
        ASSERT_NE(framer, nullptr);
        EXPECT_EQ(framer->meta, doc->getMetaMgr());
        EXPECT_EQ(made, 1);
        view.setRect({0, 0, 320, 240});  // resizing with a framer is safe
    }
    KxStageFramerServices::Slot::set(nullptr);
}

}  // namespace
