// Worlds with scripts, loaded by the headless host from an HTTP server on
// 127.0.0.1: the engine finds libplayerscript.so in its own library folder
// by the script URN. The scene clock is manual: the tests move it and the
// world's TimeSensors drive the scripts.

#include <playerscript/ScriptText.h>

#include <playerheadless/YpHeadlessHost.h>

#include <playerbase_testing/MemoryRegistry.h>

#include <playercore/YpBindStacks.h>
#include <playercore/YpBindableNode.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTimerQueue.h>
#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

#include <playerbase/YpPrefStore.h>

#include <mediacore/MvManager.h>

#include <testsupport/HttpServer.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using testsupport::HttpServer;

// Wraps a callable as a transaction, so that a test can run any code on the manager thread.
class FnTransaction : public YpTransaction {
public:
    explicit FnTransaction(std::function<void()> fn) : fn_(std::move(fn)) {}
    YpResult execute() override {
        // The result is fixed, so a callable has to report its own failures, for instance through
        // a captured variable or a gtest check.
        fn_();
        return kYpSuccess;
    }

private:
    std::function<void()> fn_;
};

// Serves a world over HTTP, loads it in a headless host and lets the test step the scene time. A
// test calls preferLimits() first if it needs limits, then load(), then advanceClock(), and reads
// results with text(), floats() and logged(). Everything that touches the scene goes through
// onManager(), because the scene belongs to another thread.
class YpJavascriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before load() starts the host, so that time does not move on its own while the world
        // is being set up.
        MvManager::useManualClocks(1);
        host.setLogSink([this](int, const std::string& text) {
            // Log lines can come from the host's threads while the test reads the list, so both
            // sides take this mutex.
            std::lock_guard<std::mutex> lock(mutex);
            log.push_back(text);
        });
    }
    // The clock mode is a static setting, so it is put back for the tests that follow.
    void TearDown() override { MvManager::useManualClocks(0); }

    // Limits the scripts of the world get (player preferences).
    void preferLimits(int memoryMB, int budgetMs) {
        // Written to the stored preferences and not to the running host, so the tests call this
        // before load().
        std::unique_ptr<YpWin32Prefs> prefs(YpWin32Prefs::create("NimbraPlayer2.1"));
        prefs->setInt("ScriptMemoryLimitMB", memoryMB);
        prefs->setInt("ScriptTimeBudgetMs", budgetMs);
    }

    // Serves the world and loads it; the scripts are set up on return.
    bool load(const std::string& body) {
        // The header is added here, so bodies are passed without it.
        server.route("/world.wrl",
                     {200, "#VRML V2.0 utf8\n" + body, {{"Content-Type", "model/vrml"}}});
        // The steps run in order and the first that fails ends the load, so a test has to assert
        // the result before it looks at the scene.
        if (!host.start() || !host.loadWorld(server.url("/world.wrl")) || !host.waitForWorld(10000))
            return false;
        // The scripts' initialize() calls may leave work for later transactions, which has to be
        // finished before a test reads their results.
        settle();
        return true;
    }
    YpSceneManager* manager() { return host.getSceneManager(); }
    // Runs fn on the manager thread and waits for it.
    void onManager(std::function<void()> fn) {
        // The reference taken here keeps the transaction alive until submit() has returned.
        // Callers capture locals by reference, so fn must have finished by then.
        auto* t = new FnTransaction(std::move(fn));
        t->ref();
        manager()->getTransactionManager()->submit(t, 1, 14);
        t->unref();
    }
    // Lets the work that follows a transaction (post-cascade calls, routes
    // added by scripts) run.
    void settle() {
        // Each empty transaction gives queued work one more chance to run. Several are needed
        // because that work can itself queue more.
        for (int i = 0; i < 3; ++i) onManager([] {});
    }
    // One step of the scene clock to the time, as its tick makes it (the
    // manual media clock stays: no tick of its own runs between the steps);
    // the TimeSensors due run in that step.
    void advanceClock(double seconds) {
        onManager([&] {
            // The event time is set before the timers run, so that the events they send carry the
            // new time.
            manager()->setEventTime(YpTime::fromSeconds(seconds));
            manager()->getClock()->advanceTo(YpTime::fromSeconds(seconds));
        });
        settle();
    }
    // The VRML text of a node's field.
    std::string text(const char* node, const char* field) {
        // Stays the result when the node or the field is missing, so a failed comparison says why.
        std::string out = "(no such field)";
        onManager([&] {
            YpNode* n = manager()->getNamedNode(node);
            YpNodeFields* block = n ? n->getFieldBlock() : nullptr;
            // A missing node gives a null block and no valid index. Both cases end at the null
            // check of the field below.
            const int index = block ? ypFindFieldIndex(block, field, 0, 1) : YpFieldDecl::kNone;
            YpField* f = ypGetField(block, index);
            if (!f) return;
            // Lists and single values are brought up to date by different calls. This comes before
            // the text is made, as the stored value may not be current.
            if (f->isMField())
                ypMFGetValues(f, block, index, 0, nullptr);
            else
                ypUpdate(f, block, index);
            out.clear();
            ScriptText::appendField(out, *f);
        });
        return out;
    }
    // Reads numbers up to the first thing that is not one: "1 0 0" gives three values, while list
    // text, which begins with a bracket, gives none. A missing field also gives an empty list,
    // which expectNear() reports as a wrong size.
    std::vector<float> floats(const char* node, const char* field) {
        std::vector<float> values;
        const std::string t = text(node, field);
        for (const char* p = t.c_str(); *p;) {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // strtof() leaves end at p when it finds no number. Without this check the loop would
            // never move on.
            if (end == p) break;
            values.push_back(v);
            p = end;
        }
        return values;
    }
    // Log lines holding the text.
    std::vector<std::string> logged(const std::string& part) {
        // Holds the lock for the whole search, since the host may add lines at the same time. The
        // matches are copied out and can be used after it is released.
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> found;
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }
    MemoryRegistry registry;
    // Declared before the host, so it is still there while the host shuts down. The same holds for
    // the mutex, which the log sink locks.
    HttpServer server;
    std::mutex mutex;
    std::vector<std::string> log;  // outlives the host, which logs while it stops
    YpHeadlessHost host;
};

void expectNear(const std::vector<float>& got, const std::vector<float>& want, float tolerance) {
    // A different size ends this helper here, before the loop could read past the end of the
    // shorter list. It does not end the calling test.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << i;
}

// The sensor starts at 1 and runs for 4 seconds, so the fraction is (time - 1) / 4, and the script
// multiplies it by 4. The x position is therefore the time minus 1 within the first cycle: 1 at
// time 2, 2 at time 3 and 3 at time 4.
const char* const kMover =
    "DEF T TimeSensor { startTime 1 cycleInterval 4 loop TRUE }\n"
    "DEF S Script {\n"
    "  eventIn SFFloat set_fraction\n"
    "  eventOut SFVec3f pos\n"
    "  url \"javascript: function set_fraction(f, t) { pos = new SFVec3f(f * 4, 0, 0); }\"\n"
    "}\n"
    "DEF X Transform {}\n"
    "ROUTE T.fraction_changed TO S.set_fraction\n"
    "ROUTE S.pos TO X.set_translation\n";

TEST_F(YpJavascriptTest, AScriptMovesATransform) {
    ASSERT_TRUE(load(kMover));
    advanceClock(2);
    expectNear(floats("X", "translation"), {1, 0, 0}, 1e-5f);
    advanceClock(4);
    expectNear(floats("X", "translation"), {3, 0, 0}, 1e-5f);
    // Script failures are logged with this word, so an empty result means that both events ran
    // without one.
    EXPECT_TRUE(logged("Script").empty());
}

// `red` and `zeros` are never assigned, only changed in place by setHSV() and by setting length.
// Their values must reach the eventOuts all the same. The turned vector is compared as numbers
// because the angle is only close to a quarter turn.
TEST_F(YpJavascriptTest, InitializeComputesWithTheValueObjects) {
    ASSERT_TRUE(
        load("DEF S Script {\n"
             "  eventOut SFVec3f sum eventOut SFVec3f crossed eventOut SFFloat len\n"
             "  eventOut SFVec3f turned eventOut SFColor red eventOut MFFloat zeros\n"
             "  eventOut SFString text\n"
             "  url \"javascript:\n"
             "    function initialize() {\n"
             "      sum = new SFVec3f(1, 2, 3).add(new SFVec3f(1, 0, 0)).multiply(2);\n"
             "      crossed = new SFVec3f(1, 0, 0).cross(new SFVec3f(0, 1, 0));\n"
             "      len = new SFVec3f(3, 4, 0).length();\n"
             "      turned = new SFRotation(0, 1, 0, 1.5707963).multVec(new SFVec3f(1, 0, 0));\n"
             "      red.setHSV(0, 1, 1);\n"
             "      zeros.length = 3;\n"
             "      text = new SFVec3f(1, 2, 3).toString();\n"
             "    }\"\n"
             "}\n"));
    EXPECT_EQ(text("S", "sum"), "4 4 6");
    EXPECT_EQ(text("S", "crossed"), "0 0 1");
    EXPECT_EQ(text("S", "len"), "5");
    expectNear(floats("S", "turned"), {0, 0, -1}, 1e-6f);
    EXPECT_EQ(text("S", "red"), "1 0 0");
    EXPECT_EQ(text("S", "zeros"), "[0 0 0]");
    EXPECT_EQ(text("S", "text"), "\"1 2 3\"");
}

// Runs the Browser calls from initialize() and checks what they did to the scene. The created
// nodes travel along the route from S.made to G.addChildren, so G shows whether they arrived.
TEST_F(YpJavascriptTest, BrowserOperations) {
    ASSERT_TRUE(
        load("DEF G Group {}\n"
             "DEF One Viewpoint { description \"one\" }\n"
             "DEF Two Viewpoint { description \"two\" }\n"
             "DEF A Transform {}\n"
             "DEF B Transform {}\n"
             "DEF S Script {\n"
             "  field SFNode a USE A\n"
             "  field SFNode b USE B\n"
             "  eventOut MFNode made eventOut SFBool badIsNull eventOut SFNode single\n"
             "  eventOut SFString name eventOut SFString version eventOut SFString worldUrl\n"
             "  url \"javascript:\n"
             "    function initialize() {\n"
             "      made = Browser.createVrmlFromString('Shape { geometry Box {} } Shape {}');\n"
             "      badIsNull = Browser.createVrmlFromString('Shape {') == null;\n"
             "      single = new SFNode('Transform { translation 1 2 3 }');\n"
             "      name = Browser.getName();\n"
             "      version = Browser.getVersion();\n"
             "      worldUrl = Browser.getWorldURL();\n"
             "      Browser.addRoute(a, 'translation_changed', b, 'set_translation');\n"
             "      Browser.deleteRoute(b, 'translation_changed', a, 'set_translation');\n"
             "      Browser.loadURL(new MFString('#Two'), new MFString());\n"
             "    }\"\n"
             "}\n"
             "ROUTE S.made TO G.addChildren\n"));
    // Gives the added route and the viewpoint change more rounds to take effect, beyond those
    // load() already ran.
    settle();
    EXPECT_EQ(text("S", "badIsNull"), "TRUE");
    EXPECT_NE(text("S", "single").find("translation 1 2 3"), std::string::npos);
    EXPECT_EQ(text("S", "name"), "\"NimbraPlayer\"");
    EXPECT_EQ(text("S", "version"), "\"2.1\"");
    EXPECT_EQ(text("S", "worldUrl"), "\"" + server.url("/world.wrl") + "\"");
    // The checks run on the manager thread, as they read the scene directly. Two children are the
    // two Shapes from the good text. Loading '#Two' must have bound that viewpoint, although One
    // comes first in the world.
    onManager([&] {
        auto* children = static_cast<YpMFNode*>(
            ypGetFieldByName(manager()->getNamedNode("G")->getFieldBlock(), "children"));
        EXPECT_EQ(children->getCount(), 2) << "the bad text added nothing";
        EXPECT_EQ(
            static_cast<YpNode*>(manager()->getBindStacks()->getTop(YpBindStacks::kViewpoint)),
            manager()->getNamedNode("Two"));
    });
    // The script asks to remove a route from B to A, while the one it added goes from A to B. The
    // request must be logged once and leave the added route in place, which the next step relies
    // on.
    EXPECT_EQ(logged("Error: attempt to delete nonexistent ROUTE from 'translation_changed' to "
                     "'set_translation'")
                  .size(),
              1u);
    // The added route carries A's translation to B.
    onManager([&] {
        YpNodeFields* block = manager()->getNamedNode("A")->getFieldBlock();
        const int index = ypFindFieldIndex(block, "set_translation", 1, 0);
        // The value goes into the field first, and the event sent afterwards delivers it. Only y
        // is changed, so B must end at 0 7 0.
        static_cast<YpSFVec3f*>(ypGetField(block, index))->value[1] = 7;
        ypSendEventIn(block, index);
    });
    EXPECT_EQ(text("B", "translation"), "0 7 0");
}

// Two sensors with the same times feed one eventIn, so each step of the clock brings two events
// with one time stamp. The handler runs for each event, but eventsProcessed() runs once for the
// pair. count and rounds are fields and keep their values between calls, so after two steps they
// stand at 4 and 2.
TEST_F(YpJavascriptTest, FieldsCountAndEventsCarryTheirTimeStamp) {
    ASSERT_TRUE(
        load("DEF T TimeSensor { startTime 5 cycleInterval 4 }\n"
             "DEF U TimeSensor { startTime 5 cycleInterval 4 }\n"
             "DEF S Script {\n"
             "  eventIn SFFloat tick\n"
             "  field SFInt32 count 0\n"
             "  field SFInt32 rounds 0\n"
             "  eventOut SFInt32 counted eventOut SFTime stamp eventOut SFInt32 processed\n"
             "  url \"javascript:\n"
             "    function tick(v, t) { counted = ++count; stamp = t; }\n"
             "    function eventsProcessed() { processed = ++rounds; }\"\n"
             "}\n"
             "ROUTE T.fraction_changed TO S.tick\n"
             "ROUTE U.fraction_changed TO S.tick\n"));
    advanceClock(5);
    EXPECT_EQ(text("S", "counted"), "2");
    EXPECT_EQ(text("S", "stamp"), "5");
    EXPECT_EQ(text("S", "processed"), "1") << "two events at one time stamp";
    // Within the 4 second cycle that began at 5, so both sensors are still running and send one
    // more event each.
    advanceClock(6.25);
    EXPECT_EQ(text("S", "counted"), "4");
    EXPECT_EQ(text("S", "stamp"), "6.25");
    EXPECT_EQ(text("S", "processed"), "2");
}

// The working script and the broken ones share a world, and S and Bad are driven by the same
// sensor. Two steps must move X as usual while Bad fails twice, which shows that an error in one
// call does not keep the script from being called again.
TEST_F(YpJavascriptTest, ABrokenScriptStopsAloneAndEveryFailureIsLogged) {
    ASSERT_TRUE(load(std::string(kMover) +
                     "DEF Bad Script {\n"
                     "  eventIn SFFloat set_fraction\n"
                     "  url \"javascript: function set_fraction(f) { nothing(); }\"\n"
                     "}\n"
                     "DEF Unreadable Script { url \"javascript: function initialize( {\" }\n"
                     "ROUTE T.fraction_changed TO Bad.set_fraction\n"));
    advanceClock(2);
    advanceClock(4);
    expectNear(floats("X", "translation"), {3, 0, 0}, 1e-5f);
    EXPECT_EQ(
        logged("Script 'Bad': ReferenceError: identifier 'nothing' undefined at line 1").size(),
        2u);
    // Text that cannot be parsed is reported once, when the script is set up. The later clock
    // steps add nothing.
    EXPECT_EQ(logged("Script 'Unreadable': syntax error: ").size(), 1u);
}

// The loop runs in initialize(), so load() can return only because the budget ends it.
TEST_F(YpJavascriptTest, AnEndlessLoopStopsAtTheBudgetAndTheSceneRunsOn) {
    preferLimits(32, 200);
    ASSERT_TRUE(load(std::string(kMover) +
                     "DEF Loop Script { url \"javascript: function initialize() { while (true) {} "
                     "}\" }\n"));
    EXPECT_EQ(logged("Script 'Loop': time budget of 200 ms exceeded at line 1").size(), 1u);
    // The mover in the same world must still run after the other script was stopped: time 3 puts X
    // at 2.
    advanceClock(3);
    expectNear(floats("X", "translation"), {2, 0, 0}, 1e-5f);
}

TEST_F(YpJavascriptTest, MemoryAndRecursionStopAtTheirBounds) {
    // A budget that a machine under load cannot use up before the limit.
    preferLimits(16, 60000);
    // Appending the length makes every string different. Duktape keeps equal strings once, so
    // pushing the same text again would add little more than an array entry.
    ASSERT_TRUE(load(std::string(kMover) +
                     "DEF Hoard Script { url \"javascript: var all = [];\n"
                     "  function initialize() {\n"
                     "    while (true) all.push('x'.repeat(4096) + all.length);\n"
                     "  }\" }\n"
                     "DEF Deep Script { url \"javascript: function f() { f(); }\n"
                     "  function initialize() { f(); }\" }\n"));
    EXPECT_EQ(logged("Script 'Hoard': memory limit of 16 MB reached").size(), 1u);
    // Endless recursion ends in an ordinary RangeError from the call depth limit, well before
    // memory or time runs out, so each script meets its own bound.
    EXPECT_EQ(logged("Script 'Deep': RangeError: callstack limit at line 1").size(), 1u);
    advanceClock(3);
    expectNear(floats("X", "translation"), {2, 0, 0}, 1e-5f);
}

TEST_F(YpJavascriptTest, AScriptFileServedAsJavascriptRuns) {
    // The route is in place before the world is loaded, because loading it makes the host ask for
    // this file.
    server.route("/script.js", {200,
                                "function initialize() {\n  answer = 42;\n}\n",
                                {{"Content-Type", "application/x-javascript"}}});
    ASSERT_TRUE(load("DEF S Script { url \"script.js\" eventOut SFInt32 answer }\n"));
    // The script is fetched separately from the world, so it may not have run when load() returns.
    // The field is polled for up to five seconds, and its last text is printed if the answer never
    // comes.
    EXPECT_TRUE(testsupport::waitUntil([&] { return text("S", "answer") == "42"; },
                                       std::chrono::seconds(5)))
        << text("S", "answer");
}

}  // namespace
