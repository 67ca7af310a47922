#pragma once
// The control interface of a filter in a graph: its state (stopped, paused,
// running), the clock it runs by, the graph it reports to and its pins.

#include <mediagraph/GraphEvents.h>
#include <mediagraph/Pin.h>
#include <mediagraph/ReferenceClock.h>

#include <com/Unknown.h>

namespace mediagraph {

// {56A86895-0AD4-11CE-B03A-0020AF0BA770}
constexpr com::Guid IID_IBaseFilter{
    0x56A86895, 0x0AD4, 0x11CE, {0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};

constexpr com::HRESULT VFW_E_STATE_CHANGED = com::HRESULT(0x80040223);
constexpr com::HRESULT VFW_E_WRONG_STATE = com::HRESULT(0x80040227);
constexpr com::HRESULT VFW_E_SAMPLE_REJECTED_EOS = com::HRESULT(0x8004022D);

enum class FilterState { Stopped, Paused, Running };

class IBaseFilter : public com::IUnknown {
public:
    virtual com::HRESULT Stop() = 0;
    virtual com::HRESULT Pause() = 0;
    // Stream time 0 is reference time `start`.
    virtual com::HRESULT Run(RefTime start) = 0;
    virtual com::HRESULT GetState(FilterState* out) = 0;
    // Null: no clock. The clock must outlive its use by the filter.
    virtual com::HRESULT SetSyncSource(ReferenceClock* clock) = 0;
    // Null: leave the graph. The sink must outlive its use by the filter.
    virtual com::HRESULT JoinFilterGraph(GraphEvents* events) = 0;
    virtual com::HRESULT GetClassID(com::Guid* out) = 0;
    virtual int GetPinCount() = 0;
    // Null for a number that is not a pin.
    virtual InputPin* GetPin(int n) = 0;
};

}  // namespace mediagraph
