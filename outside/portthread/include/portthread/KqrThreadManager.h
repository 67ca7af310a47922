#pragma once
// Threads of the portability library. The player's host creates a scene's
// Transaction Manager thread as a KqrThread; the engine starts it, waits for
// it, compares it with the calling thread and destroys it through the
// process's thread manager.

#include <cstdint>
#include <memory>

// Result of a wait that ran out of time (also KqrSyncLock::wait).
constexpr uint32_t kKqrTimedOut = 0xE0010003u;

class KqrThread {
public:
    // The entry's result becomes the thread's exit value.
    using Entry = int (*)(void* argument);

    // A thread that runs entry(argument) once started.
    KqrThread(Entry entry, void* argument);
    // Waits for a running thread first (from the thread itself it detaches).
    ~KqrThread();
    KqrThread(const KqrThread&) = delete;
    KqrThread& operator=(const KqrThread&) = delete;

    // Starts the thread; false when it was started before or cannot run.
    bool start();

private:
    friend class KqrThreadManager;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class KqrThreadManager {
public:
    static KqrThreadManager* getThreadManager();

    // Waits for the thread and deletes it; null is accepted.
    void destroyThread(KqrThread* thread);
    // Waits until the thread has ended (timeoutMs < 0: no limit). 0 when it
    // has ended or was never started, kKqrTimedOut when time ran out.
    uint32_t join(KqrThread* thread, int32_t timeoutMs);
    // Nonzero when the caller runs on that thread.
    int isCurrentThread(const KqrThread* thread) const;
    // Called after every transaction on a Transaction Manager thread. The
    // library keeps no per-transaction state, so there is nothing to do yet.
    void afterTransaction();

private:
    KqrThreadManager() = default;
};
