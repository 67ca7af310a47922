// The browser a Java Script reaches (vrml.Browser): queries, route changes
// and nodes made from text, with their refusals.

#include "JavaTestSupport.h"

#include <playercore/YpNode.h>
#include <playercore/YpSceneManager.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Calls the methods of a vrml.Browser object through JNI and checks the strings, exceptions and
// log lines that come back. The fixture opens this world for each test and builds the browser by
// hand, tied to Script S and to the scene; X and Y serve as the ends of routes. The helpers leave
// a thrown exception pending, so a test takes it with takeJavaException before it makes the next
// call.
const char* const kBrowserWorld =
    "DEF S Script { field SFInt32 n 0 }\n"
    "DEF X Transform { translation 1 2 3 }\n"
    "DEF Y Transform {}\n";

class JavaBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.open(kBrowserWorld));
        jclass c = env()->FindClass("vrml/Browser");
        // AllocObject runs no constructor, so the two handles written below are all the state the
        // object has; its other fields are zero or null.
        browser = env()->AllocObject(c);
        // The handle is the native pointer of Script S stored in a Java long, so it is good only
        // while the world keeps that node.
        env()->SetLongField(browser, env()->GetFieldID(c, "identifier", "J"),
                            jlong(intptr_t(world.node("S"))));
        env()->SetLongField(browser, env()->GetFieldID(c, "scene", "J"),
                            jlong(intptr_t(world.scene())));
    }

    JNIEnv* env() { return JavaWorld::env(); }
    // Wraps a node of the world in the same way as the browser. No reference is taken on the node
    // here, so these wrappers are not given to freeResources, unlike those that come from
    // createVrmlFromString.
    jobject node(const char* name) {
        jclass c = env()->FindClass("vrml/node/Node");
        jobject o = env()->AllocObject(c);
        env()->SetLongField(o, env()->GetFieldID(c, "identifier", "J"),
                            jlong(intptr_t(world.node(name))));
        env()->SetLongField(o, env()->GetFieldID(c, "scene", "J"), jlong(intptr_t(world.scene())));
        return o;
    }
    std::string utf8(jobject s) {
        if (!s) return "(null)";
        const char* chars = env()->GetStringUTFChars(static_cast<jstring>(s), nullptr);
        // The characters belong to the VM until they are released, so they are copied first.
        std::string copy = chars;
        env()->ReleaseStringUTFChars(static_cast<jstring>(s), chars);
        return copy;
    }
    std::string query(const char* method) {
        return utf8(env()->CallObjectMethod(
            browser,
            env()->GetMethodID(env()->GetObjectClass(browser), method, "()Ljava/lang/String;")));
    }
    // Either node may be null, which Java then sees as null. The names are always made into Java
    // strings, so a missing name is tested with an empty one.
    void route(const char* method, jobject from, const char* out, jobject to, const char* in) {
        env()->CallVoidMethod(
            browser,
            env()->GetMethodID(
                env()->GetObjectClass(browser), method,
                "(Lvrml/BaseNode;Ljava/lang/String;Lvrml/BaseNode;Ljava/lang/String;)V"),
            from, env()->NewStringUTF(out), to, env()->NewStringUTF(in));
    }
    // The array means something only when no exception was thrown, so callers look for one first.
    jobjectArray fromString(const char* text) {
        return static_cast<jobjectArray>(env()->CallObjectMethod(
            browser,
            env()->GetMethodID(env()->GetObjectClass(browser), "createVrmlFromString",
                               "(Ljava/lang/String;)[Lvrml/BaseNode;"),
            env()->NewStringUTF(text)));
    }
    JavaWorld world;
    jobject browser = nullptr;
};

TEST_F(JavaBrowserTest, AnswersItsNameVersionAndText) {
    EXPECT_EQ(query("getName"), "NimbraPlayer");
    EXPECT_EQ(query("getVersion"), "2.1");
    // The text form has a space in the product name, which getName leaves out.
    EXPECT_EQ(query("toString"), "Nimbra Player 2.1");
    EXPECT_EQ(takeJavaException(env()), "");
}

TEST_F(JavaBrowserTest, RouteChangesNeedBothNodesAndBothNames) {
    // An empty event name is enough to refuse the route, though both nodes are there. The call
    // below has both names but no target node.
    route("addRoute", node("X"), "", node("Y"), "set_translation");
    EXPECT_EQ(takeJavaException(env()),
              "vrml.InvalidRouteException: Browser::addRoute: invalid parameters.");
    EXPECT_TRUE(world.logged("Browser::addRoute: invalid parameters."));
    route("deleteRoute", node("X"), "translation_changed", nullptr, "set_translation");
    EXPECT_EQ(takeJavaException(env()),
              "vrml.InvalidRouteException: Browser::deleteRoute: invalid parameters.");

    // With nothing missing, both calls pass. The route is added first so that there is one to
    // delete.
    route("addRoute", node("X"), "translation_changed", node("Y"), "set_translation");
    EXPECT_EQ(takeJavaException(env()), "");
    route("deleteRoute", node("X"), "translation_changed", node("Y"), "set_translation");
    EXPECT_EQ(takeJavaException(env()), "");
    // A route that was not found would not have to show as an exception, so the log is searched
    // too.
    EXPECT_FALSE(world.logged("route could not be deleted"));
}

TEST_F(JavaBrowserTest, NodesFromTextComeInScriptNodeObjects) {
    // An empty string is refused with the message for a null one.
    fromString("");
    EXPECT_EQ(takeJavaException(env()),
              "vrml.InvalidVRMLSyntaxException: Browser::createVrmlFromString: VRML string is "
              "null.");
    EXPECT_TRUE(world.logged("Browser::createVrmlFromString: VRML string is null."));
    // This text has an unknown node type and also lacks its closing brace.
    fromString("Transform { children [ Bogus {} ] ");
    EXPECT_EQ(takeJavaException(env()),
              "vrml.InvalidVRMLSyntaxException: Browser::createVrmlFromString: error while "
              "reading VRML");

    // Each node at the top level of the text gives one array element, in the order of the text:
    // Group at 0 and Shape at 1.
    jobjectArray nodes = fromString("Group {} Shape {}");
    ASSERT_EQ(takeJavaException(env()), "");
    ASSERT_NE(nodes, nullptr);
    ASSERT_EQ(env()->GetArrayLength(nodes), 2);
    jclass nodeClass = env()->FindClass("vrml/node/Node");
    const char* types[] = {"Group", "Shape"};
    for (int i = 0; i < 2; ++i) {
        jobject n = env()->GetObjectArrayElement(nodes, i);
        // The method is declared to return vrml.BaseNode objects; a Script gets the subclass
        // vrml.node.Node.
        EXPECT_TRUE(env()->IsInstanceOf(n, nodeClass));
        EXPECT_EQ(utf8(env()->CallObjectMethod(
                      n, env()->GetMethodID(nodeClass, "getType", "()Ljava/lang/String;"))),
                  types[i]);
        // The object owns its reference until it frees it.
        env()->CallVoidMethod(n, env()->GetMethodID(nodeClass, "freeResources", "()V"));
    }
}

}  // namespace

namespace {

// The calls do not refuse alike: replaceWorld and createVrmlFromURL throw, while loadURL only
// writes a log line.
TEST_F(JavaBrowserTest, WorldAndUrlCallsRefuseMissingArguments) {
    jclass c = env()->GetObjectClass(browser);
    jclass baseNode = env()->FindClass("vrml/BaseNode");
    jmethodID replace = env()->GetMethodID(c, "replaceWorld", "([Lvrml/BaseNode;)V");
    env()->CallVoidMethod(browser, replace, nullptr);
    EXPECT_EQ(takeJavaException(env()),
              "java.lang.IllegalArgumentException: Browser::replaceWorld: illegal node passed.");
    // Both slots start out with X and the second is then cleared, so index 0 is acceptable and the
    // message has to name index 1.
    jobjectArray withHole = env()->NewObjectArray(2, baseNode, node("X"));
    env()->SetObjectArrayElement(withHole, 1, nullptr);
    env()->CallVoidMethod(browser, replace, withHole);
    EXPECT_EQ(takeJavaException(env()),
              "java.lang.IllegalArgumentException: Browser::replaceWorld: illegal node passed in "
              "array index 1");

    jclass stringClass = env()->FindClass("java/lang/String");
    // The node and the event name are given here; the empty list of addresses alone makes the call
    // invalid.
    env()->CallVoidMethod(
        browser,
        env()->GetMethodID(c, "createVrmlFromURL",
                           "([Ljava/lang/String;Lvrml/BaseNode;Ljava/lang/String;)V"),
        env()->NewObjectArray(0, stringClass, nullptr), node("X"),
        env()->NewStringUTF("addChildren"));
    EXPECT_EQ(takeJavaException(env()),
              "vrml.InvalidVRMLSyntaxException: Browser::createVrmlFromURL: invalid parameters");
    // The list of addresses is null, yet no exception comes back; the refusal shows only in the
    // log.
    env()->CallVoidMethod(
        browser, env()->GetMethodID(c, "loadURL", "([Ljava/lang/String;[Ljava/lang/String;)V"),
        nullptr, env()->NewObjectArray(0, stringClass, nullptr));
    EXPECT_EQ(takeJavaException(env()), "");
    EXPECT_TRUE(world.logged("Browser::linkOpen: NULL arguments passed."));
}

}  // namespace
