#pragma once
// The program's event queue with its clock (the Linux form of the Windows
// message queue and timers). The scene toolkit's sensor manager and the
// player wait on it; programs bind it to their UI loop, tests use FakeEventSource.h.

#include <cstdint>
#include <memory>

namespace plat {

struct Event {
    uint32_t id = 0;  // message number
    uintptr_t wparam = 0;
    intptr_t lparam = 0;
    double time = 0.0;  // seconds on the source's clock when posted
};

class EventSource {
public:
    virtual ~EventSource();

    // Thread-safe. Stamps the event with now() and queues it.
    virtual void post(Event event) = 0;
    // Looks at the oldest event; removes it when `remove` is true.
    virtual bool peek(Event* out, bool remove) = 0;
    // Waits until an event is queued or `timeoutSeconds` pass (< 0: no limit).
    // Returns true when an event is queued.
    virtual bool wait(double timeoutSeconds) = 0;
    // Seconds since an arbitrary fixed origin, monotonic.
    virtual double now() const = 0;
    // Wall-clock seconds since 1970 (UTC). Timers that schedule by the time
    // of day read it here, so a test clock drives them too.
    virtual double timeOfDay() const;

    // The process's source; a real queue unless a test or program set one.
    static EventSource& current();
    // Installs `source` (not owned) as current; null restores the default.
    static void setCurrent(EventSource* source);
};

// Real queue on a monotonic clock; safe to post from any thread.
std::unique_ptr<EventSource> makeQueueEventSource();

}  // namespace plat
