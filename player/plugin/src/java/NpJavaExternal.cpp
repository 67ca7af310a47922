// The natives of the external authoring classes (vrml.external.*): named
// nodes of the world, their eventIns and eventOuts as typed objects, the
// node-valued ones, list sizes and eventOut observers; and the applets the
// host runs beside an instance, whose peer leads these natives to its scene.

#include "../NpBrowser.h"
#include "NpJavaFields.h"

#include <playerplugin/NpPluginInstance.h>

#include <playercore/YpApp.h>
#include <playercore/YpEventObservers.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTransactionManager.h>

#include <playerbase/YpString.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Declared outside the unnamed namespace, since inside it the name would mean a different function
// local to this source.
bool msJavaSplitClassUrl(const std::string& url, std::string* directory, std::string* name);

namespace {

// ---- applets and their peers

// The applets running beside each instance (global references); an NPP is
// a live peer while it has an entry.
std::mutex npAppletMutex;
// The caller must hold npAppletMutex, as this function takes no lock. The map is allocated once
// and never destroyed, so a late call during process exit still finds it intact.
std::map<NPP, std::vector<jobject>>& npApplets() {
    static auto* applets = new std::map<NPP, std::vector<jobject>>;
    return *applets;
}

// Follows the instance to its scene manager and gives null as soon as a link is missing. It does
// not ask whether the NPP is a live peer, so the pointer must be known to be good before it comes
// here.
YpSceneManager* npSceneOfInstance(NPP npp) {
    auto* instance = npp ? static_cast<NpPluginInstance*>(npp->pdata) : nullptr;
    YpScene* scene = instance ? instance->getScene() : nullptr;
    return scene ? scene->getSceneManager() : nullptr;
}

// The NPP comes back from Java as a bare number, so it is looked up in the map before it is
// dereferenced. A number whose instance has stopped gives null and its memory is not touched. The
// mutex is not recursive: callers must not hold it.
YpSceneManager* npSceneOfPeer(NPP npp) {
    std::lock_guard<std::mutex> lock(npAppletMutex);
    if (!npp || npApplets().find(npp) == npApplets().end()) return nullptr;
    return npSceneOfInstance(npp);
}

// Registers an event object's hold while the scene is a live peer's: its
// holds are freed when its applets stop, so one made later would outlive
// the world.
// Its handle, 0 when not registered.
jlong npRegisterHoldOfPeer(YpField* hold, YpExecutionContext* scene) {
    // The lock spans both the search and the registration, and NpJavaStopApplets erases its entry
    // under the same lock. A hold is thus either registered before the erase, and released with
    // the world, or not registered at all. On 0 the caller still owns the hold and has to delete
    // it.
    std::lock_guard<std::mutex> lock(npAppletMutex);
    for (const auto& entry : npApplets()) {
        YpExecutionContext* peerScene = npSceneOfInstance(entry.first);
        if (peerScene && peerScene == scene) return npRegisterNodeHold(hold, scene);
    }
    return 0;
}

// The scene of the instance a vrml.external.Browser's peer names; null
// without a live peer (or with the exception of getPeer pending).
YpSceneManager* npPeerScene(JNIEnv* env, jobject browser) {
    // The peer number is the one NpJavaStartApplet passed to the applet runner. A class without
    // getPeer counts as no peer, whereas an exception thrown by getPeer stays pending, so callers
    // test ExceptionCheck to tell the two apart.
    jclass c = env->GetObjectClass(browser);
    jmethodID getPeer = env->GetMethodID(c, "getPeer", "()J");
    env->DeleteLocalRef(c);
    if (!getPeer) {
        env->ExceptionClear();
        return nullptr;
    }
    const jlong peer = env->CallLongMethod(browser, getPeer);
    if (env->ExceptionCheck()) return nullptr;
    // Reverses the cast in NpJavaStartApplet, passing through intptr_t so that the pointer's width
    // is right on 32-bit systems too.
    return npSceneOfPeer(reinterpret_cast<NPP>(static_cast<intptr_t>(peer)));
}

// Off the manager thread a call waits until the world is there.
void npAwaitWorld(YpExecutionContext* scene) {
    // On the manager thread this returns at once, as a wait there would hold up the thread that
    // the scene's own work runs on.
    YpTransactionManager* manager = scene ? scene->getTransactionManager() : nullptr;
    if (manager && !manager->isManagerThread()) scene->waitForWorld(-1, 0);
}

void npCopyError(const std::string& text, char* error, int size) {
    // snprintf cuts the text to fit and keeps the terminator: "bad applet arguments" in a buffer
    // of 4 becomes "bad". A null buffer or a size of 0 means that the caller wants no text.
    if (error && size > 0) std::snprintf(error, size_t(size), "%s", text.c_str());
}

// "class: message" of the pending exception, cleared.
std::string npTakeExceptionText(JNIEnv* env) {
    // An empty result means that nothing was pending. A pending exception gives non-empty text
    // unless its own toString is empty, and the local references made here are left to the
    // caller's frame.
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return "";
    // The exception must be cleared before toString is called, since JNI allows few calls while
    // one is pending. The thrown object stays usable through its local reference.
    env->ExceptionClear();
    jclass c = env->FindClass("java/lang/Object");
    // The method is looked up on Object, but the call is virtual, so the exception's own toString
    // runs.
    jmethodID toString = c ? env->GetMethodID(c, "toString", "()Ljava/lang/String;") : nullptr;
    auto text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    std::string out = "a Java exception";
    if (text) {
        if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
            out = chars;
            env->ReleaseStringUTFChars(text, chars);
        }
    }
    // Clears what toString or the string access may have raised, so that the thread leaves with
    // nothing pending.
    env->ExceptionClear();
    return out;
}

// ---- shared pieces

std::string npUtf8Of(JNIEnv* env, jstring text, bool* ok) {
    *ok = false;
    // A null text leaves ok false, while an empty text is returned with ok true. Callers that
    // refuse both test both.
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string copy = chars;
    env->ReleaseStringUTFChars(text, chars);
    *ok = true;
    return copy;
}

// A new vrml.external.Node owning the reference already taken on `node`;
// null (the reference dropped on the scene's thread) when it cannot be made.
jobject npExternalNode(JNIEnv* env, YpNode* node, YpExecutionContext* scene) {
    jobject wrapper = npNewObject(env, "vrml/external/Node");
    if (!wrapper) {
        // The reference came with the call, so a failure must give it back here, and callers never
        // release it themselves. If the manager task does not run, the node is released on this
        // thread so that the reference is not lost.
        if (node && !npRunOnManager(scene, [&] { node->unref(); })) node->unref();
        return nullptr;
    }
    // The wrapper owns the reference from here until its freeResources. The node may be null,
    // which gives a wrapper that later calls treat as already freed.
    npSetLong(env, wrapper, "identifier", npHandleOf(node));
    npSetLong(env, wrapper, "scene", npHandleOf(scene));
    return wrapper;
}

// External type codes by player type code; 0 for types without a class.
int npExternalType(int type) {
    // The second row lists the multi-valued types 11 places after their single ones, and each code
    // there is one higher. Type 1 gives 4 and type 12 gives 5; types 11, 14 and 19 give 0, as does
    // any number outside 0 to 21.
    static const int codes[] = {1, 4, 6, 2, 8, 10, 12, 14, 3, 16, 18,  // SF
                                0, 5, 7, 0, 9, 11, 13, 15, 0, 17, 19};
    return type >= 0 && type < int(sizeof(codes) / sizeof(codes[0])) ? codes[type] : 0;
}

// The handles of an external field object.
struct NpExternalField {
    // Null means that the object no longer reaches a node, and the other two members are then of
    // no use.
    YpNode* node = nullptr;
    // The place of the field in the node's field block, as npExternalFieldLookup stored it.
    int index = -1;
    YpExecutionContext* scene = nullptr;
};

// The node comes through the object's hold: none (and no scene) once the
// world went.
NpExternalField npExternalFieldOf(JNIEnv* env, jobject self) {
    NpExternalField f;
    // The node is read through the hold and not through the identifier field, whose raw pointer
    // would outlive the node once the world is gone.
    f.node = npHeldNode(npGetLong(env, self, "hold"));
    // Keeps the low 16 bits, the width in which npExternalFieldLookup found the index.
    f.index = int(npGetLong(env, self, "fieldindex") & 0xFFFF);
    // Read only with a node present, so a stale scene pointer is never handed on.
    if (f.node) f.scene = npGetHandle<YpExecutionContext>(env, self, "scene");
    return f;
}

// Runs `work` on the field when it is still of the type (manager thread);
// false when it did not run.
template <class Work>
bool npOnExternalField(const NpExternalField& f, int type, Work work) {
    // Covers an event object whose world has gone: the work is skipped quietly, and each caller
    // decides from its own defaults what Java sees.
    if (!f.node) return false;
    bool ran = false;
    npRunOnManager(f.scene, [&] {
        YpNodeFields* block = f.node->getFieldBlock();
        YpField* field = ypGetField(block, f.index);
        // The type is tested again on each use, because the work casts the field to the class of
        // that type. This return leaves only the task, so ran stays false.
        if (!field || field->getType() != type) return;
        work(field, block);
        ran = true;
    });
    return ran;
}

// ---- vrml.external.Browser

jobject JNICALL npExternalGetNode(JNIEnv* env, jobject self, jstring name) {
    const char* noPeer = "Browser::getNode: plugin is null. Restart browser.";
    const char* noName = "Browser::getNode: node name is null.";
    // The order matters: the peer gives the scene, then the name is checked, and only then does
    // the call wait for the world. A bad name thus fails at once instead of after a long load.
    YpSceneManager* scene = npPeerScene(env, self);
    // An exception thrown by getPeer goes to Java as it is, without a second one on top.
    if (env->ExceptionCheck()) return nullptr;
    if (!scene) {
        npThrow(env, "vrml/external/exception/InvalidNodeException", noPeer);
        return nullptr;
    }
    bool readable = false;
    const std::string text = npUtf8Of(env, name, &readable);
    if (!readable || text.empty()) {
        npJavaInfo(0x8000040C, "%s", noName);
        npThrow(env, "vrml/external/exception/InvalidNodeException", noName);
        return nullptr;
    }
    npAwaitWorld(scene);
    YpNode* node = nullptr;
    npRunOnManager(scene, [&] {
        node = scene->getNamedNode(text.c_str());
        // The reference is taken in the same task as the lookup, so the node cannot go between
        // being found and being owned by its wrapper.
        if (node) node->ref();
    });
    std::string message;
    uint32_t id = 0x8000040D;
    if (!node) {
        message = "Browser::getNode: Node " + text + " not found in database";
    } else if (jobject wrapper = npExternalNode(env, node, scene)) {
        return wrapper;
    } else {
        // npExternalNode has already given the reference back, so only the report is left to do.
        id = 0x8000040E;
        message = "Browser::getNode: Node " + text + " could not be created in the java runtime.";
    }
    npJavaInfo(id, "%s", message.c_str());
    npThrow(env, "vrml/external/exception/InvalidNodeException", message.c_str());
    return nullptr;
}

// ---- vrml.external.Node

jstring JNICALL npExternalNodeGetType(JNIEnv* env, jobject self) {
    auto* node = npGetHandle<YpNode>(env, self, "identifier");
    // A freed wrapper gives an empty type name and raises no exception.
    const YpName* name = node ? ypGetTypeName(node->getFieldBlock()) : nullptr;
    return npNewString(env, name ? name->getString() : "");
}

// Lets go of the node; later calls find no node (a second call does nothing).
void JNICALL npExternalNodeFreeResources(JNIEnv* env, jobject self) {
    auto* node = npGetHandle<YpNode>(env, self, "identifier");
    if (!node) return;
    // Zeroed before the release, so that a later call on this wrapper finds null instead of a node
    // that may be gone. The local pointer is what the release uses.
    npSetLong(env, self, "identifier", 0);
    auto* scene = npGetHandle<YpExecutionContext>(env, self, "scene");
    if (!npRunOnManager(scene, [&] { node->unref(); })) node->unref();
}

// Works in stages: find the field and make the hold on the manager thread, check the direction,
// create the typed Java object, register the hold, then fill in the handles. Until it is
// registered the hold belongs to this function, and each failure before that has to drop it.
jobject npExternalFieldLookup(JNIEnv* env, jobject self, jstring name, bool eventIn) {
    const char* exception = eventIn ? "vrml/external/exception/InvalidEventInException"
                                    : "vrml/external/exception/InvalidEventOutException";
    auto* node = npGetHandle<YpNode>(env, self, "identifier");
    auto* scene = npGetHandle<YpExecutionContext>(env, self, "scene");
    bool readable = false;
    const std::string text = npUtf8Of(env, name, &readable);
    // All three stay at -1 if the task does not run or finds no field, which the check below reads
    // as an invalid name.
    int index = -1, type = -1, kind = -1;
    // The event object keeps the node alive with a hold of its own: the
    // applet may free the node wrapper and the world drop the node.
    YpField* hold = nullptr;
    if (node && readable)
        npRunOnManager(scene, [&] {
            YpNodeFields* block = node->getFieldBlock();
            const uint16_t found =
                ypFindFieldIndex(block, YpString(text.c_str()), eventIn ? 1 : 0, eventIn ? 0 : 1);
            // A name that was not found yields an index without a field, so this test catches it
            // before anything is recorded.
            if (!ypGetField(block, found)) return;
            index = found;
            type = ypGetFieldType(block, found);
            kind = npKindNamed(block, found, text);
            // Made inside the task, while the node is certainly still there. Creating it later
            // would leave a gap in which the node could go.
            hold = npNewNodeHold(node);
        });
    // A hold is deleted on the scene's thread where possible, because it may let go of the node.
    // If the task does not run it is deleted here, so that it does not leak.
    auto dropHold = [&] {
        if (hold && !npRunOnManager(scene, [&] { delete hold; })) delete hold;
    };
    // Asking for an eventIn refuses a pure eventOut and the other way round. A plain field is
    // refused for both, while a kind that is neither, such as one usable in both directions,
    // passes.
    const int refused = eventIn ? kYpKindEventOut : kYpKindEventIn;
    if (index < 0 || kind < 0 || kind == kYpKindField || kind == refused) {
        dropHold();
        npThrow(env, exception, eventIn ? "EventIn is invalid\n" : "EventOut is invalid\n");
        return nullptr;
    }
    // A type without a class gives code 0, which leaves the object null below and ends in the
    // "Couldn't create" exception. That keeps an existing field of an unsupported type apart from
    // a wrong name.
    const int code = npExternalType(type);
    std::string className;
    if (code) {
        const std::string typeName = ypFieldTypeName(type);
        // The direction and the type name form the class: an eventIn of type name SFNode becomes
        // vrml/external/field/EventInSFNode.
        className =
            std::string("vrml/external/field/") + (eventIn ? "EventIn" : "EventOut") + typeName;
    }
    jobject field = code ? npNewObject(env, className.c_str()) : nullptr;
    // Zero here covers both a Java object that could not be made and a scene that is no longer a
    // live peer's. In the second case the new object is simply left to the garbage collector.
    const jlong held = field ? npRegisterHoldOfPeer(hold, scene) : 0;
    if (!held) {
        dropHold();
        npThrow(env, exception,
                eventIn ? "Couldn't create the java object for the eventIn"
                        : "Couldn't create the java object for the eventOut");
        return nullptr;
    }
    // The registered hold now goes with the world, so from here on dropHold must not be called.
    npOwnNodeHold(env, field, held);
    jclass c = env->GetObjectClass(field);
    jfieldID typeId = env->GetFieldID(c, "type", "I");
    env->DeleteLocalRef(c);
    // The type code is optional: a class without an int field named type is accepted, and the
    // exception of the failed lookup is cleared.
    if (typeId)
        env->SetIntField(field, typeId, code);
    else
        env->ExceptionClear();
    npSetLong(env, field, "identifier", npHandleOf(node));
    // npExternalFieldOf reads this index and the scene back on every later call, so an object
    // without them would be useless to the other natives.
    npSetLong(env, field, "fieldindex", index);
    npSetLong(env, field, "scene", npHandleOf(scene));
    return field;
}

jobject JNICALL npExternalGetEventIn(JNIEnv* env, jobject self, jstring name) {
    return npExternalFieldLookup(env, self, name, true);
}
jobject JNICALL npExternalGetEventOut(JNIEnv* env, jobject self, jstring name) {
    return npExternalFieldLookup(env, self, name, false);
}

// Does nothing because the hold of an event object is released with the world, not by the applet.
void JNICALL npExternalNothing(JNIEnv*, jobject) {}
// Registered with an empty body so that the Java declaration links. Observers are set up through
// npEventOutAdvise.
void JNICALL npExternalAdviseIE(JNIEnv*, jobject, jint, jobject) {}

// ---- node-valued eventIns

// The node of a vrml.external.Node argument; null for anything else or a
// node already let go.
YpNode* npExternalNodeArg(JNIEnv* env, jobject value) {
    // The class is tested first because the identifier field is only known to exist on these
    // objects. A wrapper that was freed holds a zero handle and so comes out as null too.
    if (!npIsInstance(env, value, "vrml/external/Node")) return nullptr;
    return npGetHandle<YpNode>(env, value, "identifier");
}

// Reports the refusal twice: as a warning in the log and as an exception pending for Java. The
// callers do no more work after it.
void npExternalIllegal(JNIEnv* env, uint32_t id, const char* text) {
    npJavaWarning(id, "%s", text);
    npThrow(env, "java/lang/IllegalArgumentException", text);
}

void JNICALL npEventInSFNodeSetValue(JNIEnv* env, jobject self, jobject value) {
    YpNode* node = npExternalNodeArg(env, value);
    // A bad argument is reported even if the world is gone, because it is tested before the event
    // object. With a good argument and no world the call does nothing.
    if (!node) return npExternalIllegal(env, 0x80000474, "SFNode::setValue: illegal argument");
    const NpExternalField f = npExternalFieldOf(env, self);
    // Sending the value and asking for a redraw happen in one task, and only if the field is still
    // a node field, so a dead object asks for no redraw.
    npOnExternalField(f, kYpSFNode, [&](YpField* field, YpNodeFields* block) {
        ypSFNodeSetValueAsEventIn(field, block, f.index, node);
        f.scene->requestRedraw(0);
    });
}

void JNICALL npEventInMFNodeSetValue(JNIEnv* env, jobject self, jobjectArray values) {
    const char* text = "MFNode::setValue: illegal argument";
    if (!values) return npExternalIllegal(env, 0x80000472, text);
    const jsize n = env->GetArrayLength(values);
    // Filled completely before anything is sent, so an array with one bad element changes nothing.
    // An array of length 0 is valid and sends an empty list.
    std::vector<YpNode*> nodes;
    nodes.reserve(size_t(n));
    for (jsize k = 0; k < n; ++k) {
        jobject element = env->GetObjectArrayElement(values, k);
        YpNode* node = npExternalNodeArg(env, element);
        // Released before the test, so the early return leaks nothing. The Java array still refers
        // to the element.
        if (element) env->DeleteLocalRef(element);
        // An element that is no node is refused like a missing array.
        if (!node) return npExternalIllegal(env, 0x80000472, text);
        nodes.push_back(node);
    }
    const NpExternalField f = npExternalFieldOf(env, self);
    npOnExternalField(f, kYpMFNode, [&](YpField* field, YpNodeFields* block) {
        ypMFNodeSetValueAsEventIn(field, block, f.index, int(nodes.size()), nodes.data());
        f.scene->requestRedraw(0);
    });
}

void JNICALL npEventInMFNodeSet1Value(JNIEnv* env, jobject self, jint index, jobject value) {
    const char* text = "MFNode::set1Value: illegal argument";
    YpNode* node = npExternalNodeArg(env, value);
    if (!node) return npExternalIllegal(env, 0x80000473, text);
    const NpExternalField f = npExternalFieldOf(env, self);
    // Starts true so that a task that did not run, because the world or the field is gone, is not
    // reported as a bad index.
    bool inside = true;
    npOnExternalField(f, kYpMFNode, [&](YpField* field, YpNodeFields* block) {
        // Brings the field up to date before its count is read, so that the index is judged
        // against the current list.
        ypUpdate(field, block, f.index);
        // The list does not grow through an index past its end.
        inside = index >= 0 && index < static_cast<YpMFNode*>(field)->getCount();
        if (!inside) return;
        // With a count of 3 the indexes 0 to 2 get here, while 3 and -1 are refused.
        ypMFNodeSet1ValueAsEventIn(field, block, f.index, index, node);
        f.scene->requestRedraw(0);
    });
    // Thrown after the task and not inside it, because this env is valid only on the calling
    // thread.
    if (!inside) npExternalIllegal(env, 0x80000473, text);
}

// ---- eventOuts

jint JNICALL npEventOutGetSize(JNIEnv* env, jobject self) {
    const NpExternalField f = npExternalFieldOf(env, self);
    // Stays 0 if the world is gone, the field is single-valued or its type has no external class,
    // so Java sees an empty list and no exception.
    int size = 0;
    if (!f.node) return 0;
    // The shared helper npOnExternalField is not used here because it asks for one exact type,
    // while this native serves every multi-valued one.
    npRunOnManager(f.scene, [&] {
        YpNodeFields* block = f.node->getFieldBlock();
        YpField* field = ypGetField(block, f.index);
        if (!field || !field->isMField() || !npExternalType(field->getType())) return;
        ypUpdate(field, block, f.index);
        size = static_cast<YpMField*>(field)->getCount();
    });
    return size;
}

jobject JNICALL npEventOutSFNodeGetValue(JNIEnv* env, jobject self) {
    const NpExternalField f = npExternalFieldOf(env, self);
    YpNode* node = nullptr;
    npOnExternalField(f, kYpSFNode, [&](YpField* field, YpNodeFields* block) {
        node = ypSFNodeGetValue(field, block, f.index);
        // Taken on the manager thread, while the field still keeps the node alive. npExternalNode
        // then passes this reference to the wrapper.
        if (node) node->ref();
    });
    // A field without a node gives a Java null here, unlike get1Value, which wraps an empty
    // element.
    return node ? npExternalNode(env, node, f.scene) : nullptr;
}

jobjectArray JNICALL npEventOutMFNodeGetValue(JNIEnv* env, jobject self) {
    const NpExternalField f = npExternalFieldOf(env, self);
    // Stays empty if the world is gone, so Java then gets an array of length 0.
    std::vector<YpNode*> nodes;
    npOnExternalField(f, kYpMFNode, [&](YpField* field, YpNodeFields* block) {
        ypUpdate(field, block, f.index);
        auto* list = static_cast<YpMFNode*>(field);
        for (int k = 0; k < list->getCount(); ++k) {
            YpNode* node = list->get1Value(k);
            if (node) node->ref();
            // Null elements are kept so that positions match: [a, null, c] becomes a Java array of
            // length 3 with null in the middle.
            nodes.push_back(node);
        }
    });
    // Releases the references that no wrapper has taken over, from the given index to the end, on
    // the scene's thread.
    auto drop = [&](size_t first) {
        npRunOnManager(f.scene, [&] {
            for (size_t k = first; k < nodes.size(); ++k)
                if (nodes[k]) nodes[k]->unref();
        });
    };
    jclass nodeClass = env->FindClass("vrml/external/Node");
    jobjectArray array =
        nodeClass ? env->NewObjectArray(jsize(nodes.size()), nodeClass, nullptr) : nullptr;
    if (nodeClass) env->DeleteLocalRef(nodeClass);
    if (!array) {
        drop(0);
        return nullptr;
    }
    for (size_t k = 0; k < nodes.size(); ++k) {
        if (!nodes[k]) continue;
        YpNode* node = nodes[k];
        // The slot is emptied because npExternalNode takes over the reference whether it succeeds
        // or fails. Releasing the slot as well would drop the node twice.
        nodes[k] = nullptr;
        jobject wrapper = npExternalNode(env, node, f.scene);
        if (!wrapper) {
            // The nodes before k belong to their wrappers and node k was already dropped, so the
            // release starts at the next one.
            drop(k + 1);
            return nullptr;
        }
        env->SetObjectArrayElement(array, jsize(k), wrapper);
        env->DeleteLocalRef(wrapper);
    }
    return array;
}

jobject JNICALL npEventOutMFNodeGet1Value(JNIEnv* env, jobject self, jint index) {
    const NpExternalField f = npExternalFieldOf(env, self);
    YpNode* node = nullptr;
    // Starts false, the opposite of set1Value, so an object whose world is gone also ends in the
    // out of range exception, since there is no element to return.
    bool inside = false;
    npOnExternalField(f, kYpMFNode, [&](YpField* field, YpNodeFields* block) {
        ypUpdate(field, block, f.index);
        auto* list = static_cast<YpMFNode*>(field);
        // Index 3 in a list of 3 fails and the exception reads "MFNode::get1Value: index 3 out of
        // range".
        inside = index >= 0 && index < list->getCount();
        if (!inside) return;
        node = list->get1Value(index);
        if (node) node->ref();
    });
    if (!inside) {
        npThrow(env, "java/lang/ArrayIndexOutOfBoundsException",
                ("MFNode::get1Value: index " + std::to_string(index) + " out of range").c_str());
        return nullptr;
    }
    // An empty element gives a wrapper of no node.
    return npExternalNode(env, node, f.scene);
}

// What an observer record keeps alive in Java: the eventOut object, the
// observer and the user data, as global references released with the
// record (when the world goes).
struct NpObserverRefs {
    // Global references, because local ones end when the registering native returns, while the
    // callbacks come later and on other calls.
    jobject eventOut = nullptr;
    jobject observer = nullptr;
    jobject data = nullptr;
    // Has to be spelled out: declaring the copy constructor, even as deleted, removes the implicit
    // default one.
    NpObserverRefs() = default;
    // Copies are forbidden because two objects with the same references would delete them twice.
    // Sharing goes through shared_ptr instead.
    NpObserverRefs(const NpObserverRefs&) = delete;
    NpObserverRefs& operator=(const NpObserverRefs&) = delete;
    ~NpObserverRefs() {
        // The last owner may let go on any thread, so the environment is fetched here and not
        // stored. Without one, the references are left as they are.
        JNIEnv* env = npJavaEnv();
        if (!env) return;
        for (jobject o : {eventOut, observer, data})
            if (o) env->DeleteGlobalRef(o);
    }
};

// Runs on whichever thread the caller chose and needs a Java environment there. The observer may
// be null, which makes the call do nothing.
void npFireObserver(const std::shared_ptr<NpObserverRefs>& refs, double seconds) {
    JNIEnv* env = npJavaEnv();
    if (!env || !refs->observer) return;
    jclass c = env->GetObjectClass(refs->observer);
    // Looked up on the class of the observer itself, since any Java class may implement the
    // interface. The signature passes the eventOut, the time as a double and the user data, in
    // that order.
    jmethodID callback =
        env->GetMethodID(c, "callback", "(Lvrml/external/field/EventOut;DLjava/lang/Object;)V");
    env->DeleteLocalRef(c);
    if (callback)
        env->CallVoidMethod(refs->observer, callback, refs->eventOut, seconds, refs->data);
    // Applet code may throw. The exception ends here so that it does not stay pending in engine
    // code that knows nothing of Java.
    npClearException(env);
}

void JNICALL npEventOutAdvise(JNIEnv* env, jobject self, jobject observer, jobject data) {
    const NpExternalField f = npExternalFieldOf(env, self);
    // The clock and the observer list are taken from the scene manager, so a context of another
    // kind cannot be observed and the call ends quietly.
    auto* scene = dynamic_cast<YpSceneManager*>(f.scene);
    if (!f.node || !scene) return;
    // Shared by the stored record and by callbacks still waiting to run, so the Java objects stay
    // reachable until the last of them is done.
    auto refs = std::make_shared<NpObserverRefs>();
    refs->eventOut = env->NewGlobalRef(self);
    refs->observer = observer ? env->NewGlobalRef(observer) : nullptr;
    refs->data = data ? env->NewGlobalRef(data) : nullptr;
    // Null when the host is not a plugin instance, in which case the callback is tried on the
    // thread the event came on.
    auto* instance = dynamic_cast<NpPluginInstance*>(scene->getHostServices());
    // On the manager thread after the cascade: straight into Java when the
    // thread has a Java environment, else on the browser's thread.
    auto fire = [refs, scene, instance] {
        // Read before the callback is handed over, so a delayed call still reports the time of the
        // event and not that of its delivery.
        const double seconds = scene->getCurrentTime().getSeconds();
        if (npnGetJavaEnv() || !instance) return npFireObserver(refs, seconds);
        // The waiting call captures refs by value, so it stays valid even if the observer record
        // is removed in the meantime.
        instance->callOnBrowserThread(
            [refs, seconds] {
                npFireObserver(refs, seconds);
                return 1u;
            },
            false);
    };
    // Copied out so that the registration needs only the node and the index, not the whole handle
    // set.
    const int index = f.index;
    YpNode* node = f.node;
    npRunOnManager(scene, [&] {
        std::shared_ptr<YpEventObservers> observers = scene->getEventObservers();
        // Without an observer list nothing is stored. The last copies of refs then end with this
        // function and free the global references.
        if (observers) observers->add(node, index, fire);
    });
}

#define NP_NATIVE(name, signature, function) \
    { const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function) }

// These natives are instance methods, so each function takes the Java object itself as its second
// parameter, where the static ones take a jclass.
const JNINativeMethod kNpExternalBrowserMethods[] = {
    NP_NATIVE("getNode", "(Ljava/lang/String;)Lvrml/external/Node;", npExternalGetNode)};
const JNINativeMethod kNpExternalNodeMethods[] = {
    NP_NATIVE("getType", "()Ljava/lang/String;", npExternalNodeGetType),
    NP_NATIVE("freeResources", "()V", npExternalNodeFreeResources),
    NP_NATIVE("getEventIn", "(Ljava/lang/String;)Lvrml/external/field/EventIn;",
              npExternalGetEventIn),
    NP_NATIVE("getEventOut", "(Ljava/lang/String;)Lvrml/external/field/EventOut;",
              npExternalGetEventOut)};
const JNINativeMethod kNpEventInMethods[] = {NP_NATIVE("freeResources", "()V", npExternalNothing)};
const JNINativeMethod kNpEventOutMethods[] = {
    NP_NATIVE("freeResources", "()V", npExternalNothing),
    NP_NATIVE("adviseNative", "(Lvrml/external/field/EventOutObserver;Ljava/lang/Object;)V",
              npEventOutAdvise),
    NP_NATIVE("adviseNativeIE", "(ILjava/lang/Object;)V", npExternalAdviseIE)};
// Belongs to the common class of the multi-valued eventOuts, so one function answers for all of
// them and must not assume an element type.
const JNINativeMethod kNpEventOutMFieldMethods[] = {NP_NATIVE("getSize", "()I", npEventOutGetSize)};
const JNINativeMethod kNpEventInSFNodeMethods[] = {
    NP_NATIVE("setValue", "(Lvrml/external/Node;)V", npEventInSFNodeSetValue)};
const JNINativeMethod kNpEventInMFNodeMethods[] = {
    NP_NATIVE("setValue", "([Lvrml/external/Node;)V", npEventInMFNodeSetValue),
    NP_NATIVE("set1Value", "(ILvrml/external/Node;)V", npEventInMFNodeSet1Value)};
const JNINativeMethod kNpEventOutSFNodeMethods[] = {
    NP_NATIVE("getValue", "()Lvrml/external/Node;", npEventOutSFNodeGetValue)};
const JNINativeMethod kNpEventOutMFNodeMethods[] = {
    NP_NATIVE("getValue", "()[Lvrml/external/Node;", npEventOutMFNodeGetValue),
    NP_NATIVE("get1Value", "(I)Lvrml/external/Node;", npEventOutMFNodeGet1Value)};

// Takes the size from the array, so methods must be the array itself: with a pointer the count
// would be wrong without an error.
#define NP_CLASS(name, methods) \
    { name, methods, int(sizeof(methods) / sizeof(methods[0])) }
// Natives are bound to the class that declares them, so inherited ones are listed once at the base
// class, as with freeResources for all eventIns.
const NpNativeClass kNpExternalClasses[] = {
    NP_CLASS("vrml/external/Browser", kNpExternalBrowserMethods),
    NP_CLASS("vrml/external/Node", kNpExternalNodeMethods),
    NP_CLASS("vrml/external/field/EventIn", kNpEventInMethods),
    NP_CLASS("vrml/external/field/EventOut", kNpEventOutMethods),
    NP_CLASS("vrml/external/field/EventOutMField", kNpEventOutMFieldMethods),
    NP_CLASS("vrml/external/field/EventInSFNode", kNpEventInSFNodeMethods),
    NP_CLASS("vrml/external/field/EventInMFNode", kNpEventInMFNodeMethods),
    NP_CLASS("vrml/external/field/EventOutSFNode", kNpEventOutSFNodeMethods),
    NP_CLASS("vrml/external/field/EventOutMFNode", kNpEventOutMFNodeMethods),
};

// ---- vrml.nimbra.Browser.getBrowserType

jboolean JNICALL npBrowserGetBrowserType(JNIEnv* env, jclass, jobject) {
    npCheckJavaClasses(env, false);
    // Without a browser the classes serve a program that embeds the engine.
    if (!npBrowserTable()) return JNI_FALSE;
    // The applet argument is not used: the scene is the current one of the first application
    // object, and null links on the way simply mean that there is nothing to wait for.
    YpApp* app = ypGetApp(0);
    YpScene* scene = app ? app->getCurrentScene() : nullptr;
    npAwaitWorld(scene ? scene->getSceneManager() : nullptr);
    return JNI_TRUE;
}

// A second table for the same Java class as the scene operations, handed out by
// npBrowserTypeNatives.
const JNINativeMethod kNpBrowserTypeMethods[] = {
    NP_NATIVE("getBrowserType", "(Ljava/applet/Applet;)Z", npBrowserGetBrowserType)};

}  // namespace

// A null scene asks whether any instance has applets at all. An entry counts even before its first
// applet is in the list, so an applet that is just starting is seen too.
bool npAppletsIn(YpExecutionContext* scene) {
    std::lock_guard<std::mutex> lock(npAppletMutex);
    for (const auto& entry : npApplets()) {
        YpExecutionContext* peerScene = npSceneOfInstance(entry.first);
        if (!scene || (peerScene && peerScene == scene)) return true;
    }
    return false;
}

YpExecutionContext* npAppletScene(JNIEnv* env, jobject browser) {
    // Tested before getPeer is called, so an object of another class gives null without a lookup.
    if (!npIsInstance(env, browser, "vrml/external/Browser")) return nullptr;
    YpSceneManager* scene = npPeerScene(env, browser);
    // The exception stays pending for the Java caller, and the wait for the world is skipped.
    if (env->ExceptionCheck()) return nullptr;
    npAwaitWorld(scene);
    return scene;
}

void npExternalNatives(const NpNativeClass** classes, int* count) {
    *classes = kNpExternalClasses;
    *count = int(sizeof(kNpExternalClasses) / sizeof(kNpExternalClasses[0]));
}

void npBrowserTypeNatives(const NpNativeClass** classes, int* count) {
    // Static inside the function, so the pointer handed out stays valid after the return.
    static const NpNativeClass table[] = {NP_CLASS("vrml/nimbra/Browser", kNpBrowserTypeMethods)};
    *classes = table;
    *count = 1;
}

// Starts an applet class (a local file: or plain-path class URL ending in
// ".class") beside the instance; 1, or 0 with the reason in `error`.
extern "C" __attribute__((visibility("default"))) int NpJavaStartApplet(
    NPP npp, const char* classUrl, const char* documentUrl, const char* const* names,
    const char* const* values, int count, char* error, int errorSize) {
    JNIEnv* env = npJavaEnv();
    // The comma expression writes the reason and then yields 0, so each refusal is a single
    // statement.
    if (!env) return npCopyError("no Java VM runs", error, errorSize), 0;
    // A negative count is refused because it would size the frame and the arrays below. With a
    // count of 0 the two lists may be null.
    if (!npp || !npp->pdata || !classUrl || !documentUrl || count < 0 ||
        (count > 0 && (!names || !values)))
        return npCopyError("bad applet arguments", error, errorSize), 0;
    std::string folder, className;
    if (!msJavaSplitClassUrl(classUrl, &folder, &className))
        return npCopyError(std::string("not a class file: ") + classUrl, error, errorSize), 0;
    // Applets come from this machine only: code fetched from elsewhere would
    // run unchecked.
    if (folder.rfind("file:", 0) != 0)
        return npCopyError(std::string("applets load from local files only: ") + classUrl, error,
                           errorSize),
               0;
    // Each parameter leaves two local strings, and 16 more places cover the classes, arrays and
    // other strings: 3 parameters ask for 22. The frame also frees them all at once at the end.
    if (env->PushLocalFrame(count * 2 + 16) != JNI_OK) {
        env->ExceptionClear();
        return npCopyError("no Java memory", error, errorSize), 0;
    }
    {
        // The entry has to exist before the applet runs, because its own start may already ask for
        // nodes and needs a live peer. The lock covers only this step: Java calls back into
        // npSceneOfPeer, which takes the same mutex and would otherwise block forever.
        std::lock_guard<std::mutex> lock(npAppletMutex);
        npApplets()[npp];
    }
    // What the applet makes goes with the instance's world.
    npWatchWorld(npSceneOfInstance(npp));
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray n = stringClass ? env->NewObjectArray(count, stringClass, nullptr) : nullptr;
    jobjectArray v = stringClass ? env->NewObjectArray(count, stringClass, nullptr) : nullptr;
    // If either array could not be made, the loop and the start are both skipped, and the pending
    // exception becomes the reason given below.
    for (int i = 0; n && v && i < count; ++i) {
        // A null name or value is passed as an empty string, so both arrays keep the same length
        // and pairs stay together.
        env->SetObjectArrayElement(n, i, npNewString(env, names[i] ? names[i] : ""));
        env->SetObjectArrayElement(v, i, npNewString(env, values[i] ? values[i] : ""));
    }
    jclass runner = env->FindClass("vrml/nimbra/AppletRunner");
    jmethodID start = runner ? env->GetStaticMethodID(
                                   runner, "start",
                                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                                   "[Ljava/lang/String;[Ljava/lang/String;J)Ljava/applet/Applet;")
                             : nullptr;
    jobject applet = nullptr;
    if (start && n && v)
        applet = env->CallStaticObjectMethod(
            runner, start, npNewString(env, folder.c_str()), npNewString(env, className.c_str()),
            npNewString(env, documentUrl), n, v, jlong(reinterpret_cast<intptr_t>(npp)));
    // Taken at once, because the exception has to be cleared before the calls that follow and its
    // text is needed for the error.
    const std::string why = npTakeExceptionText(env);
    // The global reference must be made before the frame is popped, since that ends the local one.
    jobject held = applet ? env->NewGlobalRef(applet) : nullptr;
    env->PopLocalFrame(nullptr);
    std::lock_guard<std::mutex> lock(npAppletMutex);
    // Looked up again under the lock, because the map was open to other threads while Java ran.
    auto& list = npApplets()[npp];
    if (held) {
        list.push_back(held);
        return 1;
    }
    // Only an entry without any applet is removed. If a second applet fails to start, the first
    // one keeps its peer.
    if (list.empty()) npApplets().erase(npp);
    // An empty reason means that start returned null without throwing, which is reported as "no
    // applet".
    npCopyError("the applet " + className + " did not start: " + (why.empty() ? "no applet" : why),
                error, errorSize);
    return 0;
}

// Stops the instance's applets; the instance is no peer after.
extern "C" __attribute__((visibility("default"))) void NpJavaStopApplets(NPP npp) {
    std::vector<jobject> applets;
    {
        std::lock_guard<std::mutex> lock(npAppletMutex);
        auto it = npApplets().find(npp);
        if (it == npApplets().end()) return;
        // A copy, so that the Java stop calls run without the lock. The entry stays in the map
        // meanwhile, so an applet can still reach its scene while it stops.
        applets = it->second;
    }
    // May be null if no Java VM runs. The stop calls are then skipped, but the entry is still
    // erased and the world is still let go.
    JNIEnv* env = npJavaEnv();
    jclass runner = env ? env->FindClass("vrml/nimbra/AppletRunner") : nullptr;
    jmethodID stop =
        runner ? env->GetStaticMethodID(runner, "stop", "(Ljava/applet/Applet;)V") : nullptr;
    for (jobject applet : applets) {
        if (stop) env->CallStaticVoidMethod(runner, stop, applet);
        // Cleared after each applet, so that one that throws while stopping does not keep the next
        // from being stopped.
        if (env) npClearException(env);
    }
    if (runner) env->DeleteLocalRef(runner);
    YpExecutionContext* scene = nullptr;
    {
        // Erasing under this lock is the counterpart of npRegisterHoldOfPeer: once it is done no
        // further hold can be registered for this scene, so letting go of the world afterwards
        // meets a fixed set.
        std::lock_guard<std::mutex> lock(npAppletMutex);
        scene = npSceneOfInstance(npp);
        npApplets().erase(npp);
    }
    if (env)
        for (jobject applet : applets) env->DeleteGlobalRef(applet);
    // No peer now, so no new holds: what the event objects and other values
    // still reach goes with the world, on its thread, once its Scripts are
    // gone too.
    if (scene && !npRunOnManager(scene, [scene] { npJavaWorldLetGo(scene); }))
        npJavaWorldLetGo(scene);
}
