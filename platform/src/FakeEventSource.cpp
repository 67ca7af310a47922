#include <platform/FakeEventSource.h>

#include <deque>
#include <mutex>

namespace plat {

struct FakeEventSource::Impl {
    mutable std::mutex mutex;
    std::deque<Event> queue;
    double clock = 0.0;
};

FakeEventSource::FakeEventSource(double start) : impl_(std::make_unique<Impl>()) {
    impl_->clock = start;
}

FakeEventSource::~FakeEventSource() = default;

void FakeEventSource::post(Event event) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    event.time = impl_->clock;
    impl_->queue.push_back(event);
}

bool FakeEventSource::peek(Event* out, bool remove) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (impl_->queue.empty()) return false;
    if (out) *out = impl_->queue.front();
    if (remove) impl_->queue.pop_front();
    return true;
}

bool FakeEventSource::wait(double timeoutSeconds) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->queue.empty()) return true;
    // Nothing else can post while a test waits: a bounded wait just lets the
    // clock reach its deadline, an unbounded one returns at once.
    if (timeoutSeconds > 0) impl_->clock += timeoutSeconds;
    return false;
}

double FakeEventSource::now() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->clock;
}

double FakeEventSource::timeOfDay() const { return now(); }

void FakeEventSource::advance(double seconds) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->clock += seconds;
}

void FakeEventSource::setTime(double seconds) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->clock = seconds;
}

}  // namespace plat
