/*
 * Gives scripts the global object Browser, whose methods act on the scene the script belongs to. A
 * method first turns its script arguments into C++ values, then runs the scene operation inside
 * browserCall, and pushes a result only after that, so the engine work itself makes no interpreter
 * call. The scene is looked up again on each call, through the host of the heap the context lives
 * in. An argument that should be a node and is not raises a script error before the scene is
 * touched.
 */
#include <playerscript/ScriptBrowser.h>

#include <playerscript/ScriptHeap.h>
#include <playerscript/ScriptNodes.h>
#include <playerscript/ScriptValues.h>

#include <playercore/YpExecutionContext.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>

#include <playerbase/YpArray.h>
#include <playerbase/YpString.h>

#include <iterator>
#include <memory>
#include <string>

namespace {

YpExecutionContext* sceneOf(duk_context* ctx) {
    ScriptHost* host = ScriptHeap::of(ctx)->getHost();
    // A heap made without a host, such as the one that only checks syntax, has no scene to offer.
    YpExecutionContext* scene = host ? host->getScene() : nullptr;
    // duk_error does not return, so callers get a scene that is not null.
    if (!scene) (void)duk_error(ctx, DUK_ERR_ERROR, "Browser: the script has no scene");
    return scene;
}

// Runs a Browser operation of the scene as engine work.
template <class Fn>
void browserCall(duk_context* ctx, Fn&& fn) {
    YpExecutionContext* scene = sceneOf(ctx);
    ScriptHeap::of(ctx)->callEngine(ctx, [&] { fn(scene); });
}

// An argument that names URLs: an MFString value, a script array or one
// string.
void urlsArg(duk_context* ctx, duk_idx_t idx, YpMFString& out) {
    // A plain string becomes a list of one URL. Anything else is converted to an MFString value on
    // the stack, copied into out and popped, which leaves the stack as it was.
    if (duk_is_string(ctx, idx)) {
        const YpString url(duk_get_string(ctx, idx));
        out.setValues(0, 1, &url);
        return;
    }
    ScriptValues::pushConverted(ctx, idx, kYpMFString);
    ScriptValues::store(ctx, -1, out);
    duk_pop(ctx);
}

YpNode* nodeArg(duk_context* ctx, duk_idx_t idx) {
    YpNode* node = ScriptNodes::get(ctx, idx);
    // Raises the error here so that the engine operations below are not handed a null node.
    if (!node) (void)duk_type_error(ctx, "SFNode expected");
    return node;
}

duk_ret_t getName(duk_context* ctx) {
    std::string name;
    browserCall(ctx, [&](YpExecutionContext* scene) { name = scene->getName(); });
    duk_push_string(ctx, name.c_str());
    return 1;
}

duk_ret_t getVersion(duk_context* ctx) {
    std::string version;
    browserCall(ctx, [&](YpExecutionContext* scene) { version = scene->getVersion(); });
    duk_push_string(ctx, version.c_str());
    return 1;
}

duk_ret_t getCurrentSpeed(duk_context* ctx) {
    double speed = 0;
    browserCall(ctx, [&](YpExecutionContext* scene) { speed = scene->getCurrentSpeed(); });
    duk_push_number(ctx, speed);
    return 1;
}

duk_ret_t getCurrentFrameRate(duk_context* ctx) {
    double rate = 0;
    browserCall(ctx, [&](YpExecutionContext* scene) { rate = scene->getCurrentFrameRate(); });
    duk_push_number(ctx, rate);
    return 1;
}

duk_ret_t getWorldURL(duk_context* ctx) {
    std::string url;
    browserCall(ctx, [&](YpExecutionContext* scene) {
        // The returned string belongs to the caller, so the unique_ptr deletes it. A null result
        // leaves url empty, and the script still gets a string.
        std::unique_ptr<YpString> text(scene->getWorldURL());
        if (text) url = text->getString();
    });
    duk_push_string(ctx, url.c_str());
    return 1;
}

duk_ret_t replaceWorld(duk_context* ctx) {
    YpMFNode nodes;
    // Converted and copied before the engine runs, so replaceWorld works on nodes held by this
    // local value and not on the script's own array.
    ScriptValues::pushConverted(ctx, 0, kYpMFNode);
    ScriptValues::store(ctx, -1, nodes);
    browserCall(ctx, [&](YpExecutionContext* scene) {
        scene->replaceWorld(nodes.getValues(), nodes.getCount());
    });
    return 0;
}

duk_ret_t createVrmlFromString(duk_context* ctx) {
    ScriptBrowser::pushVrmlFromString(ctx, duk_to_string(ctx, 0));
    return 1;
}

duk_ret_t createVrmlFromURL(duk_context* ctx) {
    YpMFString urls;
    urlsArg(ctx, 0, urls);
    YpNode* node = nodeArg(ctx, 1);
    // Copied because the pointer from duk_to_string belongs to the interpreter. The call also
    // coerces, so a value that is not a string is passed as its text.
    const std::string eventIn = duk_to_string(ctx, 2);
    browserCall(ctx, [&](YpExecutionContext* scene) {
        scene->createVrmlFromURL(urls, node, eventIn.c_str());
    });
    return 0;
}

// addRoute and deleteRoute: (from node, eventOut, to node, eventIn).
duk_ret_t route(duk_context* ctx, bool add) {
    YpNode* from = nodeArg(ctx, 0);
    const std::string fromField = duk_to_string(ctx, 1);
    YpNode* to = nodeArg(ctx, 2);
    const std::string toField = duk_to_string(ctx, 3);
    browserCall(ctx, [&](YpExecutionContext* scene) {
        if (add)
            scene->addRoute(from, fromField.c_str(), to, toField.c_str());
        else
            scene->deleteRoute(from, fromField.c_str(), to, toField.c_str());
    });
    return 0;
}

duk_ret_t addRoute(duk_context* ctx) { return route(ctx, true); }
duk_ret_t deleteRoute(duk_context* ctx) { return route(ctx, false); }

duk_ret_t loadURL(duk_context* ctx) {
    YpMFString urls, parameters;
    urlsArg(ctx, 0, urls);
    // The method is registered with two arguments, so a script that passes only the URLs gives
    // undefined here, and parameters stays empty with a count of 0.
    if (!duk_is_null_or_undefined(ctx, 1)) urlsArg(ctx, 1, parameters);
    browserCall(ctx, [&](YpExecutionContext* scene) {
        scene->loadURL(urls.getValues(), urls.getCount(), parameters.getValues(),
                       parameters.getCount(), 1);
    });
    return 0;
}

duk_ret_t setDescription(duk_context* ctx) {
    const std::string text = duk_to_string(ctx, 0);
    browserCall(ctx, [&](YpExecutionContext* scene) { scene->setDescription(text.c_str()); });
    return 0;
}

}  // namespace

// Must run inside a protected call, since building the object can fail on memory.
void ScriptBrowser::install(duk_context* ctx) {
    static const ScriptValues::Method kMethods[] = {
        {"getName", getName, 0},
        {"getVersion", getVersion, 0},
        {"getCurrentSpeed", getCurrentSpeed, 0},
        {"getCurrentFrameRate", getCurrentFrameRate, 0},
        {"getWorldURL", getWorldURL, 0},
        {"replaceWorld", replaceWorld, 1},
        {"createVrmlFromString", createVrmlFromString, 1},
        {"createVrmlFromURL", createVrmlFromURL, 3},
        {"addRoute", addRoute, 4},
        {"deleteRoute", deleteRoute, 4},
        {"loadURL", loadURL, 2},
        {"setDescription", setDescription, 1}};
    duk_push_global_object(ctx);
    duk_push_object(ctx);
    for (const auto& m : kMethods) {
        // The fixed argument count makes the interpreter fill missing arguments with undefined and
        // drop extra ones. That is why addRoute may read indices 0 to 3 without asking how many
        // were passed.
        duk_push_c_function(ctx, m.fn, m.nargs);
        duk_put_prop_string(ctx, -2, m.name);
    }
    duk_put_prop_string(ctx, -2, "Browser");
    duk_pop(ctx);
}

void ScriptBrowser::pushVrmlFromString(duk_context* ctx, const char* text) {
    // A null text is treated as an empty one. The copy keeps the text independent of the
    // interpreter while the engine parses it.
    const std::string copy = text ? text : "";
    YpMFNode roots;
    bool parsed = false;
    browserCall(ctx, [&](YpExecutionContext* scene) {
        YpArray* nodes = scene->createVrmlFromString(copy.c_str());
        // Leaves parsed false, which gives the script null. An array without nodes still counts as
        // parsed and gives an empty MFNode value.
        if (!nodes) return;
        parsed = true;
        for (int i = 0; i < nodes->getLength(); ++i) {
            YpNode* node = *static_cast<YpNode**>(nodes->at(i));
            roots.set1Value(i, node, nullptr);
            // Gives back the reference that came with the array. It must follow set1Value, because
            // dropping it first could destroy the node before roots holds it.
            if (node) node->unref();
        }
        delete nodes;
    });
    if (parsed)
        ScriptValues::push(ctx, roots);
    else
        duk_push_null(ctx);
}
