#pragma once
// A world written from the real PROTO files, played in the headless host's
// offscreen view: the pointer is sent through the scene's pointer action,
// and time, when the test asks for manual clocks, through frame().

#include "ManualClockWorld.h"
#include "OffscreenFixture.h"

#include <mediacore/MvClock.h>
#include <mediacore/MvManager.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSFields.h>
#include <playercore/YpScene.h>
#include <playercore/YpScenePointerAction.h>
#include <testsupport/TestPaths.h>

#include <fstream>
#include <sstream>
#include <string>

class PointerWorldFixture : public OffscreenFixture {
protected:
    void TearDown() override {
        delete action;
        action = nullptr;
        if (manualClocks) MvManager::useManualClocks(0);
    }
    // Call first in SetUp: the scene's clocks become manual ones.
    void useManualClocks() {
        manualClocks = true;
        MvManager::useManualClocks(1);
    }

    static std::string protoText(const char* file) { return dataProtoText(file); }

    // Opens the world (64 x 64), draws it once and aims the pointer.
    bool openForPointer(const std::string& world) {
        YpOffscreenWindow* opened = open(world);
        if (opened == nullptr || !opened->paintAndWait(10000)) return false;
        window = opened;
        manager = host.getSceneManager();
        renderAction = host.getScene()->getRenderAction();
        action = new YpScenePointerAction;
        action->setWindowSize(64, 64);
        ManagerCall::run(manager, [this] { action->setCamera(renderAction->getCamera()); });
        return true;
    }
    bool pointer(YpScenePointerAction::Kind kind, int x, int y) {
        auto* t = new YpPointerTransaction(action, x, y, kind, renderAction, manager);
        t->ref();
        const YpResult r = manager->getTransactionManager()->submit(t, 1, 14);
        t->unref();
        return r == kYpSubmitRun;
    }
    // The pointer moved to (x, y), pressed and released (whether or not a
    // sensor took it), then a frame drawn.
    bool click(int x, int y) {
        pointer(YpScenePointerAction::kMove, x, y);
        pointer(YpScenePointerAction::kPress, x, y);
        pointer(YpScenePointerAction::kRelease, x, y);
        return window->paintAndWait(10000);
    }

    // Moves the scene's manual media clock to `seconds` and lets the events
    // it causes run out.
    void frame(double seconds) { stepManualClock(manager, clockSeconds, seconds); }

    // An SFInt32 field of a named node, or -99 when there is none.
    int32_t intField(const char* node, const char* name) {
        int32_t value = -99;
        ManagerCall::run(manager, [&] {
            YpNode* found = manager->getNamedNode(node);
            YpNodeFields* block = found != nullptr ? found->getFieldBlock() : nullptr;
            if (block == nullptr) return;
            const uint16_t i = ypFindFieldIndex(block, YpString(name), 0, 1);
            auto* field = dynamic_cast<YpSFInt32*>(ypGetField(block, i));
            if (field == nullptr) return;
            ypUpdate(field, block, i);
            value = field->value;
        });
        return value;
    }

    YpOffscreenWindow* window = nullptr;
    YpSceneManager* manager = nullptr;
    YpRenderAction* renderAction = nullptr;
    YpScenePointerAction* action = nullptr;
    double clockSeconds = 0;
    bool manualClocks = false;
};
