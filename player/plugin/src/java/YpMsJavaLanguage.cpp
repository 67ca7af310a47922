// The Script language for programs that embed the engine without a browser:
// the class loads through the Java side's vrml.node.Script.mainloadClass on
// the calling thread, which is attached to the VM for the call and detached
// after when it was not attached before.

#include "NpJava.h"
#include "NpJavaFields.h"
#include "YpJavaLanguage.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpScript.h>

#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex msJavaMutex;
JavaVM* msJavaVm = nullptr;

// Attaches the calling thread for one stretch of Java work.
class MsJavaThread {
public:
    MsJavaThread() {
        JavaVM* vm;
        {
            std::lock_guard<std::mutex> lock(msJavaMutex);
            vm = msJavaVm;
        }
        if (!vm) return;
        if (vm->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_8) == JNI_OK) return;
        env_ = nullptr;
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) != JNI_OK) return;
        attached_ = vm;
    }
    ~MsJavaThread() {
        if (attached_) attached_->DetachCurrentThread();
    }
    MsJavaThread(const MsJavaThread&) = delete;
    MsJavaThread& operator=(const MsJavaThread&) = delete;
    JNIEnv* env() const { return env_; }

private:
    JNIEnv* env_ = nullptr;
    JavaVM* attached_ = nullptr;
};

}  // namespace

// Splits ".../dir/Name.class" into "…/dir/" and "Name"; the extension is
// case-sensitive and the name must not be empty.
bool msJavaSplitClassUrl(const std::string& url, std::string* directory, std::string* name) {
    const size_t slash = url.rfind('/');
    if (slash == std::string::npos || slash + 1 >= url.size()) return false;
    const size_t dot = url.rfind('.');
    if (dot == std::string::npos || dot <= slash + 1 ||
        url.compare(dot, std::string::npos, ".class"))
        return false;
    *name = url.substr(slash + 1, dot - slash - 1);
    *directory = url.substr(0, slash + 1);
    return true;
}

class YpMsJavaLanguage : public YpJavaLanguage {
public:
    YpMsJavaLanguage(const char* url, YpNode* script, YpExecutionContext* owner);
    ~YpMsJavaLanguage() override;

    void release() override;
    void initialize() override;
    void shutdown() override;
    void processEvents(YpNodeFields* fields, const int* indices, int count) override;
    void eventsProcessed() override;

    void load();
    // The node hears the outcome once it holds the language.
    void tell(bool ready);
    void objectReady(JNIEnv* env, jobject object, const std::string& className);
    static YpMsJavaLanguage* find(jlong id);
    YpExecutionContext* owner() const { return owner_; }

private:
    void call(const char* method);

    std::string url_;
    YpScript* script_;
    YpExecutionContext* owner_;
    jlong id_ = 0;
    std::mutex readyLock_;
    bool ready_ = false;
    bool initializePending_ = false;
    jobject object_ = nullptr;  // a global reference
};

namespace {

// Live languages by id: Java hands back the id, never a pointer.
std::map<jlong, YpMsJavaLanguage*> msJavaLanguages;
jlong msJavaNextId = 0;
int msJavaLiveLanguages = 0;

void msJavaMainLoad(JNIEnv* env, const std::string& directory, const std::string& name, jlong id,
                    jint flag) {
    if (env->PushLocalFrame(16) != JNI_OK) return;
    jclass c = env->FindClass("vrml/node/Script");
    jmethodID load =
        c ? env->GetStaticMethodID(c, "mainloadClass", "(Ljava/lang/String;Ljava/lang/String;JI)V")
          : nullptr;
    if (!load) {
        env->ExceptionClear();
        npJavaError(0xC00005AF, "The vrml class files could not be found on your CLASSPATH.");
    } else {
        env->CallStaticVoidMethod(c, load, env->NewStringUTF(directory.c_str()),
                                  env->NewStringUTF(name.c_str()), id, flag);
        if (npClearException(env))
            npJavaError(0xC00005AF, "The vrml class files could not be found on your CLASSPATH.");
    }
    env->PopLocalFrame(nullptr);
}

void JNICALL msJavaObjectReady(JNIEnv* env, jobject self, jlong language, jstring name) {
    std::string className;
    if (const char* chars = name ? env->GetStringUTFChars(name, nullptr) : nullptr) {
        className = chars;
        env->ReleaseStringUTFChars(name, chars);
    }
    std::unique_lock<std::mutex> lock(msJavaMutex);
    YpMsJavaLanguage* target = YpMsJavaLanguage::find(language);
    lock.unlock();
    // Objects made by the plug-in's loader (language 0) are bound there.
    if (target) target->objectReady(env, self, className);
}

}  // namespace

YpMsJavaLanguage* YpMsJavaLanguage::find(jlong id) {
    auto it = msJavaLanguages.find(id);
    return it == msJavaLanguages.end() ? nullptr : it->second;
}

bool npMsJavaLanguagesIn(YpExecutionContext* scene) {
    std::lock_guard<std::mutex> lock(msJavaMutex);
    for (const auto& entry : msJavaLanguages)
        if (!scene || entry.second->owner() == scene) return true;
    return false;
}

YpMsJavaLanguage::YpMsJavaLanguage(const char* url, YpNode* script, YpExecutionContext* owner)
    : YpJavaLanguage(reinterpret_cast<uintptr_t>(owner)),
      url_(url ? url : ""),
      script_(static_cast<YpScript*>(script)),
      owner_(owner) {
    {
        std::lock_guard<std::mutex> lock(msJavaMutex);
        id_ = ++msJavaNextId;
        msJavaLanguages[id_] = this;
    }
    npWatchWorld(owner);
}

YpMsJavaLanguage::~YpMsJavaLanguage() {
    {
        std::lock_guard<std::mutex> lock(msJavaMutex);
        msJavaLanguages.erase(id_);
    }
    if (object_) {
        MsJavaThread thread;
        if (JNIEnv* env = thread.env()) env->DeleteGlobalRef(object_);
    }
    npJavaWorldLetGo(owner_);
}

void YpMsJavaLanguage::load() {
    npJavaInfo(0x400003F6, "Loading Script Node class %s", url_.c_str());
    bool first;
    {
        std::lock_guard<std::mutex> lock(msJavaMutex);
        first = msJavaLiveLanguages++ == 0;
    }
    if (first) {
        MsJavaThread thread;
        if (JNIEnv* env = thread.env()) {
            npCheckJavaClasses(env, true);
            msJavaMainLoad(env, "", "", 0, -1);
        }
    }
    std::string directory, name;
    if (!msJavaSplitClassUrl(url_, &directory, &name)) return tell(false);
    {
        MsJavaThread thread;
        JNIEnv* env = thread.env();
        if (!env) {
            npJavaError(0xC0000596, "Could not synchronize with the VM to load script.");
            return tell(false);
        }
        msJavaMainLoad(env, directory, name, id_, 0);
    }
    if (object_) return tell(true);
    npJavaError(0xC0000594, "Could not load the script class %s.", url_.c_str());
    npJavaError(0xC0000595,
                "Please make sure the class is declared PUBLIC or the class file exists.");
    tell(false);
}

void YpMsJavaLanguage::tell(bool ready) {
    const jlong id = id_;
    npPostToManager(
        owner_,
        [id, ready] {
            std::unique_lock<std::mutex> lock(msJavaMutex);
            YpMsJavaLanguage* language = find(id);
            lock.unlock();
            if (!language) return;
            if (ready)
                language->script_->languageReady(language);
            else
                language->script_->languageFailed(language);
        },
        kNpLoadLevel);
}

void YpMsJavaLanguage::objectReady(JNIEnv* env, jobject object, const std::string& className) {
    if (!object) {
        npJavaError(0xC0000597, "Script object could not be created");
        return;
    }
    if (object_) return;  // bound once
    object_ = env->NewGlobalRef(object);
    npSetLong(env, object, "identifier", npHandleOf(script_));
    npSetLong(env, object, "scene", npHandleOf(owner_));
    npJavaInfo(0x400003FE, "Script Node class %s loaded", className.c_str());
    bool initialize;
    {
        std::lock_guard<std::mutex> lock(readyLock_);
        initialize = initializePending_;
        initializePending_ = false;
        ready_ = true;
    }
    // Outside the lock: the script's initialize may send events to itself.
    if (initialize) call("initialize");
}

void YpMsJavaLanguage::call(const char* method) {
    MsJavaThread thread;
    JNIEnv* env = thread.env();
    if (!env || env->PushLocalFrame(16) != JNI_OK) return;
    jmethodID id = env->GetMethodID(env->GetObjectClass(object_), method, "()V");
    if (id) env->CallVoidMethod(object_, id);
    npClearException(env);
    env->PopLocalFrame(nullptr);
}

void YpMsJavaLanguage::release() {
    {
        std::lock_guard<std::mutex> lock(msJavaMutex);
        --msJavaLiveLanguages;
    }
    delete this;
}

void YpMsJavaLanguage::initialize() {
    bool now;
    {
        std::lock_guard<std::mutex> lock(readyLock_);
        now = ready_;
        if (!now) initializePending_ = true;
    }
    if (now) call("initialize");
}

void YpMsJavaLanguage::shutdown() {
    if (ready_) call("shutdown");
}

void YpMsJavaLanguage::eventsProcessed() {
    if (ready_) call("eventsProcessed");
}

// One event per call: the Script node passes one index.
void YpMsJavaLanguage::processEvents(YpNodeFields*, const int* indices, int count) {
    if (!ready_ || !indices || count < 1) return;
    MsJavaThread thread;
    if (JNIEnv* env = thread.env()) npSendScriptEvent(env, object_, indices[0], script_);
}

void npMsJavaNatives(const NpNativeClass** classes, int* count) {
    static const JNINativeMethod methods[] = {{const_cast<char*>("objectReady"),
                                               const_cast<char*>("(JLjava/lang/String;)V"),
                                               reinterpret_cast<void*>(msJavaObjectReady)}};
    static const NpNativeClass table[] = {{"vrml/node/Script", methods, 1}};
    *classes = table;
    *count = 1;
}

// Saves the VM of `env` for the languages and registers the natives; false
// when the player's classes are missing.
extern "C" __attribute__((visibility("default"))) int YpMsJavaBind(void* env) {
    auto* jni = static_cast<JNIEnv*>(env);
    if (!jni) return 0;
    JavaVM* vm = nullptr;
    if (jni->GetJavaVM(&vm) != JNI_OK) return 0;
    {
        std::lock_guard<std::mutex> lock(msJavaMutex);
        msJavaVm = vm;
    }
    if (npJavaBind(jni)) return 1;
    jni->ExceptionClear();
    return 0;
}

extern "C" __attribute__((visibility("default"))) YpScriptLanguage* CreateYpMsJavaLanguage(
    const char* url, YpNode* script, YpExecutionContext* owner) {
    if (!script || !owner) return nullptr;
    auto* language = new (std::nothrow) YpMsJavaLanguage(url, script, owner);
    if (language) language->load();
    return language;
}
