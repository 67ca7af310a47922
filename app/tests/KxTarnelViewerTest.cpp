#include <app/KxTarnelViewer.h>

#include <basics/QbCompletionTask.h>
#include <gtest/gtest.h>
#include <managers/KxCmdMgr.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoSeparator.h>

#include <cmath>
#include <vector>

namespace {

// Zoom levels 0..16, each a fifth wider than the one before; 8 is 100 %.
float viewerZoomFov(int i) {
    i = std::clamp(i, 0, 16);
    return 2.0f * std::atan(0.3f * std::pow(1.2f, float(i - 8)));
}

struct PageDocument : KxViewerDocument {
    KxCmdMgr cmds{nullptr};
    std::vector<int> commands;
    KxMetaMgr* getMetaMgr() override { return nullptr; }
    KxCmdMgr* getCmdMgr() override { return &cmds; }
    int getZoomIndex(float fov) override {
        int best = 0;
        for (int i = 1; i <= 16; ++i)
            if (std::fabs(viewerZoomFov(i) - fov) < std::fabs(viewerZoomFov(best) - fov)) best = i;
        return best;
    }
    float getZoomFieldOfView(int i) override { return viewerZoomFov(i); }
    float snapFieldOfView(float fov) override { return viewerZoomFov(getZoomIndex(fov)); }
    bool getDefaultViewpoint(SbVec3f& p, SbRotation& o, float& fov) override {
        p.setValue(0, 0, 10);
        o = SbRotation::identity();
        fov = viewerZoomFov(8);
        return true;
    }
    void doCommand(int command) override { commands.push_back(command); }
};

class KxTarnelViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewer.resize(400, 300);
        auto* scene = new SoSeparator;
        scene->addChild(new SoCube);
        viewer.setSceneGraph(scene);
        viewer.resetToPageViewpoint();
    }
    SoPerspectiveCamera& camera() { return *viewer.getCamera(); }
    int level() { return doc.getZoomIndex(viewer.getFieldOfView()); }
    void drag(int mode, SbVec2s from, SbVec2s to, bool alt) {
        viewer.setMode(mode);
        viewer.buttonPress(from, alt);
        viewer.pointerMove(to);
        viewer.buttonRelease(to, false);
    }

    plat::ui::testing::Harness harness;
    PageDocument doc;
    KxTarnelViewer viewer{&doc};
};

TEST_F(KxTarnelViewerTest, ResizeKeepsThePixelScale) {
    const float fov = viewer.getFieldOfView();
    viewer.resize(800, 300);
    EXPECT_FLOAT_EQ(viewer.getFieldOfView(), fov);
    viewer.resize(200, 150);
    EXPECT_NEAR(std::tan(viewer.getFieldOfView() / 2), std::tan(fov / 2) / 2, 1e-6);
}

TEST_F(KxTarnelViewerTest, ZoomGestures) {
    const struct {
        const char* name;
        int startLevel;
        SbVec2s from, to;
        bool alt;
        int level;
    } cases[] = {
        {"4 px click zooms in one level", 8, {100, 100}, {104, 104}, false, 7},
        {"5 px drag zooms to the rectangle", 8, {100, 100}, {105, 105}, false, 0},
        {"half the height zooms one level per fifth", 8, {0, 0}, {200, 150}, false, 4},
        {"a flat rectangle counts its height as 1", 8, {100, 100}, {105, 100}, false, 8},
        {"Alt zooms out one level", 8, {100, 100}, {300, 200}, true, 9},
        {"level 16 with Alt stays", 16, {100, 100}, {101, 101}, true, 16},
        {"level 0 stays", 0, {100, 100}, {101, 101}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        viewer.resetToPageViewpoint();
        viewer.setFieldOfView(viewerZoomFov(c.startLevel));
        drag(KxTarnelViewer::MODE_ZOOM, c.from, c.to, c.alt);
        EXPECT_EQ(level(), c.level);
    }
}

TEST_F(KxTarnelViewerTest, ZoomStepKeepsThePointUnderThePointer) {
    // Alt: zoom out at the release point; the centre picked there stays put.
    drag(KxTarnelViewer::MODE_ZOOM, {50, 50}, {300, 220}, true);
    const SbVec2f at = viewer.projectToScreen(viewer.getOrbitCenter());
    EXPECT_NEAR(at[0], 300.0f / 400, 1e-3);
    EXPECT_NEAR(at[1], 220.0f / 300, 1e-3);
    EXPECT_EQ(doc.cmds.getNumExecuted(), 1u);
}

TEST_F(KxTarnelViewerTest, LookDragLeavesNoTrace) {
    const SbVec3f position = camera().position.getValue();
    const SbRotation orientation = camera().orientation.getValue();
    viewer.setMode(KxTarnelViewer::MODE_LOOK);
    viewer.buttonPress({200, 150}, false);
    viewer.pointerMove({260, 180});
    EXPECT_NE(camera().orientation.getValue(), orientation);
    viewer.buttonRelease({260, 180}, false);
    EXPECT_EQ(camera().position.getValue(), position);
    EXPECT_EQ(camera().orientation.getValue(), orientation);
    EXPECT_EQ(doc.cmds.getNumExecuted(), 0u);
    EXPECT_EQ(viewer.getViewChangeCmd(), nullptr);
}

TEST_F(KxTarnelViewerTest, FrontViewIsTwoUndoSteps) {
    viewer.applyViewBasis(SbVec3f(0, 1, 0), SbVec3f(1, 0, 0), SbVec3f(0, 0, 0), viewerZoomFov(8),
                          3);
    const SbVec3f side = camera().position.getValue();
    EXPECT_FALSE(viewer.isFrontBasis());
    viewer.resetToFrontView();
    EXPECT_EQ(doc.cmds.getNumExecuted(), 2u);
    EXPECT_TRUE(viewer.isFrontBasis());
    EXPECT_NEAR(camera().position.getValue()[2], 10.0f, 1e-4);
    doc.cmds.unexecute(QbCompletionTask::theNullTask);
    doc.cmds.unexecute(QbCompletionTask::theNullTask);
    EXPECT_EQ(viewer.getBasisId(), 3);
    EXPECT_NEAR((camera().position.getValue() - side).length(), 0.0f, 1e-4);
}

TEST_F(KxTarnelViewerTest, ScrollBars) {
    EXPECT_EQ(viewer.getThumb(true), 50);
    EXPECT_EQ(viewer.getThumb(false), 50);
    viewer.trackScrollThumb(0, true);
    float pitch = 0, yaw = 0;
    viewer.getViewAngles(pitch, yaw);
    EXPECT_NEAR(yaw, 0.698f, 1e-4);
    EXPECT_NEAR(pitch, 0.0f, 1e-4);
    EXPECT_EQ(viewer.getThumb(true), 0);

    viewer.resetToPageViewpoint();
    viewer.setScrollTurns(false);
    viewer.trackScrollThumb(0, true);
    SbVec3f right, up, pos;
    viewer.getViewDirection(right);
    viewer.getUpVector(up);
    right = right.cross(up);
    viewer.getCameraPosition(pos);
    EXPECT_NEAR(pos.dot(right), -25.0f, 1e-3);
    viewer.trackScrollThumb(0, false);
    viewer.getCameraPosition(pos);
    EXPECT_NEAR(pos.dot(up), 25.0f, 1e-3);
    EXPECT_EQ(viewer.getThumb(false), 0);
}

TEST_F(KxTarnelViewerTest, DeleteKeysSendTheCommandOnce) {
    for (int key : {KxTarnelViewer::kKeyBack, KxTarnelViewer::kKeyDelete}) {
        viewer.sendKeyDown(key);
        viewer.sendKeyUp(key);
    }
    EXPECT_EQ(doc.commands, (std::vector<int>{15041, 15041}));
}

TEST_F(KxTarnelViewerTest, ScrollCodesTurnAndLeaveOneUndoStep) {
    viewer.scrollBarPressed();
    viewer.onScrollBar(plat::ui::Scroll::LineDown, 0, true);
    viewer.onScrollBar(plat::ui::Scroll::PageUp, 0, false);
    float pitch = 0, yaw = 0;
    viewer.getViewAngles(pitch, yaw);
    EXPECT_NEAR(yaw, -0.01f, 1e-4);
    EXPECT_NEAR(pitch, 0.03f, 1e-4);
    EXPECT_EQ(doc.cmds.getNumExecuted(), 0u);
    viewer.onScrollBar(plat::ui::Scroll::ThumbPosition, 0, true);
    EXPECT_EQ(doc.cmds.getNumExecuted(), 1u);
    EXPECT_EQ(viewer.getViewChangeCmd(), nullptr);
}

TEST_F(KxTarnelViewerTest, PanTurnStaysWithinTheBasis) {
    const SbVec3f position = camera().position.getValue();
    drag(KxTarnelViewer::MODE_PAN, {200, 150}, {399, 150}, false);
    float pitch = 0, yaw = 0;
    viewer.getViewAngles(pitch, yaw);
    EXPECT_GT(std::fabs(yaw), 0.1f);
    EXPECT_LE(std::fabs(yaw), KxTarnelViewer::kMaxTurn + 1e-4f);
    EXPECT_EQ(camera().position.getValue(), position);
    EXPECT_EQ(doc.cmds.getNumExecuted(), 1u);
}

TEST_F(KxTarnelViewerTest, AltShowsTheAltCursorOnlyWithTheButtonUp) {
    viewer.setMode(KxTarnelViewer::MODE_ZOOM, 1683, "sundrytool", 1682);
    EXPECT_EQ(KxTarnelViewer::getPrimaryCursorId(), 1683);
    EXPECT_EQ(KxTarnelViewer::getCursorModule(), "sundrytool");
    EXPECT_EQ(viewer.getCursorId(), 1683);
    viewer.sendKeyDown(KxTarnelViewer::kKeyAlt);
    EXPECT_EQ(viewer.getCursorId(), 1682);
    viewer.sendKeyUp(KxTarnelViewer::kKeyAlt);
    EXPECT_EQ(viewer.getCursorId(), 1683);

    viewer.buttonPress(SbVec2s(200, 150), false);
    viewer.sendKeyDown(KxTarnelViewer::kKeyAlt);
    EXPECT_EQ(viewer.getCursorId(), 1683) << "a gesture keeps its cursor";
    viewer.buttonRelease(SbVec2s(200, 150), true);

    // A tool without an Alt cursor keeps its own.
    viewer.setMode(KxTarnelViewer::MODE_NONE);
    viewer.sendKeyDown(KxTarnelViewer::kKeyAlt);
    viewer.sendKeyUp(KxTarnelViewer::kKeyAlt);
    EXPECT_EQ(viewer.getCursorId(), 0);
}

TEST_F(KxTarnelViewerTest, SeventeenthCursorTakesTheLastPlace) {
    for (int id = 1; id <= 17; ++id) viewer.setCursor(id, "sundrytool");
    const auto cached = viewer.cachedCursors();
    ASSERT_EQ(cached.size(), size_t(KxTarnelViewer::kCursorCacheSize));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(cached[size_t(i)].first, i + 1);
    EXPECT_EQ(cached.back().first, 17);
    // Found again, not loaded again: the cache stays as it is.
    viewer.setCursor(3, "sundrytool");
    EXPECT_EQ(viewer.cachedCursors(), cached);
    EXPECT_EQ(viewer.getCursorId(), 3);
}

TEST_F(KxTarnelViewerTest, KeysTheViewerTakes) {
    // F11 switches the bars between turning and moving the camera, back at
    // the page view.
    using plat::ui::Key;
    using plat::ui::KeyEvent;
    auto key = [this](KeyEvent::Kind kind, Key k, plat::ui::Mods mods = {}) {
        KeyEvent e;
        e.kind = kind;
        e.key = k;
        e.mods = mods;
        return viewer.userKey(e);
    };
    ASSERT_TRUE(viewer.getScrollTurns());
    viewer.trackScrollThumb(0, true);
    EXPECT_TRUE(key(KeyEvent::Down, Key::F11));
    EXPECT_FALSE(viewer.getScrollTurns());
    EXPECT_EQ(viewer.getThumb(true), 50);
    key(KeyEvent::Up, Key::F11);
    EXPECT_FALSE(viewer.getScrollTurns()) << "the release toggles nothing";
    EXPECT_TRUE(viewer.sendKeyDown(KxTarnelViewer::kKeyF11));
    EXPECT_TRUE(viewer.getScrollTurns());
    plat::ui::Mods ctrl;
    ctrl.ctrl = true;
    EXPECT_TRUE(key(KeyEvent::Down, Key::Escape));
    EXPECT_TRUE(key(KeyEvent::Up, Key::Escape));
    EXPECT_FALSE(key(KeyEvent::Down, Key::None, ctrl)) << "no tool mode: Ctrl goes on";
    viewer.setMode(KxTarnelViewer::MODE_LOOK);
    EXPECT_TRUE(key(KeyEvent::Down, Key::None, ctrl)) << "swallowed in a tool mode";
    EXPECT_FALSE(key(KeyEvent::Down, Key::Left));
    EXPECT_TRUE(doc.commands.empty());
    EXPECT_TRUE(key(KeyEvent::Down, Key::Delete));
    EXPECT_EQ(doc.commands, std::vector<int>{KxTarnelViewer::DELETE_COMMAND});
}

}  // namespace
