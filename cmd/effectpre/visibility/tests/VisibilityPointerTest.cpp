// A box with a touch sensor whose mouse initiator is wired to a hide effect,
// drawn on the headless host's 64 x 64 offscreen view: a press of the
// pointer on the box hides it by the next frame.

#include "OffscreenFixture.h"

#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSFields.h>
#include <playercore/YpScene.h>
#include <playercore/YpScenePointerAction.h>
#include <testsupport/TestPaths.h>

#include <fstream>
#include <sstream>

namespace {

std::string pointerProtoText(const char* file) {
    std::ifstream in(std::string(NIMBRA_DATA_DIR) + "/protos/" + file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const size_t body = all.find('\n');
    return body == std::string::npos ? std::string() : all.substr(body + 1);
}

class VisibilityPointerTest : public OffscreenFixture {
protected:
    void TearDown() override { delete action; }
    int32_t choice() {
        int32_t value = -2;
        ManagerCall::run(manager, [&] {
            YpNode* node = manager->getNamedNode("BOX");
            auto* field = node != nullptr ? dynamic_cast<YpSFInt32*>(ypGetFieldByName(
                                                node->getFieldBlock(), YpString("choice")))
                                          : nullptr;
            if (field != nullptr) value = field->value;
        });
        return value;
    }
    bool pointer(YpScenePointerAction::Kind kind, int x, int y) {
        auto* t = new YpPointerTransaction(action, x, y, kind, renderAction, manager);
        t->ref();
        const YpResult r = manager->getTransactionManager()->submit(t, 1, 14);
        t->unref();
        return r == kYpSubmitRun;
    }

    YpSceneManager* manager = nullptr;
    YpRenderAction* renderAction = nullptr;
    YpScenePointerAction* action = nullptr;
};

TEST_F(VisibilityPointerTest, PressOnTheBoxHidesIt) {
    const std::string world =
        pointerProtoText("mouseInitiatorProto.wrl") + pointerProtoText("hideProto.wrl") +
        "PROTO Thing [ exposedField SFInt32 choice 0 ]\n"
        "{ Switch { whichChoice IS choice choice [ Shape { geometry Box { size 4 4 4 } } ] } }\n"
        "Viewpoint { position 0 0 10 }\n"
        "Transform { children [ DEF SENSOR TouchSensor {} DEF BOX Thing {} ] }\n"
        "DEF MOUSE MouseInitiator {}\n"
        "DEF HIDE Hide { asset USE BOX }\n"
        "ROUTE SENSOR.isOver TO MOUSE._isOver\n"
        "ROUTE SENSOR.isActive TO MOUSE._isActive\n"
        "ROUTE SENSOR.hitPoint_changed TO MOUSE._set_hitPoint\n"
        "ROUTE SENSOR.hitTexCoord_changed TO MOUSE._set_hitTexCoord\n"
        "ROUTE MOUSE._enabled_changed TO SENSOR.set_enabled\n"
        "ROUTE MOUSE.clickTime TO HIDE.start\n";
    YpOffscreenWindow* window = open(world);
    ASSERT_NE(window, nullptr) << logText();
    ASSERT_TRUE(window->paintAndWait(10000)) << logText();
    manager = host.getSceneManager();
    renderAction = host.getScene()->getRenderAction();
    action = new YpScenePointerAction;
    action->setWindowSize(64, 64);
    ManagerCall::run(manager, [this] { action->setCamera(renderAction->getCamera()); });
    pointer(YpScenePointerAction::kEnter, 0, 0);
    // Moving over the box alone does not hide it.
    pointer(YpScenePointerAction::kMove, 32, 32);
    ASSERT_TRUE(window->paintAndWait(10000));
    EXPECT_EQ(choice(), 0) << logText();
    pointer(YpScenePointerAction::kPress, 32, 32);
    ASSERT_TRUE(window->paintAndWait(10000));
    EXPECT_EQ(choice(), -1) << logText();
    pointer(YpScenePointerAction::kRelease, 32, 32);
}

}  // namespace
