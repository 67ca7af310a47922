#pragma once
// The Browser object of scripts: the scene's Browser operations. Each runs
// as engine work, outside the script's time budget.

#include <duktape.h>

class ScriptBrowser {
public:
    // Defines the Browser object on the global object.
    static void install(duk_context* ctx);
    // Parses VRML97 text in the script's scene and pushes its root nodes as
    // an MFNode value, or null when the text does not parse. Throws when the
    // script has no scene.
    static void pushVrmlFromString(duk_context* ctx, const char* text);
};
