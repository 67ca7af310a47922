/*
 * Checks the script value objects: vectors, colours, rotations, images and lists. Most tests are
 * tables of code and expected text run through expectAll(), where a thrown error counts as text
 * too. The last two tests go below script level: one converts values to native fields and back,
 * the other gives values an owner slot and watches which slots are reported through the host.
 * Cases in a table share one heap, so their order matters wherever a later case uses a variable
 * from an earlier one.
 */
#include "ScriptSandbox.h"

#include <playerscript/ScriptText.h>
#include <playerscript/ScriptValues.h>

#include <playercore/YpMFields.h>
#include <playercore/YpSFields.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One row of a table. The expected text is either String() of the last value in the code or the
// message of the error it throws.
struct Case {
    const char* name;
    const char* code;
    const char* expected;
};

// Runs the cases in order in the given sandbox, where globals stay from case to case. A mismatch
// does not stop the loop, so a case that fails to set its variable can make later ones fail as
// well.
void expectAll(ScriptSandbox& sandbox, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sandbox.eval(c.code), c.expected) << c.code;
    }
}

// Records which variable slots were reported changed.
struct SlotRecorder : ScriptHost {
    // Keeps repeats and order, so a change reported twice does not pass for one.
    void slotChanged(int slot) override { changed.push_back(slot); }
    // The values under test belong to no scene, so there is none to give.
    YpExecutionContext* getScene() override { return nullptr; }
    std::vector<int> changed;
};

// The hue cases follow from the position in the sector: 15 degrees is a quarter of the way from
// red to yellow, so green is 0.25, and 75 degrees is a quarter past yellow, so red has fallen to
// 0.75. At half saturation the lowest channel is 1 - 0.5 = 0.5 and green is 1 - 0.5 * 0.75 =
// 0.625.
TEST(ScriptValuesTest, VectorAndColourMethods) {
    ScriptSandbox sandbox;
    // Text is rounded to float, so 123456789 prints as 123456792, but arithmetic is not: 0.2 + 0.6
    // must give 0.8, where the sum of the two widened floats would print extra digits.
    expectAll(
        sandbox,
        {
            {"add then multiply", "new SFVec3f(1,2,3).add(new SFVec3f(1,0,0)).multiply(2)",
             "4 4 6"},
            {"cross", "new SFVec3f(1,0,0).cross(new SFVec3f(0,1,0))", "0 0 1"},
            {"length", "new SFVec3f(3,4,0).length()", "5"},
            {"dot", "new SFVec3f(1,2,3).dot(new SFVec3f(4,5,6))", "32"},
            {"subtract, divide, negate",
             "new SFVec3f(5,5,5).subtract(new SFVec3f(1,1,1)).divide(2).negate()", "-2 -2 -2"},
            {"normalize", "new SFVec3f(0,3,4).normalize()", "0 0.6 0.8"},
            {"normalize of zero stays zero", "new SFVec3f().normalize()", "0 0 0"},
            {"vec2", "new SFVec2f(3,4).add(new SFVec2f(1,1)).length()", "6.4031242374328485"},
            {"vec2 normalize", "new SFVec2f(0,0).normalize()", "0 0"},
            {"components by name and index", "var v = new SFVec3f(1,2,3); v.y = 7; v[2] = 9; v",
             "1 7 9"},
            {"floats print as floats", "new SFVec3f(0.1, 1e-7, 123456789)", "0.1 1e-07 123456792"},
            {"setHSV", "var c = new SFColor(); c.setHSV(0, 1, 1); c", "1 0 0"},
            // One hue a quarter into each 60-degree sector.
            {"setHSV red to yellow", "c.setHSV(15, 1, 1); c", "1 0.25 0"},
            {"setHSV yellow to green", "c.setHSV(75, 1, 1); c", "0.75 1 0"},
            {"setHSV green to cyan", "c.setHSV(135, 1, 1); c", "0 1 0.25"},
            {"setHSV cyan to blue", "c.setHSV(195, 1, 1); c", "0 0.75 1"},
            {"setHSV blue to magenta", "c.setHSV(255, 1, 1); c", "0.25 0 1"},
            {"setHSV magenta to red", "c.setHSV(315, 1, 1); c", "1 0 0.75"},
            {"setHSV half saturated", "c.setHSV(15, 0.5, 1); c", "1 0.625 0.5"},
            {"setHSV blue", "c.setHSV(240, 1, 0.5); c", "0 0 0.5"},
            {"getHSV", "new SFColor(0, 0, 1).getHSV()", "240,1,1"},
            {"getHSV of grey", "new SFColor(0.5, 0.5, 0.5).getHSV()", "0,0,0.5"},
            {"colour channels", "var k = new SFColor(0.2, 0.4, 0.6); k.r + k.b", "0.8"},
            {"instanceof", "new SFVec3f() instanceof SFVec3f", "true"},
            {"called without new", "SFVec3f(1, 2, 3)", "1 2 3"},
        });
}

// The order of multiply() shows in one vector: a turns (1, 0, 0) to (0, 1, 0) and b turns that to
// (0, 0, 1), while b first would leave the vector alone and end at (0, 1, 0). Opposite vectors
// have their own case because their cross product is zero and gives no axis. An axis passed to the
// constructor keeps its length, as 0 2 0 shows.
TEST(ScriptValuesTest, RotationMethods) {
    ScriptSandbox sandbox;
    const char* near =
        "function near(v, x, y, z) {"
        "  return Math.abs(v.x - x) < 1e-6 && Math.abs(v.y - y) < 1e-6 &&"
        "         Math.abs(v.z - z) < 1e-6; }";
    // Defined once as a global for all cases below. Rotated components carry rounding errors, so
    // they are compared within 1e-6 and not as text.
    sandbox.eval(near);
    expectAll(
        sandbox,
        {
            {"default", "new SFRotation()", "0 0 1 0"},
            {"multVec",
             "near(new SFRotation(0,1,0,1.5707963).multVec(new SFVec3f(1,0,0)), 0, 0, -1)", "true"},
            {"axis and angle", "new SFRotation(new SFVec3f(0,2,0), 0.5)", "0 2 0 0.5"},
            {"from one vector to another",
             "var r = new SFRotation(new SFVec3f(1,0,0), new SFVec3f(0,1,0));"
             "near(r.multVec(new SFVec3f(1,0,0)), 0, 1, 0) && Math.abs(r.angle - Math.PI/2) < 1e-6",
             "true"},
            {"from a vector to its opposite",
             "near(new SFRotation(new SFVec3f(0,0,1), new SFVec3f(0,0,-1)).multVec(new "
             "SFVec3f(0,0,1)), 0, 0, -1)",
             "true"},
            {"getAxis", "new SFRotation(1,0,0,2).getAxis()", "1 0 0"},
            {"setAxis", "var s = new SFRotation(1,0,0,2); s.setAxis(new SFVec3f(0,0,1)); s",
             "0 0 1 2"},
            {"inverse", "new SFRotation(0,1,0,1).inverse()", "0 1 0 -1"},
            {"multiply applies this, then the argument",
             "var a = new SFRotation(0,0,1,Math.PI/2), b = new SFRotation(1,0,0,Math.PI/2);"
             "near(a.multiply(b).multVec(new SFVec3f(1,0,0)), 0, 0, 1)",
             "true"},
            {"slerp half way",
             "var h = new SFRotation(0,1,0,0).slerp(new SFRotation(0,1,0,2), 0.5);"
             "Math.abs(h.angle - 1) < 1e-6 && Math.abs(h.y - 1) < 1e-6",
             "true"},
        });
}

// Several cases continue a list from the one before. f goes from three zeros to length 5 by a
// write at index 4, then down to one element, so f[7] is past its end. m holds two vectors by the
// time of the `in` case, so index 1 is present and 5 is not.
TEST(ScriptValuesTest, MFValuesIndexAndResize) {
    ScriptSandbox sandbox;
    // An element read from a list is the list's own, so m[0].x = 5 changes m. Assignment stores a
    // copy, so setting e.x to 9 afterwards leaves m[1] at 1 1 1.
    expectAll(
        sandbox,
        {
            {"length 3 fills zeros", "var f = new MFFloat(); f.length = 3; f", "[0 0 0]"},
            {"elements are converted", "var n = new MFInt32(); n[2] = 3.7; n", "[0 0 3]"},
            {"writing past the end grows", "f[4] = 2; f.length", "5"},
            {"shrinking", "f.length = 1; f", "[0]"},
            {"reading past the end", "typeof f[7]", "undefined"},
            {"constructor arguments", "new MFFloat(1.5, '2', true)", "[1.5 2 1]"},
            {"strings quoted", "new MFString('a', 'say \"hi\"', 'back\\\\slash')",
             "[\"a\", \"say \\\"hi\\\"\", \"back\\\\slash\"]"},
            {"vectors", "new MFVec3f(new SFVec3f(1,2,3), new SFVec3f(4,5,6))", "[1 2 3, 4 5 6]"},
            {"element changed in place", "var m = new MFVec3f(new SFVec3f()); m[0].x = 5; m",
             "[5 0 0]"},
            {"element copied on assignment", "var e = new SFVec3f(1,1,1); m[1] = e; e.x = 9; m[1]",
             "1 1 1"},
            {"rotations default", "var r = new MFRotation(); r.length = 1; r", "[0 0 1 0]"},
            {"times", "new MFTime(0.5, 1e10)", "[0.5 1e+10]"},
            {"in", "1 in m && !(5 in m) && 'length' in m", "true"},
            {"for loop over elements",
             "var s = 0, q = new MFFloat(1, 2, 3); for (var i = 0; i < q.length; i++) s += q[i]; s",
             "6"},
            {"toString is shared", "typeof MFFloat.prototype.toString", "function"},
            {"nodes", "new MFNode(null)", "[NULL]"},
        });
}

// The width of a printed pixel follows the component count: three components give six hex digits,
// one gives two. An image's size and its array are set separately, so they can disagree: 100 x 100
// needs 10000 pixels and an array of one is refused with a RangeError.
TEST(ScriptValuesTest, ImagesCarryTheirPixels) {
    ScriptSandbox sandbox;
    expectAll(
        sandbox,
        {
            {"toString", "new SFImage(2, 1, 3, new MFInt32(0xFF0000, 0x00FF00))",
             "2 1 3 0xFF0000 0x00FF00"},
            {"properties",
             "var i = new SFImage(2, 2, 1, new MFInt32(1,2,3,4)); [i.x, i.y, i.comp, "
             "i.array.length]",
             "2,2,1,4"},
            {"pixels changed in place", "i.array[0] = 255; i", "2 2 1 0xFF 0x02 0x03 0x04"},
            {"empty", "new SFImage()", "0 0 0"},
            {"fewer pixels than the size", "new SFImage(100, 100, 1, new MFInt32(1)).toString()",
             "RangeError: SFImage of 100 x 100 needs 10000 pixels, its array has 1"},
            {"size beyond the engine's limit", "new SFImage(-1, 2, 1).toString()",
             "RangeError: invalid SFImage size -1 2 1"},
        });
}

// The messages are compared whole, so changing their wording breaks this test. A colour is refused
// where a vector is expected although both have three numbers.
TEST(ScriptValuesTest, BadArgumentsThrowClearErrors) {
    ScriptSandbox sandbox;
    // f is created by the negative length case and used by the two after it. The index 1e9 must be
    // refused outright, not met by growing the list. Duktape normally defines a global object of
    // its own name, and scripts must not find it.
    expectAll(sandbox,
              {
                  {"wrong argument type", "new SFVec3f().add(5)", "TypeError: SFVec3f expected"},
                  {"colour for a vector", "new SFVec3f().add(new SFColor())",
                   "TypeError: SFVec3f expected"},
                  {"method on another object", "SFVec3f.prototype.length.call({})",
                   "TypeError: not an SF value object"},
                  {"bad length", "var f = new MFFloat(); f.length = -1",
                   "RangeError: invalid MFFloat length"},
                  {"fractional length", "f.length = 1.5", "RangeError: invalid MFFloat length"},
                  {"huge index", "f[1e9] = 1", "RangeError: MFFloat index 1000000000 is too large"},
                  {"MF of the wrong element", "new MFVec3f(1)", "TypeError: SFVec3f expected"},
                  {"node list of numbers", "new MFNode(3)", "TypeError: SFNode expected"},
                  {"no extension object", "typeof Duktape", "undefined"},
              });
}

TEST(ScriptValuesTest, ValuesConvertToAndFromFields) {
    ScriptSandbox sandbox;
    // Needed outside protect() to read the error that a failed call leaves on the stack.
    duk_context* ctx = sandbox.heap.context();
    struct Conversion {
        int type;
        const char* script;  // a value that converts to the type
        const char* text;    // the field's VRML text
    };
    // Some values do not fit their type on purpose: 4294967297 is 2^32 + 1 and wraps to 1, 1e39 is
    // beyond the range of a float and becomes inf, and the pixel -1 prints as 0xFFFFFFFF.
    const Conversion cases[] = {
        {kYpSFBool, "1", "TRUE"},
        {kYpSFFloat, "'0.25'", "0.25"},
        {kYpSFInt32, "4294967297", "1"},
        {kYpSFTime, "1.5", "1.5"},
        {kYpSFString, "12", "\"12\""},
        {kYpSFVec3f, "new SFVec3f(1e39, -2, 3)", "inf -2 3"},
        {kYpSFRotation, "new SFRotation(0, 1, 0, 3)", "0 1 0 3"},
        {kYpMFFloat, "[1, 2, '3']", "[1 2 3]"},
        {kYpMFString, "['x', 4]", "[\"x\", \"4\"]"},
        {kYpMFVec2f, "new MFVec2f(new SFVec2f(1, 2))", "[1 2]"},
        {kYpMFNode, "[null]", "[NULL]"},
        {kYpSFImage, "new SFImage(1, 1, 4, new MFInt32(-1))", "1 1 4 0xFFFFFFFF"},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(ypFieldTypeName(c.type));
        std::unique_ptr<YpField> field(ypCreateFieldForClient(c.type));
        // A second, fresh field for the way back, so that text left over from the first store
        // cannot hide a failed push.
        std::unique_ptr<YpField> again(ypCreateFieldForClient(c.type));
        // Script value -> field, then field -> script value -> field again.
        const bool ok = sandbox.heap.protect([&](duk_context* x) {
            // Each step leaves its value on top of the stack, where the next one finds it at -1:
            // the raw value, the converted one, then the one read back from the field.
            duk_eval_string(x, c.script);
            ScriptValues::pushConverted(x, -1, c.type);
            ScriptValues::store(x, -1, *field);
            ScriptValues::push(x, *field);
            ScriptValues::store(x, -1, *again);
        });
        // The error is taken off the stack before the next conversion uses the same context. The
        // fields may be unfilled here, so their text is not compared.
        if (!ok) {
            ADD_FAILURE() << duk_safe_to_string(ctx, -1);
            duk_pop(ctx);
            continue;
        }
        std::string text, textAgain;
        ScriptText::appendField(text, *field);
        ScriptText::appendField(textAgain, *again);
        // Both texts are held to the same expectation, so a loss on either leg of the round trip
        // shows, and the second pair of values tells which leg it was.
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(textAgain, c.text);
    }
}

TEST(ScriptValuesTest, ChangesReachTheOwningVariable) {
    // Declared before the sandbox so that it outlives the heap, which is given its address as
    // host.
    SlotRecorder recorder;
    ScriptSandbox sandbox(&recorder);
    duk_context* ctx = sandbox.heap.context();
    // Three variables: a vector in slot 1, a vector list in slot 2, an image in slot 3.
    sandbox.heap.protect([](duk_context* x) {
        const char* names[] = {"v", "list", "image"};
        const char* values[] = {"new SFVec3f()", "new MFVec3f(new SFVec3f())",
                                "new SFImage(1, 1, 1, new MFInt32(0))"};
        for (int i = 0; i < 3; ++i) {
            duk_eval_string(x, values[i]);
            // The slot has to be set while the value is still on the stack, since the next call
            // pops it into the global. Slots count from 1 here, so names[0] gets slot 1.
            ScriptValues::setOwnerSlot(x, -1, i + 1);
            duk_put_global_string(x, names[i]);
        }
    });
    // A change inside a list or image counts for the variable that holds it, so list[0].y reports
    // slot 2. In the `old` case the single report comes from the assignment: the replaced element
    // no longer belongs to the list, so old.z reports nothing. normalize() returns a new value and
    // leaves v alone, and c was never given a slot.
    const struct {
        const char* code;
        std::vector<int> slots;
    } cases[] = {
        {"v.x = 1", {1}},
        {"v.normalize()", {}},
        {"list[0].y = 2", {2}},
        {"list.length = 4", {2}},
        {"list[3] = new SFVec3f()", {2}},
        {"var old = list[0]; list[0] = new SFVec3f(); old.z = 1", {2}},
        {"image.array[0] = 3", {3}},
        {"image.x = 2", {3}},
        {"var c = new SFColor(); c.setHSV(1, 1, 1)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Drops the reports of the previous case, as the recorder is shared by all.
        recorder.changed.clear();
        // Makes sure the code ran to its end. Without it, a case that expects no slots would also
        // pass when its code threw.
        EXPECT_EQ(sandbox.eval(c.code).find("Error"), std::string::npos);
        EXPECT_EQ(recorder.changed, c.slots);
    }
    (void)ctx;
}

}  // namespace
