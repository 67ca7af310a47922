#pragma once
// The audio renderer filter: copies each PCM sample of the graph into audio
// frames of the media core's output, queuing each frame as soon as it is
// written, after waiting at the media core player's gate.

#include <mediacore/IMvConnectableProvider.h>
#include <mediacore/MvAudioOutputConnectable.h>

#include <mediagraph/BaseRenderer.h>

#include <memory>

class MvAMAudio;

class MvAudioInputPin : public mediagraph::RendererInputPin {
public:
    explicit MvAudioInputPin(MvAMAudio* filter);
    ~MvAudioInputPin() override;
};

class MvAMAudio : public mediagraph::BaseRenderer, public IMvConnectableProvider {
public:
    static com::Object* create(com::IUnknown* outer, com::HRESULT* hr);

    MvAMAudio();
    ~MvAMAudio() override;
    COM_DECLARE_UNKNOWN
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override;

    com::HRESULT getConnectable(MvNode* node, char** name,
                                MvOutputConnectable** connectable) override;

    mediagraph::InputPin* GetPin(int n) override;
    com::HRESULT CheckMediaType(const mediagraph::MediaType& type) override;
    com::HRESULT CompleteConnect(mediagraph::OutputPin* receivePin) override;
    com::HRESULT BreakConnect() override;

protected:
    com::HRESULT ShouldDrawSampleNow(mediagraph::MediaSample* sample, mediagraph::RefTime* start,
                                     mediagraph::RefTime* end) override;
    void OnWaitStart() override;
    com::HRESULT DoRenderSample(mediagraph::MediaSample* sample) override;
    com::HRESULT SendEndOfStream() override;

private:
    bool haveCurrentFrame();
    void releaseCurrentFrame();
    // Copies what fits of `bytes` into the current frame and queues it;
    // answers how many bytes were copied.
    uint64_t fillAndQueueFrame(mediagraph::MediaSample* sample, const uint8_t* data, uint64_t bytes,
                               int bytesPerSampleFrame);

    MvAudioFrame* currentFrame_ = nullptr;
    std::unique_ptr<MvAudioInputPin> pin_;
    MvAudioOutputConnectable* output_ = nullptr;
};
