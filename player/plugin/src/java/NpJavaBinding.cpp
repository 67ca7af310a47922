/*
 * Connects the player's natives to the browser's Java VM and runs their work on the scene's
 * Transaction Manager. npJavaBind registers the native tables and saves the VM; npJavaEnv can then
 * give an environment to threads the browser has no answer for. The field, exception and object
 * helpers clean up after failed JNI lookups, except npThrow, which leaves an exception pending on
 * purpose.
 */
#include "NpJava.h"

#include "../NpBrowser.h"

#include <platform/Module.h>
#include <playercore/YpExecutionContext.h>

#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

#include <atomic>
#include <mutex>

namespace {

// Atomic because npJavaEnv reads it without npBindMutex.
std::atomic<JavaVM*> npSavedVm{nullptr};
std::mutex npBindMutex;
// The VM whose natives are all registered; used only under npBindMutex.
JavaVM* npBoundVm = nullptr;

// Detaches a thread the binding attached when the thread ends.
struct NpThreadAttachment {
    JavaVM* vm = nullptr;
    ~NpThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// Its destructor runs at thread exit. vm stays null for threads that npJavaEnv did not attach, and
// those are not detached.
thread_local NpThreadAttachment npAttachment;

class NpJavaCall : public YpTransaction {
public:
    explicit NpJavaCall(std::function<void()> work) : work_(std::move(work)) {}
    YpResult execute() override {
        work_();
        return kYpSuccess;
    }

private:
    std::function<void()> work_;
};

YpResult npSubmit(YpExecutionContext* scene, std::function<void()> work, int wait, int level) {
    YpTransactionManager* manager = scene ? scene->getTransactionManager() : nullptr;
    if (!manager) return kYpErrNotRunning;
    auto* call = new NpJavaCall(std::move(work));
    // This reference keeps the call alive until submit has returned, whatever the manager does
    // with its own.
    call->ref();
    const YpResult r = manager->submit(call, wait, level);
    call->unref();
    return r;
}

bool npRegister(JNIEnv* env, const NpNativeClass& table) {
    jclass c = env->FindClass(table.className);
    if (!c) {
        // FindClass left its own error pending; it must be cleared before npThrow can look up
        // another class.
        env->ExceptionClear();
        npThrow(env, "java/lang/ClassNotFoundException", table.className);
        return false;
    }
    const bool ok = env->RegisterNatives(c, table.methods, table.count) == JNI_OK;
    env->DeleteLocalRef(c);
    return ok;
}

}  // namespace

JNIEnv* npJavaEnv() {
    if (void* env = npnGetJavaEnv()) return static_cast<JNIEnv*>(env);
    JavaVM* vm = npSavedVm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // A thread the VM already knows is used as it is and stays attached when it ends.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) == JNI_OK) return env;
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        return nullptr;
    npAttachment.vm = vm;
    return env;
}

bool npJavaBind(JNIEnv* env) {
    if (!env) return false;
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) return false;
    std::lock_guard<std::mutex> lock(npBindMutex);
    // Both VM pointers are set only after every table is registered. If one class fails, the next
    // bind starts again from the first table.
    if (npBoundVm == vm) return true;
    using Source = void (*)(const NpNativeClass**, int*);
    for (Source source :
         {npLanguageNatives, npScriptApiNatives, npFieldValueNatives, npFieldTextNatives,
          npStandaloneNatives, npBrowserNatives, npNodeValueNatives, npListEditNatives,
          npMsJavaNatives, npExternalNatives, npBrowserTypeNatives}) {
        const NpNativeClass* classes = nullptr;
        int count = 0;
        source(&classes, &count);
        for (int i = 0; i < count; ++i)
            if (!npRegister(env, classes[i])) return false;
    }
    npBoundVm = vm;
    npSavedVm = vm;
    // The VM keeps our natives and Java threads may still be inside them:
    // the library stays loaded for the life of the process.
    static plat::Module* const pinned =
        plat::Module::open(plat::moduleFileName(reinterpret_cast<const void*>(&npJavaBind)))
            .release();
    static_cast<void>(pinned);
    return true;
}

void npJavaUnbind() {
    std::lock_guard<std::mutex> lock(npBindMutex);
    // Forgetting the bound VM as well lets a later npJavaBind register the natives again, even for
    // the same VM.
    npBoundVm = nullptr;
    npSavedVm = nullptr;
}

jlong npGetLong(JNIEnv* env, jobject object, const char* field) {
    if (!object) return 0;
    jclass c = env->GetObjectClass(object);
    jfieldID id = env->GetFieldID(c, field, "J");
    env->DeleteLocalRef(c);
    // A failed GetFieldID leaves an exception pending, which would disturb the caller's next JNI
    // calls.
    if (!id) {
        env->ExceptionClear();
        return 0;
    }
    return env->GetLongField(object, id);
}

void npSetLong(JNIEnv* env, jobject object, const char* field, jlong value) {
    if (!object) return;
    jclass c = env->GetObjectClass(object);
    jfieldID id = env->GetFieldID(c, field, "J");
    env->DeleteLocalRef(c);
    if (!id) {
        env->ExceptionClear();
        return;
    }
    env->SetLongField(object, id, value);
}

void npThrow(JNIEnv* env, const char* className, const char* text) {
    jclass c = env->FindClass(className);
    if (!c) return;
    env->ThrowNew(c, text);
    env->DeleteLocalRef(c);
}

bool npClearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

jobject npNewObject(JNIEnv* env, const char* className) {
    jclass c = env->FindClass(className);
    if (!c) {
        env->ExceptionClear();
        return nullptr;
    }
    jmethodID init = env->GetMethodID(c, "<init>", "()V");
    // Without a constructor nothing is created; that case and a constructor that throws both end
    // in the clearing below.
    jobject made = init ? env->NewObject(c, init) : nullptr;
    env->DeleteLocalRef(c);
    if (!made) env->ExceptionClear();
    return made;
}

bool npRunOnManager(YpExecutionContext* scene, std::function<void()> work, int level) {
    // Only kYpSubmitRun proves that the work was executed; other results, even those that are not
    // failures, give false.
    return npSubmit(scene, std::move(work), 1, level) == kYpSubmitRun;
}

bool npPostToManager(YpExecutionContext* scene, std::function<void()> work, int level) {
    // Here it is enough that submit did not fail, as the work may still be waiting in the queue.
    // Whatever `work` refers to must live until then.
    return !ypFailed(npSubmit(scene, std::move(work), 0, level));
}
