// The clock and easing PROTOs as a published world plays them, in the
// player's headless host on manual clocks: a one-shot clock of 2 s drives a
// box through the easing step and another one linearly; a looping
// there-and-back clock swings a third. The scene's clock runs only with a
// window, so each host opens a small one.

#include <mediacore/MvClock.h>
#include <mediacore/MvManager.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTimerQueue.h>
#include <playerheadless/YpHeadlessHost.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include "../../../../player/headless/tests/ManualClockWorld.h"
#include "../../../../player/headless/tests/ScratchRegistry.h"

#include <fstream>
#include <mutex>
#include <string>

namespace {

class ClockWorldTest : public ::testing::Test {
protected:
    void SetUp() override { MvManager::useManualClocks(1); }
    void TearDown() override {
        host.reset();
        MvManager::useManualClocks(0);
    }

    bool open(const std::string& body) {
        const std::string protos = std::string("file://") + NIMBRA_DATA_DIR + "/protos/";
        const std::string world =
            "#VRML V2.0 utf8\n"
            "EXTERNPROTO MasterClock [ field SFBool fixedDurationFlag field SFTime fixedDuration\n"
            "  field SFBool loop field SFTime cycleInterval field SFInt32 direction\n"
            "  field SFBool runAtStartup eventIn SFTime start eventIn SFTime stop\n"
            "  eventOut SFTime startTime eventOut SFTime stopTime eventOut SFFloat fraction\n"
            "  eventOut SFFloat fixedDurationFraction eventOut SFTime fixedDuration_changed ]\n"
            "  \"" +
            protos +
            "masterClockProto.wrl#MasterClock\"\n"
            "EXTERNPROTO Ease [ field SFTime easeInTime field SFTime easeOutTime\n"
            "  eventIn SFFloat set_fraction eventIn SFTime set_duration eventIn SFTime superStart\n"
            "  eventIn SFTime superStop eventOut SFFloat eased eventOut SFTime stopped ]\n"
            "  \"" +
            protos + "easeProto.wrl#Ease\"\n" + body;
        std::ofstream(dir.file("world.wrl")) << world;
        host = std::make_unique<YpHeadlessHost>();
        host->setLogSink([this](int, const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            log += text + "\n";
        });
        return host->start() && host->loadWorld(dir.file("world.wrl")) &&
               host->waitForWorld(10000) && host->worldParsed() && host->openWindow(32, 32);
    }
    // Moves the scene's manual media clock to `seconds` and lets the
    // events it causes run out.
    void frame(double seconds) { stepManualClock(host->getSceneManager(), clockSeconds, seconds); }
    // The x of a Transform's translation.
    float xOf(const char* name) {
        YpSceneManager* m = host->getSceneManager();
        float x = -99;
        m->onManagerThread([&] {
            YpNode* node = m->getNamedNode(name);
            auto* field = node != nullptr ? static_cast<YpSFVec3f*>(ypGetFieldByName(
                                                node->getFieldBlock(), YpString("translation")))
                                          : nullptr;
            if (field != nullptr) x = field->value[0];
        });
        return x;
    }
    double timeOf(const char* name, const char* fieldName) {
        YpSceneManager* m = host->getSceneManager();
        double t = -99;
        m->onManagerThread([&] {
            YpNode* node = m->getNamedNode(name);
            auto* field = node != nullptr ? static_cast<YpSFTime*>(ypGetFieldByName(
                                                node->getFieldBlock(), YpString(fieldName)))
                                          : nullptr;
            if (field != nullptr) t = field->value.getSeconds();
        });
        return t;
    }

    testsupport::ScratchDir dir{"clockworld"};
    ScratchRegistry registry{"clockworld-registry"};
    std::mutex mutex;
    std::string log;
    std::unique_ptr<YpHeadlessHost> host;
    double clockSeconds = 0;
};

const char* const kMover = "PositionInterpolator { key [ 0 1 ] keyValue [ 0 0 0 1 0 0 ] }\n";

TEST_F(ClockWorldTest, OneShotClockDrivesALinearAndAnEasedMove) {
    const std::string body =
        std::string(
            "DEF C MasterClock { fixedDurationFlag TRUE fixedDuration 2 runAtStartup TRUE }\n"
            "DEF E Ease { easeInTime 0.5 easeOutTime 0.5 }\n"
            "DEF LINEAR Transform { }\nDEF EASED Transform { }\n"
            "DEF DONE TimeSensor { enabled FALSE }\n"
            "DEF PL ") +
        kMover + "DEF PE " + kMover +
        "ROUTE C.fixedDurationFraction TO PL.set_fraction\n"
        "ROUTE PL.value_changed TO LINEAR.set_translation\n"
        "ROUTE C.fixedDurationFraction TO E.set_fraction\n"
        "ROUTE C.fixedDuration_changed TO E.set_duration\n"
        "ROUTE C.startTime TO E.superStart\n"
        "ROUTE C.stopTime TO E.superStop\n"
        "ROUTE E.stopped TO C.stop\n"
        "ROUTE E.eased TO PE.set_fraction\n"
        "ROUTE PE.value_changed TO EASED.set_translation\n"
        "ROUTE C.stopTime TO DONE.set_stopTime\n";
    ASSERT_TRUE(open(body)) << log;
    // The clock starts with the world, at t = 0, and runs for 2 s; ease
    // times of a quarter each make the eased top speed 4/3 of the linear one.
    struct Step {
        double t;
        float linear, eased;
    };
    for (const Step& s :
         {Step{0.25, 0.125f, 1.0f / 24}, Step{1, 0.5f, 0.5f}, Step{1.5, 0.75f, 5.0f / 6},
          Step{1.75, 0.875f, 23.0f / 24}, Step{2, 1, 1}}) {
        frame(s.t);
        EXPECT_NEAR(xOf("LINEAR"), s.linear, 1e-4) << s.t << log;
        EXPECT_NEAR(xOf("EASED"), s.eased, 1e-4) << s.t << log;
    }
    EXPECT_NEAR(timeOf("DONE", "stopTime"), 2, 1e-6) << log;
    // Stopped: later frames move nothing.
    frame(3);
    EXPECT_NEAR(xOf("LINEAR"), 1, 1e-4);
    EXPECT_NEAR(timeOf("DONE", "stopTime"), 2, 1e-6);
}

TEST_F(ClockWorldTest, LoopingThereAndBackClockSwingsWithoutEnd) {
    const std::string body =
        std::string(
            "DEF C MasterClock { loop TRUE cycleInterval 1 direction 2 runAtStartup TRUE }\n"
            "DEF SWING Transform { }\nDEF DONE TimeSensor { enabled FALSE stopTime -5 }\n"
            "DEF P ") +
        kMover +
        "ROUTE C.fraction TO P.set_fraction\nROUTE P.value_changed TO SWING.set_translation\n"
        "ROUTE C.stopTime TO DONE.set_stopTime\n";
    ASSERT_TRUE(open(body)) << log;
    struct Step {
        double t;
        float x;
    };
    // A cycle of 1 s counted twice: out in 1 s, back in the next, for ever.
    for (const Step& s : {Step{0.5, 0.5f}, Step{1, 1}, Step{1.5, 0.5f}, Step{2, 0}, Step{2.5, 0.5f},
                          Step{6.25, 0.25f}}) {
        frame(s.t);
        EXPECT_NEAR(xOf("SWING"), s.x, 1e-4) << s.t << log;
    }
    EXPECT_EQ(timeOf("DONE", "stopTime"), -5) << log;
}

}  // namespace
