#pragma once
// A graph event sink that keeps every event, for tests; a hook may look at
// the world at the moment an event arrives.

#include <mediagraph/GraphEvents.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace mediagraph {

class RecordingGraphEvents : public GraphEvents {
public:
    struct Event {
        long code;
        intptr_t param1;
        intptr_t param2;
    };

    void Notify(long code, intptr_t param1, intptr_t param2) override;
    // Runs on the notifying thread, before the event is recorded.
    void setHook(std::function<void(long code)> hook);
    std::vector<Event> events() const;
    // True once an event with `code` has arrived, false after `timeout`.
    bool waitFor(long code, std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<Event> events_;
    std::function<void(long)> hook_;
};

}  // namespace mediagraph
