#pragma once
// Starts transfers and owns the worker threads that run them, at most
// maxConcurrent at once. Both the player's host and the authoring side's
// request manager fetch through one Fetcher each.

#include <webfetch/FetchOptions.h>
#include <webfetch/Transfer.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace webfetch {

class Fetcher {
public:
    explicit Fetcher(const FetchOptions& options = {});
    // Cancels what is queued or running, lets each handler hear its end, and
    // waits for the workers. Never destroy a Fetcher from a handler call.
    ~Fetcher();
    Fetcher(const Fetcher&) = delete;
    Fetcher& operator=(const Fetcher&) = delete;

    // Applies to transfers started afterwards; false (nothing changes) when
    // a value is out of range.
    bool setOptions(const FetchOptions& options);
    FetchOptions options() const;

    // Queues a fetch of `url`; the handler hears of it on a worker thread. A
    // URL that cannot be fetched still ends with urlNotify (NetworkError).
    // Null, with a message on standard error, only without a handler.
    std::shared_ptr<Transfer> start(const std::string& url, TransferHandler* handler,
                                    void* notifyData = nullptr);
    void cancelAll();

private:
    void workerLoop();
    void spawnWorkerIfNeeded();
    void endQueued(Transfer* transfer);
    void reapEnders();

    // A thread that ends one cancelled queued transfer.
    struct Ender {
        std::thread thread;
        std::shared_ptr<Transfer> transfer;
    };

    mutable std::mutex mutex_;
    std::condition_variable queued_;
    FetchOptions options_;
    std::deque<std::shared_ptr<Transfer>> pending_;
    std::vector<std::shared_ptr<Transfer>> running_;
    std::vector<std::thread> workers_;
    std::vector<Ender> enders_;
    int idle_ = 0;
    bool stopping_ = false;
};

}  // namespace webfetch
