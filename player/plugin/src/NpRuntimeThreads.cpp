#include <playerplugin/NpRuntimeThreads.h>

#include <dlfcn.h>

#include <new>

const char* const NpRuntimeThreads::kLibraries[] = {"libPR3240.so", "libPR3230.so", "libPR32301.so",
                                                    "libPR32302.so", nullptr};

namespace {

// What a run-time thread needs when it begins.
struct NpRuntimeStart {
    int (*startOnRuntime)(void*, int (*)(void*, void*), void*, void*);
    void* runtimeThread;
    KqrThread::Entry entry;
    void* data;
};

int npRunOnRuntime(void* record, void* data) {
    auto* start = static_cast<NpRuntimeStart*>(record);
    const KqrThread::Entry entry = start->entry;
    delete start;
    return entry(data);
}

// The KqrThread's own entry: hands the thread to the run-time, which runs
// the scene's function on it.
int npAdoptByRuntime(void* record) {
    auto* start = static_cast<NpRuntimeStart*>(record);
    return start->startOnRuntime(start->runtimeThread, npRunOnRuntime, start, start->data);
}

}  // namespace

NpRuntimeThreads::NpRuntimeThreads(const char* const* libraries) {
    for (const char* const* name = libraries; name && *name; ++name) {
        // RTLD_NOLOAD: only a run-time the browser loaded already.
        void* handle = dlopen(*name, RTLD_NOW | RTLD_NOLOAD);
        if (!handle) continue;
        create_ = reinterpret_cast<CreateFn>(dlsym(handle, "PR_CreateThread"));
        start_ = reinterpret_cast<StartFn>(dlsym(handle, "PR_Start"));
        // The reference NOLOAD took; the browser keeps the library loaded.
        dlclose(handle);
        return;
    }
}

int NpRuntimeThreads::priorityOf(int level) {
    static const int priorities[] = {0, 8, 12, 16, 31};
    return level >= 1 && level <= 5 ? priorities[level - 1] : -1;
}

KqrThread* NpRuntimeThreads::create(KqrThread::Entry entry, void* argument, int level,
                                    bool startSuspended) {
    const int priority = priorityOf(level);
    if (!create_ || !start_ || !entry || priority < 0) return nullptr;
    void* runtimeThread = create_(kThreadName, priority, 0);
    if (!runtimeThread) return nullptr;
    auto* start = new NpRuntimeStart{start_, runtimeThread, entry, argument};
    auto* thread = new KqrThread(npAdoptByRuntime, start);
    if (!startSuspended) thread->start();
    return thread;
}
