#pragma once
// The output of the audio renderer filter: the stream's sound format and a
// queue of MvAudioFrames of 1024 sample frames (four by default).

#include <mediacore/MvAudioFrame.h>
#include <mediacore/MvOutputConnectable.h>

class MvAudioOutputConnectable : public MvOutputConnectable {
public:
    static constexpr int kFrameCapacity = 1024;
    static constexpr int kDefaultFrames = 4;

    MvAudioOutputConnectable() : MvOutputConnectable(kDefaultFrames) {}

    // sampleFormat: 1 for 16-bit samples, 0 for 8-bit; channelLayout: 1 for
    // stereo, 0 for mono; streamStyle 1 for a pushed stream. Makes the frame
    // queue. 1, or kMvRenderFailed (a size of 0 or less, or frames too large)
    // or kMvOutOfMemory, and then the output keeps no queue.
    int initFormats(int sampleFormat, int channelLayout, float samplesPerSecond,
                    int bytesPerSampleFrame, int streamStyle, int flags);

    int getSampleFormat() const { return sampleFormat_; }
    int getChannelLayout() const { return channelLayout_; }
    float getSamplesPerSecond() const { return samplesPerSecond_; }
    int getBytesPerSampleFrame() const { return bytesPerSampleFrame_; }
    int getStreamStyle() const { return streamStyle_; }
    int getFlags() const { return flags_; }

    // The frame queue's producer side with audio frames.
    MvAudioFrame* getEmptyFrame(const MvTime& wait) {
        return static_cast<MvAudioFrame*>(MvOutputConnectable::getEmptyFrame(wait));
    }

private:
    int sampleFormat_ = 0;
    int channelLayout_ = 0;
    float samplesPerSecond_ = 0;
    int bytesPerSampleFrame_ = 0;
    int streamStyle_ = 0;
    int flags_ = 0;
};
