/*
 * Counts time from its own construction on the steady clock, which changes to the wall clock do
 * not move.
 */
#include <mediagraph/ReferenceClock.h>

#include <chrono>

namespace mediagraph {

namespace {
int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SystemReferenceClock::SystemReferenceClock() : originNs_(steadyNs()) {}

// Units are 100 ns: 1 ms is 1,000,000 ns and gives 10,000.
RefTime SystemReferenceClock::GetTime() const { return (steadyNs() - originNs_) / 100; }

}  // namespace mediagraph
