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

#include "PointerWorldFixture.h"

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
    bool click(double seconds) { return send("COUNTER", "inEvent", seconds); }
    // One SFTime event into a node's eventIn at scene time `seconds`.
    bool send(const char* node, const char* eventIn, double seconds) {
        bool sent = false;
        YpSceneManager* m = host.getSceneManager();
        m->onManagerThread([&] {
            m->setEventTime(YpTime::fromSeconds(seconds));
            m->getClock()->advanceTo(YpTime::fromSeconds(seconds));
            YpNode* target = m->getNamedNode(node);
            YpNodeFields* block = target != nullptr ? target->getFieldBlock() : nullptr;
            if (block == nullptr) return;
            const uint16_t i = ypFindFieldIndex(block, YpString(eventIn), 1, 0);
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
    int fired(const char* watcher = "WATCH") {
        int value = -1;
        YpSceneManager* m = host.getSceneManager();
        m->onManagerThread([&] {
            YpNode* watch = m->getNamedNode(watcher);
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

// A watcher Script named `name` counting the events routed into "hit".
std::string logicWatcher(const std::string& name, const std::string& from) {
    return "DEF " + name +
           " Script {\n"
           "  eventIn SFTime hit eventOut SFInt32 fired field SFInt32 seen 0\n"
           "  url \"javascript: function hit(v, t) { seen = seen + 1; fired = seen; }\"\n"
           "}\n"
           "ROUTE " +
           from + " TO " + name + ".hit\n";
}

// The and-element, the switch and the splitter as their PROTO files have
// them, each driven through its inputs.
TEST_F(LogicWorldTest, TheElementsPassEventsAsTheirPagesDescribe) {
    std::string world;
    for (const char* name :
         {"logicAndProto.wrl", "logicSwitchProto.wrl", "logicSplitterProto.wrl"}) {
        std::ifstream proto(std::string(NIMBRA_DATA_DIR) + "/protos/" + name);
        ASSERT_TRUE(proto.good()) << name;
        world.append(std::istreambuf_iterator<char>(proto), std::istreambuf_iterator<char>());
    }
    world +=
        "DEF AND LogicAnd { numInputs 3 inputIsWired [ 1, 0, 1 ] }\n"
        "DEF SW LogicSwitch {}\n"
        "DEF SPLIT LogicSplitter { numOutputs 2 autoAdvance TRUE }\n" +
        logicWatcher("ANDW", "AND.outEvent") + logicWatcher("SWW", "SW.outEvent") +
        logicWatcher("OUT0", "SPLIT.outEvent0") + logicWatcher("OUT1", "SPLIT.outEvent1");
    testsupport::ScratchDir dir("logicworld");
    const std::string path = dir.file("elements.wrl");
    std::ofstream(path) << world;
    host.setLogSink([&](int, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        log += text + "\n";
    });
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(host.loadWorld(path) && host.waitForWorld(10000));
    ASSERT_TRUE(host.worldParsed());

    struct Step {
        const char* node;
        const char* eventIn;
        const char* watcher;
        int fired;
    };
    const Step steps[] = {
        // The and-element waits for its wired inputs 0 and 2 only.
        {"AND", "inEvent0", "ANDW", 0},
        {"AND", "inEvent0", "ANDW", 0},
        {"AND", "inEvent2", "ANDW", 1},
        {"AND", "inEvent2", "ANDW", 1},
        {"AND", "reset", "ANDW", 1},
        {"AND", "inEvent0", "ANDW", 1},
        {"AND", "inEvent2", "ANDW", 2},
        // The switch holds events back while disabled.
        {"SW", "inEvent", "SWW", 1},
        {"SW", "disable", "SWW", 1},
        {"SW", "inEvent", "SWW", 1},
        {"SW", "enable", "SWW", 1},
        {"SW", "inEvent", "SWW", 2},
        // The splitter advances to its next output after each event.
        {"SPLIT", "inEvent", "OUT0", 1},
        {"SPLIT", "inEvent", "OUT1", 1},
        {"SPLIT", "inEvent", "OUT0", 2},
    };
    double t = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.node) + "." + step.eventIn);
        ASSERT_TRUE(send(step.node, step.eventIn, t));
        t += 1;
        EXPECT_EQ(fired(step.watcher), step.fired);
    }
    if (HasFailure()) {
        std::lock_guard<std::mutex> lock(mutex);
        ADD_FAILURE() << log;
    }
}

}  // namespace

namespace {

class LogicClickTest : public PointerWorldFixture {
protected:
    void SetUp() override {
        useManualClocks();
        PointerWorldFixture::SetUp();
    }
};

// The counter fed by a mouse initiator on a box, clicked through the
// pointer on the offscreen view; a second apart, as a user clicks.
TEST_F(LogicClickTest, ACounterOfThreeFedByClicksOnABoxFiresOnTheThirdOnly) {
    const std::string world =
        protoText("mouseInitiatorProto.wrl") + protoText("logicCounterProto.wrl") +
        "Viewpoint { position 0 0 10 }\n"
        "Transform { children [ DEF SENSOR TouchSensor {}\n"
        "  Shape { geometry Box { size 4 4 4 } } ] }\n"
        "DEF MOUSE MouseInitiator {}\n"
        "DEF COUNTER LogicCounter { countTo 3 }\n"
        "ROUTE SENSOR.isOver TO MOUSE._isOver\n"
        "ROUTE SENSOR.isActive TO MOUSE._isActive\n"
        "ROUTE SENSOR.hitPoint_changed TO MOUSE._set_hitPoint\n"
        "ROUTE SENSOR.hitTexCoord_changed TO MOUSE._set_hitTexCoord\n"
        "ROUTE MOUSE._enabled_changed TO SENSOR.set_enabled\n"
        "ROUTE MOUSE.clickTime TO COUNTER.inEvent\n" +
        logicWatcher("WATCH", "COUNTER.outEvent") + logicWatcher("CLICKS", "MOUSE.clickTime");
    ASSERT_TRUE(openForPointer(world)) << logText();
    pointer(YpScenePointerAction::kEnter, 0, 0);
    struct Click {
        int x, y;
        int clicks, fired;
    };
    // A click beside the box is no click on it.
    const Click clicks[] = {
        {2, 2, 0, 0}, {32, 32, 1, 0}, {32, 32, 2, 0}, {32, 32, 3, 1}, {32, 32, 4, 1}};
    double t = 0;
    for (const Click& c : clicks) {
        SCOPED_TRACE(t);
        frame(t += 1);
        ASSERT_TRUE(click(c.x, c.y));
        EXPECT_EQ(intField("CLICKS", "fired"), c.clicks);
        EXPECT_EQ(intField("WATCH", "fired"), c.fired);
    }
    if (HasFailure()) ADD_FAILURE() << logText();
}

}  // namespace
