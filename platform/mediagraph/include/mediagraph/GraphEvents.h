#pragma once
// Where a filter reports events to the graph that holds it (the end of the
// stream above all).

#include <cstdint>

namespace mediagraph {

constexpr long EC_COMPLETE = 0x01;  // param1: the result, param2: 0

class GraphEvents {
public:
    virtual ~GraphEvents() = default;
    // May be called on a streaming thread.
    virtual void Notify(long code, intptr_t param1, intptr_t param2) = 0;
};

}  // namespace mediagraph
