/*
 * Gives scripts the VrmlMatrix class. The sixteen numbers live in the script object itself, as
 * four row arrays, so each method copies them into a Mat4, computes with script_math and pushes a
 * fresh object or value. setTransform instead writes into the rows of its own object, and
 * getTransform fills objects handed in by the caller. Since nothing is cached on the C++ side,
 * elements a script has assigned count from the next call on.
 */
#include <playerscript/ScriptMatrix.h>

#include "ScriptMath.h"

#include <playerscript/ScriptText.h>
#include <playerscript/ScriptValues.h>

#include <playercore/YpField.h>

#include <iterator>
#include <string>

using namespace script_math;

namespace {

// Leaves the new object on top of the stack. The kind number stored under kKindKey goes with the
// prototype of the same kind.
void pushMatrix(duk_context* ctx, const Mat4& m) {
    duk_push_object(ctx);
    ScriptValues::pushPrototype(ctx, ScriptValues::kMatrixKind);
    duk_set_prototype(ctx, -2);
    duk_push_int(ctx, ScriptValues::kMatrixKind);
    duk_put_prop_string(ctx, -2, ScriptValues::kKindKey);
    for (int i = 0; i < 4; ++i) {
        // The rows stay in place; their elements are the script's to write.
        duk_push_uint(ctx, duk_uint_t(i));
        duk_push_array(ctx);
        for (int j = 0; j < 4; ++j) {
            duk_push_number(ctx, m.m[i][j]);
            duk_put_prop_index(ctx, -2, duk_uarridx_t(j));
        }
        // The object is at -3, below key and array. Without a writable flag the new property is
        // read-only, so m[0] = x cannot replace a row that matrixAt and writeMatrix expect to
        // find.
        duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_SET_ENUMERABLE);
    }
}

Mat4 matrixAt(duk_context* ctx, duk_idx_t idx) {
    // The reads below push values, which would make a relative index such as -1 point at something
    // else.
    idx = duk_require_normalize_index(ctx, idx);
    if (ScriptValues::typeOf(ctx, idx) != ScriptValues::kMatrixKind)
        (void)duk_type_error(ctx, "VrmlMatrix expected");
    Mat4 m;
    for (int i = 0; i < 4; ++i) {
        duk_get_prop_index(ctx, idx, duk_uarridx_t(i));
        for (int j = 0; j < 4; ++j) {
            duk_get_prop_index(ctx, -1, duk_uarridx_t(j));
            // Coerces the stack copy, not the stored element: the string '2' counts as 2, a
            // missing element as NaN. An object's valueOf may run script code here.
            m.m[i][j] = duk_to_number(ctx, -1);
            duk_pop(ctx);
        }
        duk_pop(ctx);
    }
    return m;
}

// Fills the existing row arrays rather than making new ones, so a script that keeps a reference to
// m[1] sees the new numbers. The caller must have checked the object's type.
void writeMatrix(duk_context* ctx, duk_idx_t idx, const Mat4& m) {
    idx = duk_require_normalize_index(ctx, idx);
    for (int i = 0; i < 4; ++i) {
        duk_get_prop_index(ctx, idx, duk_uarridx_t(i));
        for (int j = 0; j < 4; ++j) {
            duk_push_number(ctx, m.m[i][j]);
            duk_put_prop_index(ctx, -2, duk_uarridx_t(j));
        }
        duk_pop(ctx);
    }
}

Mat4 thisMatrix(duk_context* ctx) {
    duk_push_this(ctx);
    const Mat4 m = matrixAt(ctx, -1);
    duk_pop(ctx);
    return m;
}

// An optional argument of a value type: its components, or the fallback
// when it is missing, null or undefined.
void optionalArg(duk_context* ctx, duk_idx_t idx, int type, double* out, const double* fallback) {
    const int n = type == kYpSFRotation ? 4 : 3;
    // The index is tested against the stack top first, because a varargs function has only the
    // arguments that were really passed.
    const double* d = idx < duk_get_top(ctx) && !duk_is_null_or_undefined(ctx, idx)
                          ? ScriptValues::components(ctx, idx, type)
                          : fallback;
    for (int i = 0; i < n; ++i) out[i] = d[i];
}

Vec3 vec(const double* d) { return {d[0], d[1], d[2]}; }

duk_ret_t constructor(duk_context* ctx) {
    // No arguments leave the identity that Mat4 starts with. Otherwise the arguments run row by
    // row: argument 6 goes to m[1][2]. As the function returns an object, `new` yields that one.
    const duk_idx_t top = duk_get_top(ctx);
    if (top != 0 && top != 16) (void)duk_type_error(ctx, "VrmlMatrix takes 16 numbers or none");
    Mat4 m;
    for (duk_idx_t k = 0; k < top; ++k) m.m[k / 4][k % 4] = duk_to_number(ctx, k);
    pushMatrix(ctx, m);
    return 1;
}

duk_ret_t setTransform(duk_context* ctx) {
    static const double kZero[4] = {0, 0, 0, 0}, kOne[4] = {1, 1, 1, 0}, kNoTurn[4] = {0, 0, 1, 0};
    double t[4], r[4], s[4], so[4], c[4];
    // The arguments are copied into local arrays before the matrix is touched. Called without any,
    // the method resets the matrix to the identity.
    optionalArg(ctx, 0, kYpSFVec3f, t, kZero);
    optionalArg(ctx, 1, kYpSFRotation, r, kNoTurn);
    optionalArg(ctx, 2, kYpSFVec3f, s, kOne);
    optionalArg(ctx, 3, kYpSFRotation, so, kNoTurn);
    optionalArg(ctx, 4, kYpSFVec3f, c, kZero);
    const Mat4 m = transformMatrix(vec(t), fromAxisAngle(vec(r), r[3]), vec(s),
                                   fromAxisAngle(vec(so), so[3]), vec(c));
    duk_push_this(ctx);
    // Called for its type check alone: it throws unless `this` is a VrmlMatrix, before writeMatrix
    // stores anything. It leaves the stack as it was, so -1 is still `this`.
    matrixAt(ctx, -1);
    writeMatrix(ctx, -1, m);
    return 0;
}

// Fills the given translation, rotation and scale objects (each optional).
duk_ret_t getTransform(duk_context* ctx) {
    Vec3 t, s;
    Quat q;
    // Center and scale orientation cannot be recovered from the product. After a setTransform with
    // center (1,0,0) and scale 2, the translation reported is (-1,0,0).
    decompose(thisMatrix(ctx), &t, &q, &s);
    double rotation[4];
    toAxisAngle(q, rotation);
    const double translation[3] = {t.x, t.y, t.z}, scale[3] = {s.x, s.y, s.z};
    const struct {
        int type;
        const double* values;
        int n;
    } outs[3] = {
        {kYpSFVec3f, translation, 3}, {kYpSFRotation, rotation, 4}, {kYpSFVec3f, scale, 3}};
    for (duk_idx_t i = 0; i < 3; ++i) {
        // A null skips just its own slot: getTransform(null, r) fills the rotation only.
        if (i >= duk_get_top(ctx) || duk_is_null_or_undefined(ctx, i)) continue;
        double* d = ScriptValues::components(ctx, i, outs[i].type);
        for (int k = 0; k < outs[i].n; ++k) d[k] = outs[i].values[k];
        ScriptValues::markChanged(ctx, i);
    }
    return 0;
}

// Shares its name with the quaternion inverse that the using directive brings in; the parameter
// types keep the two apart. A singular matrix raises a range error before anything is pushed.
duk_ret_t inverse(duk_context* ctx) {
    Mat4 r;
    if (!invert(thisMatrix(ctx), &r)) (void)duk_range_error(ctx, "VrmlMatrix has no inverse");
    pushMatrix(ctx, r);
    return 1;
}

duk_ret_t transposed(duk_context* ctx) {
    pushMatrix(ctx, transpose(thisMatrix(ctx)));
    return 1;
}

// Computes argument × this, so for row vectors the argument acts first. If this moves x by 1 and
// the argument scales by 2, x = 3 becomes 7 here and 8 with multRight.
duk_ret_t multLeft(duk_context* ctx) {
    const Mat4 left = matrixAt(ctx, 0);
    pushMatrix(ctx, multiply(left, thisMatrix(ctx)));
    return 1;
}

duk_ret_t multRight(duk_context* ctx) {
    const Mat4 right = matrixAt(ctx, 0);
    pushMatrix(ctx, multiply(thisMatrix(ctx), right));
    return 1;
}

void pushVec(duk_context* ctx, const Vec3& v) {
    const double d[3] = {v.x, v.y, v.z};
    ScriptValues::pushComponents(ctx, kYpSFVec3f, d);
}

// Treats the argument as a row vector, the order that matches matrices made by setTransform;
// matrixVec takes it as a column vector.
duk_ret_t vecMatrix(duk_context* ctx) {
    const Mat4 m = thisMatrix(ctx);
    pushVec(ctx, multVecMatrix(m, vec(ScriptValues::components(ctx, 0, kYpSFVec3f))));
    return 1;
}

duk_ret_t matrixVec(duk_context* ctx) {
    const Mat4 m = thisMatrix(ctx);
    pushVec(ctx, multMatrixVec(m, vec(ScriptValues::components(ctx, 0, kYpSFVec3f))));
    return 1;
}

// The sixteen numbers row by row.
duk_ret_t toString(duk_context* ctx) {
    const Mat4 m = thisMatrix(ctx);
    std::string text;
    for (int k = 0; k < 16; ++k) {
        if (k) text += ' ';
        ScriptText::appendDouble(text, m.m[k / 4][k % 4]);
    }
    duk_push_lstring(ctx, text.data(), text.size());
    return 1;
}

}  // namespace

void ScriptMatrix::install(duk_context* ctx) {
    // The last entry is the argument count. Duktape fills up missing arguments with undefined for
    // a fixed count, while DUK_VARARGS leaves the stack at its true size, which is why
    // setTransform and getTransform compare with the stack top.
    static const ScriptValues::Method kMethods[] = {{"setTransform", setTransform, DUK_VARARGS},
                                                    {"getTransform", getTransform, DUK_VARARGS},
                                                    {"inverse", inverse, 0},
                                                    {"transpose", transposed, 0},
                                                    {"multLeft", multLeft, 1},
                                                    {"multRight", multRight, 1},
                                                    {"multVecMatrix", vecMatrix, 1},
                                                    {"multMatrixVec", matrixVec, 1},
                                                    {"toString", toString, 0}};
    ScriptValues::defineClass(ctx, "VrmlMatrix", constructor, ScriptValues::kMatrixKind, kMethods,
                              int(std::size(kMethods)));
    duk_pop(ctx);
}
