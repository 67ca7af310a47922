/*
 * Runs an entry function on a system thread and adds a wait with a time limit, which
 * std::thread::join() lacks. start() launches Impl::run(), which calls the entry, then records its
 * result and signals `ended` under Impl's mutex. join() waits for that signal and only then reaps
 * the system thread. Deleting a KqrThread reaps as well, without a time limit.
 */
#include <portthread/KqrThreadManager.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

struct KqrThread::Impl {
    Impl(Entry e, void* a) : entry(e), argument(a) {}
    Entry entry;
    void* argument;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable ended;
    std::thread::id id;
    bool started = false;
    bool finished = false;
    int exitValue = 0;

    void run() {
        // The entry runs without the mutex; otherwise join() and isCurrentThread() would block for
        // as long as it runs.
        int result = entry(argument);
        std::lock_guard<std::mutex> lock(mutex);
        exitValue = result;
        finished = true;
        ended.notify_all();
    }

    // Joins the system thread once it has finished; detaches when called on it.
    void reap() {
        if (!thread.joinable()) return;
        if (thread.get_id() == std::this_thread::get_id()) {
            thread.detach();
        } else {
            thread.join();
        }
    }
};

KqrThread::KqrThread(Entry entry, void* argument) : impl_(new Impl(entry, argument)) {}

KqrThread::~KqrThread() { impl_->reap(); }

bool KqrThread::start() {
    // Held until the id is stored, so a new thread that asks isCurrentThread() at once waits here
    // and finds its own id.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (impl_->started || !impl_->entry) return false;
    try {
        impl_->thread = std::thread([impl = impl_.get()] { impl->run(); });
    } catch (const std::system_error&) {
        // `started` is still false, so start() may be tried again.
        return false;
    }
    impl_->id = impl_->thread.get_id();
    impl_->started = true;
    return true;
}

KqrThreadManager* KqrThreadManager::getThreadManager() {
    static KqrThreadManager manager;
    return &manager;
}

void KqrThreadManager::destroyThread(KqrThread* thread) { delete thread; }

uint32_t KqrThreadManager::join(KqrThread* thread, int32_t timeoutMs) {
    if (!thread) return 0;
    KqrThread::Impl& impl = *thread->impl_;
    std::unique_lock<std::mutex> lock(impl.mutex);
    if (!impl.started) return 0;
    if (impl.id == std::this_thread::get_id()) return kKqrTimedOut;  // would wait for itself
    auto done = [&] { return impl.finished; };
    if (timeoutMs < 0) {
        impl.ended.wait(lock, done);
    } else if (!impl.ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), done)) {
        // The thread goes on running and can be joined again later.
        return kKqrTimedOut;
    }
    lock.unlock();
    impl.reap();
    return 0;
}

int KqrThreadManager::isCurrentThread(const KqrThread* thread) const {
    if (!thread) return 0;
    std::lock_guard<std::mutex> lock(thread->impl_->mutex);
    // Before the start the id is the default one, which stands for no thread.
    return thread->impl_->started && thread->impl_->id == std::this_thread::get_id();
}

void KqrThreadManager::afterTransaction() {}
