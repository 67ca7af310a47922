#pragma once
// The clock a graph runs by: reference time in 100-nanosecond units. Stream
// time is reference time less the time the graph was started at.

#include <mediagraph/MediaSample.h>

namespace mediagraph {

class ReferenceClock {
public:
    virtual ~ReferenceClock() = default;
    virtual RefTime GetTime() const = 0;
};

// The system's steady clock, from the moment the object was made.
class SystemReferenceClock : public ReferenceClock {
public:
    SystemReferenceClock();
    RefTime GetTime() const override;

private:
    int64_t originNs_;
};

}  // namespace mediagraph
