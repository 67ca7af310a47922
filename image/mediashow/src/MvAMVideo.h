#pragma once
// The video renderer filter: copies each uncompressed RGB picture of the
// graph into a video frame of the media core's output with its times, after
// waiting at the media core player's gate; makes room by dropping the oldest
// queued frame when the media core holds every frame.

#include <mediacore/IMvConnectableProvider.h>
#include <mediacore/MvVideoOutputConnectable.h>

#include <mediagraph/BaseVideoRenderer.h>

#include <memory>

class MvAMVideo;

class MvVideoInputPin : public mediagraph::RendererInputPin {
public:
    explicit MvVideoInputPin(MvAMVideo* filter);
    ~MvVideoInputPin() override;
};

class MvAMVideo : public mediagraph::BaseVideoRenderer, public IMvConnectableProvider {
public:
    static com::Object* create(com::IUnknown* outer, com::HRESULT* hr);

    MvAMVideo();
    ~MvAMVideo() override;
    COM_DECLARE_UNKNOWN
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override;

    com::HRESULT getConnectable(MvNode* node, char** name,
                                MvOutputConnectable** connectable) override;

    mediagraph::InputPin* GetPin(int n) override;
    com::HRESULT CheckMediaType(const mediagraph::MediaType& type) override;
    com::HRESULT SetMediaType(const mediagraph::MediaType& type) override;
    com::HRESULT CompleteConnect(mediagraph::OutputPin* receivePin) override;
    com::HRESULT BreakConnect() override;

protected:
    com::HRESULT ShouldDrawSampleNow(mediagraph::MediaSample* sample, mediagraph::RefTime* start,
                                     mediagraph::RefTime* end) override;
    void OnWaitStart() override;
    void OnReceiveFirstSample(mediagraph::MediaSample* sample) override;
    com::HRESULT DoRenderSample(mediagraph::MediaSample* sample) override;
    com::HRESULT SendEndOfStream() override;

private:
    bool ensureFrameForDecision();
    bool copyPixels(mediagraph::MediaSample* sample);
    void stampTimes(mediagraph::MediaSample* sample);
    void releaseCurrentFrame();

    std::unique_ptr<MvVideoInputPin> pin_;
    mediagraph::MediaType mediaType_;  // guarded by the interface lock
    MvVideoOutputConnectable* output_ = nullptr;
    MvVideoFrame* currentFrame_ = nullptr;
};
