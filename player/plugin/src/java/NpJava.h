#pragma once
// The frame every Java native of the plug-in shares: the Java VM the browser
// runs, the Java long handle fields that hold player pointers, exceptions,
// the log, and the wait for the scene's Transaction Manager.

#include <playerbase/YpLog.h>

#include <jni.h>

#include <cstdint>
#include <functional>

class YpExecutionContext;

// The calling thread's Java environment: the browser's answer, else the VM
// saved at binding with this thread attached to it (as a daemon, detached
// when the thread ends); null without a VM.
JNIEnv* npJavaEnv();
// Saves the VM of `env` and registers the natives of the player's classes
// (once per VM). False when a class is missing: a ClassNotFoundException
// with its name is then pending.
bool npJavaBind(JNIEnv* env);
// Forgets the saved VM (the plug-in shuts down); threads it attached stay
// attached until they end.
void npJavaUnbind();

// Handle fields: Java longs holding pointer-sized values. A missing field
// reads as 0 and is not written.
jlong npGetLong(JNIEnv* env, jobject object, const char* field);
void npSetLong(JNIEnv* env, jobject object, const char* field, jlong value);
template <class T>
T* npGetHandle(JNIEnv* env, jobject object, const char* field) {
    return reinterpret_cast<T*>(static_cast<intptr_t>(npGetLong(env, object, field)));
}
inline jlong npHandleOf(const void* pointer) { return jlong(reinterpret_cast<intptr_t>(pointer)); }

// Throws a new exception of the class with the text (nothing more when the
// class is missing: its NoClassDefFoundError is pending then).
void npThrow(JNIEnv* env, const char* className, const char* text);
// Describes and clears a pending exception; true when there was one.
bool npClearException(JNIEnv* env);
// A new object of the class made with its "()V" constructor; null (and no
// pending exception) when it cannot be made.
jobject npNewObject(JNIEnv* env, const char* className);

template <class... A>
void npJavaInfo(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->info(id, format, args...);
}
template <class... A>
void npJavaWarning(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->warning(id, format, args...);
}
template <class... A>
void npJavaError(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->error(id, format, args...);
}

// Logs when the player's Java classes on the class path are not of this
// player's version (and, with `reportMissing`, when they are not there).
void npCheckJavaClasses(JNIEnv* env, bool reportMissing);
// Calls processEvents of the script object with one vrml.Event for eventIn
// `index` of the Script node `script`.
void npSendScriptEvent(JNIEnv* env, jobject object, int index, const void* script);

// The level of the natives' work on the Transaction Manager.
constexpr int kNpNativeLevel = 14;
// The level of the steps of loading a Script class: the level fetched
// script files come back at, which a parse waiting for its Scripts in a
// nested run still runs.
constexpr int kNpLoadLevel = 1;

// Runs `work` on the scene's Transaction Manager at the level and waits for
// it; on the manager thread it runs at once. False when it did not run (no
// scene, manager stopped or the transaction aborted).
bool npRunOnManager(YpExecutionContext* scene, std::function<void()> work,
                    int level = kNpNativeLevel);
// Queues `work` at the level without waiting; false when refused.
bool npPostToManager(YpExecutionContext* scene, std::function<void()> work, int level);

// Registration tables of the natives, one per source.
struct NpNativeClass {
    const char* className;
    const JNINativeMethod* methods;
    int count;
};
void npLanguageNatives(const NpNativeClass** classes, int* count);
void npScriptApiNatives(const NpNativeClass** classes, int* count);
void npFieldValueNatives(const NpNativeClass** classes, int* count);
void npFieldTextNatives(const NpNativeClass** classes, int* count);
void npStandaloneNatives(const NpNativeClass** classes, int* count);
void npBrowserNatives(const NpNativeClass** classes, int* count);
void npNodeValueNatives(const NpNativeClass** classes, int* count);
void npListEditNatives(const NpNativeClass** classes, int* count);
void npMsJavaNatives(const NpNativeClass** classes, int* count);
void npExternalNatives(const NpNativeClass** classes, int* count);
void npBrowserTypeNatives(const NpNativeClass** classes, int* count);

// The scene of an applet's vrml.external.Browser (its peer's instance),
// waited for until its world is there unless on the manager thread; null
// for other objects or an applet without a live peer.
YpExecutionContext* npAppletScene(JNIEnv* env, jobject browser);
