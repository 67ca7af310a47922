/*
 * Checks the script matrix object by evaluating short expressions in one sandbox and comparing
 * their printed results. The global `near` and the matrix `m` are made first, and the table's
 * cases then read them, so that setup has to succeed before the loop. Failures are tested the same
 * way, because eval() returns the text of a thrown error as its result.
 */
#include "ScriptSandbox.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptMatrixTest, TransformsComposeAndDecompose) {
    ScriptSandbox sandbox;
    // For this m the point (1, 0, 0) is scaled to (2, 0, 0), turned a quarter about y to (0, 0,
    // -2), then moved to (1, 2, 1), the result two cases expect.
    sandbox.eval(
        "function near(v, x, y, z) {"
        "  return Math.abs(v.x - x) < 1e-6 && Math.abs(v.y - y) < 1e-6 && Math.abs(v.z - z) < 1e-6;"
        "}"
        "var m = new VrmlMatrix();"
        "m.setTransform(new SFVec3f(1, 2, 3), new SFRotation(0, 1, 0, Math.PI / 2),"
        "               new SFVec3f(2, 2, 2));");
    // The product cases tell the order apart by the origin: multRight(b) moves it to 1 and then
    // scales to 3, while multLeft(b) scales 0 first and then moves it to 1. With the centre at (1,
    // 0, 0), a half turn about z takes the origin to (2, 0, 0).
    const struct {
        const char* name;
        const char* code;
        const char* expected;
    } cases[] = {
        {"identity", "new VrmlMatrix()", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
        {"sixteen numbers", "new VrmlMatrix(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16)[2][1]", "10"},
        {"scale, rotate, then translate a point",
         "near(m.multVecMatrix(new SFVec3f(1, 0, 0)), 1, 2, 1)", "true"},
        {"translation in row 3", "[m[3][0], m[3][1], m[3][2]]", "1,2,3"},
        {"column vectors use the transpose",
         "near(m.transpose().multMatrixVec(new SFVec3f(1, 0, 0)), 1, 2, 1)", "true"},
        {"getTransform",
         "var t = new SFVec3f(), r = new SFRotation(), s = new SFVec3f();"
         "m.getTransform(t, r, s);"
         "near(t, 1, 2, 3) && near(s, 2, 2, 2) && near(r.getAxis(), 0, 1, 0) &&"
         "Math.abs(r.angle - Math.PI / 2) < 1e-6",
         "true"},
        {"getTransform skips missing objects", "m.getTransform(null, undefined); 'ok'", "ok"},
        {"inverse undoes",
         "near(m.inverse().multVecMatrix(m.multVecMatrix(new SFVec3f(4, 5, 6))), 4, 5, 6)", "true"},
        {"multLeft and multRight",
         "var a = new VrmlMatrix(); a.setTransform(new SFVec3f(1, 0, 0));"
         "var b = new VrmlMatrix(); b.setTransform(null, null, new SFVec3f(3, 3, 3));"
         "near(a.multRight(b).multVecMatrix(new SFVec3f()), 3, 0, 0) &&"
         "near(a.multLeft(b).multVecMatrix(new SFVec3f()), 1, 0, 0)",
         "true"},
        {"centre and scale orientation",
         "var c = new VrmlMatrix();"
         "c.setTransform(null, new SFRotation(0, 0, 1, Math.PI), null, null, new SFVec3f(1, 0, 0));"
         "near(c.multVecMatrix(new SFVec3f(0, 0, 0)), 2, 0, 0)",
         "true"},
        {"elements are writable", "var w = new VrmlMatrix(); w[0][3] = 7; w.transpose()[3][0]",
         "7"},
        {"singular matrix", "new VrmlMatrix(0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0).inverse()",
         "RangeError: VrmlMatrix has no inverse"},
        {"wrong argument count", "new VrmlMatrix(1, 2)",
         "TypeError: VrmlMatrix takes 16 numbers or none"},
        {"wrong argument type", "m.setTransform(new SFRotation())", "TypeError: SFVec3f expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sandbox.eval(c.code), c.expected) << c.code;
    }
}

}  // namespace
