// The static natives of vrml.nimbra.Browser: the browser operations a Java
// Script reaches through its vrml.Browser, or an applet through its
// vrml.external.Browser, run on the scene of that object.

#include "NpJavaFields.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpScript.h>

#include <playerbase/YpArray.h>
#include <playerbase/YpString.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What a browser object names: its scene and the Script node it serves, or
// for an applet its scene and the base of its relative URLs.
struct NpBrowserTarget {
    // The constructor npBrowserOf leaves these at null for a null browser or when a handle is not
    // set, so callers test scene before they use it.
    YpExecutionContext* scene = nullptr;
    // Set on the Script side only. For an applet it stays null, which replaceWorld and npSetBase
    // rely on.
    YpNode* script = nullptr;
    bool applet = false;
    // Empty for a Script, and for an applet whose browser object has no readable baseUrl;
    // npSetBase then leaves the scene's base as it is.
    std::string base;
    // The classes of node objects and of the syntax exception on this side.
    const char* nodeClass() const { return applet ? "vrml/external/Node" : "vrml/BaseNode"; }
    // Both exception classes stand for the same failure, but Java code can catch only the one its
    // own browser interface declares, so the choice follows the caller's side.
    const char* syntaxClass() const {
        return applet ? "vrml/external/exception/InvalidVrmlException"
                      : "vrml/InvalidVRMLSyntaxException";
    }
};

// Declared ahead because npBrowserOf reads the applet's base through it before its definition.
bool npUtf8(JNIEnv* env, jstring text, std::string& out);

// Decides first which side the object belongs to, then reads the handles that side keeps. A
// Script's browser carries scene and node as handle fields, while an applet's browser leads to its
// scene through npAppletScene, which may wait for the world and may leave a Java exception
// pending.
NpBrowserTarget npBrowserOf(JNIEnv* env, jobject browser) {
    NpBrowserTarget t;
    if (!browser) return t;
    jclass external = env->FindClass("vrml/external/Browser");
    // A failed FindClass leaves an exception pending, and the JNI calls that follow must not run
    // with one. Without the external class no object can be an applet's browser, so the Script
    // path is taken.
    if (!external) env->ExceptionClear();
    t.applet = external && env->IsInstanceOf(browser, external);
    if (external) env->DeleteLocalRef(external);
    if (!t.applet) {
        t.scene = npGetHandle<YpExecutionContext>(env, browser, "scene");
        t.script = npGetHandle<YpNode>(env, browser, "identifier");
        return t;
    }
    t.scene = npAppletScene(env, browser);
    jclass c = env->GetObjectClass(browser);
    jfieldID baseId = env->GetFieldID(c, "baseUrl", "Ljava/lang/String;");
    env->DeleteLocalRef(c);
    if (!baseId) {
        // A browser class without baseUrl is accepted: the pending exception is cleared and the
        // target goes back with its scene and an empty base.
        env->ExceptionClear();
        return t;
    }
    auto base = static_cast<jstring>(env->GetObjectField(browser, baseId));
    if (base) {
        npUtf8(env, base, t.base);
        env->DeleteLocalRef(base);
    }
    return t;
}

// A Java text as UTF-8; false for a null text or unreadable characters.
bool npUtf8(JNIEnv* env, jstring text, std::string& out) {
    // An empty text is not a failure: it gives true and an empty string, so callers that need a
    // name or a source test for empty themselves.
    if (!text) return false;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return false;
    }
    // JNI hands out modified UTF-8, where a zero character inside the text is written as the two
    // bytes C0 80. The copy up to the terminator therefore takes the whole text.
    out = chars;
    env->ReleaseStringUTFChars(text, chars);
    return true;
}

// The relative URLs of the Script's world resolve against its own context,
// an applet's against its base (manager thread).
void npSetBase(const NpBrowserTarget& t) {
    if (t.applet) {
        // The id -1 stands for no base to set. The scene's index is then left alone, both for an
        // empty base and for a negative id from addBaseURL.
        const int id = t.base.empty() ? -1 : t.scene->addBaseURL(t.base.c_str());
        if (id >= 0) t.scene->setBaseURLIndex(id);
        return;
    }
    // The cast gives null for a missing node and for one that is not a YpScript, and both end as
    // id -1, which changes nothing.
    auto* script = dynamic_cast<YpScript*>(t.script);
    const int id = script ? script->getContextId() : -1;
    if (id >= 0) t.scene->setBaseURLIndex(id);
}

// The getters share one pattern: the manager thread copies the value into a local, and the Java
// string is made afterwards on the calling thread, because a JNIEnv is valid only on its own
// thread. The locals are captured by reference, so the task has to end before the getter returns.
jstring JNICALL npBrowserGetName(JNIEnv* env, jclass, jobject browser) {
    const NpBrowserTarget t = npBrowserOf(env, browser);
    std::string name;
    // A task that did not run gives a Java null, which differs from the empty string of a scene
    // with an empty name.
    if (!npRunOnManager(t.scene, [&] { name = t.scene->getName(); })) return nullptr;
    return npNewString(env, name.c_str());
}
jstring JNICALL npBrowserGetVersion(JNIEnv* env, jclass, jobject browser) {
    const NpBrowserTarget t = npBrowserOf(env, browser);
    std::string version;
    if (!npRunOnManager(t.scene, [&] { version = t.scene->getVersion(); })) return nullptr;
    return npNewString(env, version.c_str());
}
jstring JNICALL npBrowserGetWorldURL(JNIEnv* env, jclass, jobject browser) {
    const NpBrowserTarget t = npBrowserOf(env, browser);
    std::string url;
    if (!npRunOnManager(t.scene, [&] {
            const YpString* u = t.scene->getWorldURL();
            // A scene without a world URL leaves the local empty, so Java gets an empty string and
            // not null.
            if (u) url = u->getString();
        }))
        return nullptr;
    return npNewString(env, url.c_str());
}
jfloat JNICALL npBrowserGetCurrentSpeed(JNIEnv* env, jclass, jobject browser) {
    const NpBrowserTarget t = npBrowserOf(env, browser);
    // A primitive result has no null, so 0 is what Java gets when the task does not run.
    float speed = 0;
    npRunOnManager(t.scene, [&] { speed = t.scene->getCurrentSpeed(); });
    return speed;
}
jfloat JNICALL npBrowserGetCurrentFrameRate(JNIEnv* env, jclass, jobject browser) {
    const NpBrowserTarget t = npBrowserOf(env, browser);
    float rate = 0;
    npRunOnManager(t.scene, [&] { rate = t.scene->getCurrentFrameRate(); });
    return rate;
}

void JNICALL npBrowserSetDescription(JNIEnv* env, jclass, jstring text, jobject browser) {
    std::string description;
    // The text is checked before the browser is looked up, so a null text is logged and dropped
    // without touching a scene, and without an exception.
    if (!npUtf8(env, text, description)) {
        npJavaInfo(0x400005E7, "Browser::setDescription: NULL string passed");
        return;
    }
    const NpBrowserTarget t = npBrowserOf(env, browser);
    npRunOnManager(t.scene, [&] { t.scene->setDescription(description.c_str()); });
}

void JNICALL npBrowserPrintConsole(JNIEnv* env, jclass, jstring text) {
    std::string line;
    // The text goes through "%s" so that a percent sign in it is printed and not read as a format.
    // A null text prints nothing.
    if (npUtf8(env, text, line)) npJavaInfo(0xFFFFFFFF, "%s", line.c_str());
}

// The route's nodes and names must all be there; false with the exception
// thrown.
bool npRouteArguments(JNIEnv* env, const NpBrowserTarget& t, jobject from, jstring fromName,
                      jobject to, jstring toName, YpNode** fromNode, std::string* fromField,
                      YpNode** toNode, std::string* toField, uint32_t id, const char* text) {
    jclass baseNode = env->FindClass(t.nodeClass());
    if (!baseNode) return false;
    // The class is tested before the handle is read, since only node objects are known to carry
    // the identifier field. A null object, one of another class and one whose handle is zero all
    // give null.
    auto nodeOf = [&](jobject o) -> YpNode* {
        return o && env->IsInstanceOf(o, baseNode) ? npGetHandle<YpNode>(env, o, "identifier")
                                                   : nullptr;
    };
    *fromNode = nodeOf(from);
    *toNode = nodeOf(to);
    env->DeleteLocalRef(baseNode);
    // The nodes are tested first, so the names are converted only for two usable nodes. An empty
    // name is refused like a null one: from "x" to "" fails here and never reaches the scene.
    const bool ok = *fromNode && *toNode && npUtf8(env, fromName, *fromField) &&
                    npUtf8(env, toName, *toField) && !fromField->empty() && !toField->empty();
    if (!ok) {
        npJavaInfo(id, "%s", text);
        npThrow(env, t.applet ? "java/lang/IllegalArgumentException" : "vrml/InvalidRouteException",
                text);
    }
    return ok;
}

void JNICALL npBrowserAddRoute(JNIEnv* env, jclass, jobject from, jstring fromName, jobject to,
                               jstring toName, jobject browser) {
    const NpBrowserTarget t = npBrowserOf(env, browser);
    // Without a scene the call ends quietly, before the arguments are looked at, so bad arguments
    // raise an exception only where there is a scene to route in.
    if (!t.scene) return;
    YpNode* a = nullptr;
    YpNode* b = nullptr;
    std::string out, in;
    if (!npRouteArguments(env, t, from, fromName, to, toName, &a, &out, &b, &in, 0x80000403,
                          "Browser::addRoute: invalid parameters."))
        return;
    // Starts as failure, so a task that did not run gives the same warning as a route the scene
    // refused. Neither throws: only bad arguments reach Java as an exception.
    int added = 0;
    npRunOnManager(t.scene, [&] { added = t.scene->addRoute(a, out.c_str(), b, in.c_str()); });
    if (!added) npJavaWarning(0x80000404, "Browser::addRoute: route could not be set.");
}
void JNICALL npBrowserDeleteRoute(JNIEnv* env, jclass, jobject from, jstring fromName, jobject to,
                                  jstring toName, jobject browser) {
    const NpBrowserTarget t = npBrowserOf(env, browser);
    if (!t.scene) return;
    YpNode* a = nullptr;
    YpNode* b = nullptr;
    std::string out, in;
    if (!npRouteArguments(env, t, from, fromName, to, toName, &a, &out, &b, &in, 0x80000405,
                          "Browser::deleteRoute: invalid parameters."))
        return;
    // As with addRoute, 0 covers both a refused deletion and a task that did not run, and Java
    // sees no exception for either.
    int deleted = 0;
    npRunOnManager(t.scene, [&] { deleted = t.scene->deleteRoute(a, out.c_str(), b, in.c_str()); });
    if (!deleted) npJavaWarning(0x80000406, "Browser::deleteRoute: route could not be deleted.");
}

// Logs the text and throws it as the exception of the caller's side. The throw only marks the
// exception as pending, so callers return right after it.
void npSyntaxError(JNIEnv* env, const NpBrowserTarget& t, uint32_t id, const char* text) {
    npJavaInfo(id, "%s", text);
    npThrow(env, t.syntaxClass(), text);
}

// The top-level nodes read from the text, each in a node object of the
// caller's side (vrml.node.Node, or vrml.external.Node for an applet) that
// owns one reference to it.
jobjectArray JNICALL npBrowserCreateVrmlFromString(JNIEnv* env, jclass, jstring text,
                                                   jobject browser) {
    const NpBrowserTarget t = npBrowserOf(env, browser);
    if (!t.scene) return nullptr;
    std::string vrml;
    // An empty string is refused with the same error as null, so the reader is never started on
    // nothing.
    if (!npUtf8(env, text, vrml) || vrml.empty()) {
        npSyntaxError(env, t, 0x80000407, "Browser::createVrmlFromString: VRML string is null.");
        return nullptr;
    }
    std::unique_ptr<YpArray> read;
    npRunOnManager(t.scene, [&] {
        // The base is set in the same manager task as the read, directly before it, so that
        // relative URLs in the text resolve against the caller's own base.
        npSetBase(t);
        read.reset(t.scene->createVrmlFromString(vrml.c_str()));
    });
    // Null covers both a failed read and a task that did not run. An array of length 0 is no error
    // and ends as an empty Java array.
    if (!read) {
        npSyntaxError(env, t, 0x80000408,
                      "Browser::createVrmlFromString: error while reading VRML");
        return nullptr;
    }
    const int count = read->getLength();
    std::vector<YpNode*> nodes(size_t(count), nullptr);
    // The array stores node pointers and at() gives the address of an element, hence the extra
    // dereference. The pointers are copied out so that the wrapper loop and dropFrom work on a
    // plain list.
    for (int i = 0; i < count; ++i) nodes[size_t(i)] = *static_cast<YpNode**>(read->at(i));
    // Nodes no wrapper came to own go back to the scene's thread.
    auto dropFrom = [&](int first) {
        // Nodes before first already belong to a wrapper and must not be released here. With three
        // nodes and a failure at index 1, nodes 1 and 2 are released and node 0 stays with its
        // wrapper.
        npRunOnManager(t.scene, [&] {
            for (int i = first; i < count; ++i)
                if (nodes[size_t(i)]) nodes[size_t(i)]->unref();
        });
    };
    // On the Script side this is the concrete class to create, whereas nodeClass() names the class
    // that arguments are tested against.
    const char* wrapperClass = t.applet ? "vrml/external/Node" : "vrml/node/Node";
    jclass nodeClass = env->FindClass(wrapperClass);
    jobjectArray array = nodeClass ? env->NewObjectArray(count, nodeClass, nullptr) : nullptr;
    if (nodeClass) env->DeleteLocalRef(nodeClass);
    if (!array) {
        // The JNI failure is cleared before the syntax exception is raised, since looking up and
        // throwing another exception must not happen with one pending.
        env->ExceptionClear();
        dropFrom(0);
        npSyntaxError(env, t, 0x80000409,
                      "Browser::createVrmlFromString: Cannot create java node array.");
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        jobject wrapper = npNewObject(env, wrapperClass);
        if (!wrapper) {
            dropFrom(i);
            npSyntaxError(env, t, 0x8000040A,
                          "Browser::createVrmlFromString: Cannot create java node.");
            return nullptr;
        }
        // From here the wrapper owns the node's reference, so a failure at a later index starts
        // its release after this one.
        npSetLong(env, wrapper, "identifier", npHandleOf(nodes[size_t(i)]));
        npSetLong(env, wrapper, "scene", npHandleOf(t.scene));
        if (!t.applet) npSetLong(env, wrapper, "script", npHandleOf(t.script));
        env->SetObjectArrayElement(array, i, wrapper);
        // The array now holds the wrapper. Dropping the local reference on each pass keeps a long
        // result from filling the thread's local reference table.
        env->DeleteLocalRef(wrapper);
    }
    return array;
}

// Java texts of an array, each as UTF-8; false when the array or an element
// is null.
bool npUtf8Array(JNIEnv* env, jobjectArray array, std::vector<YpString>& out) {
    // On false, out may already hold the elements before the bad one, so callers use it only after
    // true. An array of length 0 gives true and adds nothing.
    if (!array) return false;
    const jsize n = env->GetArrayLength(array);
    for (jsize k = 0; k < n; ++k) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(array, k));
        std::string text;
        const bool ok = npUtf8(env, s, text);
        // Released before the result is tested, so the early return leaves no local reference
        // behind.
        if (s) env->DeleteLocalRef(s);
        if (!ok) return false;
        out.emplace_back(text.c_str());
    }
    return true;
}

// The world becomes the nodes; the Script node keeps one more reference so
// that it outlives the world it belongs to.
void JNICALL npBrowserReplaceWorld(JNIEnv* env, jclass, jobjectArray nodes, jobject browser) {
    const char* nullText = "Browser::replaceWorld: illegal node passed.";
    if (!nodes) {
        npJavaInfo(0x80000401, "%s", nullText);
        return npThrow(env, "java/lang/IllegalArgumentException", nullText);
    }
    const NpBrowserTarget t = npBrowserOf(env, browser);
    if (!t.scene) return;
    jclass baseNode = env->FindClass(t.nodeClass());
    if (!baseNode) return;
    // The whole array is checked into this list before the scene is touched, so one bad element
    // leaves the present world as it was. For [a, null, c] the exception names array index 1.
    std::vector<YpNode*> pointers;
    const jsize n = env->GetArrayLength(nodes);
    for (jsize k = 0; k < n; ++k) {
        jobject node = env->GetObjectArrayElement(nodes, k);
        YpNode* p = node && env->IsInstanceOf(node, baseNode)
                        ? npGetHandle<YpNode>(env, node, "identifier")
                        : nullptr;
        if (node) env->DeleteLocalRef(node);
        if (!p) {
            const std::string text =
                "Browser::replaceWorld: illegal node passed in array index " + std::to_string(k);
            npJavaInfo(0x80000402, "%s", text.c_str());
            env->DeleteLocalRef(baseNode);
            return npThrow(env, "java/lang/IllegalArgumentException", text.c_str());
        }
        pointers.push_back(p);
    }
    env->DeleteLocalRef(baseNode);
    npRunOnManager(t.scene, [&] {
        // The list lives inside the task, so it is built and destroyed on the manager thread.
        AuditedMFNode list;
        for (size_t k = 0; k < pointers.size(); ++k) list.set1Value(int(k), pointers[k], &list);
        // The reference is taken before replaceWorld, because the old world's hold on the Script
        // may go during that call while the Script's own code is still running.
        if (t.script) t.script->ref();
        t.scene->replaceWorld(list.getValues(), list.getCount());
    });
}

void JNICALL npBrowserLoadURL(JNIEnv* env, jclass, jobjectArray urls, jobjectArray parameters,
                              jobject browser) {
    std::vector<YpString> u, p;
    // Both arrays must be there, but only the URLs must have an element: empty parameters are
    // passed on, while empty URLs end the call quietly below. Failures are logged and raise no
    // exception of this function's own.
    if (!urls || !parameters || !npUtf8Array(env, urls, u) || !npUtf8Array(env, parameters, p)) {
        npJavaInfo(0x400005E8, "Browser::linkOpen: NULL arguments passed.");
        return;
    }
    const NpBrowserTarget t = npBrowserOf(env, browser);
    if (!t.scene || u.empty()) return;
    npRunOnManager(t.scene, [&] {
        npSetBase(t);
        t.scene->loadURL(u.data(), int(u.size()), p.data(), int(p.size()), 1);
    });
}

// The nodes read from the URLs later reach the node's eventIn.
void JNICALL npBrowserCreateVrmlFromURL(JNIEnv* env, jclass, jobjectArray urls, jobject node,
                                        jstring eventIn, jobject browser) {
    const NpBrowserTarget t = npBrowserOf(env, browser);
    if (!t.scene) return;
    std::vector<YpString> u;
    std::string name;
    jclass baseNode = env->FindClass(t.nodeClass());
    YpNode* target = node && baseNode && env->IsInstanceOf(node, baseNode)
                         ? npGetHandle<YpNode>(env, node, "identifier")
                         : nullptr;
    if (baseNode) env->DeleteLocalRef(baseNode);
    // The target must be a node and its eventIn name non-empty now, because the result arrives
    // after this call has returned and Java could not be told then.
    if (!npUtf8Array(env, urls, u) || u.empty() || !target || !npUtf8(env, eventIn, name) ||
        name.empty()) {
        // If an exception is already pending, for example from a node class that was not found,
        // that one goes to Java instead of the syntax error.
        if (env->ExceptionCheck()) return;
        return npSyntaxError(env, t, 0x8000040B, "Browser::createVrmlFromURL: invalid parameters");
    }
    npRunOnManager(t.scene, [&] {
        npSetBase(t);
        // The list is built on the manager thread and lasts only for the task.
        YpMFString list;
        list.setValues(0, int(u.size()), u.data());
        t.scene->createVrmlFromURL(list, target, name.c_str());
    });
}

// Some jni.h headers declare the name and signature members as plain char*, hence the const_casts
// on string literals.
#define NP_NATIVE(name, signature, function) \
    { const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function) }

// The order is from node, from name, to node, to name, browser, as in the C++ parameter lists.
// Nodes and browser are passed as plain Object so that one native serves both sides, which is why
// the functions test classes themselves.
const char* const kNpRouteSignature =
    "(Ljava/lang/Object;Ljava/lang/String;Ljava/lang/Object;Ljava/lang/String;"
    "Ljava/lang/Object;)V";
// JNI matches a native by its exact name and signature, so a row must change together with its
// Java declaration and its function's parameters. These natives are static: each function takes a
// jclass before its own arguments.
const JNINativeMethod kNpBrowserMethods[] = {
    NP_NATIVE("getName", "(Ljava/lang/Object;)Ljava/lang/String;", npBrowserGetName),
    NP_NATIVE("getVersion", "(Ljava/lang/Object;)Ljava/lang/String;", npBrowserGetVersion),
    NP_NATIVE("getWorldURL", "(Ljava/lang/Object;)Ljava/lang/String;", npBrowserGetWorldURL),
    NP_NATIVE("getCurrentSpeed", "(Ljava/lang/Object;)F", npBrowserGetCurrentSpeed),
    NP_NATIVE("getCurrentFrameRate", "(Ljava/lang/Object;)F", npBrowserGetCurrentFrameRate),
    NP_NATIVE("setDescription", "(Ljava/lang/String;Ljava/lang/Object;)V", npBrowserSetDescription),
    NP_NATIVE("printConsole", "(Ljava/lang/String;)V", npBrowserPrintConsole),
    NP_NATIVE("addRoute", kNpRouteSignature, npBrowserAddRoute),
    NP_NATIVE("deleteRoute", kNpRouteSignature, npBrowserDeleteRoute),
    NP_NATIVE("createVrmlFromString", "(Ljava/lang/String;Ljava/lang/Object;)[Ljava/lang/Object;",
              npBrowserCreateVrmlFromString),
    NP_NATIVE("replaceWorld", "([Ljava/lang/Object;Ljava/lang/Object;)V", npBrowserReplaceWorld),
    NP_NATIVE("loadURL", "([Ljava/lang/String;[Ljava/lang/String;Ljava/lang/Object;)V",
              npBrowserLoadURL),
    NP_NATIVE("createVrmlFromURL",
              "([Ljava/lang/String;Ljava/lang/Object;Ljava/lang/String;Ljava/lang/Object;)V",
              npBrowserCreateVrmlFromURL),
};
// The count comes from the array's size, so a new row above needs no other change.
const NpNativeClass kNpBrowserClasses[] = {
    {"vrml/nimbra/Browser", kNpBrowserMethods,
     int(sizeof(kNpBrowserMethods) / sizeof(kNpBrowserMethods[0]))}};

}  // namespace

// Hands out a table of static storage, so the pointer stays valid after the call.
void npBrowserNatives(const NpNativeClass** classes, int* count) {
    *classes = kNpBrowserClasses;
    *count = 1;
}
