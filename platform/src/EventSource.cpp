#include <platform/EventSource.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace plat {

EventSource::~EventSource() = default;

double EventSource::timeOfDay() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

namespace {

class QueueEventSource : public EventSource {
public:
    void post(Event event) override {
        event.time = now();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(event);
        }
        ready_.notify_all();
    }

    bool peek(Event* out, bool remove) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.empty()) return false;
        if (out) *out = queue_.front();
        if (remove) queue_.pop_front();
        return true;
    }

    bool wait(double timeoutSeconds) override {
        std::unique_lock<std::mutex> lock(mutex_);
        auto hasEvent = [this] { return !queue_.empty(); };
        if (timeoutSeconds < 0) {
            ready_.wait(lock, hasEvent);
            return true;
        }
        return ready_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), hasEvent);
    }

    double now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Event> queue_;
};

std::atomic<EventSource*> installed{nullptr};

}  // namespace

std::unique_ptr<EventSource> makeQueueEventSource() { return std::make_unique<QueueEventSource>(); }

EventSource& EventSource::current() {
    if (EventSource* source = installed.load()) return *source;
    static QueueEventSource fallback;
    return fallback;
}

void EventSource::setCurrent(EventSource* source) { installed.store(source); }

}  // namespace plat
