#pragma once
// A player of one media file, built by MvManager::buildPlayer on a pull data
// source. The media nodes register a listener (answered by one event once
// the media is prefetched), and drive playback through MvVrmlSupport, which
// hands the player its schedule of media-clock times. Players are reference
// counted; the builder's reference is given back by MvManager::releasePlayer
// or MvVrmlSupport::destroyPlayer, which also end playback for good.

#include <mediacore/MvNode.h>
#include <mediacore/MvRefCount.h>
#include <mediacore/MvTime.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class MvEventListener;
class MvManager;
struct MvManagerShared;
class MvOutputConnectable;
class MvPullDataSource;
class MvSoundRenderer;
class MvVideoRenderer;

// When a player plays, in media-clock seconds.
struct MvSchedule {
    double start = 0;
    double stop = 0;  // ignored unless later than start
    double rate = 1;  // 0 holds the media still; the sign is the direction
    int loop = 0;
};

// Told when the player's sound renderer appears or goes (on the core's thread).
class MvPlayerObserver {
public:
    virtual ~MvPlayerObserver() = default;
    virtual void soundRendererChanged() = 0;
};

class MvPlayer : public MvNode, public MvRefCount {
public:
    // Event interface: each call is answered by one event.
    virtual int setEventListener(MvEventListener* listener) = 0;
    virtual int startUp() = 0;

    virtual int getLoop() const;
    // Stops playing (event 7 when it played) until the next schedule.
    virtual int stop();
    virtual int setMediaTime(const MvTime& time);
    // Answered by event 9 once the media is ready.
    virtual int prefetch();
    virtual int listOutputs(std::vector<std::string>* names) const;
    // The named output with a reference for the caller, null when none.
    virtual MvOutputConnectable* getOutputConnectable(const std::string& name);
    // When its node stops being live the player is suspended; isSuspended's
    // low byte tells the node to resume it when it is live again.
    virtual int suspend();
    virtual int isSuspended() const;
    virtual int resume();

    // For MvVrmlSupport and MvManager.
    virtual void setSchedule(const MvSchedule& schedule);
    // The sound renderer with a reference for the caller, null when none.
    virtual MvSoundRenderer* getSoundRenderer();
    virtual MvVideoRenderer* getVideoRenderer();
    virtual int isPrefetched() const;
    // 0 once the player failed or was released.
    virtual int isUsable();
    // Ends playback for good: no more events, the data source is let go.
    virtual void release();

    // Null detaches; waits for a notice in progress on another thread.
    void setObserver(MvPlayerObserver* observer);
    // Gives back the builder's reference, once; later calls do nothing.
    void releaseBuilderReference();
    MvManager* getManager() const { return manager_; }

protected:
    explicit MvPlayer(MvManager* manager);
    ~MvPlayer() override;
    void notifySoundRendererChanged();
    // Null for a player made without a manager.
    MvManagerShared* getShared() const { return shared_.get(); }

private:
    MvManager* manager_;
    std::shared_ptr<MvManagerShared> shared_;
    std::atomic<bool> builderReference_{true};
    std::mutex observerMutex_;
    MvPlayerObserver* observer_ = nullptr;
};

// Makes the players of a manager instead of the built-in ones (tests install
// scripted players this way: MvManager::usePlayerFactory).
class MvPlayerFactory {
public:
    virtual ~MvPlayerFactory() = default;
    // 1 with a new player (one reference, the builder's), or a media error code.
    virtual int build(MvManager* manager, MvPullDataSource* source, MvPlayer** player) = 0;
};
