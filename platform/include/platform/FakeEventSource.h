#pragma once
// The event source tests install: a queue on a manual clock.

#include <platform/EventSource.h>

#include <memory>

namespace plat {

// Test queue on a manual clock: time moves only through advance(), or when
// wait() times out (it jumps the clock to the deadline instead of sleeping).
class FakeEventSource : public EventSource {
public:
    explicit FakeEventSource(double start = 0.0);
    ~FakeEventSource() override;
    void post(Event event) override;
    bool peek(Event* out, bool remove) override;
    bool wait(double timeoutSeconds) override;
    double now() const override;
    double timeOfDay() const override;  // the manual clock
    void advance(double seconds);
    void setTime(double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
