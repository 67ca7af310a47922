// The show, hide and on-load PROTOs as a published world plays them: the
// on-load pair opens and closes the scene, its loadTime starts a show and a
// hide effect, and each changes the "choice" of the asset it holds.

#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playerheadless/YpHeadlessHost.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The PROTO declarations of a data file, without its header line.
std::string visibilityProtoText(const char* file) {
    std::ifstream in(std::string(NIMBRA_DATA_DIR) + "/protos/" + file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const size_t body = all.find('\n');
    return body == std::string::npos ? std::string() : all.substr(body + 1);
}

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

TEST(VisibilityWorldTest, LoadStartsShowAndHide) {
    std::string world = "#VRML V2.0 utf8\n";
    for (const char* file : {"onLoadProto.wrl", "showProto.wrl", "hideProto.wrl"}) {
        const std::string text = visibilityProtoText(file);
        ASSERT_NE(text.find("PROTO"), std::string::npos) << file;
        world += text;
    }
    // An asset instance the way the asset PROTOs offer it: "choice" 0 shows.
    world +=
        "PROTO Thing [ exposedField SFInt32 choice 0 ]\n"
        "{ Switch { whichChoice IS choice choice [ Shape { geometry Box {} } ] } }\n"
        "DEF OPENING OnLoad {}\n"
        "DEF SHOWN Thing { choice -1 }\n"
        "DEF HIDDEN Thing { choice 0 }\n"
        "DEF SHOW Show { asset USE SHOWN }\n"
        "DEF HIDE Hide { asset USE HIDDEN }\n"
        "DEF CLOSING OnLoad {}\n"
        "ROUTE OPENING.notifyOtherProto TO CLOSING.gotNotifyFromOtherProto\n"
        "ROUTE CLOSING.notifyOtherProto TO OPENING.gotNotifyFromOtherProto\n"
        "ROUTE OPENING.loadTime TO SHOW.start\n"
        "ROUTE OPENING.loadTime TO HIDE.start\n";
    testsupport::ScratchDir dir("visibilityworld");
    const std::string path = dir.file("world.wrl");
    std::ofstream(path) << world;

    std::mutex mutex;
    std::string log;
    YpHeadlessHost host;
    host.setLogSink([&](int, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        log += text + "\n";
    });
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(host.loadWorld(path));
    ASSERT_TRUE(host.waitForWorld(10000));
    ASSERT_TRUE(host.worldParsed()) << log;
    YpSceneManager* m = host.getSceneManager();
    // The scripts run on the manager's thread after the world is up.
    for (int i = 0; i < 200 && visibilityChoice(m, "HIDDEN") != -1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(visibilityChoice(m, "SHOWN"), 0) << log;
    EXPECT_EQ(visibilityChoice(m, "HIDDEN"), -1) << log;
}

}  // namespace
