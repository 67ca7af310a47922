#include "YpNsJavaLanguage.h"

#include "NpJava.h"
#include "NpJavaFields.h"

#include <playerplugin/NpPluginInstance.h>

#include <playercore/YpApp.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpFetch.h>
#include <playercore/YpFetchList.h>
#include <playercore/YpScript.h>
#include <playercore/YpTransactionManager.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>

struct YpNsJavaLanguage::State {
    uint64_t id = 0;
    YpNsJavaLanguage* language = nullptr;
    NpPluginInstance* instance = nullptr;
    YpExecutionContext* scene = nullptr;
    YpScript* script = nullptr;
    std::string url;
    // Cleared (under the mutex) when the language goes: the node and the
    // language are touched only on the manager thread, and only while set.
    std::atomic<bool> alive{true};
    std::mutex mutex;
    // Wakes loader threads waiting on the manager, and the language's end
    // waiting for them.
    std::condition_variable woken;
    // Loader threads between taking the scene and giving it back; the
    // language's end waits for none to be left.
    int sceneUsers = 0;
    bool ready = false;
    bool initializePending = false;
    bool counted = false;
    JavaVM* vm = nullptr;
    jobject loader = nullptr;  // global references
    jobject object = nullptr;

    ~State() {
        if (!loader && !object) return;
        // A loader thread can drop the last hold while the plug-in shuts
        // down: it frees through its own environment, never the browser's.
        JNIEnv* env = nullptr;
        if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK)
            env = npJavaEnv();
        if (env) {
            if (loader) env->DeleteGlobalRef(loader);
            if (object) env->DeleteGlobalRef(object);
        }
    }
};

namespace {

using LanguageState = std::shared_ptr<YpNsJavaLanguage::State>;

constexpr jlong kNpJavaClassesVersion = 210;
// Class files larger than this are refused: a URL must not exhaust memory.
constexpr size_t kNpMaxClassBytes = 16u << 20;

std::mutex npLanguageMutex;
std::map<uint64_t, std::weak_ptr<YpNsJavaLanguage::State>> npLanguages;
uint64_t npNextLanguageId = 0;
int npLoadingLanguages = 0;

LanguageState npFindLanguage(jlong id) {
    std::lock_guard<std::mutex> lock(npLanguageMutex);
    auto it = npLanguages.find(uint64_t(id));
    return it == npLanguages.end() ? nullptr : it->second.lock();
}

std::string npJavaText(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string copy = chars;
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// A loader thread's use of the language's scene, taken only while the
// language lives: the language's end waits until every use is given back.
class NpSceneUse {
public:
    explicit NpSceneUse(const LanguageState& state) : state_(state) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        held_ = state_->alive;
        if (held_) ++state_->sceneUsers;
    }
    ~NpSceneUse() {
        if (!held_) return;
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (--state_->sceneUsers == 0) state_->woken.notify_all();
    }
    NpSceneUse(const NpSceneUse&) = delete;
    NpSceneUse& operator=(const NpSceneUse&) = delete;
    explicit operator bool() const { return held_; }

private:
    const LanguageState& state_;
    bool held_ = false;
};

// The end of a call posted for a loader thread: ran, or dropped unrun by
// a manager that flushed or stopped. Told when the posted call goes.
struct NpLoaderCallEnd {
    LanguageState state;
    std::shared_ptr<int> outcome;  // 0 pending, 1 ran, 2 dropped
    ~NpLoaderCallEnd() {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (*outcome == 0) *outcome = 2;
        state->woken.notify_all();
    }
};

// Runs `work` on the manager for a loader thread and waits until it ran or
// the language went. The language often ends on the manager thread, where
// it waits for loader threads: they must not wait on the manager in turn.
bool npLoaderRunOnManager(const LanguageState& state, std::function<void()> work) {
    std::optional<NpSceneUse> use(std::in_place, state);
    if (!*use) return false;
    YpTransactionManager* manager = state->scene->getTransactionManager();
    // Class loading may run inside a script's own call on the manager. The
    // language ends only there, here only through `work` itself, which
    // must not wait for this use.
    if (manager && manager->isManagerThread()) {
        use.reset();
        work();
        return true;
    }
    auto outcome = std::make_shared<int>(0);
    auto end = std::make_shared<NpLoaderCallEnd>(state, outcome);
    const bool posted = npPostToManager(
        state->scene,
        [end, work = std::move(work)] {
            if (!end->state->alive) return;
            work();
            std::lock_guard<std::mutex> lock(end->state->mutex);
            *end->outcome = 1;
            end->state->woken.notify_all();
        },
        kNpLoadLevel);
    end.reset();
    if (!posted) return false;
    std::unique_lock<std::mutex> lock(state->mutex);
    state->woken.wait(lock, [&] { return *outcome != 0 || !state->alive; });
    return *outcome == 1;
}

// The node hears of the failure on the manager thread.
void npLanguageFailed(const LanguageState& state) {
    npPostToManager(
        state->scene,
        [state] {
            if (state->alive) state->script->languageFailed(state->language);
        },
        kNpLoadLevel);
}

// Calls a "()V" method of the script object, in a local frame of its own:
// the thread may never return to Java to free its references.
void npCallScript(JNIEnv* env, jobject object, const char* method) {
    if (env->PushLocalFrame(16) != JNI_OK) return;
    jclass c = env->GetObjectClass(object);
    jmethodID id = env->GetMethodID(c, method, "()V");
    if (id) env->CallVoidMethod(object, id);
    npClearException(env);
    env->PopLocalFrame(nullptr);
}

void npRunInitialize(const LanguageState& state) {
    npRunOnManager(state->scene, [state] {
        if (JNIEnv* env = npJavaEnv()) npCallScript(env, state->object, "initialize");
    });
}

// Ready changes under the mutex; an initialize asked before runs now,
// outside the lock: the script's initialize may send events to itself.
void npSetReady(const LanguageState& state, bool ready) {
    bool initialize = false;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        initialize = ready && state->initializePending;
        if (initialize) state->initializePending = false;
        state->ready = ready;
    }
    if (initialize) npRunInitialize(state);
}

bool npIsReady(const LanguageState& state) {
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->ready && state->object;
}

// Splits ".../dir/Name.class" into the base ".../dir/" (its first "%7C" made
// '|') and the class name; false for any other form.
bool npSplitClassUrl(const std::string& url, std::string* base, std::string* name) {
    const size_t slash = url.rfind('/');
    const std::string last = slash == std::string::npos ? url : url.substr(slash + 1);
    const size_t dot = last.rfind('.');
    if (slash == std::string::npos || last.empty() || dot == std::string::npos ||
        last.compare(dot, std::string::npos, ".class") != 0 || dot == 0)
        return false;
    *name = last.substr(0, dot);
    *base = url.substr(0, slash + 1);
    const size_t bar = base->find("%7C");
    if (bar != std::string::npos) base->replace(bar, 3, "|");
    return true;
}

// The loader of the state, made on first use; false (reported) without one.
bool npMakeLoader(JNIEnv* env, const LanguageState& state) {
    if (state->loader) return true;
    jclass c = env->FindClass("vrml/NSNimbraClassLoader");
    if (!c) {
        env->ExceptionClear();
        npJavaError(0xC00005E6,
                    "Cannot find (NSNimbraClassLoader.class) in the CLASSPATH. Cannot load the "
                    "class %s",
                    state->url.c_str());
        return false;
    }
    jmethodID init = env->GetMethodID(c, "<init>", "()V");
    jobject loader = init ? env->NewObject(c, init) : nullptr;
    if (loader && env->GetJavaVM(&state->vm) != JNI_OK) state->vm = nullptr;
    if (loader) {
        npSetLong(env, loader, "javaLangObj", jlong(state->id));
        state->loader = env->NewGlobalRef(loader);
    } else {
        npClearException(env);
        npJavaError(0xC00003FA, "Could not load Class Loader");
    }
    if (!state->loader) {
        npJavaError(0xC00003FC, "No Class Loader. Cannot load class");
        return false;
    }
    return true;
}

// The first language to load checks the classes and clears the loader's
// caches; only a language that counted itself uncounts itself.
void npCountLoading(JNIEnv* env, const LanguageState& state) {
    std::lock_guard<std::mutex> lock(npLanguageMutex);
    if (state->counted) return;
    if (npLoadingLanguages == 0) {
        npCheckJavaClasses(env, false);
        jclass c = env->FindClass("vrml/NSNimbraClassLoader");
        jmethodID clear = c ? env->GetStaticMethodID(c, "clearCaches", "()V") : nullptr;
        if (clear) env->CallStaticVoidMethod(c, clear);
        npClearException(env);
    }
    ++npLoadingLanguages;
    state->counted = true;
}

void npLoadClass(const LanguageState& state) {
    npJavaInfo(0x400003F6, "Loading Script Node class %s", state->url.c_str());
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->initializePending = false;
    }
    if (state->url.empty()) {
        npJavaError(0xC00003F7, "Class name is null. Cannot load");
        return npLanguageFailed(state);
    }
    npSetReady(state, false);
    JNIEnv* env = npJavaEnv();
    if (!env) {
        npJavaError(0xC00003F8, "Cannot access the Java VM. Cannot load the class %s",
                    state->url.c_str());
        return npLanguageFailed(state);
    }
    if (env->PushLocalFrame(32) != JNI_OK) return npLanguageFailed(state);
    // Natives go in before the loader can call them.
    if (!npJavaBind(env)) npClearException(env);
    std::string base, name;
    bool ok = npMakeLoader(env, state);
    if (ok) {
        npCountLoading(env, state);
        ok = npSplitClassUrl(state->url, &base, &name);
        if (!ok)
            npJavaError(0xC00003FB, "Bad url specified in the script node : %s",
                        state->url.c_str());
    }
    if (ok) {
        jclass c = env->GetObjectClass(state->loader);
        jmethodID setUrl = env->GetMethodID(c, "setUrl", "(Ljava/lang/String;)V");
        jmethodID startLoad = env->GetMethodID(c, "startLoadClass", "(Ljava/lang/String;)V");
        if (setUrl) env->CallVoidMethod(state->loader, setUrl, env->NewStringUTF(base.c_str()));
        npClearException(env);
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->object) env->DeleteGlobalRef(state->object);
            state->object = nullptr;
        }
        if (startLoad)
            env->CallVoidMethod(state->loader, startLoad, env->NewStringUTF(name.c_str()));
        ok = !npClearException(env) && startLoad;
    }
    env->PopLocalFrame(nullptr);
    if (!ok) npLanguageFailed(state);
}

// One class file coming through the player's fetching.
struct NpClassBytes {
    std::mutex mutex;
    std::condition_variable woken;
    bool done = false;
    bool ok = false;
    std::string bytes;

    void finish(bool fetched, std::string data = {}) {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        ok = fetched;
        bytes = std::move(data);
        woken.notify_all();
    }
};

class NpClassFetchAuditor : public YpFetchAuditor {
public:
    explicit NpClassFetchAuditor(std::shared_ptr<NpClassBytes> target)
        : target_(std::move(target)) {}
    int fetchStarted(YpFetch*) override {
        bytes_.clear();
        return 1;
    }
    int fetchData(const char* bytes, int length, YpFetch*) override {
        if (length < 0 || bytes_.size() + size_t(length) > kNpMaxClassBytes) return 0;
        bytes_.append(bytes, size_t(length));
        return 1;
    }
    int fetchDone(int failed, YpFetch*) override {
        target_->finish(!failed, std::move(bytes_));
        delete this;
        return 1;
    }

private:
    std::shared_ptr<NpClassBytes> target_;
    std::string bytes_;
};

// vrml.NSNimbraClassLoader.fetchURL: the bytes of a URL. The wait is on
// this Java thread, not on the manager thread, which only starts the fetch.
jbyteArray JNICALL npFetchURL(JNIEnv* env, jobject self, jstring url) {
    LanguageState state = npFindLanguage(npGetLong(env, self, "javaLangObj"));
    if (!state) return nullptr;
    auto result = std::make_shared<NpClassBytes>();
    const std::string text = npJavaText(env, url);
    const bool started = !text.empty() && npLoaderRunOnManager(state, [state, result, text] {
        YpApp* app = YpApp::instance();
        YpHostServices* host = state->scene->getHostServices();
        if (!app || !host) return result->finish(false);
        app->getFetchList().request(text.c_str(), "", host, new NpClassFetchAuditor(result));
    });
    if (!started) result->finish(false);
    {
        std::unique_lock<std::mutex> lock(result->mutex);
        // A language that goes away ends the wait.
        while (!result->done && state->alive)
            result->woken.wait_for(lock, std::chrono::milliseconds(100));
        if (result->done && result->ok) {
            jbyteArray array = env->NewByteArray(jsize(result->bytes.size()));
            if (array)
                env->SetByteArrayRegion(array, 0, jsize(result->bytes.size()),
                                        reinterpret_cast<const jbyte*>(result->bytes.data()));
            return array;
        }
    }
    npThrow(env, "java/lang/IllegalArgumentException", "Couldn't open the url");
    return nullptr;
}

// vrml.NSNimbraClassLoader.loadFinished: binds the script object.
void JNICALL npLoadFinished(JNIEnv* env, jobject self, jclass loaded, jstring name) {
    LanguageState state = npFindLanguage(npGetLong(env, self, "javaLangObj"));
    if (!state) {
        npJavaWarning(0x80000471, "Script Node class could not be loaded.");
        return;
    }
    jobject object = nullptr;
    if (loaded) {
        jmethodID init = env->GetMethodID(loaded, "<init>", "()V");
        object = init ? env->NewObject(loaded, init) : nullptr;
        npClearException(env);
    }
    if (object) {
        npSetLong(env, object, "identifier", npHandleOf(state->script));
        npSetLong(env, object, "scene", npHandleOf(state->scene));
    }
    // Whichever side ends up with the reference frees it: the manager once
    // it took it, else this thread.
    auto global =
        std::make_shared<std::atomic<jobject>>(object ? env->NewGlobalRef(object) : nullptr);
    const bool made = global->load() != nullptr;
    const std::string className = npJavaText(env, name);
    npLoaderRunOnManager(state, [state, global, made, className] {
        if (!made) {
            npJavaWarning(0x80000471, "Script Node class could not be loaded.");
            state->script->languageFailed(state->language);
            return;
        }
        jobject taken = global->exchange(nullptr);
        if (!taken) return;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->object = taken;
        }
        state->script->languageReady(state->language);
        npJavaInfo(0x400003FE, "Script Node class %s loaded", className.c_str());
        npSetReady(state, true);
    });
    if (jobject left = global->exchange(nullptr)) env->DeleteGlobalRef(left);
}

// Hands one event to the script's processEvents.
void npDeliverEvent(const LanguageState& state, int index) {
    if (!npIsReady(state)) return;
    if (JNIEnv* env = npJavaEnv()) npSendScriptEvent(env, state->object, index, state->script);
}

void npCallIfReady(const LanguageState& state, const char* method) {
    if (!npIsReady(state)) return;
    if (JNIEnv* env = npJavaEnv()) npCallScript(env, state->object, method);
}

const JNINativeMethod kNpLoaderMethods[] = {
    {const_cast<char*>("fetchURL"), const_cast<char*>("(Ljava/lang/String;)[B"),
     reinterpret_cast<void*>(npFetchURL)},
    {const_cast<char*>("loadFinished"), const_cast<char*>("(Ljava/lang/Class;Ljava/lang/String;)V"),
     reinterpret_cast<void*>(npLoadFinished)},
};
const NpNativeClass kNpLanguageClasses[] = {
    {"vrml/NSNimbraClassLoader", kNpLoaderMethods, 2},
};

}  // namespace

bool npNsJavaLanguagesIn(YpExecutionContext* scene) {
    std::lock_guard<std::mutex> lock(npLanguageMutex);
    for (const auto& entry : npLanguages) {
        const LanguageState state = entry.second.lock();
        if (state && (!scene || state->scene == scene)) return true;
    }
    return false;
}

void npCheckJavaClasses(JNIEnv* env, bool reportMissing) {
    jclass c = env->FindClass("vrml/nimbra/Browser");
    jfieldID id = c ? env->GetStaticFieldID(c, "version", "J") : nullptr;
    if (!id) {
        env->ExceptionClear();
        if (reportMissing && !c)
            npJavaError(0xC00005AF, "The vrml class files could not be found on your CLASSPATH.");
        return;
    }
    const jlong version = env->GetStaticLongField(c, id);
    if (version == kNpJavaClassesVersion) return;
    char found[32], wanted[32];
    std::snprintf(found, sizeof found, "%.2f", double(version) / 100);
    std::snprintf(wanted, sizeof wanted, "%.2f", double(kNpJavaClassesVersion) / 100);
    npJavaError(0xC00005E9, "The version of vrml class files on your CLASSPATH is %s.", found);
    npJavaError(0xC00005EA,
                "Please use version %s which is compatible with the version of Nimbra Player you "
                "are using.",
                wanted);
}

void npSendScriptEvent(JNIEnv* env, jobject object, int index, const void* script) {
    if (!object || env->PushLocalFrame(16) != JNI_OK) return;
    jclass eventClass = env->FindClass("vrml/Event");
    jmethodID init = eventClass ? env->GetMethodID(eventClass, "<init>", "(I)V") : nullptr;
    jobjectArray events = eventClass ? env->NewObjectArray(1, eventClass, nullptr) : nullptr;
    if (!events) {
        npClearException(env);
        npJavaError(0xC00003FF, "Cannot create java object array for the events");
    } else if (jobject event = init ? env->NewObject(eventClass, init, 0) : nullptr; !event) {
        npClearException(env);
        npJavaError(0xC0000400, "Cannot create java event object");
    } else {
        npSetLong(env, event, "identifier", index);
        npSetLong(env, event, "script", npHandleOf(script));
        env->SetObjectArrayElement(events, 0, event);
        jclass c = env->GetObjectClass(object);
        jmethodID process = env->GetMethodID(c, "processEvents", "(I[Lvrml/Event;)V");
        if (process) env->CallVoidMethod(object, process, 1, events);
    }
    npClearException(env);
    env->PopLocalFrame(nullptr);
}

void npLanguageNatives(const NpNativeClass** classes, int* count) {
    *classes = kNpLanguageClasses;
    *count = 1;
}

YpNsJavaLanguage::YpNsJavaLanguage(NpPluginInstance* instance, const char* url,
                                   YpExecutionContext* scene, YpNode* script)
    : YpJavaLanguage(reinterpret_cast<uintptr_t>(scene)), state_(std::make_shared<State>()) {
    state_->language = this;
    state_->instance = instance;
    state_->scene = scene;
    state_->script = static_cast<YpScript*>(script);
    state_->url = url ? url : "";
    {
        std::lock_guard<std::mutex> lock(npLanguageMutex);
        state_->id = ++npNextLanguageId;
        npLanguages[state_->id] = state_;
    }
    npWatchWorld(scene);
}

YpNsJavaLanguage::~YpNsJavaLanguage() {
    {
        // Loader threads still using the scene give it back first.
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->alive = false;
        state_->woken.notify_all();
        state_->woken.wait(lock, [&] { return state_->sceneUsers == 0; });
    }
    {
        std::lock_guard<std::mutex> lock(npLanguageMutex);
        npLanguages.erase(state_->id);
        if (state_->counted) --npLoadingLanguages;
    }
    // Outside the lock: a value freed may take the last hold on a Script
    // node, whose own language then goes the same way.
    npJavaWorldLetGo(state_->scene);
}

void YpNsJavaLanguage::start() {
    LanguageState state = state_;
    if (npJavaEnv()) return npLoadClass(state);
    const uint32_t posted = state->instance->callOnBrowserThread(
        [state] {
            npLoadClass(state);
            return kNpHostOk;
        },
        false);
    if (!posted) npLanguageFailed(state);
}

void YpNsJavaLanguage::release() { delete this; }

void YpNsJavaLanguage::initialize() {
    bool now;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        now = state_->ready && state_->object;
        if (!now) state_->initializePending = true;
    }
    if (now) npRunInitialize(state_);
}

void YpNsJavaLanguage::shutdown() { npCallIfReady(state_, "shutdown"); }

void YpNsJavaLanguage::eventsProcessed() { npCallIfReady(state_, "eventsProcessed"); }

// Delivered at once on a thread with Java, else on the browser thread.
void YpNsJavaLanguage::processEvents(YpNodeFields*, const int* indices, int count) {
    if (!indices || count < 1) return;
    LanguageState state = state_;
    const int index = indices[0];
    if (npJavaEnv()) return npDeliverEvent(state, index);
    state->instance->callOnBrowserThread(
        [state, index] {
            npDeliverEvent(state, index);
            return kNpHostOk;
        },
        false);
}

int YpNsJavaLanguage::loadingCount() {
    std::lock_guard<std::mutex> lock(npLanguageMutex);
    return npLoadingLanguages;
}
