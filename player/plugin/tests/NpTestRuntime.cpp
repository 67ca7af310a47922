// A stand-in run-time: records the threads asked for and runs their entry
// on the adopting thread.

#include <cstdint>
#include <thread>

namespace {
// The caller's pointer, not a copy: the name has to live until a test has read it.
const char* npTestLastName = nullptr;
int npTestLastPriority = -1;
int npTestStarted = 0;
// Only its address matters, as a thread handle that is not null.
int npTestDummyThread = 0;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* PR_CreateThread(const char* name, int priority,
                                                             uint32_t) {
    npTestLastName = name;
    npTestLastPriority = priority;
    return &npTestDummyThread;
}

// Runs the entry to its end before returning, so its effects are visible at once and its result
// becomes the answer. The count goes up first, so the entry already sees itself counted.
__attribute__((visibility("default"))) int PR_Start(void*, int (*entry)(void*, void*), void* record,
                                                    void* data) {
    ++npTestStarted;
    return entry(record, data);
}

__attribute__((visibility("default"))) int PR_Suspend(void*) { return 1; }
__attribute__((visibility("default"))) int PR_Resume(void*) { return 1; }

__attribute__((visibility("default"))) void npTestRuntimeLast(const char** name, int* priority,
                                                              int* started) {
    *name = npTestLastName;
    *priority = npTestLastPriority;
    *started = npTestStarted;
}
}
