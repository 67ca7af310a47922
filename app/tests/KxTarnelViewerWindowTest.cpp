// The viewer as a window: its bars and corner, mouse gestures with the zoom
// rectangle, keys, scroll codes through the bars, drawing at paint time and
// the double click reaching its view.

#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxMainView.h>
#include <app/KxTarnelViewer.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoSeparator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace plat::ui;

namespace {

// Zoom levels 0..16, each a fifth wider than the one before; 8 is 100 %.
float windowZoomFov(int level) {
    level = std::clamp(level, 0, 16);
    return 2.0f * std::atan(0.3f * std::pow(1.2f, float(level - 8)));
}

class WindowDocument : public KxViewerDocument {
public:
    KxMetaMgr* getMetaMgr() override { return nullptr; }
    KxCmdMgr* getCmdMgr() override { return &commands; }
    int getZoomIndex(float fov) override {
        int best = 0;
        for (int i = 0; i <= 16; ++i)
            if (std::fabs(windowZoomFov(i) - fov) < std::fabs(windowZoomFov(best) - fov)) best = i;
        return best;
    }
    float getZoomFieldOfView(int i) override { return windowZoomFov(i); }
    float snapFieldOfView(float fov) override { return windowZoomFov(getZoomIndex(fov)); }
    bool getDefaultViewpoint(SbVec3f& p, SbRotation& o, float& fov) override {
        p.setValue(0, 0, 10);
        o = SbRotation::identity();
        fov = windowZoomFov(8);
        return true;
    }
    void doCommand(int command) override { sent.push_back(command); }

    KxCmdMgr commands{nullptr};
    std::vector<int> sent;
};

class KxTarnelViewerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* scene = new SoSeparator;
        auto* flat = new SoLightModel;
        flat->model.setValue(SoLightModel::BASE_COLOR);
        scene->addChild(flat);
        scene->addChild(new SoCube);
        viewer.setSceneGraph(scene);
        viewer.resetToPageViewpoint();
        viewer.setRect({0, 0, 400, 300});
        viewer.resize(400, 300);
        viewer.resetToPageViewpoint();
    }
    bool mouse(MouseAction action, Point at, bool alt = false) {
        MouseEvent e;
        e.action = action;
        e.at = at;
        e.mods.alt = alt;
        return viewer.userMouse(e);
    }

    plat::ui::testing::Harness harness;
    WindowDocument doc;
    KxTarnelViewer viewer{&doc};
};

TEST_F(KxTarnelViewerWindowTest, BarsAndCornerSitAlongTheEdgesHiddenAtFirst) {
    ScrollBar* v = viewer.getScrollBar(false);
    ScrollBar* h = viewer.getScrollBar(true);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(v->id(), 120);
    EXPECT_TRUE(v->vertical());
    EXPECT_EQ(h->id(), 129);
    EXPECT_FALSE(h->vertical());
    EXPECT_EQ(viewer.getScrollCorner()->text(), "plug");
    EXPECT_FALSE(viewer.scrollBarsShown());
    EXPECT_EQ(v->range(), std::make_pair(0, 99));
    EXPECT_EQ(h->position(), 50);
    // 17-pixel bars over a 400 x 300 client, one pixel past its edges.
    EXPECT_EQ(v->rect(), Rect::xywh(385, -1, 17, 287));
    EXPECT_EQ(h->rect(), Rect::xywh(0, 285, 386, 17));
    EXPECT_EQ(viewer.getScrollCorner()->rect(), Rect::xywh(385, 285, 17, 17));
    viewer.showScrollBars(true);
    EXPECT_TRUE(viewer.scrollBarsShown());
    EXPECT_TRUE(v->visible());
    EXPECT_TRUE(viewer.getScrollCorner()->visible());
}

TEST_F(KxTarnelViewerWindowTest, BarScrollCodesTurnTheCameraOnlyWhileShown) {
    ScrollBar* h = viewer.getScrollBar(true);
    h->userScrollCode(Scroll::ThumbTrack, 0);
    float pitch = 0, yaw = 0;
    viewer.getViewAngles(pitch, yaw);
    EXPECT_NEAR(yaw, 0.0f, 1e-5);  // hidden bars scroll nothing

    viewer.showScrollBars(true);
    const int before = int(doc.commands.getNumExecuted());
    MouseEvent press;
    press.action = MouseAction::LeftDown;
    h->userMouse(press);  // the press opens the view change
    EXPECT_NE(viewer.getViewChangeCmd(), nullptr);
    h->userScrollCode(Scroll::ThumbTrack, 0);
    h->userScrollCode(Scroll::ThumbPosition, 0);
    h->userScrollCode(Scroll::EndScroll, 0);
    viewer.getViewAngles(pitch, yaw);
    EXPECT_NEAR(yaw, KxTarnelViewer::kMaxTurn, 1e-3);
    EXPECT_EQ(h->position(), 0);
    EXPECT_EQ(int(doc.commands.getNumExecuted()), before + 1);

    // A page step on the vertical bar pitches the view and moves its thumb.
    ScrollBar* v = viewer.getScrollBar(false);
    v->userScrollCode(Scroll::PageDown, v->position());
    viewer.getViewAngles(pitch, yaw);
    EXPECT_NEAR(pitch, -0.03f, 1e-3);
    EXPECT_EQ(v->position(), viewer.getThumb(false));
    EXPECT_NE(v->position(), 50);
}

TEST_F(KxTarnelViewerWindowTest, ZoomDragDrawsOneRectangleAndErasesItAtTheRelease) {
    viewer.setMode(KxTarnelViewer::MODE_ZOOM);
    const int startLevel = doc.getZoomIndex(viewer.getFieldOfView());
    EXPECT_TRUE(mouse(MouseAction::LeftDown, {100, 100}));
    EXPECT_TRUE(mouse(MouseAction::Move, {150, 120}));
    EXPECT_TRUE(mouse(MouseAction::Move, {220, 180}));
    const std::vector<Feedback> marks = viewer.feedback();
    ASSERT_EQ(marks.size(), 1u);  // the first rectangle was erased
    EXPECT_EQ(marks[0].kind, Feedback::Box);
    EXPECT_EQ(marks[0].a, (Point{100, 100}));
    EXPECT_EQ(marks[0].b, (Point{220, 180}));
    EXPECT_TRUE(mouse(MouseAction::LeftUp, {220, 180}));
    EXPECT_TRUE(viewer.feedback().empty());
    EXPECT_FALSE(viewer.getRubberBand().has_value());
    EXPECT_LT(doc.getZoomIndex(viewer.getFieldOfView()), startLevel);

    // With Alt at the press the drag draws nothing and zooms out a level.
    viewer.setFieldOfView(windowZoomFov(8));
    mouse(MouseAction::LeftDown, {100, 100}, true);
    mouse(MouseAction::Move, {200, 200}, true);
    EXPECT_TRUE(viewer.feedback().empty());
    mouse(MouseAction::LeftUp, {200, 200}, true);
    EXPECT_EQ(doc.getZoomIndex(viewer.getFieldOfView()), 9);
}

TEST_F(KxTarnelViewerWindowTest, WithoutAToolModeTheMouseGoesByAndFramesComeAtPaintTime) {
    const float fov = viewer.getFieldOfView();
    EXPECT_FALSE(mouse(MouseAction::LeftDown, {10, 10}));
    EXPECT_FALSE(mouse(MouseAction::LeftUp, {10, 10}));
    EXPECT_FLOAT_EQ(viewer.getFieldOfView(), fov);

    EXPECT_TRUE(viewer.isRedrawPending());
    const int frames = viewer.framesPresented();
    harness.paint(viewer);
    EXPECT_EQ(viewer.framesPresented(), frames + 1);
    EXPECT_FALSE(viewer.isRedrawPending());
    harness.paint(viewer);  // nothing changed: no new frame
    EXPECT_EQ(viewer.framesPresented(), frames + 1);
}

TEST_F(KxTarnelViewerWindowTest, DeleteKeysThroughTheWindowSendTheCommandOnce) {
    for (Key key : {Key::Delete, Key::Back}) {
        doc.sent.clear();
        KeyEvent e;
        e.key = key;
        e.kind = KeyEvent::Down;
        EXPECT_TRUE(viewer.userKey(e));
        e.kind = KeyEvent::Up;
        viewer.userKey(e);
        EXPECT_EQ(doc.sent, std::vector<int>{KxTarnelViewer::DELETE_COMMAND});
    }
}

// Set up before its window had a size (1 x 1), the view keeps its pixel
// scale when the window gets one.
TEST(KxTarnelViewerSizeTest, FirstSizeKeepsThePixelScaleOfTheSetUp) {
    plat::ui::testing::Harness harness;
    WindowDocument doc;
    KxTarnelViewer viewer{&doc};
    auto* scene = new SoSeparator;
    scene->addChild(new SoCube);
    viewer.setSceneGraph(scene);
    viewer.resetToPageViewpoint();
    const float early = viewer.getFieldOfView();
    viewer.resize(400, 300);
    EXPECT_NEAR(std::tan(viewer.getFieldOfView() / 2) / (300 * std::tan(early / 2)), 1.0, 1e-5);
}

class KxTarnelViewerViewTest : public ShellFixture {};

TEST_F(KxTarnelViewerViewTest, DoubleClickOnTheViewerReachesItsView) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    KxMainView view(*doc);
    int opened = 0;
    view.setInspectorOpener([&] { ++opened; });
    MouseEvent twice;
    twice.action = MouseAction::LeftDouble;
    view.getViewer().userMouse(twice);
    EXPECT_EQ(opened, 0);  // nothing selected

    auto* selection = dynamic_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    ASSERT_NE(selection, nullptr);
    selection->beginChangeSelection();
    selection->select(doc->getAssetMgr()->getTopLevelGroup(), false);
    selection->endChangeSelection();
    EXPECT_TRUE(view.getViewer().userMouse(twice));
    EXPECT_EQ(opened, 1);
}

}  // namespace
