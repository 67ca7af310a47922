/*
 * Plays a movie by script, for tests: a worker thread answers calls with prepared events and draws
 * a test pattern as its single picture. setEventListener() and startUp() only post jobs and
 * return, so events arrive later, on the worker, in the order of the calls. `mutex_` guards the
 * job list, the listener and the released and failed flags, and is not held while a job or a
 * callback runs. release() drops waiting jobs and ends the worker, after which posts are ignored.
 */
#include <mediacore/MvBaseVideoRenderer.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvScriptedPlayer.h>
#include <mediacore/MvVideoFrame.h>
#include <mediacore/MvVideoOutputConnectable.h>

#include "MvManagerShared.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// Writes the test pattern: pixel (x, y) is x, y, x + y (opaque), in the
// byte order of the frame's pixel format.
void paint(MvVideoFrame* frame) {
    uint8_t* pixels = frame->getPixelData();
    const int bpp = MvVideoFrame::bytesPerPixel(frame->getPixelFormat());
    // Formats with fewer than three bytes per pixel have no room for the three values and are left
    // unpainted.
    if (!pixels || bpp < 3) return;
    const bool bgr = frame->getPixelFormat() == 3 || frame->getPixelFormat() == 4;
    for (int y = 0; y < frame->getHeight(); ++y) {
        for (int x = 0; x < frame->getWidth(); ++x) {
            uint8_t* p = pixels + (size_t(y) * frame->getWidth() + x) * bpp;
            // Values wrap at 256. Pixel (200, 100) has the sum 300, stored as 44, so its bytes are
            // 200, 100, 44, or 44, 100, 200 in formats 3 and 4.
            p[bgr ? 2 : 0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[bgr ? 0 : 2] = uint8_t(x + y);
            if (bpp == 4) p[3] = 255;
        }
    }
}

class ScriptedPlayer : public MvPlayer {
public:
    ScriptedPlayer(MvManager* manager, const MvPlayerScript& script,
                   std::vector<MvEvent> listenerEvents)
        : MvPlayer(manager),
          script_(script),
          listenerEvents_(std::move(listenerEvents)),
          own_(manager) {
        // Without a frame size there is no output: the player lists none, has no video renderer,
        // and startUp() just sends its event.
        if (script.frameWidth > 0 && script.frameHeight > 0) {
            output_ = new MvVideoOutputConnectable;
            output_->initFormats(script.frameWidth, script.frameHeight, script.pixelFormat, 0);
            // The own renderer gets a frame apart from the output's queue, so it can draw with
            // nothing connected.
            ownFrame_ =
                MvVideoFrame::create(script.frameWidth, script.frameHeight, script.pixelFormat);
            if (ownFrame_) own_.putEmptyFrame(ownFrame_.get());
        }
        // Started last, since run() uses the members at once.
        thread_ = std::thread([this] { run(); });
    }

    int setEventListener(MvEventListener* listener) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (released_) return 0;
            listener_ = listener;
        }
        // A list of events takes the place of the script's single answer. The job does not capture
        // `listener`; answer() reads the current one for each event.
        if (listener && !listenerEvents_.empty()) {
            post([this] {
                for (const MvEvent& event : listenerEvents_)
                    answer(event.getType(), event.getCode(), event.getTime());
            });
        } else if (listener) {
            post([this] { answer(script_.listenerEvent, script_.listenerCode); });
        }
        return 1;
    }

    int startUp() override {
        post([this] {
            // The picture comes before the event, so whoever gets the event can already look at
            // the frame.
            if (output_) present();
            answer(script_.startUpEvent, 0);
        });
        return 1;
    }

    int listOutputs(std::vector<std::string>* names) const override {
        if (!names) return 0;
        names->clear();
        if (output_) names->push_back("Video");
        return 1;
    }

    MvOutputConnectable* getOutputConnectable(const std::string& name) override {
        if (!output_ || name != "Video") return nullptr;
        // The caller receives a reference of its own and has to drop it.
        output_->ref();
        return output_;
    }

    MvVideoRenderer* getVideoRenderer() override {
        if (!output_) return nullptr;
        // An input that is not a video renderer counts as none, and the own renderer is returned.
        auto* connected = dynamic_cast<MvVideoRenderer*>(output_->getConnectedInput());
        return connected ? connected : &own_;
    }

    int isPrefetched() const override { return prefetched_.load(); }
    int isUsable() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return !released_ && !failed_;
    }

    void release() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (released_) return;
            released_ = true;
            // Jobs not yet begun are lost along with their events.
            jobs_.clear();
            wake_.notify_all();
        }
        // A job already running delivers the rest of its events, as a real
        // player finishes the event it is sending before release returns.
        if (thread_.get_id() == std::this_thread::get_id()) {
            // Reached when a listener calls release() from its callback: a thread cannot join
            // itself.
            thread_.detach();
        } else {
            // `mutex_` must be free here, because the worker needs it to finish its job and see
            // `released_`.
            thread_.join();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Cleared after the join, since events of the last job still need the listener.
            listener_ = nullptr;
        }
        setCurrentState(kMvStateIdle);
    }

private:
    ~ScriptedPlayer() override {
        // Returns at once if already released. Otherwise it ends the worker, as destroying a
        // std::thread that is still joinable terminates the program.
        release();
        own_.disconnect();
        if (output_) output_->unref();
    }

    void post(std::function<void()> job) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_) return;
        jobs_.push_back(std::move(job));
        wake_.notify_all();
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return released_ || !jobs_.empty(); });
            // Tested before taking a job, so release wins over waiting work.
            if (released_) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            // The job takes `mutex_` itself in answer(), and its callback may call back into this
            // player.
            lock.unlock();
            job();
            lock.lock();
        }
    }

    void answer(int type, int code, const MvTime& time = MvTime()) {
        if (type == 0) return;  // the script stays silent
        // Set before the callback, so a listener that asks isPrefetched() from inside it gets 1.
        if (type == kMvEventPrefetched || type == kMvEventFrameSync) prefetched_ = true;
        MvEventListener* listener;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (type == kMvEventError || type == kMvEventStartFailed) failed_ = true;
            // Copied under the lock and called outside it, so the callback may change the listener
            // or release the player.
            listener = listener_;
        }
        MvEvent event(type, code, time);
        if (listener) listener->eventCallback(&event);
    }

    // One frame to the connected renderer, or to the player's own.
    void present() {
        KqrWaitNotify& frameLock = getShared()->frameLock;
        auto draw = [&](MvInputConnectable* input) {
            if (auto* node = dynamic_cast<MvNode*>(input)) node->setCurrentState(kMvStateRunning);
            // The shared frame lock is held to fetch the frame and again to deliver it, but not
            // while painting, which is covered by the frame's own lock.
            frameLock.lock();
            MvFrame* frame = input->getEmptyFrame(MvTime());
            auto* video = dynamic_cast<MvVideoFrame*>(frame);
            // A frame that is not video goes back, or the input would be one short for good.
            if (!video && frame) input->putEmptyFrame(frame);
            frameLock.unlock();
            if (!video) return;
            video->lock();
            paint(video);
            video->setDataSize(video->getImageSize());
            video->unlock();
            frameLock.lock();
            input->frameDue(video);
            frameLock.unlock();
        };
        setCurrentState(kMvStateRunning);
        // Falls back to the own renderer when withInput() returns false.
        if (!output_->withInput(draw)) draw(&own_);
    }

    const MvPlayerScript script_;
    const std::vector<MvEvent> listenerEvents_;
    MvBaseVideoRenderer own_;
    std::unique_ptr<MvVideoFrame> ownFrame_;
    MvVideoOutputConnectable* output_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    MvEventListener* listener_ = nullptr;
    bool released_ = false;
    bool failed_ = false;
    std::atomic<bool> prefetched_{false};
    std::thread thread_;
};

}  // namespace

int MvScriptedPlayerFactory::build(MvManager* manager, MvPullDataSource*, MvPlayer** player) {
    if (!player || !manager) return kMvRenderFailed;
    *player = nullptr;
    // `*player` is already null here, so a scripted failure does not leave the caller with an old
    // pointer.
    if (buildError_ != 0) return buildError_;
    *player = new ScriptedPlayer(manager, script_, listenerEvents_);
    // Counts players really made; failed builds return earlier.
    ++built_;
    return kMvOk;
}
