/*
 * Records graph events under a mutex and lets other threads wait for a given code.
 */
#include <mediagraph/RecordingGraphEvents.h>

namespace mediagraph {

void RecordingGraphEvents::Notify(long code, intptr_t param1, intptr_t param2) {
    std::function<void(long)> hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hook = hook_;
    }
    // Called on a copy and without the lock, so the hook may itself use this object. The event is
    // stored afterwards, so whoever sees it knows that the hook has returned.
    if (hook) hook(code);
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(Event{code, param1, param2});
    arrived_.notify_all();
}

void RecordingGraphEvents::setHook(std::function<void(long)> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    hook_ = std::move(hook);
}

std::vector<RecordingGraphEvents::Event> RecordingGraphEvents::events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

bool RecordingGraphEvents::waitFor(long code, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Searches the whole record, so an event that came before the call counts too.
    return arrived_.wait_for(lock, timeout, [&] {
        for (const Event& e : events_)
            if (e.code == code) return true;
        return false;
    });
}

}  // namespace mediagraph
