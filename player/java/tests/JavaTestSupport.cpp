/*
 * Gives tests a real player host with Java: a world is written to a scratch folder, opened through
 * the plug-in library, and then driven by hand. One Java VM starts before the tests and outlives
 * each JavaWorld. Open must succeed before the scene helpers are used, since they go through the
 * scene pointer it stores. Scene reads hop to the manager thread and hand results back through
 * captured locals. The free functions work over JNI, and LentValue reaches the plug-in through
 * symbols looked up by name.
 */
#include "JavaTestSupport.h"

#include <platform/Module.h>
#include <playerhost/YpJavaVm.h>
#include <playerplugin/NpPluginInstance.h>

#include <mediacore/MvClock.h>
#include <mediacore/MvManager.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTimerQueue.h>

#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace {

// The process's one Java VM: a VM cannot be made twice in a process.
class JavaVmEnvironment : public ::testing::Environment {
public:
    // A fatal failure here makes googletest skip the tests, so none runs without a VM.
    void SetUp() override {
        std::string error;
        const std::string path = std::string(NIMBRA_VRML_JAR) + ":" + NIMBRA_JAVA_PROBE_CLASSES;
        ASSERT_TRUE(YpJavaVm::start(path, &error)) << "no Java VM here: " << error;
    }
};

// The variable exists for its initializer, which registers the environment before main runs the
// tests; googletest owns and deletes the object.
const auto* const kJavaVmEnvironment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

// Binary mode keeps class file bytes intact; a file that cannot be opened gives an empty string.
std::string javaReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Manual clocks are switched on before open makes the host, because frameAt needs the scene's
// clock to be a MvManualClock.
JavaWorld::JavaWorld() { MvManager::useManualClocks(1); }

// Tears down in reverse: the capture was installed after the host started, and the clock mode is
// restored once the host is gone.
JavaWorld::~JavaWorld() {
    log.reset();
    host.reset();
    MvManager::useManualClocks(0);
}

bool JavaWorld::open(const std::string& world, bool java, const std::string& classFolder) {
    // An empty folder leaves "Mover.class" beside the world, while "sub" gives "sub/Mover.class".
    const std::string folder = classFolder.empty() ? "" : classFolder + "/";
    for (const char* name : {"Mover.class", "InitCounter.class"})
        dir.write(folder + name, javaReadFile(std::string(NIMBRA_JAVA_TEST_CLASSES) + "/" + name));
    const std::string path = dir.write("world.wrl", "#VRML V2.0 utf8\n" + world);
    YpPlayerHost::Options options;
    options.pluginPath = std::string(NIMBRA_LIB_DIR) + "/libplayerplugin.so";
    options.java = java;
    host = std::make_unique<YpPlayerHost>(options);
    std::string error;
    if (!host->start(&error)) {
        ADD_FAILURE() << error;
        return false;
    }
    // After the start: the plug-in's application installs its own log.
    log = std::make_unique<LogCapture>();
    if (!host->open(path, &error)) return false;
    auto* instance = static_cast<NpPluginInstance*>(host->npp()->pdata);
    scene_ = instance && instance->getScene() ? instance->getScene()->getSceneManager() : nullptr;
    if (!scene_) return false;
    // The root is polled on the manager thread while pumpUntil keeps the host running in between;
    // a world that sets no root in 20 seconds makes open return false.
    return pumpUntil([&] {
        bool set = false;
        onManager([&] { set = scene_->getWorldRoot() != nullptr; });
        return set;
    });
}

bool JavaWorld::pumpUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that is already true needs no pumping,
    // and one that comes true during the last settle still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        host->settle(0.05);
    }
    return true;
}

void JavaWorld::frameAt(double seconds) {
    auto* clock =
        dynamic_cast<MvManualClock*>(scene_->getTimerQueue()->getMediaManager()->getClock());
    ASSERT_NE(clock, nullptr);
    YpTime now;
    onManager([&] { now = scene_->getCurrentTime(); });
    // The clock moves by a difference, not to a value: with the scene at 2.0, frameAt(2.5)
    // advances it 0.5. The frame is then run with the absolute time.
    clock->advance(seconds - now.getSeconds());
    onManager([&] { scene_->endOfFrame(YpTime::fromSeconds(seconds)); });
}

// Callers capture locals by reference and read them straight afterwards, so they rely on fn having
// finished when this returns.
void JavaWorld::onManager(const std::function<void()>& fn) { scene_->onManagerThread(fn); }

YpNode* JavaWorld::node(const char* name) {
    YpNode* found = nullptr;
    onManager([&] { found = scene_->getNamedNode(name); });
    return found;
}

int JavaWorld::fieldIndex(const char* node, const char* name) {
    YpNode* n = this->node(node);
    // Stays -1 when no node has the name.
    int index = -1;
    if (n) onManager([&] { index = ypFindFieldIndex(n->getFieldBlock(), YpString(name), 0, 0); });
    return index;
}

YpField* JavaWorld::field(const char* node, const char* name) {
    YpNode* n = this->node(node);
    YpField* found = nullptr;
    if (n) onManager([&] { found = ypGetFieldByName(n->getFieldBlock(), YpString(name)); });
    return found;
}

::testing::AssertionResult JavaWorld::logged(const std::string& text) {
    std::string all;
    for (const auto& [level, line] : log->lines()) {
        if (line.find(text) != std::string::npos) return ::testing::AssertionSuccess();
        all += "\n  " + line;
    }
    return ::testing::AssertionFailure() << "not logged; the log:" << all;
}

int JavaWorld::loggedTimes(const std::string& text) {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const auto& [level, line] : log->lines()) n += line.find(text) != std::string::npos;
    return n;
}

JNIEnv* JavaWorld::env() { return static_cast<JNIEnv*>(YpJavaVm::currentEnv()); }

// AllocObject runs no constructor, so the object's state is just the five long fields set here.
// Pointers travel as jlong, and an index of -1 stays -1. An unknown class returns null with the
// Java exception still pending.
jobject javaFieldObject(JNIEnv* env, const char* className, const void* identifier, int index,
                        int scope, YpNode* script, YpSceneManager* scene) {
    jclass c = env->FindClass(className);
    if (!c) return nullptr;
    jobject object = env->AllocObject(c);
    auto set = [&](const char* name, jlong value) {
        env->SetLongField(object, env->GetFieldID(c, name, "J"), value);
    };
    set("identifier", jlong(reinterpret_cast<intptr_t>(identifier)));
    set("fieldindex", index);
    set("scope", scope);
    set("script", jlong(reinterpret_cast<intptr_t>(script)));
    set("scene", jlong(reinterpret_cast<intptr_t>(scene)));
    return object;
}

std::string takeJavaException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return "";
    // Cleared before the lookups below, since most JNI calls are not allowed while an exception is
    // pending.
    env->ExceptionClear();
    jclass c = env->GetObjectClass(thrown);
    jclass classClass = env->FindClass("java/lang/Class");
    auto name = static_cast<jstring>(
        env->CallObjectMethod(c, env->GetMethodID(classClass, "getName", "()Ljava/lang/String;")));
    // A throwable without a message gives a null string, which ends the result after "class: ".
    auto message = static_cast<jstring>(
        env->CallObjectMethod(thrown, env->GetMethodID(c, "getMessage", "()Ljava/lang/String;")));
    auto text = [&](jstring s) {
        if (!s) return std::string();
        const char* chars = env->GetStringUTFChars(s, nullptr);
        std::string copy = chars;
        env->ReleaseStringUTFChars(s, chars);
        return copy;
    };
    return text(name) + ": " + text(message);
}

jobject startProbeApplet(JavaWorld& world,
                         const std::vector<std::pair<std::string, std::string>>& parameters,
                         std::string* error) {
    JNIEnv* env = JavaWorld::env();
    jclass probe = env->FindClass("ProbeApplet");
    if (!probe) {
        if (error) *error = takeJavaException(env);
        return nullptr;
    }
    jfieldID last = env->GetStaticFieldID(probe, "last", "LProbeApplet;");
    // The static field outlives any one world, so it is emptied first; otherwise an applet from an
    // earlier start could be returned as this one.
    env->SetStaticObjectField(probe, last, nullptr);
    if (!world.host->startApplet(std::string(NIMBRA_JAVA_PROBE_CLASSES) + "/ProbeApplet.class",
                                 parameters, error))
        return nullptr;
    return env->GetStaticObjectField(probe, last);
}

jobject externalBrowser(JNIEnv* env, jobject applet) {
    jclass c = env->FindClass("vrml/external/Browser");
    return env->NewObject(c, env->GetMethodID(c, "<init>", "(Ljava/applet/Applet;)V"), applet);
}

std::string javaText(JNIEnv* env, jobject string) {
    if (!string) return "(null)";
    const char* chars = env->GetStringUTFChars(static_cast<jstring>(string), nullptr);
    std::string copy = chars;
    env->ReleaseStringUTFChars(static_cast<jstring>(string), chars);
    return copy;
}

namespace {
// The plug-in stays loaded while the test process runs: its hooks are
// called after the lookup.
void* pluginSymbol(const char* name) {
    // The static keeps the library open across calls, so it is loaded once. A missing symbol fails
    // the test and gives null, which callers check before calling.
    static const auto plugin =
        plat::Module::open(std::string(NIMBRA_LIB_DIR) + "/libplayerplugin.so");
    void* symbol = plugin ? plugin->symbol(name) : nullptr;
    EXPECT_NE(symbol, nullptr) << name;
    return symbol;
}
}  // namespace

LentValue::LentValue(int type) : value_(ypCreateFieldForClient(type)) { lendAgain(); }
// The body runs before value_ is destroyed, so the plug-in gives up the value before it is freed.
LentValue::~LentValue() { takeBack(); }

jobject LentValue::object(JNIEnv* env, const char* className) const {
    jobject made = javaFieldObject(env, className, nullptr, -1, 0, nullptr, nullptr);
    // The identifier is overwritten with the handle, not the value's address; index -1 and a null
    // script mark the object as standalone.
    if (made)
        env->SetLongField(made, env->GetFieldID(env->FindClass("vrml/Field"), "identifier", "J"),
                          handle_);
    return made;
}

void LentValue::takeBack() {
    if (!handle_) return;
    if (auto take = reinterpret_cast<void (*)(jlong)>(pluginSymbol("NpJavaStandaloneTakeBack")))
        take(handle_);
    // Zeroing the handle makes a second call do nothing, so the destructor may follow an explicit
    // takeBack.
    handle_ = 0;
}

void LentValue::lendAgain() {
    // Any earlier loan ends first, so the value is never lent under two handles; in the
    // constructor the handle is still 0 and this does nothing.
    takeBack();
    if (auto lend = reinterpret_cast<jlong (*)(void*)>(pluginSymbol("NpJavaStandaloneLend")))
        handle_ = lend(value_.get());
}

bool pluginHolds(jlong handle) {
    auto probe = reinterpret_cast<int (*)(jlong)>(pluginSymbol("NpJavaStandaloneHeld"));
    return probe && probe(handle) == 1;
}
