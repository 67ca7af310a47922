#pragma once
// The player of a movie file through FFmpeg (libavformat opens what it can;
// loaded when the first movie opens). It offers a "Video" output in the
// format the renderer negotiates and shows, on the media clock, the frame
// at the schedule's position (at a negative rate, counted down from the
// duration; before the start, the first frame it will show). Events come from the clock's thread: 9
// (code 226: picture, no sound) and 2 (duration) once prefetched, 3 once startUp showed the first
// frame, then 5, 1 and 7 as the sound player sends them.

#include "MvTimeline.h"

#include <mediacore/MvEvent.h>
#include <mediacore/MvPlayer.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class MvBaseVideoRenderer;
class MvClock;
class MvVideoFrame;
class MvVideoOutputConnectable;
class MvMovieFile;

class MvMoviePlayer : public MvPlayer {
public:
    MvMoviePlayer(MvManager* manager, MvPullDataSource* source);

    int setEventListener(MvEventListener* listener) override;
    int startUp() override;
    int getLoop() const override;
    int stop() override;
    int prefetch() override;
    int listOutputs(std::vector<std::string>* names) const override;
    MvOutputConnectable* getOutputConnectable(const std::string& name) override;
    void setSchedule(const MvSchedule& schedule) override;
    // The renderer connected to "Video", else the player's own (RGB).
    MvVideoRenderer* getVideoRenderer() override;
    int isPrefetched() const override;
    int isUsable() override;
    void release() override;

private:
    ~MvMoviePlayer() override;

    static void tick(uint32_t handle, void* data);
    void onTick();
    bool openWhenReady();
    void arm(double seconds);
    void deliver(const std::vector<MvEvent>& events);
    double clockNow() const;
    // Decodes and hands the frame at `seconds` to the connected renderer.
    void show(double seconds);

    std::shared_ptr<MvClock> clock_;
    MvPullDataSource* source_;
    mutable std::mutex mutex_;
    std::condition_variable delivered_;
    MvEventListener* listener_ = nullptr;
    bool delivering_ = false;
    std::thread::id deliveringThread_;

    bool prefetchWanted_ = false;
    bool prefetched_ = false;
    bool answered_ = false;
    bool startUpWanted_ = false;
    int error_ = 0;
    bool released_ = false;
    std::unique_ptr<MvMovieFile> file_;
    double duration_ = 0;
    MvVideoOutputConnectable* output_ = nullptr;
    std::unique_ptr<MvVideoFrame> ownFrame_;
    std::unique_ptr<MvBaseVideoRenderer> own_;

    bool hasSchedule_ = false;
    MvSchedule schedule_;
    MvProgress progress_;
    double scheduleTime_ = 0;
    bool stopRequested_ = false;
    bool playing_ = false;
    double lastLook_ = 0;
    double shown_ = -1;  // media position of the frame last shown

    uint32_t handle_ = 0;
    bool registered_ = false;
};

// Whether FFmpeg opens the file and finds a picture in it; *error is the
// media error code when not.
bool mvMovieOpens(const std::string& path, int* error);
// Whether a MIME type or file name names a movie, before the file is there.
bool mvLooksLikeMovie(const std::string& mimeType, const std::string& name);
