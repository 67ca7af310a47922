// The script simulation and the script optimiser, on programs run against a
// stand-in for the Script's fields.
#include <gtest/gtest.h>

#include <sceneslimcore/VPReport.h>
#include "ScriptFake.h"
#include "TestSupport.h"

namespace {

using Fields = std::map<std::string, FakeFieldSpec>;

// The braces fill FakeFieldSpec by position: values, known, boolean, live. With live false the
// field counts as one whose changes nothing observes.
FakeFieldSpec number(std::vector<double> v, bool live = true) {
    return {std::move(v), true, false, live};
}
FakeFieldSpec truth(bool v) { return {{v ? 1.0 : 0.0}, true, true, true}; }
// Useful as an output: the field records each assignment but never reports a change, so it cannot
// itself cause another pass of a loop.
FakeFieldSpec anything() { return {{}, false, false, true}; }

// The context and its fields hold a reference to the program. The program therefore lives on the
// heap, where it keeps its address when a Simulated is moved, as the tests do with "s =
// simulate(...)".
struct Simulated {
    std::unique_ptr<JSProgram> program = std::make_unique<JSProgram>();
    std::unique_ptr<FakeContext> context;

    // Calls a function with `argc` arguments of unknown value.
    void call(const std::string& name, size_t argc = 0) {
        std::vector<JSAtom*> args;
        for (size_t i = 0; i < argc; ++i) args.push_back(program->newAtom(JSAtom::UNKNOWN));
        // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper;
        // simulate() carries on with its next call.
        ASSERT_TRUE(program->callFunction(name, context.get(), args)) << name;
    }
    std::vector<std::string>& assigned(const std::string& field) {
        return context->field(field).assigned;
    }
    // Both positions count from zero, functions in the order of the text and statements along the
    // next chain. The chain is not checked for its end, so the index must lie within the body.
    JSStatement* statement(size_t function, size_t index) {
        JSStatement* s = program->functions.at(function)->body;
        for (size_t i = 0; i < index; ++i) s = s->next;
        return s;
    }
    // Call this after the simulated calls, since a function that was never called is dropped. It
    // changes the program itself, so statements should be inspected before it.
    std::string optimised() {
        program->optimise(context.get());
        std::string out;
        program->print(out);
        return out;
    }
};

// The calls run one after the other on the same program and context, so what one of them assigns
// is still there for the next.
Simulated simulate(const std::string& text, const Fields& fields,
                   const std::vector<std::string>& calls = {"f"}) {
    Simulated s;
    s.program->parse(text);
    s.context = std::make_unique<FakeContext>(*s.program, fields);
    for (const std::string& c : calls) s.call(c);
    return s;
}

// A variable gathers the values of all its assignments instead of keeping the last: 1 and then 2
// read back as FLOAT?, some number, while 1 twice is still 1. Arithmetic such as 2 * 3 also gives
// just some number, but negating or comparing known values gives a known result.
TEST(SimulateTest, VariablesHoldWhatEveryAssignmentGaveThem) {
    struct Case {
        const char* body;
        std::vector<std::string> out;
    } cases[] = {
        {"x = 1; x = 2; out = x;", {"FLOAT?"}},
        {"x = 1; x = 1; out = x;", {"1"}},
        // Read before any assignment: unknown from then on.
        {"out = y; y = 1; out = y;", {"UNKNOWN", "UNKNOWN"}},
        {"a = 1; a += 1; out = (a == 1);", {"BOOLEAN?"}},
        {"x = true; out = !x;", {"false"}},
        {"out = -3;", {"-3"}},
        {"out = 2 * 3;", {"FLOAT?"}},
        {"out = 'text';", {"UNKNOWN"}},
        {"out = c ? 1 : 1;", {"1"}},
        {"out = (1 < 2) && (2 > 1);", {"true"}},
        // Mixed kinds of value merge to anything rather than refusing the program.
        {"if (c) x = 1; else x = true; out = x;", {"UNKNOWN"}},
        {"out = (1 == true);", {"BOOLEAN?"}},
        {"out = !5;", {"BOOLEAN?"}},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        // Names such as c and y are not in the field table. They are globals without a value, so a
        // condition on c lets both sides run.
        auto s = simulate(std::string("function f() { ") + c.body + " }", {{"out", anything()}});
        EXPECT_EQ(s.assigned("out"), c.out) << c.body;
    }
}

// A comparison is tried with every value that the field may have. For 2 and 5, a > 3 is false once
// and true once, so both sides count; for 1 and 2, a <= 2 is true each time and the else side is
// ruled out. In the last case a number stands alone as the condition, and even a known 1 leaves
// both sides open.
TEST(SimulateTest, ConditionsTakeOnlyTheSidesTheirValuesAllow) {
    struct Case {
        const char* body;
        FakeFieldSpec a;
        bool sometimesTrue, sometimesFalse;
    } cases[] = {
        {"if (a > 3) t = 1; else u = 1;", number({5}), true, false},
        {"if (a > 3) t = 1; else u = 1;", number({2, 5}), true, true},
        {"if (a > 3) t = 1; else u = 1;", anything(), true, true},
        {"if (a == 2) t = 1;", number({2}), true, false},
        {"if (a != 2) t = 1;", number({2}), false, true},
        {"if (a <= 2) t = 1;", number({1, 2}), true, false},
        {"if (a) t = 1;", truth(false), false, true},
        {"if (a) t = 1;", number({1}), true, true},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        auto s = simulate(std::string("function f() { ") + c.body + " }", {{"a", c.a}});
        // The if is the first statement of f, hence position 0 in function 0.
        JSStatement* ifStmt = s.statement(0, 0);
        EXPECT_EQ(ifStmt->sometimesTrue, c.sometimesTrue) << c.body;
        EXPECT_EQ(ifStmt->sometimesFalse, c.sometimesFalse) << c.body;
    }
}

TEST(SimulateTest, LoopsRunUntilAPassChangesNothing) {
    CapturedReports reports;
    auto s = simulate("function f() { i = 0; while (i < 10) { i = i + 1; passes = i; } }",
                      {{"passes", anything()}});
    // The first pass makes i some number; the second changes nothing more.
    EXPECT_EQ(s.assigned("passes"), (std::vector<std::string>{"FLOAT?", "FLOAT?"}));
    // In the first pass x is 0, so x == 2 is false and hit is not assigned. The addition then
    // makes x some number, and the second pass has to enter the branch. That pass changes nothing
    // more, so hit is assigned exactly once.
    s = simulate("function f() { x = 0; for (;x < 3;) { if (x == 2) hit = 1; x = x + 1; } }",
                 {{"hit", anything()}});
    EXPECT_EQ(s.assigned("hit"), std::vector<std::string>{"1"});
    // A field changed by a called function makes the caller's loop run again.
    s = simulate(
        "function f() { while (c) { if (state == 2) hit = 1; bump(); } } function bump() { state = "
        "2; }",
        {{"state", number({0})}, {"hit", anything()}});
    // The first pass sees only state 0, and bump() adds 2 to it. The second pass finds state == 2
    // possible and assigns hit; its own call of bump() adds nothing, and the loop ends.
    EXPECT_EQ(s.assigned("hit"), std::vector<std::string>{"1"});
}

TEST(SimulateTest, ReturnsEndWhatTheyCertainlyEnd) {
    CapturedReports reports;
    auto s = simulate("function f() { return 1; x = 2; }", {});
    // Position 1 is the assignment to x, which comes after the return and must never be reached.
    EXPECT_FALSE(s.statement(0, 1)->simulated);
    s = simulate("function f() { if (c) return 1; x = 2; }", {});
    // The value of c is unknown, so the return may be skipped and the assignment has to be
    // simulated.
    EXPECT_TRUE(s.statement(0, 1)->simulated);
    s = simulate("function f() { if (true) return 1; else return 2; x = 2; }", {});
    EXPECT_FALSE(s.statement(0, 1)->simulated);
    // Every case label is a way into the switch.
    s = simulate("function f() { switch (v) { case 1: return 1; out = 0; case 2: out = 2; } }",
                 {{"out", anything()}});
    // The 0 after the return is never assigned, but case 2 can be entered directly because v is
    // unknown. Ending the whole switch at the first return would lose the 2.
    EXPECT_EQ(s.assigned("out"), std::vector<std::string>{"2"});
}

TEST(SimulateTest, CallsAndTheirArguments) {
    CapturedReports reports;
    // The inner call repeats the active one: unknown, and no endless recursion.
    auto s = simulate("function f() { out = g(1); } function g(n) { return g(n); }",
                      {{"out", anything()}});
    EXPECT_EQ(s.assigned("out"), std::vector<std::string>{"UNKNOWN"});
    s = simulate("function f() { out = g(2); } function g(n) { return n; }", {{"out", anything()}});
    EXPECT_EQ(s.assigned("out"), std::vector<std::string>{"2"});
    // Too few arguments: one alert; the missing parameter is a local, not the field.
    s = simulate("function f() { g(1); } function g(a, radius) { out = radius; }",
                 {{"out", anything()}, {"radius", number({4})}});
    // UNKNOWN and not 4 shows that the parameter hides the field of the same name even though no
    // argument was passed for it.
    EXPECT_EQ(s.assigned("out"), std::vector<std::string>{"UNKNOWN"});
    EXPECT_NE(reports.text().find("Alert: Too few arguments passed to function g"),
              std::string::npos);
    // A "var" declares a local for the whole function, even before its statement.
    s = simulate("function f() { radius = 5; var radius; }", {{"radius", number({4})}});
    EXPECT_TRUE(s.assigned("radius").empty());
    // Undeclared names are globals: a called function may change them.
    s = simulate(
        "function f() { g = 1; h(); if (g == 1) a = 1; else b = 1; } function h() { g = 2; }", {});
    // The if is the statement at position 2. By then g may be 1 from f or 2 from h, so neither
    // side can be ruled out.
    EXPECT_TRUE(s.statement(0, 2)->sometimesTrue);
    EXPECT_TRUE(s.statement(0, 2)->sometimesFalse);
    // A function handed on as a value may be called by whatever receives it.
    s = simulate("function f() { cb = g; } function g(x) { hit = x; }", {{"hit", anything()}});
    // Function 1 is g, which no statement calls. Assigning it to cb is enough to mark it as
    // called, and it is run with an argument of unknown value, which is what reaches hit.
    EXPECT_TRUE(s.program->functions[1]->called);
    EXPECT_EQ(s.assigned("hit"), std::vector<std::string>{"UNKNOWN"});
}

// These programs parse; it is simulating them that fails. The program and context are built by
// hand instead of through simulate(), so that only callFunction stands inside EXPECT_THROW.
TEST(SimulateTest, RefusesWhatItCannotRepresent) {
    const char* bodies[] = {"x = typeof y;", "x = +y;", "++x;", "delete x;", "3 = x;"};
    for (const char* body : bodies) {
        CapturedReports reports;
        JSProgram program;
        program.parse(std::string("function f() { ") + body + " }");
        FakeContext context(program, {});
        EXPECT_THROW(program.callFunction("f", &context, {}), VPFatalExit) << body;
        EXPECT_NE(reports.text().find("Assertion failed"), std::string::npos) << body;
    }
}

TEST(SimulateTest, RefusesCallsNestedBeyondTheStackBound) {
    // Builds n functions that each call the next one and a last one that returns its argument, so
    // chain(100) nests 101 calls.
    auto chain = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "function f" + std::to_string(i) + "(x) { return f" + std::to_string(i + 1) +
                    "(x) + 1; }\n";
        return text + "function f" + std::to_string(n) + "(x) { return x; }";
    };
    CapturedReports reports;
    EXPECT_NO_THROW(simulate(chain(100), {}, {"f0"}));
    // The bound of 1000 does not count calls alone: 401 nested calls already pass it, so a call
    // takes up more than two levels on average. The 101 calls above stay within it.
    EXPECT_THROW(simulate(chain(400), {}, {"f0"}), VPFatalExit);
    EXPECT_NE(reports.text().find("Assertion failed \"script nesting depth <= 1000\""),
              std::string::npos);
}

// Takes bare script text, unlike the one-argument optimise() of the test support, which takes a
// whole world and returns it rewritten.
std::string optimise(const std::string& text, const Fields& fields,
                     const std::vector<std::string>& calls) {
    auto s = simulate(text, fields, calls);
    return s.optimised();
}

// A fold must hold for any value a name may have. x * 1 and x - 0 stay because they would turn a
// string x into a number, and x + 0 because it would join strings; a - b and -x are numbers
// already, so there the extra step can go. 0 * g() stays because g has to be called.
TEST(SimulateTest, PrunesAndSimplifiesExactly) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> calls;
        // The exact text, line breaks included. Braces and parentheses matter here: without the
        // braces in "if(a){ if(b)x(); } else z();" the else would join the inner if, and without
        // its parentheses the minus of (-1.5).x would apply to the member instead of the number.
        const char* printed;
    } cases[] = {
        {"uncalled functions go",
         "function f() { x = 1; } function g() { y = 2; }",
         {"f"},
         "function f() {\nx=1;\n}\n"},
        {"a branch never taken goes",
         "function f() { if (verbose) { print(x); } y = 1; }",
         {"f"},
         "function f() {\ny=1;\n}\n"},
        {"the else side stands in for the if",
         "function f() { if (verbose) print(x); else print(y); }",
         {"f"},
         "function f() {\nprint(y);\n}\n"},
        {"what follows a certain return goes",
         "function f() { g(); return 1; h(); }",
         {"f"},
         "function f() {\ng();\nreturn 1;\n}\n"},
        {"a field's one value is folded",
         "function f() { out = radius * 2; }",
         {"f"},
         "function f() {\nout=3;\n}\n"},
        {"a parameter named like a field stays",
         "function f(radius) { out = radius * 2; }",
         {"f"},
         "function f(radius) {\nout=radius*2;\n}\n"},
        {"times one drops only from a number",
         "function f() { y = (a - b) * 1; z = x * 1; w = radius / 1; }",
         {"f"},
         "function f() {\ny=a-b;\nz=x*1;\nw=1.5;\n}\n"},
        {"folds that could change a value are not made",
         "function f() { a = x + 0; b = 0 * g(); c = 1 / 0.00001; d = x - 0; e = -x - 0; }",
         {"f"},
         "function f() {\na=x+0;\nb=0*g();\nc=1/1e-05;\nd=x-0;\ne=-x;\n}\n"},
        {"parentheses stay where they bind",
         "function f() { a = (x + y) * z; b = x + (y * z); c = g((x, y)); d = void (x + y); e = "
         "-(x * y); }",
         {"f"},
         "function f() {\na=(x+y)*z;\nb=x+y*z;\nc=g((x,y));\nd=void (x+y);\ne=-(x*y);\n}\n"},
        {"an assignment nothing observes keeps only its value",
         "function f() { quiet = g(); quiet = 2; }",
         {"f"},
         "function f() {\ng();\n}\n"},
        {"neighbouring vars merge",
         "function f() { var a = 1; var b; g(a, b); }",
         {"f"},
         "function f() {\nvar a=1,b;\ng(a,b);\n}\n"},
        {"braces stay where an else would move",
         "function f() { if (a) { if (b) x(); } else z(); if (a) { x(); } else z(); }",
         {"f"},
         "function f() {\nif(a){\nif(b)x();\n}\nelse z();\nif(a)x();\nelse z();\n}\n"},
        {"a pruned else inside a loop keeps the outer else",
         "function f() { if (a) for (;;) if (g()) x(); else y(); else z(); } function g() { return "
         "true; }",
         {"f"},
         "function f() {\nif(a){\nfor(;;)if(g())x();\n}\nelse z();\n}\nfunction g() {\nreturn "
         "true;\n}\n"},
        {"later cases survive a returning one",
         "function f(v) { switch (v) { case 1: return 1; g(); case 2: h(); } }",
         {"f"},
         "function f(v) {\nswitch (v) {\ncase 1:\nreturn 1;\ncase 2:\nh();\n}\n}\n"},
        {"a negative constant keeps its own parentheses before a dot",
         "function f() { s = k.x; t = k.toFixed(1); }",
         {"f"},
         "function f() {\ns=(-1.5).x;\nt=k.toFixed(1);\n}\n"},
        {"a member name is never taken for a field",
         "function f() { s = n.radius; }",
         {"f"},
         "function f() {\ns=n.radius;\n}\n"},
        {"decided right-hand sides of || and && go",
         "function f() { if (on || g()) x(); y = off && g(); }",
         {"f"},
         "function f() {\nx();\ny=off;\n}\n"},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        // One table serves every case. radius has the single value 1.5, so radius * 2 becomes 3
        // and radius / 1 becomes 1.5. The field quiet is not live and already holds 2, so of its
        // two assignments only the call g() is left. Names missing here, such as x or print, have
        // no known value and stay as written.
        Fields fields = {{"verbose", truth(false)}, {"on", truth(true)},
                         {"off", truth(false)},     {"radius", number({1.5})},
                         {"k", number({-1.5})},     {"quiet", number({2}, false)}};
        EXPECT_EQ(optimise(c.text, fields, c.calls), c.printed) << c.name;
    }
}

}  // namespace
