#pragma once
// Runs a scene's transactions one at a time on one thread, lowest level
// first, setting the scene's event time from each transaction's time stamp.
// Any thread may submit, optionally waiting for the result on the
// transaction's gate.
//
// Levels: 1 Script URL loads (also inside a nested run), 3 post-cascade
// calls, 5 deferred work promoted by the tick, 6 the tick, 7 sensor
// post-cascade calls, 8/10/12 Script reload, set-up and eventsProcessed,
// 9 route requests, 13 end of frame, 14 everything from outside a cascade
// (stamped with the clock time), 15 (or 255) the stop transaction.

#include <playercore/YpResult.h>

#include <playerbase/VbPriorityQueue.h>
#include <playerbase/YpTime.h>
#include <portthread/KqrPCLock.h>

#include <atomic>
#include <mutex>
#include <vector>

class KqrSyncLock;
class KqrThread;
class YpExecutionContext;
class YpHostServices;
class YpTransaction;

class YpTransactionManager {
public:
    // Called after the transaction is queued and just before the submitter
    // blocks (or runs it); submitters release their own locks in it.
    using SubmitCallback = void (*)(void* data);

    static constexpr int kLevels = 16;
    static constexpr int kLastLevel = 255;

    explicit YpTransactionManager(YpExecutionContext* owner);
    ~YpTransactionManager();  // stops and flushes
    YpTransactionManager(const YpTransactionManager&) = delete;
    YpTransactionManager& operator=(const YpTransactionManager&) = delete;

    // Starts the manager's thread, made by the host: kYpOk, kYpErrRunning, or
    // kYpErrFailed when the host gives no thread (the manager then stays
    // stopped).
    YpResult start(YpHostServices* threadCreator);
    // Queues the transaction at the level (0-15, 255 = 15). With wait set,
    // returns once it has run (kYpSubmitRun), was aborted (kYpErrAborted) or
    // failed (kYpErrFailed); a wait on the manager thread runs it at once.
    // Without wait: kYpSubmitQueued. kYpErrNotRunning when stopped.
    YpResult submit(YpTransaction* transaction, int wait, int level,
                    SubmitCallback callback = nullptr, void* data = nullptr);
    // Removes a queued transaction (kYpAbortRemoved; its waiter gets
    // kYpErrAborted) or reports what became of it.
    YpResult abort(YpTransaction* transaction);
    // Runs everything queued below the last level, then ends the thread.
    YpResult shutdown();
    // Aborts everything still queued; the number aborted.
    int flush();
    YpResult stop();

    // 1 on the manager thread, else 0.
    int isManagerThread() const;
    // On the manager thread inside a transaction: keeps running transactions
    // of levels 0 and 1 until clearPendingFlag() (or until the manager stops).
    YpResult runNested();
    YpResult clearPendingFlag();
    // Moves levels 7-12 onto level 5; the number moved.
    int promoteDeferred();

    bool isRunning() const { return running_.load(); }
    // Number of transactions queued at levels 0..upTo (255: all).
    int queuedCount(int upTo = kLastLevel);

private:
    friend class YpTickTransaction;
    friend class YpStopTransaction;

    static int threadEntry(void* manager);
    YpResult run();
    void finish(YpTransaction* transaction, int state);
    // Queues one more tick unless one is pending; called holding the lock.
    bool queueTickLocked(const YpTime& stamp);
    void tickDone(bool moved);

    VbPriorityQueue queue_;
    std::atomic<YpTransaction*> current_{nullptr};
    mutable std::mutex threadsMutex_;
    std::vector<KqrThread*> managerThreads_;
    KqrPCLock pcLock_;  // guards queue_ and tickPending_
    KqrThread* thread_ = nullptr;
    std::atomic<bool> running_{false};
    YpExecutionContext* owner_;
    KqrSyncLock* syncLock_;
    bool tickPending_ = false;
    std::atomic<bool> nested_{false};
    std::atomic<bool> pending_{false};
};
