#pragma once
// The VRML97 MovieTexture. An animated GIF is decoded by the engine into one
// texture per frame, and the frame that belongs to the scene time is shown;
// any other file is played by the media core like an AudioClip, with its
// video frames streamed into the texture. isActive and duration_changed
// follow the playback.

#include <playercore/YpFetch.h>
#include <playercore/YpMovieVideoRenderer.h>
#include <playercore/YpPostCascadeCall.h>
#include <playercore/YpTextureNode.h>
#include <playercore/YpTransactionSource.h>

#include <playerbase/YpTime.h>

#include <mediacore/MvEvent.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class MvPlayer;
class MvVrmlSupport;
class YpMediaPlayback;

class YpMovieTexture : public YpTextureNode,
                       public MvEventListener,
                       public YpFetchAuditor,
                       public YpTransactionSource,
                       public YpMovieFrameSink {
public:
    enum {
        kLoop = kNumTextureFields,
        kSpeed,
        kStartTime,
        kStopTime,
        kUrl,
        kDurationChanged,
        kIsActive
    };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpMovieTexture(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpMovieTexture() override;

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    void eventInPending(int fieldIndex) override;
    // As AudioClip's; a speed event while playing is ignored.
    int eventInChanged(int fieldIndex) override;
    void setLive(int flag) override;
    // The frame textures go; they are made again when asked for.
    void invalidateCache() override;

    // The texture slots: the image changes with time, so the appearance asks
    // every frame; updateReady moves to the scene's current time and answers
    // whether the image changed.
    void setUpdateFlag(int) override { updateFlag_ = 1; }
    int needsUpdate() override { return 1; }
    int updateReady() override;
    TeskTexture* getTextureObject() override;

    // The media object a Sound connects to; null when the scene has no media.
    MvVrmlSupport* getMediaSupport() const;
    // GIF mode: the frames and their start times (empty when the delays are
    // equal), and the frame shown (-1 none).
    int getFrameCount() const { return frameCount_; }
    const std::vector<double>& getFrameTimes() const { return frameTimes_; }
    double getDuration() const { return duration_; }
    int getCurrentFrame() const { return currentFrame_; }

    int fetchStarted(YpFetch* fetch) override;
    int fetchData(const char* bytes, int length, YpFetch* fetch) override;
    int fetchDone(int failed, YpFetch* fetch) override;
    int fetchAbandoned() override;

    void eventCallback(MvEvent* event) override;
    void videoFrameDue(YpMovieVideoFrame* frame) override;
    // The GIF textures or the movie set-up, on the manager thread.
    int handleCall(uint32_t argument) override;

private:
    struct GifFrames;
    YpResult runPostCascade();
    void dropMedia();
    bool connectVideo(MvPlayer* player);
    // GIF mode (manager thread): decodes the kept file into frame textures.
    bool buildGifTextures(bool announce);
    bool decodeGif(const std::string& path, GifFrames& out);
    int setUpMovie();
    void freeFrameTextures();
    int updateGif(double now);
    int updateMovie(double now);
    int gifFrameAt(double t) const;
    void showFrame(int frame);
    void dropVideoFrames();

    YpPostCascadeMember<YpMovieTexture> postCascade_;
    std::unique_ptr<YpMediaPlayback> playback_;

    std::atomic<bool> gifMode_{false};
    std::atomic<int> formatChecked_{-1};
    std::atomic<bool> audioFailed_{false};
    std::atomic<bool> videoFailed_{false};
    bool synced_ = false;  // under the playback's wait mutex

    // GIF frames (manager thread).
    double duration_ = 0;
    int frameCount_ = 0;
    bool rebuildFailed_ = false;
    std::vector<double> frameTimes_;
    std::vector<TeskTexture*> frames_;  // each referenced
    int currentFrame_ = -1;
    bool started_ = false;
    double lastUpdate_ = -1e300;

    // Movie frames.
    bool streaming_ = false;
    std::unique_ptr<YpMovieVideoRenderer> renderer_;
    std::mutex frameLock_;
    YpMovieVideoFrame* pendingFrame_ = nullptr;
    YpMovieVideoFrame* shownFrame_ = nullptr;
    std::atomic<bool> frameWaiting_{false};
    std::atomic<bool> redrawPosted_{false};
};

extern "C" YpNode* createYpMovieTexture(YpNodeFields* block, YpNodeType* type,
                                        YpExecutionContext* scene);
