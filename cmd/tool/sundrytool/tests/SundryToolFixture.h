#pragma once
// For the creation and camera tool tests: a document window whose editing
// camera looks straight at the page so that the plane z = 0 shows 100
// pixels a unit, pointer and key events through the viewer, and the status
// bar's texts.

#include "ToolDocFixture.h"

#include <basics/QbCompletionTask.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/ZvGroup.h>
#include <toolcommand/KxSetToolCommand.h>
#include <toolcommand/KxToolEvents.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

inline void expectVec(const SbVec3f& got, const SbVec3f& want, float tolerance = 2e-3f) {
    EXPECT_NEAR(got[0], want[0], tolerance);
    EXPECT_NEAR(got[1], want[1], tolerance);
    EXPECT_NEAR(got[2], want[2], tolerance);
}

class SundryToolFixture : public ToolDocFixture {
protected:
    static constexpr int kSide = 400;
    static constexpr float kPixelsPerUnit = 100.0f;

    void SetUp() override {
        ToolDocFixture::SetUp();
        KxToolEvents::reset();
        viewer->resize(kSide, kSide);
        // Four units across at the camera's distance of 5.
        SbVec3f camera;
        viewer->getCameraPosition(camera);
        ASSERT_NEAR(camera[2], 5.0f, 1e-4);
        viewer->setFieldOfView(2 * std::atan(0.4f));
        previousStatus = app.statusPane;
        app.statusPane = [this](int, const std::string& text) { status.push_back(text); };
    }
    void TearDown() override {
        app.statusPane = previousStatus;
        ToolDocFixture::TearDown();
    }

    bool mouse(plat::ui::MouseAction action, plat::ui::Point at, bool shift = false) {
        plat::ui::MouseEvent e;
        e.action = action;
        e.at = at;
        e.mods.shift = shift;
        return viewer->userMouse(e);
    }
    void click(plat::ui::Point at) {
        mouse(plat::ui::MouseAction::LeftDown, at);
        mouse(plat::ui::MouseAction::LeftUp, at);
    }
    // Press at `from`, move in a few steps to `to`, release there.
    void drag(plat::ui::Point from, plat::ui::Point to, bool shift = false) {
        using plat::ui::MouseAction;
        mouse(MouseAction::LeftDown, from, shift);
        for (int step = 1; step <= 4; ++step)
            mouse(MouseAction::Move,
                  {from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4},
                  shift);
        mouse(MouseAction::LeftUp, to, shift);
    }
    // The window pixel (origin top left) where a point of the plane z = 0
    // shows.
    plat::ui::Point pixelOf(float x, float y) {
        const SbVec2f at = viewer->projectToScreen(SbVec3f(x, y, 0));
        // The viewer counts window rows from the bottom, the top row as side - 1.
        return {int(std::lround(at[0] * kSide)), int(std::lround(kSide - 1 - at[1] * kSide))};
    }
    static std::string text(unsigned int id) {
        QbString s;
        KxResourceMgr::loadString(QbString("sundrytool"), id, s);
        return std::string(static_cast<const char*>(QbCharString(s)));
    }

    template <class T>
    int toolsOfType() {
        int n = 0;
        ZvGroup* tools = doc->getToolGroup();
        for (int i = 0; i < tools->getNumChildren(); ++i)
            if (dynamic_cast<T*>(tools->getChild(i)) != nullptr) ++n;
        return n;
    }
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }
    // The only selected element as a T, or null.
    template <class T>
    T* selected() {
        if (selection()->numSelectedElems() != 1) return nullptr;
        return dynamic_cast<T*>(selection()->getSelectedElement(0));
    }
    size_t assetCount() { return doc->getAssetMgr()->getAssetList()->size(); }
    size_t effectCount() { return doc->getEffectMgr()->getAllEffects().size(); }
    uint32_t undoSteps() { return doc->getCmdMgr()->getNumExecuted(); }
    void undo() { doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask); }
    // One undo takes the stack back to `steps` commands.
    void expectOneUndoStep(uint32_t steps) {
        undo();
        EXPECT_EQ(undoSteps(), steps);
    }

    std::vector<std::string> status;
    std::function<void(int, const std::string&)> previousStatus;
};
