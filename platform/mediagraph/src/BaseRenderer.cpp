/*
 * Carries a sample from the input pin through admission, a decision, a wait and the rendering
 * hooks, and reports the end of the stream once no sample is in hand. The pin forwards connection
 * calls to the renderer's virtual hooks under the interface lock. Control calls change the state
 * under the state mutex and wake a streaming thread blocked in the wait. That mutex is not
 * recursive, so it is released before hooks or the event sink are called; where the interface lock
 * is needed too, it is taken first.
 */
#include <mediagraph/BaseRenderer.h>

#include <algorithm>
#include <chrono>

namespace mediagraph {

using com::HRESULT;

// ---- input pin

RendererInputPin::RendererInputPin(BaseRenderer* renderer, const char* name)
    : renderer_(renderer), name_(name) {}

RendererInputPin::~RendererInputPin() = default;

HRESULT RendererInputPin::ReceiveConnection(OutputPin* connector, const MediaType& type) {
    if (!connector) return com::E_POINTER;
    std::lock_guard<std::recursive_mutex> lock(renderer_->interfaceLock());
    FilterState state;
    renderer_->GetState(&state);
    if (state != FilterState::Stopped) return VFW_E_NOT_STOPPED;
    if (connected_) return VFW_E_ALREADY_CONNECTED;
    // Only S_OK accepts the type: a success code such as S_FALSE is turned into
    // VFW_E_TYPE_NOT_ACCEPTED, so the connector can't take it for a connection.
    HRESULT hr = renderer_->CheckMediaType(type);
    if (hr != com::S_OK) return com::failed(hr) ? hr : VFW_E_TYPE_NOT_ACCEPTED;
    // Stored before the hooks run, so an override that asks the pin for its peer or type already
    // sees the new connection; the lock is recursive, which lets it ask.
    connected_ = connector;
    type_ = type;
    hr = renderer_->SetMediaType(type);
    if (com::succeeded(hr)) hr = renderer_->CompleteConnect(connector);
    if (com::failed(hr)) {
        // Also reached when SetMediaType failed and CompleteConnect never ran, so an override of
        // BreakConnect must cope with a half-made connection.
        renderer_->BreakConnect();
        connected_ = nullptr;
        type_ = MediaType();
    }
    return hr;
}

HRESULT RendererInputPin::Disconnect() {
    std::lock_guard<std::recursive_mutex> lock(renderer_->interfaceLock());
    FilterState state;
    renderer_->GetState(&state);
    if (state != FilterState::Stopped) return VFW_E_NOT_STOPPED;
    if (!connected_) return com::S_FALSE;
    renderer_->BreakConnect();
    connected_ = nullptr;
    type_ = MediaType();
    return com::S_OK;
}

OutputPin* RendererInputPin::ConnectedTo() const {
    std::lock_guard<std::recursive_mutex> lock(renderer_->interfaceLock());
    return connected_;
}

HRESULT RendererInputPin::ConnectionMediaType(MediaType* out) const {
    if (!out) return com::E_POINTER;
    std::lock_guard<std::recursive_mutex> lock(renderer_->interfaceLock());
    if (!connected_) return VFW_E_NOT_CONNECTED;
    *out = type_;
    return com::S_OK;
}

HRESULT RendererInputPin::QueryAccept(const MediaType& type) {
    std::lock_guard<std::recursive_mutex> lock(renderer_->interfaceLock());
    return renderer_->CheckMediaType(type);
}

HRESULT RendererInputPin::Receive(MediaSample* sample) { return renderer_->Receive(sample); }

HRESULT RendererInputPin::EndOfStream() { return renderer_->EndOfStream(); }

// ---- renderer: control

BaseRenderer::BaseRenderer(const com::Guid& clsid) : clsid_(clsid) {}

BaseRenderer::~BaseRenderer() = default;

HRESULT BaseRenderer::NonDelegatingQueryInterface(const com::Guid& iid, void** out) {
    if (out && iid == IID_IBaseFilter)
        return com::getInterface(static_cast<IBaseFilter*>(this), out);
    return Object::NonDelegatingQueryInterface(iid, out);
}

HRESULT BaseRenderer::Stop() {
    std::lock_guard<std::recursive_mutex> lock(interfaceLock_);
    std::lock_guard<std::mutex> state(stateMutex_);
    state_ = FilterState::Stopped;
    // The count lets a waiting sample notice a stop even if the filter is running again before its
    // thread wakes; the state alone would look unchanged.
    ++stops_;
    // Clearing both flags lets samples in again after a restart and forgets an end that was not
    // yet reported.
    endOfStream_ = false;
    endOfStreamDelivered_ = false;
    stateChanged_.notify_all();
    return com::S_OK;
}

HRESULT BaseRenderer::Pause() {
    std::lock_guard<std::recursive_mutex> lock(interfaceLock_);
    std::lock_guard<std::mutex> state(stateMutex_);
    // The end-of-stream flags stay as they are, so an end already reported is not sent again by
    // the next Run.
    state_ = FilterState::Paused;
    stateChanged_.notify_all();
    return com::S_OK;
}

HRESULT BaseRenderer::Run(RefTime start) {
    std::lock_guard<std::recursive_mutex> lock(interfaceLock_);
    bool sendEnd;
    {
        std::lock_guard<std::mutex> state(stateMutex_);
        state_ = FilterState::Running;
        streamStart_ = start;
        stateChanged_.notify_all();
        // An end that arrived while paused is reported now.
        sendEnd = endOfStream_ && !endOfStreamDelivered_ && !inReceive_;
    }
    // Called after the state mutex is released, since SendEndOfStream locks it again. With a
    // sample in hand, finishReceive reports the end instead.
    return sendEnd ? SendEndOfStream() : com::S_OK;
}

HRESULT BaseRenderer::GetState(FilterState* out) {
    if (!out) return com::E_POINTER;
    *out = state();
    return com::S_OK;
}

HRESULT BaseRenderer::SetSyncSource(ReferenceClock* clock) {
    std::lock_guard<std::recursive_mutex> lock(interfaceLock_);
    std::lock_guard<std::mutex> state(stateMutex_);
    clock_ = clock;
    // Wakes a waiting sample so it goes on by the new clock, or renders at once when the clock is
    // now null.
    stateChanged_.notify_all();
    return com::S_OK;
}

HRESULT BaseRenderer::JoinFilterGraph(GraphEvents* events) {
    std::lock_guard<std::recursive_mutex> lock(interfaceLock_);
    std::lock_guard<std::mutex> state(stateMutex_);
    events_ = events;
    return com::S_OK;
}

HRESULT BaseRenderer::GetClassID(com::Guid* out) {
    if (!out) return com::E_POINTER;
    *out = clsid_;
    return com::S_OK;
}

InputPin* BaseRenderer::GetPin(int n) {
    if (n != 0) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(interfaceLock_);
    // Made on first request, so a derived filter that overrides GetPin never creates it. The
    // renderer keeps ownership; callers get a plain pointer.
    if (!defaultPin_) defaultPin_ = std::make_unique<RendererInputPin>(this, "In");
    return defaultPin_.get();
}

HRESULT BaseRenderer::SetMediaType(const MediaType&) { return com::S_OK; }
HRESULT BaseRenderer::CompleteConnect(OutputPin*) { return com::S_OK; }
HRESULT BaseRenderer::BreakConnect() { return com::S_OK; }

FilterState BaseRenderer::state() const {
    std::lock_guard<std::mutex> state(stateMutex_);
    return state_;
}

bool BaseRenderer::endOfStreamPending() const {
    std::lock_guard<std::mutex> state(stateMutex_);
    return endOfStream_ && !endOfStreamDelivered_;
}

bool BaseRenderer::streamTime(RefTime* now) const {
    std::lock_guard<std::mutex> state(stateMutex_);
    // With the clock at 70000000 and a start of 50000000, stream time is 20000000, or two seconds.
    if (state_ != FilterState::Running || !clock_ || !now) return false;
    *now = clock_->GetTime() - streamStart_;
    return true;
}

bool BaseRenderer::hasClock() const {
    std::lock_guard<std::mutex> state(stateMutex_);
    return clock_ != nullptr;
}

void BaseRenderer::notifyEvent(long code, intptr_t param1, intptr_t param2) {
    GraphEvents* events;
    {
        std::lock_guard<std::mutex> state(stateMutex_);
        events = events_;
    }
    if (events) events->Notify(code, param1, param2);
}

// ---- renderer: stream

HRESULT BaseRenderer::ShouldDrawSampleNow(MediaSample*, RefTime*, RefTime*) { return com::S_FALSE; }

HRESULT BaseRenderer::Receive(MediaSample* sample) {
    if (!sample) return com::E_POINTER;
    HRESULT hr = admitSample();
    if (hr != com::S_OK) return hr;
    hr = decideAndRender(sample);
    finishReceive();
    return hr;
}

// Whether a sample may enter now: connected, not stopped, before the end, and
// no other sample in hand.
HRESULT BaseRenderer::admitSample() {
    // The pin is queried before the state mutex is taken, because ConnectedTo takes the interface
    // lock and Stop, Pause and Run lock in that order.
    InputPin* pin = GetPin(0);
    if (!pin || !pin->ConnectedTo()) return VFW_E_NOT_CONNECTED;
    std::lock_guard<std::mutex> state(stateMutex_);
    if (state_ == FilterState::Stopped) return VFW_E_WRONG_STATE;
    if (endOfStream_) return VFW_E_SAMPLE_REJECTED_EOS;
    // A second sample, from another thread or from within a hook, is refused rather than queued.
    if (inReceive_) return com::E_UNEXPECTED;
    inReceive_ = true;
    return com::S_OK;
}

// The decision, the paused preview, the wait and the rendering of one sample.
HRESULT BaseRenderer::decideAndRender(MediaSample* sample) {
    RefTime start = 0, end = 0;
    // A sample with only a start time counts as timed, as VFW_S_NO_STOP_TIME is a success code.
    const bool timed = com::succeeded(sample->GetTime(&start, &end));
    HRESULT decision;
    {
        std::lock_guard<std::recursive_mutex> lock(rendererLock_);
        // The times go by address, so an override that changes the start also moves the moment
        // waited for below.
        decision = ShouldDrawSampleNow(sample, &start, &end);
        if (com::failed(decision)) {
            OnDropSample(sample);
            return com::S_OK;  // a dropped sample is no error for the source
        }
        if (state() == FilterState::Paused) OnReceiveFirstSample(sample);
    }
    HRESULT hr = waitForRenderTime(decision == com::S_OK || !timed, start);
    // A sample interrupted by a stop is neither rendered nor passed to OnDropSample; the source
    // gets VFW_E_STATE_CHANGED.
    if (hr != com::S_OK) return hr;
    std::lock_guard<std::recursive_mutex> lock(rendererLock_);
    OnRenderStart(sample);
    hr = DoRenderSample(sample);
    OnRenderEnd(sample);
    return hr;
}

// Blocks until the graph runs and (unless `atOnce`) stream time reaches
// `due`; VFW_E_STATE_CHANGED when the filter is stopped meanwhile.
HRESULT BaseRenderer::waitForRenderTime(bool atOnce, RefTime due) {
    OnWaitStart();
    HRESULT hr = com::S_OK;
    {
        std::unique_lock<std::mutex> state(stateMutex_);
        const uint64_t stops = stops_;
        for (;;) {
            if (stops_ != stops || state_ == FilterState::Stopped) {
                hr = VFW_E_STATE_CHANGED;
                break;
            }
            // While paused even an `atOnce` sample blocks here, which holds the source back until
            // Run or Stop.
            if (state_ != FilterState::Running) {
                stateChanged_.wait(state);
                continue;
            }
            if (atOnce || !clock_) break;
            const RefTime now = clock_->GetTime() - streamStart_;
            if (now >= due) break;
            // Sleeps in slices so that a clock that jumps is noticed.
            const RefTime slice = std::min<RefTime>(due - now, kUnitsPerSecond / 200);
            // Units of 100 ns become microseconds, and the extra one keeps the wait above zero:
            // 50000 units left give 5001 µs, 5 units give 1 µs. A state change ends the sleep
            // early.
            stateChanged_.wait_for(state, std::chrono::microseconds(slice / 10 + 1));
        }
    }
    OnWaitEnd();
    return hr;
}

void BaseRenderer::finishReceive() {
    bool sendEnd;
    {
        std::lock_guard<std::mutex> state(stateMutex_);
        inReceive_ = false;
        // Read under the same lock that clears `inReceive_`, so an end arriving now either was
        // left for this call to send or finds no sample in hand and is sent by EndOfStream itself.
        sendEnd = endOfStream_ && !endOfStreamDelivered_;
    }
    if (sendEnd) SendEndOfStream();
}

HRESULT BaseRenderer::EndOfStream() {
    {
        std::lock_guard<std::mutex> state(stateMutex_);
        if (state_ == FilterState::Stopped) return com::S_OK;
        // Set while paused too: SendEndOfStream then does nothing and Run reports the end later.
        endOfStream_ = true;
        if (inReceive_) return com::S_OK;
    }
    return SendEndOfStream();
}

HRESULT BaseRenderer::SendEndOfStream() {
    {
        std::lock_guard<std::mutex> state(stateMutex_);
        if (!endOfStream_ || endOfStreamDelivered_ || state_ != FilterState::Running)
            return com::S_OK;
        // Marked before the mutex is released, so when Run and the streaming thread both get here
        // only one notifies the graph.
        endOfStreamDelivered_ = true;
    }
    notifyEvent(EC_COMPLETE, com::S_OK, 0);
    return com::S_OK;
}

}  // namespace mediagraph
