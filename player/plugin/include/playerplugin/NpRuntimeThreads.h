#pragma once
// Scene threads made on the browser's portable run-time, when the browser
// has loaded one, so that the run-time knows them by name and priority; the
// plug-in's createThread asks here first and falls back to the engine's
// threads. Nothing is loaded: only a run-time already in the process counts.
//
// The run-time's calls, found by name in the first library present:
//   void* PR_CreateThread(const char* name, int priority, uint32_t stackSize)
//   int PR_Start(void* thread, int (*entry)(void* record, void* data), void* record, void* data)
//     adopts the calling thread as `thread` and runs entry(record, data) on it
//   int PR_Suspend(void* thread), int PR_Resume(void* thread)

#include <portthread/KqrThreadManager.h>

class NpRuntimeThreads {
public:
    // "libPR3240.so", "libPR3230.so", "libPR32301.so", "libPR32302.so", null.
    static const char* const kLibraries[];
    // The name every run-time thread of a scene gets.
    static constexpr const char* kThreadName = "transaction manager thread";

    // Looks among `libraries` (null-terminated) for a loaded run-time.
    explicit NpRuntimeThreads(const char* const* libraries = kLibraries);

    // The run-time priority of an engine level 1..5; -1 for other levels.
    static int priorityOf(int level);
    // A thread whose entry runs on a run-time thread of the level's priority;
    // null when there is no run-time, it lacks a call, the level is outside
    // 1..5 or the run-time made no thread. Started at once unless
    // `startSuspended`.
    KqrThread* create(KqrThread::Entry entry, void* argument, int level, bool startSuspended);

private:
    using CreateFn = void* (*)(const char*, int, uint32_t);
    using StartFn = int (*)(void*, int (*)(void*, void*), void*, void*);
    CreateFn create_ = nullptr;
    StartFn start_ = nullptr;
};
