#pragma once
// A reference clock that moves only when told to, for tests.

#include <mediagraph/ReferenceClock.h>

#include <atomic>

namespace mediagraph {

class ManualReferenceClock : public ReferenceClock {
public:
    RefTime GetTime() const override { return now_; }
    void set(RefTime now) { now_ = now; }
    void advance(RefTime by) { now_ += by; }

private:
    std::atomic<RefTime> now_{0};
};

}  // namespace mediagraph
