#include <webfetch/Fetcher.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace webfetch {

Fetcher::Fetcher(const FetchOptions& options) {
    if (!setOptions(options)) options_ = FetchOptions{};
}

Fetcher::~Fetcher() {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        workers.swap(workers_);
    }
    cancelAll();
    queued_.notify_all();
    for (auto& w : workers) w.join();
    std::vector<Ender> enders;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        enders.swap(enders_);
    }
    for (auto& e : enders) e.thread.join();
}

bool Fetcher::setOptions(const FetchOptions& options) {
    if (!options.valid()) {
        std::fprintf(stderr, "webfetch::Fetcher::setOptions: a value is out of range\n");
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    options_ = options;
    return true;
}

FetchOptions Fetcher::options() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return options_;
}

std::shared_ptr<Transfer> Fetcher::start(const std::string& url, TransferHandler* handler,
                                         void* notifyData) {
    if (!handler) {
        std::fprintf(stderr, "webfetch::Fetcher::start: no handler for '%s'\n", url.c_str());
        return nullptr;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    auto transfer = std::make_shared<Transfer>(url, handler, notifyData, options_);
    if (stopping_) {
        // Asked for from a handler while the Fetcher goes: ends cancelled.
        lock.unlock();
        transfer->cancel();
        transfer->run();
        return transfer;
    }
    reapEnders();
    pending_.push_back(transfer);
    transfer->setCancelHook([this, t = transfer.get()] { endQueued(t); });
    spawnWorkerIfNeeded();
    if (workers_.empty()) {
        // No thread could be made: the transfer still ends, here.
        pending_.pop_back();
        transfer->setCancelHook(nullptr);
        lock.unlock();
        transfer->fail(Reason::NetworkError, "no thread for the transfer");
        transfer->run();
        return transfer;
    }
    lock.unlock();
    queued_.notify_one();
    return transfer;
}

// Cancels outside the lock: a queued transfer's cancel takes it (endQueued).
void Fetcher::cancelAll() {
    std::vector<std::shared_ptr<Transfer>> live;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        live.assign(pending_.begin(), pending_.end());
        live.insert(live.end(), running_.begin(), running_.end());
    }
    for (auto& t : live) t->cancel();
}

// Called holding the mutex: a new worker when every one is busy and the cap
// allows; a failure to make one leaves the queue to the workers there are.
void Fetcher::spawnWorkerIfNeeded() {
    if (stopping_ || idle_ >= static_cast<int>(pending_.size())) return;
    if (static_cast<int>(workers_.size()) >= options_.maxConcurrent) return;
    try {
        workers_.emplace_back([this] { workerLoop(); });
        ++idle_;
    } catch (const std::system_error&) {}
}

void Fetcher::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopping, and nothing left to end
        std::shared_ptr<Transfer> transfer = pending_.front();
        pending_.pop_front();
        transfer->setCancelHook(nullptr);
        running_.push_back(transfer);
        --idle_;
        lock.unlock();
        transfer->run();
        lock.lock();
        running_.erase(std::find(running_.begin(), running_.end(), transfer));
        ++idle_;
    }
}

// A cancelled transfer must not wait for a busy worker: it leaves the queue
// and ends on a short-lived thread of its own, so its handler still hears
// from a thread other than the caller's.
void Fetcher::endQueued(Transfer* transfer) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [transfer](const auto& t) { return t.get() == transfer; });
    if (it == pending_.end()) return;
    std::shared_ptr<Transfer> ending = *it;
    pending_.erase(it);
    ending->setCancelHook(nullptr);
    try {
        enders_.push_back({std::thread([ending] { ending->run(); }), ending});
        return;
    } catch (const std::system_error&) {}
    lock.unlock();
    ending->run();
}

// Called holding the mutex: joins the enders that are through.
void Fetcher::reapEnders() {
    for (auto it = enders_.begin(); it != enders_.end();) {
        if (!it->transfer->done()) {
            ++it;
            continue;
        }
        it->thread.join();
        it = enders_.erase(it);
    }
}

}  // namespace webfetch
