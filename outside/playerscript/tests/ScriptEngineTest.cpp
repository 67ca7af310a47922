/*
 * Runs small scripts through the engine and checks what comes out: the events the scene
 * dispatched, the text of node fields and the warnings in the log. ScriptRig does the set-up for
 * the tests of a single script, and its send() stands for the scene delivering an event. The last
 * test builds two engines by hand on one scene and one clock. Where time matters a manual clock
 * replaces the real one, so the budgets run out after a fixed number of looks and not after real
 * waiting.
 */
#include "ManualScriptClock.h"
#include "ScriptTestNodes.h"

#include <playerscript/ScriptEngine.h>

#include <playerbase_testing/LogCapture.h>

#include <playercore/YpMFields.h>
#include <playercore/YpSFields.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A Script-like node with the engine set up as the Script node does it:
// every field and eventOut declared, eventOuts observed, then initialize.
class ScriptRig {
public:
    explicit ScriptRig(std::initializer_list<TestDecl> decls, ScriptHeap::Limits limits = {})
        : node(makeNode(&scene, "Script", decls)), engine(&scene, limits) {
        // Set before any script is loaded, because a syntax error is already logged under this
        // name while the text is being set.
        engine.setName("S");
    }

    // Returns false only when the text is refused, and then nothing is declared or initialized. A
    // script whose initialize() fails still counts as loaded, which the tests of the time and
    // memory limits rely on.
    bool load(const char* text) {
        if (!engine.setScript(text, int(std::strlen(text)))) return false;
        YpNodeType* type = node->getNodeType();
        for (int i = 0; i < type->getNumDecls(); ++i) {
            // The declaration's position i is the index the engine knows the field by, the same
            // numbering send() uses. EventIns need no call here.
            const int kind = type->getDecl(i).getKind();
            if (kind == kYpKindField) engine.addField(node->block(), i);
            if (kind == kYpKindEventOut) {
                node->observe(&scene, type->getDecl(i).name.getString());
                engine.addEventOut(node->block(), i);
            }
        }
        // Comes after the loop because the script may use its fields and eventOuts as soon as its
        // code runs, as the `list[2] = 5` of the first test does.
        engine.initialize();
        return true;
    }

    // Delivers an SFFloat or SFTime eventIn at the given event time.
    void send(const char* eventIn, double value, double time = 1) {
        scene.eventTime = YpTime::fromSeconds(time);
        YpField* f = node->field(eventIn);
        // An eventIn of another type is still delivered, but with whatever value its field already
        // holds.
        if (f->getType() == kYpSFFloat) static_cast<YpSFFloat*>(f)->value = float(value);
        if (f->getType() == kYpSFTime)
            static_cast<YpSFTime*>(f)->value = YpTime::fromSeconds(value);
        const int index = node->index(eventIn);
        engine.processEvents(node->block(), &index, 1);
    }

    // The warnings that begin with the text (without the log's level mark).
    std::vector<std::string> logged(const std::string& start) {
        std::vector<std::string> found;
        // The captured text starts with a two-character mark, \"* \". It is part of the match and
        // is then cut off, so callers compare plain messages. The rfind from position 0 matches
        // only at the start of the line.
        for (auto& line : capture.lines())
            if (line.first == kYpLogWarning && line.second.rfind("* " + start, 0) == 0)
                found.push_back(line.second.substr(2));
        return found;
    }

    // The order of these members matters: the node is made from the scene and the engine is given
    // the scene, and destruction runs backwards, so the engine goes first while its node, the
    // scene and the log capture still exist.
    LogCapture capture;
    TestScene scene;
    TestNodePtr node;
    ScriptEngine engine;
};

TEST(ScriptEngineTest, VariablesKeepTheirValuesAndEventOutsAreSentOnReturn) {
    ScriptRig rig({{"set_fraction", kYpSFFloat, kYpKindEventIn},
                   {"count", kYpSFInt32, kYpKindField},
                   {"pos", kYpSFVec3f, kYpKindEventOut},
                   {"counted", kYpSFInt32, kYpKindEventOut},
                   {"stamp", kYpSFTime, kYpKindEventOut},
                   {"list", kYpMFFloat, kYpKindEventOut}});
    // Set before loading, so the script starts from 10 and its two calls of ++count send 11 and
    // 12.
    rig.node->as<YpSFInt32>("count").value = 10;
    ASSERT_TRUE(
        rig.load("function set_fraction(f, t) {\n"
                 "  pos = new SFVec3f(f * 4, 0, 0);\n"
                 "  pos.y = 1;\n"  // the last value goes, once
                 "  counted = ++count;\n"
                 "  stamp = t;\n"
                 "}\n"
                 "function initialize() { list[2] = 5; }"));
    // Writing element 2 of an empty list fills the two before it with zeros, hence [0 0 5].
    EXPECT_EQ(rig.scene.dispatched, std::vector<std::string>{"list=[0 0 5]"})
        << "an element assigned in initialize sends the whole value";
    rig.scene.dispatched.clear();
    rig.send("set_fraction", 0.25, 2.5);
    rig.send("set_fraction", 0.75, 3.5);
    // 0.25 * 4 gives x = 1 and 0.75 * 4 gives x = 3. Each call assigns pos and then changes its y,
    // yet pos appears once per call, with y already 1.
    EXPECT_EQ(rig.scene.dispatched,
              (std::vector<std::string>{"pos=1 1 0", "counted=11", "stamp=2.5", "pos=3 1 0",
                                        "counted=12", "stamp=3.5"}));
    EXPECT_EQ(rig.node->text("pos"), "3 1 0");
    EXPECT_TRUE(rig.capture.lines().empty());
}

TEST(ScriptEngineTest, ProgramAndCallbacksRunInOrder) {
    ScriptRig rig({{"tick", kYpSFTime, kYpKindEventIn}, {"trace", kYpMFString, kYpKindEventOut}});
    ASSERT_TRUE(
        rig.load("var log = new MFString('program');\n"
                 "function initialize() { log[log.length] = 'initialize'; trace = log; }\n"
                 "function tick(v, t) { log[log.length] = 'tick ' + v; }\n"
                 "function eventsProcessed() { log[log.length] = 'processed'; trace = log; }\n"
                 "function shutdown() { log[log.length] = 'shutdown'; trace = log; }"));
    // The tick handler only adds to the script's log and leaves trace alone. Its line shows up in
    // trace through the later callbacks, so the final text proves both the order and that the
    // variable lives on between calls.
    rig.send("tick", 7);
    rig.engine.eventsProcessed();
    rig.engine.shutdown();
    EXPECT_EQ(rig.node->text("trace"),
              "[\"program\", \"initialize\", \"tick 7\", \"processed\", \"shutdown\"]");
}

TEST(ScriptEngineTest, AFailedCallSendsNothingAndTheScriptStaysLoaded) {
    ScriptRig rig(
        {{"set_fraction", kYpSFFloat, kYpKindEventIn}, {"out", kYpSFFloat, kYpKindEventOut}});
    // The assignment to out comes before the failing call on purpose: at 0.25 the value has been
    // assigned when the error is thrown, and must still not be sent. At 0.75 the bad call is
    // skipped and out goes through.
    ASSERT_TRUE(rig.load("function set_fraction(f) { out = f; if (f < 0.5) nothing(); }"));
    rig.send("set_fraction", 0.25);
    rig.send("set_fraction", 0.25);
    rig.send("set_fraction", 0.75);
    // Two failing events give two warnings, so a repeated error is reported each time.
    EXPECT_EQ(rig.logged("Script 'S'"),
              std::vector<std::string>(
                  2, "Script 'S': ReferenceError: identifier 'nothing' undefined at line 1"));
    EXPECT_EQ(rig.scene.dispatched, std::vector<std::string>{"out=0.75"});
}

TEST(ScriptEngineTest, ErrorsNameTheScriptAndLine) {
    const struct {
        const char* name;
        const char* script;
        const char* message;
    } cases[] = {
        {"syntax error", "function initialize() {\n  var x = ;\n}",
         "Script 'S': syntax error: empty expression not allowed at line 2"},
        {"type error from the object model",
         "function initialize() {\n\n  new SFVec3f().add(1);\n}",
         "Script 'S': TypeError: SFVec3f expected at line 3"},
        {"thrown value", "function initialize() { throw 'plain text'; }",
         "Script 'S': plain text at line 0"},
        {"unbounded recursion", "function f() { f(); }\nfunction initialize() { f(); }",
         "Script 'S': RangeError: callstack limit at line 1"},
        {"recursion through native calls",
         "var o = {toString: function() { return String(o); }};\n"
         "function initialize() { String(o); }",
         "Script 'S': RangeError: C stack depth limit at line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRig rig({{"out", kYpSFFloat, kYpKindEventOut}});
        // The result is ignored because the syntax error makes load() fail while the other cases
        // load and then fail in initialize().
        rig.load(c.script);
        const auto lines = rig.logged("Script 'S'");
        ASSERT_EQ(lines.size(), 1u);
        // Only the beginning is compared, so text that follows the expected message does not
        // matter. The count of one above makes sure that nothing is reported twice.
        EXPECT_EQ(lines[0].substr(0, std::strlen(c.message)), c.message) << lines[0];
    }
}

TEST(ScriptEngineTest, EndlessLoopsStopAtTheTimeBudget) {
    // A millisecond passes at each look at the clock.
    ManualScriptClock clock(std::chrono::milliseconds(1));
    // The clock is declared before the rig, so it outlives the engine that holds a pointer to it.
    // At 1 ms per look, the 200 ms budget is gone after some 200 looks.
    ScriptRig rig(
        {{"set_fraction", kYpSFFloat, kYpKindEventIn}, {"out", kYpSFFloat, kYpKindEventOut}},
        {size_t(32) << 20, 200, &clock});
    ASSERT_TRUE(
        rig.load("// The loop and what comes before it share a line: the interpreter names\n"
                 "// the line of the instruction before the one it stopped at.\n"
                 "function initialize() { out = 1; while (true) {} }\n"
                 "function set_fraction(f) { out = f; }"));
    EXPECT_EQ(rig.logged("Script 'S'"),
              std::vector<std::string>{"Script 'S': time budget of 200 ms exceeded at line 3"});
    rig.send("set_fraction", 0.5);
    // The missing out=1 shows that the stopped initialize() sent nothing, and the 0.5 that the
    // next call got a budget of its own.
    EXPECT_EQ(rig.scene.dispatched, std::vector<std::string>{"out=0.5"});
}

TEST(ScriptEngineTest, GrowingArraysStopAtTheMemoryLimit) {
    // The budget of 60000 ms is there to stay out of the way, so that the memory limit is what
    // ends the loop.
    ScriptRig rig(
        {{"set_fraction", kYpSFFloat, kYpKindEventIn}, {"out", kYpSFFloat, kYpKindEventOut}},
        {size_t(16) << 20, 60000});
    // `all` is a global, so the array stays reachable after the failed call and the heap stays
    // nearly full. Setting it to null in set_fraction is what makes room again.
    ASSERT_TRUE(
        rig.load("var all = [];\n"
                 "function initialize() { while (true) all.push(new SFVec3f(1, 2, 3)); }\n"
                 "function set_fraction(f) { all = null; out = f; }"));
    EXPECT_EQ(rig.logged("Script 'S'"),
              std::vector<std::string>{"Script 'S': memory limit of 16 MB reached"});
    EXPECT_LE(rig.engine.getHeap()->peakBytes(), size_t(16) << 20);
    rig.send("set_fraction", 0.5);
    EXPECT_EQ(rig.scene.dispatched, std::vector<std::string>{"out=0.5"})
        << "the script recovers once it lets go";
}

TEST(ScriptEngineTest, EventsDuringTheScriptsOwnCallWaitForItToReturn) {
    ScriptRig rig({{"go", kYpSFFloat, kYpKindEventIn},
                   {"set_value", kYpSFFloat, kYpKindEventIn},
                   {"target", kYpSFNode, kYpKindField},
                   {"trace", kYpMFString, kYpKindEventOut}});
    TestNodePtr target = makeNode(&rig.scene, "Target", {{"x", kYpSFFloat, kYpKindExposedField}});
    rig.node->as<YpSFNode>("target").setValue(target.get(), nullptr);
    // The target answers the script's event with an event to the script.
    target->onEvent = [&rig](int) { rig.send("set_value", 2); };
    ASSERT_TRUE(
        rig.load("var order = new MFString();\n"
                 "function go(v) { order[order.length] = 'go'; target.x = v; order[order.length] = "
                 "'go done'; }\n"
                 "function set_value(v) { order[order.length] = 'value ' + v; trace = order; }"));
    // Handling the answer inside go() would put 'value 2' between 'go' and 'go done'. The expected
    // order shows that it is kept until go() has returned, and that it is not lost.
    rig.send("go", 1);
    EXPECT_EQ(rig.node->text("trace"), "[\"go\", \"go done\", \"value 2\"]");
    EXPECT_EQ(target->text("x"), "1");
}

}  // namespace

// Two Scripts of one world, each with the eventIn `hit` and the eventOut
// `next`, on the manual clock: what one does never reaches the other, and the
// heap of a program of declarations is made only when it first runs.
TEST(ScriptEngineTest, ScriptsOfOneWorldStayApart) {
    // Here n is the script's own field: three hits on one script give 1, 2, 3, and the other must
    // then begin at 1 and not at 4.
    const char* counter = "function hit(t) { n = n + 1; next = n; }";
    // `keep` has no var, so it is a global and the 3 MB stay in use after the call. Two holders
    // need 6 MB together, which only fits if each script has its own limit of 4 MB.
    const char* holder = "function hit(t) { keep = new Uint8Array(3 << 20); next = 3; }";
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        int hitsA, hitsB;
        // `logged` covers both scripts together. As only A is named in the expected warnings, a
        // warning from B fails the case.
        std::vector<std::string> sentA, sentB, logged;
        bool loadsA = true;
        int msPerLook = 0;  // how far the clock moves at each look
    } cases[] = {
        {"counters count apart",
         counter,
         counter,
         3,
         1,
         {"next=1", "next=2", "next=3"},
         {"next=1"},
         {}},
        {"a global of one is undefined in the other",
         "function hit(t) { shared = 5; next = 1; }",
         "function hit(t) { next = typeof shared == 'undefined' ? 2 : 3; }",
         1,
         1,
         {"next=1"},
         {"next=2"},
         {}},
        {"an endless loop stops at the budget; the other answers",
         "function hit(t) { while (true) {} }",
         counter,
         1,
         1,
         {},
         {"next=1"},
         {"Script 'A': time budget of 50 ms exceeded at line 1"},
         true,
         1},
        {"each holds 3 MB under a limit of 4", holder, holder, 1, 1, {"next=3"}, {"next=3"}, {}},
        {"one growing without end meets the limit; the other runs",
         "function hit(t) { var all = []; while (true) all.push(new Uint8Array(65536)); }",
         holder,
         1,
         1,
         {},
         {"next=3"},
         {"Script 'A': memory limit of 4 MB reached"}},
        {"a syntax error is reported at load",
         "function hit(t) { next = ; }",
         counter,
         0,
         1,
         {},
         {"next=1"},
         {"Script 'A': syntax error: empty expression not allowed at line 1"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        ManualScriptClock clock{std::chrono::milliseconds(c.msPerLook)};
        TestScene scene;
        // Both scripts declare the same three fields, and the code below uses their positions as
        // indices: 0 for hit, 1 for next, 2 for n.
        struct One {
            One(TestScene* scene, const ScriptHeap::Limits& limits)
                : node(makeNode(scene, "Script",
                                {{"hit", kYpSFTime, kYpKindEventIn},
                                 {"next", kYpSFInt32, kYpKindEventOut},
                                 {"n", kYpSFInt32, kYpKindField}})),
                  engine(scene, limits) {}
            TestNodePtr node;
            ScriptEngine engine;
        };
        auto make = [&](const char* name, const char* text, bool loads) {
            auto one =
                std::make_unique<One>(&scene, ScriptHeap::Limits{size_t(4) << 20, 50, &clock});
            one->engine.setName(name);
            EXPECT_EQ(one->engine.setScript(text, int(std::strlen(text))), loads);
            // A script that did not load gets no fields and is never initialized. Its case sets
            // hitsA to 0, so no event is sent to it either.
            if (!loads) return one;
            one->engine.addEventOut(one->node->block(), 1);
            one->engine.addField(one->node->block(), 2);
            one->node->observe(&scene, "next");
            one->engine.initialize();
            // initialize() has been called by now, but these texts hold nothing except function
            // declarations, so there has been nothing to run. The first hit is what needs the
            // heap.
            EXPECT_FALSE(one->engine.hasHeap()) << "a program of declarations waits";
            return one;
        };
        auto a = make("A", c.a, c.loadsA);
        auto b = make("B", c.b, true);
        auto hit = [&](One& one, int times, std::vector<std::string>& sent) {
            // The scene is shared, so its list is emptied first and copied afterwards. That way
            // `sent` holds the events of this one script.
            scene.dispatched.clear();
            for (int i = 0; i < times; ++i) {
                const int index = 0;
                one.engine.processEvents(one.node->block(), &index, 1);
            }
            sent = scene.dispatched;
        };
        std::vector<std::string> sentA, sentB;
        // All of A's hits come before B's, so B runs after A has counted, set its global, filled
        // its heap or been stopped, and anything leaking across would show in B's events.
        hit(*a, c.hitsA, sentA);
        hit(*b, c.hitsB, sentB);
        EXPECT_EQ(sentA, c.sentA);
        EXPECT_EQ(sentB, c.sentB);
        std::vector<std::string> logged;
        // Every warning is collected here, whatever its text, so an unexpected one fails the case
        // too.
        for (auto& line : capture.lines())
            if (line.first == kYpLogWarning) logged.push_back(line.second.substr(2));
        EXPECT_EQ(logged, c.logged);
    }
}
