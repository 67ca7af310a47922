#pragma once
// The video end of a MovieTexture's movie: the media core's decoder writes
// each frame straight into the memory of a streaming texture of the render
// back-end (or into a buffer of the movie's size that is resampled into the
// texture when the back-end needs another size), and every frame that is
// due goes to the MovieTexture, which shows it.

#include <mediacore/MvBaseVideoRenderer.h>
#include <mediacore/MvFrameAllocator.h>
#include <mediacore/MvVideoFrame.h>

#include <renderutil/TeskTexture.h>

#include <memory>
#include <mutex>
#include <vector>

class MvVideoFormat;
class YpMovieVideoRenderer;
class YpRenderAction;

// Receives the frames that are due (a decoding thread of the media core).
class YpMovieFrameSink {
public:
    virtual ~YpMovieFrameSink() = default;
    virtual void videoFrameDue(class YpMovieVideoFrame* frame) = 0;
};

class YpMovieVideoFrame : public MvVideoFrame {
public:
    // The texture layout and components of a media pixel format; false for
    // a format without a layout.
    static bool layoutFor(int pixelFormat, int* layout, int* components);

    YpMovieVideoFrame(int width, int height, int pixelFormat);
    ~YpMovieVideoFrame() override;

    // Where the decoder writes.
    uint8_t* getPixelData() override;

    // Makes the streaming texture through the action (manager thread): the
    // fitted size, written directly when it is the movie's own. False when
    // the frame has no texture (it keeps its own buffer then).
    bool attach(YpRenderAction* action);
    // Locks the texture for the decoder; false (no frame for the decoder)
    // without a texture or when the lock fails.
    bool beginWriting();
    // Resamples when needed and unlocks: the back-end uploads the pixels.
    void finishWriting();
    // Saves the pixels and lets the texture go (renderer change).
    void detach();
    // A texture again, with the saved pixels; false when none was made.
    bool reattach(YpRenderAction* action);
    // The texture, re-attached first when detached; null when that fails.
    TeskTexture* getTexture(YpRenderAction* action);

    bool isResampled() const { return resampled_; }
    int getTextureWidth() const { return textureWidth_; }
    int getTextureHeight() const { return textureHeight_; }

private:
    bool attachLocked(YpRenderAction* action);
    void finishLocked();

    std::mutex mutex_;  // the texture's lock, unlock and resampling
    std::vector<uint8_t> own_;
    uint8_t* decodeBuffer_ = nullptr;
    uint8_t* texturePixels_ = nullptr;
    TeskTexture* texture_ = nullptr;
    TeskImage description_;
    int components_ = 3;
    int bytesPerPixel_ = 3;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool resampled_ = false;
    bool detached_ = false;
    bool writing_ = false;
    std::vector<uint16_t> work_;
    std::vector<uint8_t> saved_;
};

// Makes up to three frames of the negotiated format.
class YpMovieFrameAllocator : public MvFrameAllocator {
public:
    static constexpr int kMaxFrames = 3;

    explicit YpMovieFrameAllocator(YpMovieVideoRenderer* renderer) : renderer_(renderer) {}
    ~YpMovieFrameAllocator() override;

    // kMvNoMoreFrames past three, kMvNoFormat before a format, 515 when the
    // frame cannot be made.
    int allocate(MvFrame** frame) override;
    // kMvFormatRefused for a stream whose frames are pushed.
    int setFormat(MvFormat* format) override;
    int getCount() const override { return count_; }
    bool isReady() const { return ready_; }

private:
    YpMovieVideoRenderer* renderer_;
    int count_ = 0;
    MvVideoFormat* format_ = nullptr;  // referenced
    bool ready_ = false;
};

class YpMovieVideoRenderer : public MvBaseVideoRenderer {
public:
    // Frames are made through the scene's render action of the moment.
    YpMovieVideoRenderer(MvManager* manager, YpMovieFrameSink* sink, YpRenderAction* action);
    ~YpMovieVideoRenderer() override;

    // For the decoder: a frame whose texture is locked for writing, or null.
    MvFrame* getEmptyFrame(const MvTime& time) override;
    // The frame is finished and handed to the sink.
    int frameDue(MvFrame* frame) override;

    // Asks the allocator for frames up to its maximum and lends them to the
    // decoder; the number of frames there are.
    int prefetchFrames();
    YpMovieFrameAllocator* getAllocator() { return allocator_.get(); }
    YpRenderAction* getRenderAction() const { return action_; }
    void setRenderAction(YpRenderAction* action) { action_ = action; }
    // The sink goes: frames due from now on go back to the pool.
    void forgetSink();

    // Every frame lets its texture go (holding no lock the decoder's calls
    // take); reattachAll answers true when every frame got one back.
    void detachAll();
    bool reattachAll();

private:
    friend class YpMovieFrameAllocator;
    void keep(YpMovieVideoFrame* frame);

    std::mutex mutex_;
    YpMovieFrameSink* sink_;
    YpRenderAction* action_;
    std::unique_ptr<YpMovieFrameAllocator> allocator_;
    std::vector<std::unique_ptr<YpMovieVideoFrame>> frames_;
};
