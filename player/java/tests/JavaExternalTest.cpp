// What an applet reaches through its vrml.external.Browser: named nodes,
// their eventIns and eventOuts by name and kind, values both ways, node
// values, the browser calls with their refusals, and eventOut observers.

#include "JavaTestSupport.h"

#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace {

// Drives the Java classes an applet uses to reach a world and compares what they return or throw
// with the scene's own nodes and fields. The fixture starts an applet beside this world and keeps
// its browser; a test gets nodes from the browser, eventIns and eventOuts from the nodes, and
// sends or reads values through those. Node objects hold references that freeResources gives back,
// and event objects have holds of their own that last until Java collects them or the host goes.
// Exceptions stay pending until takeJavaException collects them.
const char* const kExternalWorld =
    "DEF T Transform { translation 1 2 3 }\n"
    "DEF G Group {}\n"
    "DEF SH Shape { geometry DEF TX Text { string [ \"a\" \"b\" \"c\" ] } }\n"
    "DEF TS TimeSensor { loop TRUE cycleInterval 100 }\n"
    "DEF W TimeSensor { enabled FALSE }\n"
    "DEF S Script { eventOut MFTime times }\n"
    "ROUTE TS.time TO W.set_startTime\n";

class JavaExternalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.open(kExternalWorld));
        std::string error;
        jobject applet = startProbeApplet(world, {}, &error);
        ASSERT_NE(applet, nullptr) << error;
        browser = externalBrowser(env(), applet);
        // Taken here so that a failure to get the browser shows in the set-up and does not leave
        // an exception pending for the test.
        ASSERT_EQ(takeJavaException(env()), "");
    }

    JNIEnv* env() { return JavaWorld::env(); }
    // A null pointer becomes a Java null, so a test can tell a missing name from an empty one.
    jstring text(const char* s) { return s ? env()->NewStringUTF(s) : nullptr; }
    // The arguments go on to JNI as they are, so their number and types must fit the signature;
    // nothing checks this. The method is looked up on the object's own class, which lets one
    // helper serve node, event and browser objects.
    jobject call(jobject object, const char* method, const char* signature, ...) {
        va_list args;
        va_start(args, signature);
        jclass c = env()->GetObjectClass(object);
        jobject result =
            env()->CallObjectMethodV(object, env()->GetMethodID(c, method, signature), args);
        va_end(args);
        return result;
    }
    // The same for methods without a result. A nullptr among the arguments arrives in Java as
    // null.
    void callVoid(jobject object, const char* method, const char* signature, ...) {
        va_list args;
        va_start(args, signature);
        jclass c = env()->GetObjectClass(object);
        env()->CallVoidMethodV(object, env()->GetMethodID(c, method, signature), args);
        va_end(args);
    }
    // Each successful call takes a reference on the node, so the object is to be paired with
    // freeResources.
    jobject getNode(const char* name) {
        return call(browser, "getNode", "(Ljava/lang/String;)Lvrml/external/Node;", text(name));
    }
    jobject eventIn(jobject node, const char* name) {
        return call(node, "getEventIn", "(Ljava/lang/String;)Lvrml/external/field/EventIn;",
                    text(name));
    }
    jobject eventOut(jobject node, const char* name) {
        return call(node, "getEventOut", "(Ljava/lang/String;)Lvrml/external/field/EventOut;",
                    text(name));
    }
    // The class of an object is itself a Java object, so its getName can be called like any other
    // method. It gives the dotted form, such as "vrml.external.Node".
    std::string className(jobject object) {
        if (!object) return "(null)";
        jobject c = env()->GetObjectClass(object);
        return javaText(env(), call(c, "getName", "()Ljava/lang/String;"));
    }
    std::string typeOf(jobject node) {
        return javaText(env(), call(node, "getType", "()Ljava/lang/String;"));
    }
    // The objects in the array hold references too and are to be freed one by one.
    jobjectArray fromString(const char* vrml) {
        return static_cast<jobjectArray>(call(browser, "createVrmlFromString",
                                              "(Ljava/lang/String;)[Lvrml/external/Node;",
                                              text(vrml)));
    }

    JavaWorld world;
    jobject browser = nullptr;
};

TEST_F(JavaExternalTest, NodesByNameAreHeldUntilFreed) {
    const std::string invalid = "vrml.external.exception.InvalidNodeException: ";
    // An empty name and a null one below get the same message; an unknown name gets one that
    // quotes it.
    getNode("");
    EXPECT_EQ(takeJavaException(env()), invalid + "Browser::getNode: node name is null.");
    EXPECT_TRUE(world.logged("Browser::getNode: node name is null."));
    getNode(nullptr);
    EXPECT_EQ(takeJavaException(env()), invalid + "Browser::getNode: node name is null.");
    getNode("Nope");
    EXPECT_EQ(takeJavaException(env()),
              invalid + "Browser::getNode: Node Nope not found in database");

    YpNode* t = world.node("T");
    // The count is compared with this starting value, since the world holds references of its own.
    const int before = t->getRefCount();
    jobject a = getNode("T");
    jobject b = getNode("T");
    ASSERT_EQ(takeJavaException(env()), "");
    EXPECT_EQ(className(a), "vrml.external.Node");
    EXPECT_EQ(typeOf(a), "Transform");
    // Two lookups of the same node give two objects with a reference each. Freeing a twice brings
    // the count to one above the start, and freeing b brings it back to the start.
    EXPECT_EQ(t->getRefCount(), before + 2);
    callVoid(a, "freeResources", "()V");
    // A second release of the same object lets go of nothing more.
    callVoid(a, "freeResources", "()V");
    EXPECT_EQ(t->getRefCount(), before + 1);
    callVoid(b, "freeResources", "()V");
    EXPECT_EQ(t->getRefCount(), before);
}

TEST_F(JavaExternalTest, EventsByNameComeInTheClassOfTheirTypeAndKind) {
    struct Case {
        const char* node;
        const char* name;
        bool in;
        // One text serves both outcomes, so a row that should be refused fails if it returns an
        // object, and the other way round.
        const char* result;  // the class, or the exception
    };
    const std::string ext = "vrml.external.";
    // A field open both ways answers to its plain name and to its set_ or _changed form.
    // fraction_changed only goes out and set_startTime only goes in, so asking for the other kind
    // is refused. S.times does exist, but no Java object can be made for an MFTime eventOut.
    const Case cases[] = {
        {"T", "translation", true, "vrml.external.field.EventInSFVec3f"},
        {"T", "set_translation", true, "vrml.external.field.EventInSFVec3f"},
        {"T", "translation", false, "vrml.external.field.EventOutSFVec3f"},
        {"T", "translation_changed", false, "vrml.external.field.EventOutSFVec3f"},
        {"G", "children", false, "vrml.external.field.EventOutMFNode"},
        {"TX", "string", false, "vrml.external.field.EventOutMFString"},
        {"TS", "fraction_changed", true,
         "vrml.external.exception.InvalidEventInException: EventIn is invalid\n"},
        {"TS", "set_startTime", false,
         "vrml.external.exception.InvalidEventOutException: EventOut is invalid\n"},
        {"T", "nope", true,
         "vrml.external.exception.InvalidEventInException: EventIn is invalid\n"},
        {"S", "times", false,
         "vrml.external.exception.InvalidEventOutException: Couldn't create the java object for "
         "the eventOut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + "." + c.name);
        jobject node = getNode(c.node);
        ASSERT_EQ(takeJavaException(env()), "");
        jobject field = c.in ? eventIn(node, c.name) : eventOut(node, c.name);
        const std::string thrown = takeJavaException(env());
        // An empty text means that nothing was thrown, and only then is the returned object looked
        // at.
        EXPECT_EQ(thrown.empty() ? className(field) : thrown, c.result);
        callVoid(node, "freeResources", "()V");
    }
    jobject t = getNode("T");
    jobject in = eventIn(t, "translation");
    jclass c = env()->GetObjectClass(in);
    EXPECT_EQ(env()->CallIntMethod(in, env()->GetMethodID(c, "getType", "()I")), 18);
    callVoid(t, "freeResources", "()V");
}

TEST_F(JavaExternalTest, ValuesGoInAsEventsAndComeOutOfEventOuts) {
    jobject t = getNode("T");
    jobject in = eventIn(t, "set_translation");
    jfloatArray v = env()->NewFloatArray(3);
    const float xyz[] = {4, 5, 6};
    env()->SetFloatArrayRegion(v, 0, 3, xyz);
    // The value goes in as an event, and the world's field is then read directly to show that it
    // arrived.
    callVoid(in, "setValue", "([F)V", v);
    ASSERT_EQ(takeJavaException(env()), "");
    YpField* translation = world.field("T", "translation");
    // Fields are read on the scene's manager thread, so that a frame cannot change them meanwhile.
    world.onManager([&] {
        auto* f = static_cast<YpSFVec3f*>(translation);
        EXPECT_EQ(f->value[0], 4);
        EXPECT_EQ(f->value[2], 6);
    });
    // The return type is part of the signature: "()[F" finds the getValue that returns floats.
    auto out = static_cast<jfloatArray>(call(eventOut(t, "translation"), "getValue", "()[F"));
    ASSERT_NE(out, nullptr);
    float read[3] = {};
    env()->GetFloatArrayRegion(out, 0, 3, read);
    EXPECT_EQ(read[1], 5);

    jobject strings = eventOut(getNode("TX"), "string");
    jclass c = env()->GetObjectClass(strings);
    EXPECT_EQ(env()->CallIntMethod(strings, env()->GetMethodID(c, "getSize", "()I")), 3);
    // Indexes count from 0, so 1 is the second of "a", "b", "c".
    EXPECT_EQ(javaText(env(), env()->CallObjectMethod(
                                  strings,
                                  env()->GetMethodID(c, "get1Value", "(I)Ljava/lang/String;"), 1)),
              "b");
    callVoid(t, "freeResources", "()V");
}

TEST_F(JavaExternalTest, NodeValuesAreCheckedAndKeepTheirReferences) {
    jobject g = getNode("G");
    jobject children = eventIn(g, "children");
    jobjectArray made = fromString("Group {} Shape {}");
    ASSERT_EQ(takeJavaException(env()), "");
    ASSERT_NE(made, nullptr);
    // G starts out empty, so the two nodes made from text are all its children afterwards.
    callVoid(children, "setValue", "([Lvrml/external/Node;)V", made);
    ASSERT_EQ(takeJavaException(env()), "");
    YpField* list = world.field("G", "children");
    int count = 0;
    world.onManager([&] { count = static_cast<YpMFNode*>(list)->getCount(); });
    EXPECT_EQ(count, 2);

    const std::string illegal = "java.lang.IllegalArgumentException: ";
    jclass nodeClass = env()->FindClass("vrml/external/Node");
    // Both slots are filled with the first node and the second is then cleared. One null among
    // good nodes is enough to refuse the whole array.
    jobjectArray withHole =
        env()->NewObjectArray(2, nodeClass, env()->GetObjectArrayElement(made, 0));
    env()->SetObjectArrayElement(withHole, 1, nullptr);
    callVoid(children, "setValue", "([Lvrml/external/Node;)V", withHole);
    EXPECT_EQ(takeJavaException(env()), illegal + "MFNode::setValue: illegal argument");
    callVoid(children, "set1Value", "(ILvrml/external/Node;)V", 0, nullptr);
    EXPECT_EQ(takeJavaException(env()), illegal + "MFNode::set1Value: illegal argument");
    // The node is good here; it is the negative index that is refused, with the same message as
    // the null node above.
    callVoid(children, "set1Value", "(ILvrml/external/Node;)V", -1,
             env()->GetObjectArrayElement(made, 0));
    EXPECT_EQ(takeJavaException(env()), illegal + "MFNode::set1Value: illegal argument");
    world.onManager([&] { count = static_cast<YpMFNode*>(list)->getCount(); });
    // Still two children: a refused call changes nothing in the field.
    EXPECT_EQ(count, 2);

    // Reading makes new Java objects for the nodes, so this array is freed at the end beside the
    // one that was sent. The order is kept, with Shape at index 1.
    jobject out = eventOut(g, "children");
    auto read = static_cast<jobjectArray>(call(out, "getValue", "()[Lvrml/external/Node;"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(env()->GetArrayLength(read), 2);
    EXPECT_EQ(typeOf(env()->GetObjectArrayElement(read, 1)), "Shape");
    // The last child is at index 1, so 2 is one past the end. Only the start of the exception's
    // text is compared, which is what rfind from position 0 does.
    call(out, "get1Value", "(I)Lvrml/external/Node;", 2);
    EXPECT_EQ(takeJavaException(env()).rfind("java.lang.ArrayIndexOutOfBoundsException", 0), 0u);

    jobject shape = getNode("SH");
    jobjectArray appearance = fromString("Appearance {}");
    callVoid(eventIn(shape, "appearance"), "setValue", "(Lvrml/external/Node;)V",
             env()->GetObjectArrayElement(appearance, 0));
    ASSERT_EQ(takeJavaException(env()), "");
    jobject got = call(eventOut(shape, "appearance"), "getValue", "()Lvrml/external/Node;");
    EXPECT_EQ(typeOf(got), "Appearance");
    // Null is refused for a single node field as well, so this call cannot be used to empty the
    // field.
    callVoid(eventIn(shape, "appearance"), "setValue", "(Lvrml/external/Node;)V", nullptr);
    EXPECT_EQ(takeJavaException(env()), illegal + "SFNode::setValue: illegal argument");

    // Every wrapper lets go of its node; the world frees the rest (checked
    // by the address sanitizer when the world goes).
    for (jobjectArray a : {made, read, appearance})
        for (jsize k = 0; k < env()->GetArrayLength(a); ++k)
            callVoid(env()->GetObjectArrayElement(a, k), "freeResources", "()V");
    for (jobject n : {g, shape, got}) callVoid(n, "freeResources", "()V");
    EXPECT_EQ(takeJavaException(env()), "");
}

TEST_F(JavaExternalTest, BrowserCallsOfAnAppletThrowItsExceptions) {
    jobject t = getNode("T");
    jobject g = getNode("G");
    // The empty event name makes the route invalid. The applet's browser throws
    // IllegalArgumentException for it, with the message also written to the log.
    callVoid(browser, "addRoute",
             "(Lvrml/external/Node;Ljava/lang/String;Lvrml/external/Node;Ljava/lang/String;)V", t,
             text(""), g, text("addChildren"));
    EXPECT_EQ(takeJavaException(env()),
              "java.lang.IllegalArgumentException: Browser::addRoute: invalid parameters.");
    EXPECT_TRUE(world.logged("Browser::addRoute: invalid parameters."));

    // Empty text is reported as a null string, through the exception class of the external
    // package.
    fromString("");
    EXPECT_EQ(takeJavaException(env()),
              "vrml.external.exception.InvalidVrmlException: Browser::createVrmlFromString: VRML "
              "string is null.");
    EXPECT_TRUE(world.logged("Browser::createVrmlFromString: VRML string is null."));

    jobjectArray three = fromString("Group {} Shape {} Transform {}");
    ASSERT_EQ(takeJavaException(env()), "");
    ASSERT_EQ(env()->GetArrayLength(three), 3);
    const char* types[] = {"Group", "Shape", "Transform"};
    // The objects come in the order of the text and are of the external package's own node class.
    for (int k = 0; k < 3; ++k) {
        jobject n = env()->GetObjectArrayElement(three, k);
        EXPECT_EQ(className(n), "vrml.external.Node");
        EXPECT_EQ(typeOf(n), types[k]);
        callVoid(n, "freeResources", "()V");
    }
    for (jobject n : {t, g}) callVoid(n, "freeResources", "()V");
}

// Returned as a plain object; the callers cast it back to a class for their static calls.
jobject probeObserverClass(JNIEnv* env) { return env->FindClass("ProbeObserver"); }

int heardCount(JNIEnv* env) {
    auto c = static_cast<jclass>(probeObserverClass(env));
    return env->CallStaticIntMethod(c, env->GetStaticMethodID(c, "count", "()I"));
}

// One recorded call is an array: the eventOut object at 0, the time as a Double at 1, and the data
// given to advise at 2.
jobjectArray heard(JNIEnv* env, int i) {
    auto c = static_cast<jclass>(probeObserverClass(env));
    return static_cast<jobjectArray>(env->CallStaticObjectMethod(
        c, env->GetStaticMethodID(c, "get", "(I)[Ljava/lang/Object;"), i));
}

// System.gc is a request, and one run need not collect a given object, so a test that waits for a
// collection calls this repeatedly.
void runGc(JNIEnv* env) {
    jclass system = env->FindClass("java/lang/System");
    env->CallStaticVoidMethod(system, env->GetStaticMethodID(system, "gc", "()V"));
}

TEST_F(JavaExternalTest, AnObserverHearsEachEventWithItsTimeWhileTheWorldLasts) {
    auto observerClass = static_cast<jclass>(probeObserverClass(env()));
    // The records are static and would still hold calls from an earlier use of the class.
    env()->CallStaticVoidMethod(observerClass,
                                env()->GetStaticMethodID(observerClass, "clear", "()V"));
    jobject w = getNode("W");
    // The route from TS.time sets W's startTime, so each tick of the running sensor gives an event
    // on this eventOut.
    jobject watched = eventOut(w, "startTime_changed");
    jobject observer =
        env()->NewObject(observerClass, env()->GetMethodID(observerClass, "<init>", "()V"));
    jobject data = env()->NewStringUTF("user data");
    callVoid(watched, "advise", "(Lvrml/external/field/EventOutObserver;Ljava/lang/Object;)V",
             observer, data);
    ASSERT_EQ(takeJavaException(env()), "");
    // Weak references let the test watch both objects without keeping them alive; once collected,
    // they compare equal to null.
    jweak observerAlive = env()->NewWeakGlobalRef(observer);
    jweak watchedAlive = env()->NewWeakGlobalRef(watched);
    // Only the record holds the observer and the eventOut object now.
    env()->DeleteLocalRef(observer);
    env()->DeleteLocalRef(watched);
    runGc(env());
    EXPECT_FALSE(env()->IsSameObject(observerAlive, nullptr));

    // The scene's frames send the sensor's time as well: every event gives
    // one call with its own time, the frames driven here among them.
    auto timeOf = [&](int i) {
        jobject time = env()->GetObjectArrayElement(heard(env(), i), 1);
        jclass doubleClass = env()->FindClass("java/lang/Double");
        return env()->CallDoubleMethod(time, env()->GetMethodID(doubleClass, "doubleValue", "()D"));
    };
    // The time passes through unchanged, so exact equality is enough. All calls are searched
    // because frames of the scene itself may come between those driven here.
    auto heardTime = [&](double t) {
        for (int i = 0; i < heardCount(env()); ++i)
            if (timeOf(i) == t) return true;
        return false;
    };
    for (double t : {1.0, 2.0}) {
        world.frameAt(t);
        // The observer may be called some time after the frame, so the test pumps until the call
        // with this time is there.
        EXPECT_TRUE(world.pumpUntil([&] { return heardTime(t); })) << t;
    }
    // An empty function on the manager thread lets work already under way finish before the calls
    // are counted.
    world.onManager([] {});
    const int calls = heardCount(env());
    ASSERT_GE(calls, 2);
    for (int i = 0; i < calls; ++i) {
        jobjectArray call = heard(env(), i);
        EXPECT_TRUE(env()->IsSameObject(env()->GetObjectArrayElement(call, 0), watchedAlive));
        EXPECT_TRUE(env()->IsSameObject(env()->GetObjectArrayElement(call, 2), data));
        if (i > 0) {
            // Strictly rising times show that no event was delivered twice or out of order.
            EXPECT_LT(timeOf(i - 1), timeOf(i)) << "call " << i;
        }
    }
    callVoid(w, "freeResources", "()V");

    // The world goes, and with it the record's hold on the observer.
    world.host.reset();
    // Up to 20 collections are tried, as the first may not reach the observer.
    for (int i = 0; i < 20 && !env()->IsSameObject(observerAlive, nullptr); ++i) runGc(env());
    EXPECT_TRUE(env()->IsSameObject(observerAlive, nullptr));
}

// The handle of an event object's hold on its node.
jlong holdOf(JNIEnv* env, jobject event) {
    jclass c = env->GetObjectClass(event);
    // The handle is a plain number, so the copy can still be asked about after the event object is
    // gone.
    const jlong hold = env->GetLongField(event, env->GetFieldID(c, "hold", "J"));
    env->DeleteLocalRef(c);
    return hold;
}

// An applet lets go of a node and the world drops it: the node's eventIn and
// eventOut objects still reach it, until Java collects them.
TEST_F(JavaExternalTest, EventObjectsKeepTheirNodeUntilCollected) {
    jobject g = getNode("G");
    jobjectArray made = fromString("Transform {}");
    ASSERT_EQ(takeJavaException(env()), "");
    ASSERT_EQ(env()->GetArrayLength(made), 1);
    jobject t = env()->GetObjectArrayElement(made, 0);
    // The new Transform becomes a child of G. From here the world, its node object and its two
    // event objects each have a part in keeping it.
    callVoid(eventIn(g, "children"), "setValue", "([Lvrml/external/Node;)V", made);
    jobject in = eventIn(t, "set_translation");
    jobject out = eventOut(t, "translation");
    ASSERT_EQ(takeJavaException(env()), "");
    // The node object lets go first, and the empty array below then takes the Transform out of G,
    // which leaves only the holds of in and out.
    callVoid(t, "freeResources", "()V");
    jobjectArray none = env()->NewObjectArray(0, env()->FindClass("vrml/external/Node"), nullptr);
    callVoid(eventIn(g, "children"), "setValue", "([Lvrml/external/Node;)V", none);
    ASSERT_EQ(takeJavaException(env()), "");
    YpField* children = world.field("G", "children");
    int count = -1;
    world.onManager([&] { count = static_cast<YpMFNode*>(children)->getCount(); });
    // The world no longer has the node, so whatever still works below works through the event
    // objects.
    ASSERT_EQ(count, 0);

    jfloatArray v = env()->NewFloatArray(3);
    const float xyz[] = {7, 8, 9};
    env()->SetFloatArrayRegion(v, 0, 3, xyz);
    // 7, 8, 9 goes in through one event object and is read back through the other, so both still
    // reach the same node.
    callVoid(in, "setValue", "([F)V", v);
    auto read = static_cast<jfloatArray>(call(out, "getValue", "()[F"));
    ASSERT_EQ(takeJavaException(env()), "");
    ASSERT_NE(read, nullptr);
    float got[3] = {};
    env()->GetFloatArrayRegion(read, 0, 3, got);
    EXPECT_EQ(got[0], 7);
    EXPECT_EQ(got[2], 9);

    // Collected, each object lets go of its hold (on the scene's thread).
    const jlong holds[] = {holdOf(env(), in), holdOf(env(), out)};
    for (jlong h : holds) EXPECT_TRUE(pluginHolds(h));
    env()->DeleteLocalRef(in);
    env()->DeleteLocalRef(out);
    // Each round asks for a collection and pumps, because the collection and the release that
    // follows it happen on other threads. Both holds have to be gone in the same round.
    EXPECT_TRUE(world.pumpUntil([&] {
        runGc(env());
        return !pluginHolds(holds[0]) && !pluginHolds(holds[1]);
    }));
    callVoid(g, "freeResources", "()V");
}

// What the event objects still hold when the world goes goes with it; a later
// call through them does nothing.
TEST_F(JavaExternalTest, HoldsLeftByEventObjectsGoWithTheWorld) {
    jobject t = getNode("T");
    // Global references keep both objects from being collected, so their holds are certain to be
    // there when the host goes.
    jobject in = env()->NewGlobalRef(eventIn(t, "set_translation"));
    jobject out = env()->NewGlobalRef(eventOut(t, "translation"));
    ASSERT_EQ(takeJavaException(env()), "");
    callVoid(t, "freeResources", "()V");
    const jlong holds[] = {holdOf(env(), in), holdOf(env(), out)};
    for (jlong h : holds) EXPECT_TRUE(pluginHolds(h));

    world.host.reset();
    // Checked at once, with no pumping: the holds are gone by the time the reset returns.
    for (jlong h : holds) EXPECT_FALSE(pluginHolds(h));
    jfloatArray v = env()->NewFloatArray(3);
    // The objects outlive their world here. A call through them must neither reach the node nor
    // throw, so the results are ignored and only the absence of an exception is checked.
    callVoid(in, "setValue", "([F)V", v);
    call(out, "getValue", "()[F");
    EXPECT_EQ(takeJavaException(env()), "");
    env()->DeleteGlobalRef(in);
    env()->DeleteGlobalRef(out);
}

}  // namespace
