#pragma once
// Base of a filter that ends a graph by rendering what it receives. It takes
// one input pin, checks and keeps the connection's type, and for each sample
// decides when to render it (at once, at its start time by the clock, or not
// at all), waits for that moment while the graph runs, and renders. The end
// of the stream is reported to the graph once the last sample is rendered.
// Derived filters supply the type check and the rendering.
//
// Locks: the interface lock serialises state changes, connection and the end
// of the stream; the renderer lock is held around the decision and the
// rendering hooks. Neither is held while waiting for the render time.

#include <mediagraph/Filter.h>

#include <com/Object.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace mediagraph {

class BaseRenderer;

// The renderer's input pin: hands types, samples and the end of the stream
// to its renderer.
class RendererInputPin : public InputPin {
public:
    RendererInputPin(BaseRenderer* renderer, const char* name);
    ~RendererInputPin() override;

    const char* Name() const override { return name_; }
    com::HRESULT ReceiveConnection(OutputPin* connector, const MediaType& type) override;
    com::HRESULT Disconnect() override;
    OutputPin* ConnectedTo() const override;
    com::HRESULT ConnectionMediaType(MediaType* out) const override;
    com::HRESULT QueryAccept(const MediaType& type) override;
    com::HRESULT Receive(MediaSample* sample) override;
    com::HRESULT EndOfStream() override;

private:
    BaseRenderer* renderer_;
    const char* name_;
    OutputPin* connected_ = nullptr;  // guarded by the renderer's interface lock
    MediaType type_;
};

class BaseRenderer : public com::Object, public IBaseFilter {
public:
    explicit BaseRenderer(const com::Guid& clsid);
    ~BaseRenderer() override;
    COM_DECLARE_UNKNOWN
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override;

    com::HRESULT Stop() override;
    com::HRESULT Pause() override;
    com::HRESULT Run(RefTime start) override;
    com::HRESULT GetState(FilterState* out) override;
    com::HRESULT SetSyncSource(ReferenceClock* clock) override;
    com::HRESULT JoinFilterGraph(GraphEvents* events) override;
    com::HRESULT GetClassID(com::Guid* out) override;
    int GetPinCount() override { return 1; }
    // Pin 0 is a RendererInputPin named "In" unless a derived filter gives its own.
    InputPin* GetPin(int n) override;

    // The connection, called by the input pin under the interface lock.
    virtual com::HRESULT CheckMediaType(const MediaType& type) = 0;
    virtual com::HRESULT SetMediaType(const MediaType& type);
    virtual com::HRESULT CompleteConnect(OutputPin* receivePin);
    virtual com::HRESULT BreakConnect();

    // The stream, called by the input pin on the streaming thread.
    virtual com::HRESULT Receive(MediaSample* sample);
    // Nothing while stopped; marks the end, which is sent at once unless a
    // sample is still in hand (then after it has been rendered).
    virtual com::HRESULT EndOfStream();

    std::recursive_mutex& interfaceLock() { return interfaceLock_; }
    std::recursive_mutex& rendererLock() { return rendererLock_; }

protected:
    virtual com::HRESULT DoRenderSample(MediaSample* sample) = 0;
    // S_OK: render at once; S_FALSE: render at the start time by the clock
    // (at once without a clock or times); a failure drops the sample.
    // `start` and `end` hold the sample's stream times when it has them.
    virtual com::HRESULT ShouldDrawSampleNow(MediaSample* sample, RefTime* start, RefTime* end);
    // A sample that arrives while paused, before waiting for the run.
    virtual void OnReceiveFirstSample(MediaSample* sample) {}
    // Around each wait for a sample's render time.
    virtual void OnWaitStart() {}
    virtual void OnWaitEnd() {}
    virtual void OnRenderStart(MediaSample* sample) {}
    virtual void OnRenderEnd(MediaSample* sample) {}
    virtual void OnDropSample(MediaSample* sample) {}
    // Reports the end of the stream to the graph once, while running.
    virtual com::HRESULT SendEndOfStream();

    com::IUnknown* identity() override { return static_cast<IBaseFilter*>(this); }

    FilterState state() const;
    // The end of the stream was reached and not yet reported to the graph.
    bool endOfStreamPending() const;
    // Stream time now: false unless running with a clock.
    bool streamTime(RefTime* now) const;
    bool hasClock() const;
    void notifyEvent(long code, intptr_t param1, intptr_t param2);

private:
    com::HRESULT admitSample();
    com::HRESULT decideAndRender(MediaSample* sample);
    com::HRESULT waitForRenderTime(bool atOnce, RefTime due);
    void finishReceive();

    const com::Guid clsid_;
    std::recursive_mutex interfaceLock_;
    std::recursive_mutex rendererLock_;
    std::unique_ptr<RendererInputPin> defaultPin_;

    mutable std::mutex stateMutex_;  // guards everything below
    std::condition_variable stateChanged_;
    FilterState state_ = FilterState::Stopped;
    uint64_t stops_ = 0;  // a wait that sees this change gives up
    RefTime streamStart_ = 0;
    ReferenceClock* clock_ = nullptr;
    GraphEvents* events_ = nullptr;
    bool inReceive_ = false;
    bool endOfStream_ = false;
    bool endOfStreamDelivered_ = false;
};

}  // namespace mediagraph
