#pragma once
// A browser host with Java on a manual scene clock, over the one Java VM of
// the test process (made once, before the first test, by the environment in
// JavaTestSupport.cpp), and helpers to reach the world and Java.

#include <playerhost/YpPlayerHost.h>

#include <playerbase_testing/LogCapture.h>

#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class YpField;
class YpNode;
class YpSceneManager;

class JavaWorld {
public:
    JavaWorld();
    ~JavaWorld();

    // Starts a host (with Java or without) on the world text, the test
    // classes in `classFolder` beside it; true once the world is set.
    bool open(const std::string& world, bool java = true, const std::string& classFolder = "");
    // Pumps the browser thread until `done` answers true; false on time-out.
    bool pumpUntil(const std::function<bool()>& done, double seconds = 20);
    // Moves the scene clock to `seconds` and runs the frame's events.
    void frameAt(double seconds);
    void onManager(const std::function<void()>& fn);
    YpSceneManager* scene() { return scene_; }
    YpNode* node(const char* name);
    // The field of a DEF node by name (read it on the manager thread).
    YpField* field(const char* node, const char* name);
    int fieldIndex(const char* node, const char* name);
    ::testing::AssertionResult logged(const std::string& text);
    // How many log lines hold the text.
    int loggedTimes(const std::string& text);
    // The test thread's Java environment (the host's UI thread).
    static JNIEnv* env();

    testsupport::ScratchDir dir{"java-world"};
    std::unique_ptr<YpPlayerHost> host;
    std::unique_ptr<LogCapture> log;

private:
    YpSceneManager* scene_ = nullptr;
};

// A Java field object of class `className` bound to the field of a node with
// the scope, or standalone (node null: identifier is the value itself).
jobject javaFieldObject(JNIEnv* env, const char* className, const void* identifier, int index,
                        int scope, YpNode* script, YpSceneManager* scene);
// The Java exception pending, cleared: "class: message", or "".
std::string takeJavaException(JNIEnv* env);

// Starts the probe applet (ProbeApplet of the VM's class path) beside the
// world with the parameters: its applet object, null when it did not start
// (the reason in `error`).
jobject startProbeApplet(JavaWorld& world,
                         const std::vector<std::pair<std::string, std::string>>& parameters,
                         std::string* error);
// A vrml.external.Browser for the applet, as an applet makes one.
jobject externalBrowser(JNIEnv* env, jobject applet);
// Whether the plug-in still holds the value it made for Java under the
// handle (a standalone value, or an event object's hold on its node).
bool pluginHolds(jlong handle);
// A value of the test's own, lent to the plug-in as a standalone value it
// made for Java (the natives reach no other) until taken back or the lender
// goes, which takes it back unfreed before freeing it.
class LentValue {
public:
    explicit LentValue(int type);
    ~LentValue();
    LentValue(const LentValue&) = delete;
    LentValue& operator=(const LentValue&) = delete;
    YpField* get() const { return value_.get(); }
    // The handle the plug-in gave the value, 0 while taken back.
    jlong handle() const { return handle_; }
    // A standalone Java field object of the class naming the value.
    jobject object(JNIEnv* env, const char* className) const;
    // Takes the value back unfreed, then lends it again under a new handle:
    // what a new value at the address of a freed one looks like.
    void takeBack();
    void lendAgain();

private:
    std::unique_ptr<YpField> value_;
    jlong handle_ = 0;
};
// The text of a Java string ("(null)" for none).
std::string javaText(JNIEnv* env, jobject string);
