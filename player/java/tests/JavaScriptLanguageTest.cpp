// Java Script nodes end to end: the class fetched through the player, its
// events, and the failures the Script node hears of.

#include "JavaTestSupport.h"

#include <playerplugin/NpPluginInstance.h>

#include <platform/Module.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpScript.h>
#include <playercore/YpScriptLanguage.h>

#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

namespace {

const char* const kMoverWorld =
    "DEF T TimeSensor { cycleInterval 2 loop TRUE }\n"
    "DEF S Script { url \"Mover.class\" eventIn SFFloat set_fraction eventOut SFVec3f pos }\n"
    "DEF X Transform {}\n"
    "DEF P PositionInterpolator { key [0 1] keyValue [0 0 0, 2 0 0] }\n"
    "DEF Y Transform {}\n"
    "ROUTE T.fraction_changed TO S.set_fraction\n"
    "ROUTE S.pos TO X.set_translation\n"
    "ROUTE T.fraction_changed TO P.set_fraction\n"
    "ROUTE P.value_changed TO Y.set_translation\n";

std::array<float, 3> translationOf(JavaWorld& w, const char* node) {
    std::array<float, 3> v{};
    YpNode* n = w.node(node);
    const int index = w.fieldIndex(node, "translation");
    w.onManager([&] {
        // Routed values are pulled when read.
        YpField* field = ypGetField(n->getFieldBlock(), index);
        ypUpdate(field, n->getFieldBlock(), index);
        const float* f = static_cast<YpSFVec3f*>(field)->value;
        v = {f[0], f[1], f[2]};
    });
    return v;
}

// The loading count of the plug-in, read through its export.
int loadingLanguages() {
    auto plugin = plat::Module::open(std::string(NIMBRA_LIB_DIR) + "/libplayerplugin.so");
    auto count =
        plugin ? reinterpret_cast<int (*)()>(plugin->symbol("NpJavaLoadingLanguages")) : nullptr;
    return count ? count() : -100;
}

// System properties of the VM: how the test and the Stall class signal.
void setSystemProperty(JNIEnv* env, const char* name, const char* value) {
    jclass system = env->FindClass("java/lang/System");
    jstring key = env->NewStringUTF(name);
    if (value) {
        jmethodID set = env->GetStaticMethodID(system, "setProperty",
                                               "(Ljava/lang/String;Ljava/lang/String;)"
                                               "Ljava/lang/String;");
        env->CallStaticObjectMethod(system, set, key, env->NewStringUTF(value));
    } else {
        jmethodID clear = env->GetStaticMethodID(system, "clearProperty",
                                                 "(Ljava/lang/String;)Ljava/lang/String;");
        env->CallStaticObjectMethod(system, clear, key);
    }
}

bool hasSystemProperty(JNIEnv* env, const char* name) {
    jclass system = env->FindClass("java/lang/System");
    jmethodID get =
        env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    return env->CallStaticObjectMethod(system, get, env->NewStringUTF(name)) != nullptr;
}

// The living Java threads of the name, or (with `join`) waits for them to
// end; -1 without the probe class.
int javaThreads(JNIEnv* env, const char* name, bool join = false) {
    jclass probe = env->FindClass("ProbeThreads");
    if (!probe) return -1;
    jstring text = env->NewStringUTF(name);
    if (join) {
        jmethodID id = env->GetStaticMethodID(probe, "join", "(Ljava/lang/String;)V");
        if (!id) return -1;
        env->CallStaticVoidMethod(probe, id, text);
        return 0;
    }
    jmethodID id = env->GetStaticMethodID(probe, "count", "(Ljava/lang/String;)I");
    return id ? env->CallStaticIntMethod(probe, id, text) : -1;
}

TEST(JavaScriptLanguageTest, AScriptClassMovesATransformAlongItsRoute) {
    JavaWorld w;
    ASSERT_TRUE(w.open(kMoverWorld));
    ASSERT_TRUE(w.pumpUntil([&] { return w.logged("Script Node class Mover loaded"); }));
    w.frameAt(1.0);
    EXPECT_EQ(translationOf(w, "X"), (std::array<float, 3>{0.5f, 0, 0}));
    EXPECT_EQ(translationOf(w, "Y"), (std::array<float, 3>{1, 0, 0}));
    EXPECT_TRUE(w.logged("Loading Script Node class file://"));
    EXPECT_EQ(loadingLanguages(), 1);
}

TEST(JavaScriptLanguageTest, WithoutAJavaVmTheScriptFailsAndTheWorldStillAnimates) {
    JavaWorld w;
    ASSERT_TRUE(w.open(kMoverWorld, false));
    ASSERT_TRUE(w.pumpUntil([&] { return w.logged("Could not load any url for Script node"); }));
    EXPECT_TRUE(w.logged("Cannot access the Java VM. Cannot load the class file://" + w.dir.path() +
                         "/Mover.class"));
    w.frameAt(1.0);
    EXPECT_EQ(translationOf(w, "X"), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(translationOf(w, "Y"), (std::array<float, 3>{1, 0, 0}));
    // Loads that never reached a class loader leave the count alone.
    EXPECT_EQ(loadingLanguages(), 0);
}

TEST(JavaScriptLanguageTest, AClassInAFolderIsFetchedFromThatFolder) {
    JavaWorld w;
    ASSERT_TRUE(
        w.open("DEF S Script { url \"sub/Mover.class\" eventOut SFVec3f pos }\n", true, "sub"));
    ASSERT_TRUE(w.pumpUntil([&] {
        return w.logged("Script Node class Mover loaded") ||
               w.logged("Could not load any url for Script node");
    }));
    EXPECT_TRUE(w.logged("Script Node class Mover loaded"));
}

TEST(JavaScriptLanguageTest, InitializeRunsExactlyOnceAlsoWhenAskedBeforeTheClassCame) {
    JavaWorld w;
    ASSERT_TRUE(w.open("DEF S Script { url \"InitCounter.class\" field SFInt32 inits 0 }\n"));
    YpField* inits = w.field("S", "inits");
    auto initsAfterFrames = [&] {
        int value = 0;
        // Frames and browser calls that could run it again come first.
        for (double t : {1.0, 2.0}) w.frameAt(t);
        w.host->settle(0.2);
        w.onManager([&] { value = static_cast<YpSFInt32*>(inits)->value; });
        return value;
    };
    auto loadedTimes = [&] { return w.loggedTimes("Script Node class InitCounter loaded"); };
    ASSERT_TRUE(w.pumpUntil([&] { return loadedTimes() == 1; }));
    EXPECT_EQ(initsAfterFrames(), 1);
    // A reload asks the new language to initialise while its class is
    // still on the way: it runs once the class is bound.
    auto* script = static_cast<YpScript*>(w.node("S"));
    w.onManager([&] { script->eventInChanged(YpScript::kReload); });
    ASSERT_TRUE(w.pumpUntil([&] { return loadedTimes() == 2; }));
    EXPECT_EQ(initsAfterFrames(), 2);
}

TEST(JavaScriptLanguageTest, BadClassUrlsFailTheScript) {
    struct Case {
        const char* url;
        const char* logged;
    } cases[] = {
        {"file:///x/My.CLASS", "Bad url specified in the script node : file:///x/My.CLASS"},
        {"file:///x/.class", "Bad url specified in the script node : file:///x/.class"},
        {"", "Class name is null. Cannot load"},
    };
    JavaWorld w;
    ASSERT_TRUE(w.open("DEF S Script { url \"javascript:\" }\n"));
    auto* instance = static_cast<NpPluginInstance*>(w.host->npp()->pdata);
    auto* script = static_cast<YpScript*>(w.node("S"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // As the Script node itself takes a language for a ".class" URL.
        YpScriptLanguage* language = nullptr;
        w.onManager([&] {
            language = instance->createScriptLanguage(c.url, w.scene(), script);
            script->setLanguage(language, c.url);
        });
        ASSERT_NE(language, nullptr);
        ASSERT_TRUE(w.pumpUntil([&] {
            YpScriptLanguage* held = nullptr;
            w.onManager([&] { held = script->getLanguage(); });
            return held != language;
        }));
        EXPECT_TRUE(w.logged(c.logged));
    }
    EXPECT_EQ(loadingLanguages(), 0);
}

// A reloaded Script's class loader thread is inside the plug-in, holding
// the language, while the world closes and the plug-in shuts down. Let go
// afterwards, it must neither reach the freed scene nor the browser's
// cleared table.
TEST(JavaScriptLanguageTest, ALoaderStillRunningWhenThePlugInShutsDownLeavesSafely) {
    JNIEnv* env = JavaWorld::env();
    ASSERT_NE(env, nullptr);
    setSystemProperty(env, "stall.release", "yes");
    {
        JavaWorld w;
        std::ifstream in(std::string(NIMBRA_JAVA_TEST_CLASSES) + "/Stall.class", std::ios::binary);
        w.dir.write("Stall.class", std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_TRUE(w.open("DEF S Script { url \"Stall.class\" }\n"));
        ASSERT_TRUE(w.pumpUntil([&] { return w.logged("Script Node class Stall loaded"); }));
        // The reloaded class waits in its constructor.
        setSystemProperty(env, "stall.release", nullptr);
        setSystemProperty(env, "stall.entered", nullptr);
        auto* script = static_cast<YpScript*>(w.node("S"));
        w.onManager([&] { script->eventInChanged(YpScript::kReload); });
        ASSERT_TRUE(w.pumpUntil([&] { return hasSystemProperty(env, "stall.entered"); }));
        EXPECT_EQ(loadingLanguages(), 1);
        w.host.reset();
    }
    ASSERT_EQ(javaThreads(env, "Script class Stall"), 1);
    setSystemProperty(env, "stall.release", "yes");
    javaThreads(env, "Script class Stall", true);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(loadingLanguages(), 0);
    setSystemProperty(env, "stall.release", nullptr);
}
}  // namespace
