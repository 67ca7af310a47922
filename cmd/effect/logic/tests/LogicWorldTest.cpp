// A counter as a published world plays it: the page written by the
// authoring side (logicpage) loaded in the player's headless host on a
// manual clock. The test adds a watcher that counts the counter's
// outEvents, and sends the clicks straight into the counter's input.

#include <mediacore/MvManager.h>
#include <playerbase/YpString.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTimerQueue.h>
#include <playerheadless/YpHeadlessHost.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

namespace {

class LogicWorldTest : public ::testing::Test {
protected:
    void SetUp() override { MvManager::useManualClocks(1); }
    void TearDown() override { MvManager::useManualClocks(0); }

    // One event into the counter's input at scene time `seconds`.
    bool click(double seconds) {
        bool sent = false;
        YpSceneManager* m = host.getSceneManager();
        m->onManagerThread([&] {
            m->setEventTime(YpTime::fromSeconds(seconds));
            m->getClock()->advanceTo(YpTime::fromSeconds(seconds));
            YpNode* counter = m->getNamedNode("COUNTER");
            YpNodeFields* block = counter != nullptr ? counter->getFieldBlock() : nullptr;
            if (block == nullptr) return;
            const uint16_t i = ypFindFieldIndex(block, YpString("inEvent"), 1, 0);
            auto* field = dynamic_cast<YpSFTime*>(ypGetField(block, i));
            if (field == nullptr) return;
            field->value = YpTime::fromSeconds(seconds);
            sent = ypSendEventIn(block, i) >= 0;
        });
        // Lets the cascade and the scripts' events run.
        for (int k = 0; k < 3; ++k) m->onManagerThread([] {});
        return sent;
    }
    // How often the watcher heard the counter fire.
    int fired() {
        int value = -1;
        YpSceneManager* m = host.getSceneManager();
        m->onManagerThread([&] {
            YpNode* watch = m->getNamedNode("WATCH");
            YpNodeFields* block = watch != nullptr ? watch->getFieldBlock() : nullptr;
            if (block == nullptr) return;
            const uint16_t i = ypFindFieldIndex(block, YpString("fired"), 0, 1);
            auto* field = dynamic_cast<YpSFInt32*>(ypGetField(block, i));
            if (field == nullptr) return;
            ypUpdate(field, block, i);
            value = field->value;
        });
        return value;
    }

    std::mutex mutex;
    std::string log;  // outlives the host, which logs while it stops
    YpHeadlessHost host;
};

TEST_F(LogicWorldTest, ACounterOfThreeFiresOnTheThirdClickOnly) {
    testsupport::ScratchDir dir("logicworld");
    const std::string path = dir.file("counter.wrl");
    const std::string command = "'" + std::string(NIMBRA_BIN_DIR) + "/logicpage' '" +
                                NIMBRA_DATA_DIR + "' '" + path + "' 3";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    {
        std::ofstream out(path, std::ios::app);
        out << "DEF WATCH Script {\n"
               "  eventIn SFTime hit\n"
               "  eventOut SFInt32 fired\n"
               "  field SFInt32 seen 0\n"
               "  url \"javascript: function hit(v, t) { seen = seen + 1; fired = seen; }\"\n"
               "}\n"
               "ROUTE COUNTER.outEvent TO WATCH.hit\n";
    }
    std::ifstream file(path);
    const std::string world((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    ASSERT_NE(world.find("DEF COUNTER LogicCounter"), std::string::npos) << world;

    host.setLogSink([&](int, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        log += text + "\n";
    });
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(host.loadWorld(path) && host.waitForWorld(10000));
    ASSERT_TRUE(host.worldParsed()) << world;

    const int expected[] = {0, 0, 1, 1};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(click(n));
        EXPECT_EQ(fired(), expected[n - 1]);
    }
    if (HasFailure()) {
        std::lock_guard<std::mutex> lock(mutex);
        ADD_FAILURE() << world << "\n" << log;
    }
}

}  // namespace
