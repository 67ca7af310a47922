#pragma once
// VrmlMatrix of scripts: a 4×4 matrix indexed as m[row][column], used with
// row vectors (the translation is in row 3), with setTransform and
// getTransform in the field order of a Transform node.

#include <duktape.h>

class ScriptMatrix {
public:
    // Defines the VrmlMatrix constructor on the global object.
    static void install(duk_context* ctx);
};
