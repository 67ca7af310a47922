// The sound asset as published: its PROTO loaded in the player's headless
// host, on manual media clocks, plays the file its "url" names.

#include <mediacore/MvClock.h>
#include <mediacore/MvManager.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playerheadless/YpHeadlessHost.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "SoundWav.h"

namespace {

// A file that cannot be opened gives an empty string, which the caller notices when it looks for
// the PROTO.
std::string soundProtoText() {
    std::ifstream in(std::string(NIMBRA_DATA_DIR) + "/protos/soundProto.wrl");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// 12000 frames at 8000 per second last 1.5 seconds. The sensor's interval would be 1 by default,
// so reading 1.5 shows that the length really came through the route.
TEST(SoundWorldTest, ThePublishedClipReportsTheFilesLength) {
    testsupport::ScratchDir dir("soundworld");
    ASSERT_TRUE(soundtest::writeWav(dir.file("clip.wav"), 8000, 12000));
    const std::string proto = soundProtoText();
    ASSERT_NE(proto.find("PROTO SoundAsset"), std::string::npos);
    // The clip's length reaches a sensor of the world through the PROTO.
    std::ofstream(dir.file("world.wrl")) << proto << "DEF S SoundAsset { url \"clip.wav\" }\n"
                                         << "DEF T TimeSensor { enabled FALSE }\n"
                                         << "ROUTE S.duration_changed TO T.set_cycleInterval\n";

    // Manual clocks are switched on only while the host starts. The switch is global, so it is put
    // back before the assertion, which could otherwise leave the test with it still on.
    MvManager::useManualClocks(1);
    YpHeadlessHost host;
    host.setLogSink([](int, const std::string&) {});
    const bool started = host.start();
    MvManager::useManualClocks(0);
    ASSERT_TRUE(started);
    ASSERT_TRUE(host.loadWorld(dir.file("world.wrl")));
    ASSERT_TRUE(host.waitForWorld(10000));
    ASSERT_TRUE(host.worldParsed());

    YpSceneManager* scene = host.getSceneManager();
    ASSERT_NE(scene->getMediaManager(), nullptr);
    auto* clock = dynamic_cast<MvManualClock*>(scene->getMediaManager()->getClock());
    ASSERT_NE(clock, nullptr);
    // The node is looked up on the scene manager's thread and the value is handed back through
    // `seconds`. A missing node or field leaves it at 0, so the poll simply tries again.
    auto interval = [&] {
        double seconds = 0;
        scene->onManagerThread([&] {
            YpNode* sensor = scene->getNamedNode("T");
            if (sensor == nullptr) return;
            auto* field = static_cast<YpSFTime*>(
                ypGetFieldByName(sensor->getFieldBlock(), YpString("cycleInterval")));
            if (field != nullptr) seconds = field->value.getSeconds();
        });
        return seconds;
    };
    EXPECT_TRUE(testsupport::waitUntil(
        [&] {
            // Advancing by 0 adds no media time: the length has to arrive without the clip playing
            // on. 1.5 has an exact binary form, so comparing with == works.
            clock->advance(0);
            return interval() == 1.5;
        },
        std::chrono::seconds(10)))
        << "cycleInterval " << interval();
}

}  // namespace
