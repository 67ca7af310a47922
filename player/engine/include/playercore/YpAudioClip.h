#pragma once
// The VRML97 AudioClip: fetches the first playable file of its url list,
// has the media core build a player for it, and drives that player's start
// and stop times, pitch and loop; the media core's events become isActive
// and duration_changed. A Sound takes its media support object as source.

#include <playercore/YpFetch.h>
#include <playercore/YpNode.h>
#include <playercore/YpPostCascadeCall.h>

#include <mediacore/MvEvent.h>

#include <memory>
#include <string>

class MvVrmlSupport;
class YpMediaPlayback;
class YpNodeClass;

class YpAudioClip : public YpNode, public MvEventListener, public YpFetchAuditor {
public:
    enum { kDescription, kLoop, kPitch, kStartTime, kStopTime, kUrl, kDurationChanged, kIsActive };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpAudioClip(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpAudioClip() override;

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    void eventInPending(int fieldIndex) override;
    // Times, pitch, loop, url and description take effect after the cascade;
    // a new startTime or stopTime travels on only when it is accepted then.
    int eventInChanged(int fieldIndex) override;
    uint32_t getContentFlags() override { return 2; }
    void setLive(int flag) override;
    int isLive() override { return liveCount_ > 0; }

    // The media object a Sound connects to; null when the scene has no media.
    MvVrmlSupport* getMediaSupport() const;

    int fetchStarted(YpFetch* fetch) override;
    int fetchData(const char*, int, YpFetch*) override { return 1; }
    int fetchDone(int failed, YpFetch* fetch) override;
    int fetchAbandoned() override;

    // Media core threads.
    void eventCallback(MvEvent* event) override;

private:
    YpResult runPostCascade();
    void startLoading();
    // Ends the player and the data source, waiting for a fetch call under
    // way (manager thread; no lock held).
    void dropMedia();
    void refreshDescription();
    // The description text, for the threads that are not the manager's.
    std::string description();

    YpPostCascadeMember<YpAudioClip> postCascade_;
    std::unique_ptr<YpMediaPlayback> playback_;
    // Under the playback's lock.
    std::string description_ = "<no description field>";
    // Under the playback's wait mutex: the media core cannot play the file.
    bool error_ = false;
    // The length the core told before the clip could take a start: sent
    // once it can, so that whoever starts it on hearing the length is heard.
    double heldDuration_ = -1;
    int liveCount_ = 0;
};

extern "C" YpNode* createYpAudioClip(YpNodeFields* block, YpNodeType* type,
                                     YpExecutionContext* scene);
