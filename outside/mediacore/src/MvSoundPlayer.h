#pragma once
// The player of a sound file: it waits for the data source's local file,
// opens and checks it (MvSoundFile), and streams it to the sound device
// (MvOpenAl.h) at the media clock's position as its schedule says; without a
// device it keeps time in silence. Everything it tells its listener comes
// from the clock's thread: 9 (code 225: sound, no picture) and 2 (duration)
// once prefetched, then 5 when it starts playing, 1 when the media ends and
// 7 when it stops; -100 with a media error code when the file fails.

#include "MvSoundFile.h"
#include "MvTimeline.h"

#include <mediacore/MvEvent.h>
#include <mediacore/MvPlayer.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class MvClock;
class MvAlSoundRenderer;

class MvSoundPlayer : public MvPlayer {
public:
    MvSoundPlayer(MvManager* manager, MvPullDataSource* source);

    int setEventListener(MvEventListener* listener) override;
    int startUp() override;
    int getLoop() const override;
    int stop() override;
    int setMediaTime(const MvTime& time) override;
    int prefetch() override;
    int suspend() override;
    int isSuspended() const override;
    int resume() override;
    void setSchedule(const MvSchedule& schedule) override;
    MvSoundRenderer* getSoundRenderer() override;
    int isPrefetched() const override;
    int isUsable() override;
    void release() override;

private:
    ~MvSoundPlayer() override;

    static void tick(uint32_t handle, void* data);
    void onTick();
    // Steps of a tick, each called with the mutex held.
    void answerSteps(std::vector<MvEvent>* events);
    void followSchedule(double now, std::vector<MvEvent>* events);
    // Opens the local file once it is there; true when the tick may go on.
    bool prefetchWhenReady();
    void oweAnswer();
    void arm(double seconds);
    void deliver(const std::vector<MvEvent>& events);
    // Keeps the sound device's queue filled at the media clock's position;
    // false when the file could not be read.
    bool stream(const MvPlayState& state);
    double clockNow() const;

    std::shared_ptr<MvClock> clock_;
    MvPullDataSource* source_;
    mutable std::mutex mutex_;
    std::condition_variable delivered_;
    MvEventListener* listener_ = nullptr;
    bool delivering_ = false;
    std::thread::id deliveringThread_;

    bool prefetchWanted_ = false;
    bool prefetched_ = false;
    int error_ = 0;  // media error code once failed
    bool released_ = false;
    int answersOwed_ = 0;  // -1: the prefetch's answer, with the duration
    std::unique_ptr<MvSoundFile> file_;
    double duration_ = 0;
    MvSoundRenderer* renderer_ = nullptr;
    MvAlSoundRenderer* device_ = nullptr;  // renderer_ when it is a device's
    bool streaming_ = false;
    int64_t streamBase_ = 0;  // media frame where the device's queue began

    bool hasSchedule_ = false;
    MvSchedule schedule_;
    MvProgress progress_;
    double scheduleTime_ = 0;
    double mediaOffset_ = 0;
    bool stopRequested_ = false;
    bool playing_ = false;
    double lastLook_ = 0;
    int suspended_ = 0;

    uint32_t handle_ = 0;
    bool registered_ = false;
};
