#pragma once
// The media object of one playable AudioClip or MovieTexture: it holds the
// node's player, plays it from the node's start and stop times, rate and
// loop while it has control, and hands the player's sound renderer to the
// Sound nodes that listen. Notices to the Sound nodes come on the media
// core's thread (the media clock's; MvManualClock::advance in tests).

#include <mediacore/MvPlayer.h>
#include <mediacore/MvTime.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class MvClock;
class MvManager;
class MvSoundNodeNotifier;
class MvSoundRenderer;
class MvVideoRenderer;

class MvVrmlSupport : private MvPlayerObserver {
public:
    explicit MvVrmlSupport(MvManager* manager);
    // Lets the player go (without releasing it for its builder); listeners
    // still holding a renderer are told it went, on the destroying thread.
    virtual ~MvVrmlSupport();
    MvVrmlSupport(const MvVrmlSupport&) = delete;
    MvVrmlSupport& operator=(const MvVrmlSupport&) = delete;

    // Takes the player (with a reference of its own); an earlier one is let
    // go. Null only lets go. 1 when taken.
    int setPlayer(MvPlayer* player);
    MvPlayer* getPlayer() const;
    // Releases the player for good, the builder's reference included.
    // Waits for an event in progress, so call it holding no lock that the
    // node's event listener takes.
    void destroyPlayer();
    // 1 once the player is prefetched and takes the support's times.
    int finishInitializingPlayer();

    // Changes between begin and done reach the player together.
    void beginChangingFields(const MvTime& now);
    void setStartTime(const MvTime& time);
    void setStopTime(const MvTime& time);
    // A rate that is not a number is refused.
    void setRate(float rate);
    void setLoop(int loop);
    void doneChangingFields();
    // While on, the player plays the times above; switching it on applies them.
    void setPlayerControl(int on);
    int hasPlayerControl() const;

    MvVideoRenderer* getVideoRenderer();

    // From now on the notifier is given the player's sound renderer when it
    // has one, and null when it goes. Adding a notifier twice does nothing.
    void addSoundNode(MvSoundNodeNotifier* notifier);
    // No further calls. Waits for a call in progress on another thread, so
    // call it holding no lock that rendererChanged takes.
    void removeSoundNode(MvSoundNodeNotifier* notifier);
    // The renderer the notifiers were last given (for tests; no reference).
    MvSoundRenderer* getSoundRenderer() const;

private:
    struct Listener {
        MvSoundNodeNotifier* notifier;
        MvSoundRenderer* given;  // with a reference while not null
    };
    void soundRendererChanged() override;
    void applySchedule();
    void scheduleNotices();
    static void noticeCallback(uint32_t handle, void* data);
    void deliverNotices();
    void waitForNotice(std::unique_lock<std::mutex>& lock, MvSoundNodeNotifier* notifier);

    MvManager* manager_;
    std::shared_ptr<MvClock> clock_;
    mutable std::mutex mutex_;
    std::condition_variable noticeDone_;
    MvPlayer* player_ = nullptr;
    MvSoundRenderer* current_ = nullptr;  // the player's, with a reference
    MvSchedule schedule_;
    int changing_ = 0;
    int control_ = 0;
    std::vector<Listener> listeners_;
    uint32_t noticeHandle_ = 0;
    bool noticeRegistered_ = false;
    MvSoundNodeNotifier* noticeTarget_ = nullptr;  // notifier being called now
    std::thread::id noticeThread_;
};
