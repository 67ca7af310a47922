#pragma once
// The VRML97 AudioClip: fetches the first playable file of its url list,
// has the media core build a player for it, and drives that player's start
// and stop times, pitch and loop; the media core's events become isActive
// and duration_changed. A Sound takes its media support object as source.

#include <playercore/YpFetch.h>
#include <playercore/YpMediaReport.h>
#include <playercore/YpNode.h>
#include <playercore/YpPostCascadeCall.h>

#include <mediacore/MvEvent.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

class MvManager;
class MvPlayer;
class MvVrmlSupport;
class YpMediaDataSource;
class YpMediaOutputs;
class YpNodeClass;
class YpMediaPlayerLock;
struct YpMediaTimes;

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
    MvVrmlSupport* getMediaSupport() const { return support_.get(); }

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
    // The times, pitch and loop to a player that has just become ready.
    void configurePlayer();
    bool waitForPrefetch(YpFetch* fetch, MvPlayer* player);
    void refreshDescription();
    // The description text, for the threads that are not the manager's.
    std::string description();
    void notifyWaiter();

    MvManager* media_ = nullptr;
    YpMediaReport report_;
    std::unique_ptr<MvVrmlSupport> support_;
    YpMediaDataSource* source_ = nullptr;  // referenced
    YpPostCascadeMember<YpAudioClip> postCascade_;
    std::unique_ptr<YpMediaOutputs> outputs_;

    std::mutex lock_;  // the changed set, the times, the description, active
    int changed_ = 0;
    bool scheduled_ = false;
    std::unique_ptr<YpMediaTimes> times_;
    std::unique_ptr<YpMediaPlayerLock> playerLock_;
    std::string description_ = "<no description field>";
    int loop_ = 0;
    float pitch_ = 1.0f;
    bool active_ = false;

    std::atomic<bool> playable_{true};
    std::atomic<bool> ready_{false};
    std::atomic<bool> renderAttempted_{false};
    // The prefetch handshake between the fetch and the media core's events.
    std::mutex waitMutex_;
    std::condition_variable waiter_;
    bool prefetched_ = false;
    bool error_ = false;
    bool closing_ = false;

    int liveCount_ = 0;
    int baseUrlIndex_ = -1;
};

extern "C" YpNode* createYpAudioClip(YpNodeFields* block, YpNodeType* type,
                                     YpExecutionContext* scene);
