// Scene threads on a run-time the process has loaded, and the fall-back to
// the engine's threads without one.

#include <playerplugin/NpRuntimeThreads.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <testsupport/TestPaths.h>
#include <atomic>
#include <cstring>

namespace {

// Checks that scene threads come from a run-time library already loaded in the process, and that
// create() answers null when it cannot supply one. The counter records runs of the thread body
// below, while the test library reports the name, priority and start count of its latest thread.
std::atomic<int> npRuntimeRuns{0};
int npCountRun(void*) {
    ++npRuntimeRuns;
    return 0;
}

TEST(NpRuntimeThreadsTest, LevelsMapToRuntimePriorities) {
    // The index is the level: 3 gives 12, and levels 0 and 6 lie outside the range and give -1.
    const int expected[] = {-1, 0, 8, 12, 16, 31, -1};
    for (int level = 0; level <= 6; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(NpRuntimeThreads::priorityOf(level), expected[level]);
    }
}

TEST(NpRuntimeThreadsTest, ALoadedRuntimeMakesNamedThreadsAndOtherwiseNone) {
    // The browser would have loaded it; NOLOAD finds it only then.
    NpRuntimeThreads before;
    EXPECT_EQ(before.create(npCountRun, nullptr, 3, true), nullptr);
    void* runtime = dlopen(PR3240_PATH, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(runtime, nullptr) << dlerror();
    auto last =
        reinterpret_cast<void (*)(const char**, int*, int*)>(dlsym(runtime, "npTestRuntimeLast"));
    ASSERT_NE(last, nullptr);

    NpRuntimeThreads threads;
    // The library is loaded now, so these nulls come from the levels alone.
    EXPECT_EQ(threads.create(npCountRun, nullptr, 6, true), nullptr);
    EXPECT_EQ(threads.create(npCountRun, nullptr, 0, true), nullptr);

    KqrThread* thread = threads.create(npCountRun, nullptr, 3, true);
    ASSERT_NE(thread, nullptr);
    const char* name = nullptr;
    int priority = 0, started = 0;
    last(&name, &priority, &started);
    EXPECT_STREQ(name, "transaction manager thread");
    EXPECT_EQ(priority, 12);
    const int runs = npRuntimeRuns;
    ASSERT_TRUE(thread->start());
    // The run count is read only after destroyThread, which the test relies on to have let the
    // body finish.
    KqrThreadManager::getThreadManager()->destroyThread(thread);
    EXPECT_EQ(npRuntimeRuns, runs + 1);
    int startedAfter = 0;
    last(&name, &priority, &startedAfter);
    EXPECT_EQ(startedAfter, started + 1);

    // Names not loaded: the fall-back.
    const char* const absent[] = {"libPR3230.so", nullptr};
    // The run-time is still loaded here, so the null result shows that only the listed names are
    // searched.
    NpRuntimeThreads none(absent);
    EXPECT_EQ(none.create(npCountRun, nullptr, 3, true), nullptr);
    dlclose(runtime);
}

}  // namespace
