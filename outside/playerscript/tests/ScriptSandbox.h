#pragma once
// A heap with the scripts' object model in which tests evaluate code.

#include <playerscript/ScriptEngine.h>
#include <playerscript/ScriptHeap.h>

#include <string>

class ScriptSandbox {
public:
    explicit ScriptSandbox(ScriptHost* host = nullptr, ScriptHeap::Limits limits = {})
        : heap(limits, host) {
        heap.protect([](duk_context* ctx) { ScriptEngine::installObjectModel(ctx); });
    }

    // String(value) of the code's completion value, or the text of what it
    // threw ("TypeError: ...").
    std::string eval(const std::string& code) {
        std::string result;
        duk_context* ctx = heap.context();
        duk_push_lstring(ctx, code.data(), code.size());
        const bool ok = heap.protect(
            [&result](duk_context* c) {
                duk_eval(c);
                result = duk_safe_to_string(c, -1);
            },
            1);
        if (!ok) {
            result = duk_safe_to_string(ctx, -1);
            duk_pop(ctx);
        }
        heap.releaseDroppedNodes();
        return result;
    }

    ScriptHeap heap;
};
