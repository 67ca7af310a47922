#pragma once
// The two ends of a connection between filters. An output pin offers a type
// to an input pin, which accepts or refuses it, and then pushes samples and
// the end of the stream into it on its streaming thread.

#include <mediagraph/MediaSample.h>
#include <mediagraph/MediaType.h>

#include <com/HResult.h>

namespace mediagraph {

constexpr com::HRESULT VFW_E_ALREADY_CONNECTED = com::HRESULT(0x80040204);
constexpr com::HRESULT VFW_E_NOT_CONNECTED = com::HRESULT(0x80040209);
constexpr com::HRESULT VFW_E_NOT_STOPPED = com::HRESULT(0x80040224);
constexpr com::HRESULT VFW_E_TYPE_NOT_ACCEPTED = com::HRESULT(0x8004022A);

class OutputPin {
public:
    virtual ~OutputPin() = default;
    virtual const char* Name() const = 0;
};

class InputPin {
public:
    virtual ~InputPin() = default;
    virtual const char* Name() const = 0;

    // Accepts `type` from `connector`, or answers why not.
    virtual com::HRESULT ReceiveConnection(OutputPin* connector, const MediaType& type) = 0;
    virtual com::HRESULT Disconnect() = 0;
    virtual OutputPin* ConnectedTo() const = 0;
    // VFW_E_NOT_CONNECTED when unconnected.
    virtual com::HRESULT ConnectionMediaType(MediaType* out) const = 0;
    // S_OK when the type would be accepted, else the refusal.
    virtual com::HRESULT QueryAccept(const MediaType& type) = 0;

    virtual com::HRESULT Receive(MediaSample* sample) = 0;
    virtual com::HRESULT EndOfStream() = 0;
};

}  // namespace mediagraph
