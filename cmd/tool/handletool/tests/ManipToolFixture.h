#pragma once
// For the manipulation tool tests: a document with one box asset, selected,
// the named tool switched on, pointer and key events through the editing
// viewer, and the gestures, status texts and undo steps they produce.

#include "ShellFakeLeaf.h"
#include "ToolDocFixture.h"

#include <app/KxKeyFilter.h>
#include <app/KxToolCommands.h>
#include <cmdtestsupport/KxFakeTriSkewer.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/ZvGroup.h>
#include <selection/KxSetSelectionCmd.h>
#include <toolcommand/KxSetToolCommand.h>
#include <toolcommand/KxToolEvents.h>

#include <functional>
#include <string>
#include <vector>

// The fake tri-skewer keeping the modes the switch commands and tools set.
class ManipFakeSkewer : public KxFakeTriSkewer {
public:
    void setEnableAxisPicking(bool on) override { axisPicking = on; }
    void setMoveCenterEnabled(bool on) override { moveCenter = on; }
    void setSingleAxisMode(bool on) override { singleAxis = on; }
    void setSymetricAxisMode(bool on) override { symmetric = on; }
    void enableLimitMarkers(bool on) override { limitMarkers = on; }
    void setAxisGeometryType(int type) override { geometryType = type; }

    bool limitMarkers = true;
    int geometryType = 0;
};

class ManipToolFixture : public ToolDocFixture {
protected:
    // A copy of what a gesture carried at one stage.
    struct Stage {
        int stage;
        SoType type;
        float amount = 0;
        SbVec3f point;
    };
    // How a test reads the amount and point of its gestures.
    using Reader = std::function<void(const JwMotionGesture*, float&, SbVec3f&)>;

    void startTool(const char* toolName, Reader read) {
        reader = std::move(read);
        // No key is held from an earlier test.
        KxToolEvents::reset();
        KxKeyFilter::reset();
        KxToolCommands::resetState();
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        box = new ShellFakeLeaf(doc->getMetaMgr());
        box->genVrml();
        ASSERT_TRUE(doc->getAssetMgr()->addAsset(box, 0, 0));
        viewer->resize(200, 200);
        select(box);
        if (fakeTriSkewer) {
            skewer = new ManipFakeSkewer;
            skewer->ref();
            motion()->setTriSkewerDragger(skewer);
        }
        KxSetToolCommand::setTool(QbString(toolName));
        motion()->addCallback(KxMotionMgr::GESTURE_START_CB, &record, &start);
        motion()->addCallback(KxMotionMgr::GESTURE_MIDDLE_CB, &record, &middle);
        motion()->addCallback(KxMotionMgr::GESTURE_END_CB, &record, &end);
        previousStatus = app.statusPane;
        app.statusPane = [this](int, const std::string& text) { status.push_back(text); };
    }
    void TearDown() override {
        if (box != nullptr) {
            app.statusPane = previousStatus;
            motion()->removeCallback(KxMotionMgr::GESTURE_START_CB, &record, &start);
            motion()->removeCallback(KxMotionMgr::GESTURE_MIDDLE_CB, &record, &middle);
            motion()->removeCallback(KxMotionMgr::GESTURE_END_CB, &record, &end);
        }
        shell.reset();
        if (skewer != nullptr) skewer->unref();
        ShellFakeLeaf::unloadClass();
        ToolDocFixture::TearDown();
    }
    KxMotionMgr* motion() { return dynamic_cast<KxMotionMgr*>(doc->getMetaMgr()->getMotionMgr()); }
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }
    void select(KxAsset* asset) {
        auto* cmd = new KxSetSelectionCmd(QbString(), doc->getMetaMgr());
        if (asset != nullptr) cmd->setSelection(asset);
        cmd->setVisible(false);
        KxCmdMgr::executeFor(doc->getMetaMgr(), cmd);
    }
    static void record(QbCallbackObj*, void* stage, void* data) {
        auto* gesture = static_cast<JwMotionGesture*>(data);
        auto* recorder = static_cast<std::pair<ManipToolFixture*, int>*>(stage);
        Stage s{recorder->second, gesture->getTypeId(), 0, SbVec3f(0, 0, 0)};
        if (recorder->first->reader) recorder->first->reader(gesture, s.amount, s.point);
        recorder->first->stages.push_back(s);
    }
    bool mouse(plat::ui::MouseAction action, plat::ui::Point at, bool shift = false,
               bool ctrl = false) {
        plat::ui::MouseEvent e;
        e.action = action;
        e.at = at;
        e.mods.shift = shift;
        e.mods.ctrl = ctrl;
        return viewer->userMouse(e);
    }
    bool key(plat::ui::KeyEvent::Kind kind, plat::ui::Key which, bool shift = false,
             bool ctrl = false, bool alt = false) {
        plat::ui::KeyEvent e;
        e.kind = kind;
        e.key = which;
        e.mods.shift = shift;
        e.mods.ctrl = ctrl;
        e.mods.alt = alt;
        return viewer->userKey(e);
    }
    // A key pressed and released.
    void tap(plat::ui::Key which, bool shift = false) {
        key(plat::ui::KeyEvent::Down, which, shift);
        key(plat::ui::KeyEvent::Up, which, shift);
    }
    // The window pixel (origin top left) where the viewer shows a point.
    plat::ui::Point pixelOf(const SbVec3f& world) {
        const SbVec2f at = viewer->projectToScreen(world);
        return {int(at[0] * 200), int((1 - at[1]) * 200)};
    }
    std::vector<int> stageNumbers() const {
        std::vector<int> numbers;
        for (const Stage& s : stages) numbers.push_back(s.stage);
        return numbers;
    }
    // The tool first in the document's tool group, if it is a T.
    template <class T>
    T* frontTool() {
        ZvGroup* tools = doc->getToolGroup();
        return tools->getNumChildren() > 0 ? dynamic_cast<T*>(tools->getChild(0)) : nullptr;
    }
    uint32_t undoSteps() const { return doc->getCmdMgr()->getUserVisibleCmdCount(); }
    static std::string text(unsigned id) {
        QbString loaded;
        KxResourceMgr::loadString(QbString("handletool"), id, loaded);
        return std::string(static_cast<const char*>(QbCharString(loaded)));
    }
    // The last status text that was not the cleared one.
    std::string lastShown() const {
        for (auto it = status.rbegin(); it != status.rend(); ++it)
            if (*it != std::string(16, ' ')) return *it;
        return {};
    }

    ShellFakeLeaf* box = nullptr;
    ManipFakeSkewer* skewer = nullptr;
    // False: the view's own tri-skewer stays.
    bool fakeTriSkewer = true;
    Reader reader;
    std::vector<Stage> stages;
    std::vector<std::string> status;
    std::function<void(int, const std::string&)> previousStatus;
    std::pair<ManipToolFixture*, int> start{this, 0}, middle{this, 1}, end{this, 2};
    const plat::ui::Point empty{5, 5};
};
