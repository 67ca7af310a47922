// The show, hide, on-load and mouse-initiator PROTOs as a published world
// plays them: the on-load pair opens and closes the scene and its loadTime
// starts a show and a hide effect; a press seen by a mouse initiator starts
// a hide. Each effect changes the "choice" of the asset it holds.

#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playerheadless/YpHeadlessHost.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include "ManualClockWorld.h"

#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace {

int32_t visibilityChoice(YpSceneManager* m, const char* name) {
    int32_t value = -2;
    m->onManagerThread([&] {
        YpNode* node = m->getNamedNode(name);
        auto* field = node != nullptr ? dynamic_cast<YpSFInt32*>(ypGetFieldByName(
                                            node->getFieldBlock(), YpString("choice")))
                                      : nullptr;
        if (field != nullptr) value = field->value;
    });
    return value;
}

// The PROTOs of the data files and an asset instance the way the asset
// PROTOs offer it ("choice" 0 shows), then `scene`.
std::string visibilityWorld(const std::string& scene) {
    std::string world = "#VRML V2.0 utf8\n";
    for (const char* file :
         {"onLoadProto.wrl", "showProto.wrl", "hideProto.wrl", "mouseInitiatorProto.wrl"}) {
        const std::string text = dataProtoText(file);
        EXPECT_NE(text.find("PROTO"), std::string::npos) << file;
        world += text;
    }
    return world +
           "PROTO Thing [ exposedField SFInt32 choice 0 ]\n"
           "{ Switch { whichChoice IS choice choice [ Shape { geometry Box {} } ] } }\n" +
           scene;
}

// Plays a world in the headless host.
class VisibilityWorldTest : public ::testing::Test {
protected:
    void play(const std::string& world) {
        const std::string path = dir.file("world.wrl");
        std::ofstream(path) << world;
        host.setLogSink([this](int, const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            log += text + "\n";
        });
        ASSERT_TRUE(host.start());
        ASSERT_TRUE(host.loadWorld(path));
        ASSERT_TRUE(host.waitForWorld(10000));
        ASSERT_TRUE(host.worldParsed()) << logText();
        m = host.getSceneManager();
    }
    // The scripts run on the manager's thread after the events arrive.
    int32_t choiceOnceSettled(const char* name, int32_t wanted) {
        for (int i = 0; i < 200 && visibilityChoice(m, name) != wanted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return visibilityChoice(m, name);
    }
    std::string logText() {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }

    testsupport::ScratchDir dir{"visibilityworld"};
    std::mutex mutex;
    std::string log;
    YpHeadlessHost host;
    YpSceneManager* m = nullptr;
};

// Sends `value` into the SFBool input `input` of the node `name`.
void visibilityPress(YpSceneManager* m, const char* name, const char* input, bool value) {
    m->onManagerThread([&] {
        YpNode* node = m->getNamedNode(name);
        YpNodeFields* block = node != nullptr ? node->getFieldBlock() : nullptr;
        if (block == nullptr) return;
        const uint16_t index = ypFindFieldIndex(block, YpString(input), 1, 0);
        auto* field = dynamic_cast<YpSFBool*>(ypGetField(block, index));
        if (field == nullptr) return;
        field->value = value ? 1 : 0;
        ypSendEventIn(block, index);
    });
}

TEST_F(VisibilityWorldTest, LoadStartsShowAndHide) {
    play(
        visibilityWorld("DEF OPENING OnLoad {}\n"
                        "DEF SHOWN Thing { choice -1 }\n"
                        "DEF HIDDEN Thing { choice 0 }\n"
                        "DEF SHOW Show { asset USE SHOWN }\n"
                        "DEF HIDE Hide { asset USE HIDDEN }\n"
                        "DEF CLOSING OnLoad {}\n"
                        "ROUTE OPENING.notifyOtherProto TO CLOSING.gotNotifyFromOtherProto\n"
                        "ROUTE CLOSING.notifyOtherProto TO OPENING.gotNotifyFromOtherProto\n"
                        "ROUTE OPENING.loadTime TO SHOW.start\n"
                        "ROUTE OPENING.loadTime TO HIDE.start\n"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(choiceOnceSettled("HIDDEN", -1), -1) << logText();
    EXPECT_EQ(choiceOnceSettled("SHOWN", 0), 0) << logText();
}

// The touch sensor's isActive as the initiator receives it on a press.
TEST_F(VisibilityWorldTest, PressSeenByTheMouseInitiatorHides) {
    play(
        visibilityWorld("DEF BOX Thing { choice 0 }\n"
                        "DEF MOUSE MouseInitiator {}\n"
                        "DEF HIDE Hide { asset USE BOX }\n"
                        "ROUTE MOUSE.clickTime TO HIDE.start\n"));
    ASSERT_NE(m, nullptr);
    // Pointer over and released do not hide.
    for (const char* input : {"_isOver", "_isActive"}) visibilityPress(m, "MOUSE", input, false);
    visibilityPress(m, "MOUSE", "_isOver", true);
    EXPECT_EQ(choiceOnceSettled("BOX", 0), 0);
    visibilityPress(m, "MOUSE", "_isActive", true);
    EXPECT_EQ(choiceOnceSettled("BOX", -1), -1) << logText();
}

}  // namespace
