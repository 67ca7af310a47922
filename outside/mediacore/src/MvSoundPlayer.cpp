/*
 * Plays one sound file in step with the media clock and reports its progress as events. Calls that
 * change playback record what is wanted under mutex_ and arm() the clock. The work happens in
 * onTick(): it opens the file once the data source has it, answers the steps asked for, follows
 * the schedule and delivers the events. followSchedule() asks mvPlayStateAt() where the media
 * stands and feeds the device through stream(), or the silent output through playTo(). The
 * listener, the data source and the clock's cancel are called without mutex_, because they can
 * lock or wait themselves.
 */
#include "MvSoundPlayer.h"

#include "MvManagerShared.h"
#include "MvOpenAl.h"

#include <mediacore/MvDataSource.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvRecordingSoundRenderer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// How often the silent output consumes sound while playing, and how often a
// player looks for its file, in media seconds.
constexpr double kPlayTick = 0.1;
constexpr double kPollTick = 0.05;

// Sound plays through OpenAL unless a test records the settings; without a
// device the OpenAL renderer plays silently.
MvSoundRenderer* makeRenderer(bool loopback) {
    const MvSoundRendererChoice choice = mvSoundRendererChoice();
    if (choice.recording) return new MvRecordingSoundRenderer(choice.canPan);
    return new MvAlSoundRenderer(loopback);
}

// How much sound the device holds queued ahead, in media seconds, and how
// far it may drift from the media clock before it is moved back.
constexpr double kQueueAhead = 0.5;
constexpr double kMaxDrift = 0.05;
constexpr int64_t kChunkFrames = 4096;

MvTime mediaTime(double seconds) { return MvTime(seconds); }

}  // namespace

MvSoundPlayer::MvSoundPlayer(MvManager* manager, MvPullDataSource* source)
    : MvPlayer(manager), clock_(manager->getShared()->clock), source_(source) {}

// The clock holds this object as callback data, so release() has to cancel the callback before the
// members go.
MvSoundPlayer::~MvSoundPlayer() {
    release();
    if (renderer_) renderer_->unref();
}

double MvSoundPlayer::clockNow() const {
    MvTime now;
    clock_->getTime(&now);
    return now.toSeconds();
}

// Registers the callback the first time and only changes its interval afterwards. Call it with
// mutex_ held, which guards handle_ and registered_. After a failed registration the next call
// tries again; after release() it does nothing.
void MvSoundPlayer::arm(double seconds) {
    if (released_) return;
    if (registered_) {
        clock_->setInterval(handle_, MvTime(seconds));
    } else {
        registered_ = clock_->registerCallback(tick, MvTime(seconds), &handle_, this) == 1;
    }
}

int MvSoundPlayer::setEventListener(MvEventListener* listener) {
    // A call from inside the listener's own callback must not wait, since that delivery cannot end
    // before the call returns.
    std::unique_lock<std::mutex> lock(mutex_);
    // The listener being called now may go once this returns.
    delivered_.wait(
        lock, [&] { return !delivering_ || deliveringThread_ == std::this_thread::get_id(); });
    if (released_) return 0;
    listener_ = listener;
    if (!listener) return 1;
    oweAnswer();
    prefetchWanted_ = true;
    arm(0);
    return 1;
}

// A step asked for once the media is ready (or failed) gets its own answer;
// until then the prefetch's answer serves it.
void MvSoundPlayer::oweAnswer() {
    // A negative count means the prefetch's answer is still to come and covers this step. One
    // answer clears the whole count, so several calls before the next tick share it.
    if ((prefetched_ || error_) && answersOwed_ >= 0) ++answersOwed_;
}

int MvSoundPlayer::prefetch() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (released_) return 0;
    oweAnswer();
    prefetchWanted_ = true;
    arm(0);
    return 1;
}

// A sound has no first frame to show: starting up is prefetching.
int MvSoundPlayer::startUp() { return prefetch(); }

int MvSoundPlayer::getLoop() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return schedule_.loop;
}

int MvSoundPlayer::stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (released_) return 0;
    stopRequested_ = true;
    arm(0);  // the stop event comes from the clock's thread
    return 1;
}

int MvSoundPlayer::setMediaTime(const MvTime& time) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (released_) return 0;
    double seconds = time.toSeconds();
    if (prefetched_) seconds = std::min(seconds, duration_);
    mediaOffset_ = std::max(0.0, seconds);
    // The offset holds from the later of now and the scheduled start: with start 10, a call at 4
    // takes effect from 10, a call at 12 from 12.
    progress_ = MvProgress{std::max(clockNow(), schedule_.start), mediaOffset_};
    arm(0);
    return 1;
}

int MvSoundPlayer::suspend() {
    std::lock_guard<std::mutex> lock(mutex_);
    suspended_ = 1;
    return 1;
}

int MvSoundPlayer::isSuspended() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return suspended_;
}

int MvSoundPlayer::resume() {
    std::lock_guard<std::mutex> lock(mutex_);
    suspended_ = 0;
    return 1;
}

void MvSoundPlayer::setSchedule(const MvSchedule& schedule) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (released_) return;
    const double now = clockNow();
    // Only a new start time goes back to mediaOffset_; a change of stop time or loop alone leaves
    // the progress as it is.
    if (!hasSchedule_ || schedule.start != schedule_.start) {
        progress_ = MvProgress{schedule.start, mediaOffset_};
    } else if (schedule.rate != schedule_.rate && now > progress_.origin) {
        // A new rate carries on from where the media stands now.
        const double speed = std::isnan(schedule_.rate) ? 0 : std::fabs(schedule_.rate);
        // Needs the old rate, so it comes before schedule_ is replaced. With origin 10, offset 0
        // and rate 1, a change at 14 gives origin 14 and offset 4.
        progress_ = MvProgress{now, progress_.offset + (now - progress_.origin) * speed};
    }
    schedule_ = schedule;
    hasSchedule_ = true;
    scheduleTime_ = now;
    stopRequested_ = false;
    arm(0);
}

// Null until the file is opened and again after release(). The caller gets its own reference and
// has to unref it.
MvSoundRenderer* MvSoundPlayer::getSoundRenderer() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (renderer_) renderer_->ref();
    return renderer_;
}

int MvSoundPlayer::isPrefetched() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return prefetched_;
}

int MvSoundPlayer::isUsable() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (released_ || error_) return 0;
    // The node polls while it waits: its file may have come meanwhile.
    if (prefetchWanted_ && !prefetched_) arm(0);
    return 1;
}

// Marks the player released first, so that nothing arms the clock again, then cancels the
// callback, and only then drops what a running tick could have been using. Further calls return at
// once.
void MvSoundPlayer::release() {
    bool cancel;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_) return;
        released_ = true;
        cancel = registered_;
    }
    // Outside the lock: cancelling waits for a tick in progress.
    if (cancel) clock_->cancel(handle_);
    MvSoundRenderer* renderer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        listener_ = nullptr;
        source_ = nullptr;
        file_.reset();
        playing_ = false;
        renderer = renderer_;
        renderer_ = nullptr;
        if (device_) device_->flush();
        device_ = nullptr;
    }
    setCurrentState(kMvStateIdle);
    // Sent without the lock, so a receiver can call getSoundRenderer(). The player's own reference
    // is dropped last.
    notifySoundRendererChanged();
    if (renderer) renderer->unref();
}

void MvSoundPlayer::tick(uint32_t, void* data) { static_cast<MvSoundPlayer*>(data)->onTick(); }

void MvSoundPlayer::onTick() {
    if (!prefetchWhenReady()) return;
    std::vector<MvEvent> events;
    bool rendererCame = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_) return;
        // Read before answerSteps() clears the -1 that marks a fresh prefetch.
        rendererCame = prefetched_ && answersOwed_ < 0;
        answerSteps(&events);
        if (prefetched_ && hasSchedule_) followSchedule(clockNow(), &events);
    }
    deliver(events);
    if (rendererCame) notifySoundRendererChanged();
}

bool MvSoundPlayer::prefetchWhenReady() {
    MvPullDataSource* source;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_) return false;
        // There is nothing to open, but the tick goes on for the answers and the schedule.
        if (!prefetchWanted_ || prefetched_ || error_) return true;
        source = source_;
    }
    // The data source takes its own lock: never call it holding ours.
    const std::string path = source && source->dataAvailable() ? source->getLocalFileName() : "";
    if (path.empty()) {
        std::lock_guard<std::mutex> lock(mutex_);
        arm(kPollTick);
        return false;
    }
    int error = 0;
    std::unique_ptr<MvSoundFile> file = MvSoundFile::open(path, &error);
    MvSoundRenderer* renderer =
        file ? makeRenderer(dynamic_cast<MvManualClock*>(clock_.get()) != nullptr) : nullptr;
    // release() can have begun while the file was opened without the lock, so released_ is checked
    // again and the new renderer is given back here.
    std::lock_guard<std::mutex> lock(mutex_);
    if (released_) {
        if (renderer) renderer->unref();
        return false;
    }
    if (!file) {
        error_ = error;
        // Makes answerSteps() send the error even if no step was counted.
        answersOwed_ = 1;
        return true;
    }
    duration_ = file->getDuration();
    file_ = std::move(file);
    renderer_ = renderer;
    // Null for the recording renderer, which sends followSchedule() to its silent branch.
    device_ = dynamic_cast<MvAlSoundRenderer*>(renderer);
    prefetched_ = true;
    answersOwed_ = -1;  // the prefetch's own answer, with the duration
    setCurrentState(kMvStatePrefetched);
    return true;
}

void MvSoundPlayer::answerSteps(std::vector<MvEvent>* events) {
    if (error_) {
        if (answersOwed_ != 0) events->emplace_back(kMvEventError, error_);
        answersOwed_ = 0;
        return;
    }
    if (!prefetched_ || answersOwed_ == 0) return;
    events->emplace_back(kMvEventPrefetched, kMvPrefetchVideoFailed);
    if (answersOwed_ < 0) events->emplace_back(kMvEventDuration, 0, mediaTime(duration_));
    answersOwed_ = 0;
}

void MvSoundPlayer::followSchedule(double now, std::vector<MvEvent>* events) {
    MvPlayState state = mvPlayStateAt(schedule_, duration_, progress_, now);
    // A requested stop overrides the schedule until setSchedule() clears it. With ended false only
    // the stopped event goes out, and the infinite next asks for no further tick.
    if (stopRequested_)
        state = MvPlayState{false, false, state.position, std::numeric_limits<double>::infinity()};
    if (state.playing && !playing_) {
        events->emplace_back(kMvEventPlaying);
    } else if (!state.playing && playing_) {
        if (state.ended) events->emplace_back(kMvEventEndOfMedia);
        events->emplace_back(kMvEventStopped);
    } else if (!state.playing && state.ended && schedule_.start > lastLook_ &&
               schedule_.start >= scheduleTime_) {
        // A whole pass fell between two looks (a short sound, a late clock).
        events->emplace_back(kMvEventPlaying);
        // With start 5, a length of 0.03 and looks at 4.9 and 5.1, the whole pass is reported
        // here. A start already past when the schedule was set is not reported.
        events->emplace_back(kMvEventEndOfMedia);
        events->emplace_back(kMvEventStopped);
    }
    playing_ = state.playing;
    lastLook_ = now;
    if (device_) {
        if (!stream(state)) {
            error_ = kMvReadFailed;
            playing_ = false;
            device_->flush();
            events->emplace_back(kMvEventError, kMvReadFailed);
        }
    } else if (playing_ && !file_->playTo(int64_t(state.position * file_->getSampleRate()))) {
        error_ = kMvReadFailed;
        playing_ = false;
        events->emplace_back(kMvEventError, kMvReadFailed);
    }
    setCurrentState(playing_ ? kMvStateRunning : kMvStatePrefetched);
    if (error_) return;
    double wait = state.next - now;
    // With 0.03 seconds left to the end the wait is 0.03; otherwise it is at most 0.1 while
    // playing, so that the output stays fed.
    if (playing_) wait = std::min(wait, kPlayTick);
    if (std::isfinite(wait)) arm(std::max(0.0, wait));
}

bool MvSoundPlayer::stream(const MvPlayState& state) {
    const double speed = std::isnan(schedule_.rate) ? 0 : std::fabs(schedule_.rate);
    // A rate of 0 or NaN stands still: the queue is dropped, and the next start seeks afresh.
    if (!playing_ || speed <= 0) {
        if (streaming_) device_->flush();
        streaming_ = false;
        return true;
    }
    // No device: the media clock alone keeps time, as the silent output.
    if (!device_->attach()) return file_->playTo(int64_t(state.position * file_->getSampleRate()));
    const int rate = file_->getSampleRate();
    const int64_t frames = file_->getFrames();
    // A looping file without frames still counts as playing, and frames is a divisor below.
    if (frames <= 0) return true;
    const int64_t wanted = std::clamp<int64_t>(int64_t(state.position * rate), 0, frames);
    if (streaming_) {
        int64_t at = streamBase_ + device_->playedFrames();
        if (schedule_.loop) at %= frames;
        int64_t drift = std::llabs(at - wanted);
        // The distance is measured around the loop: with 44100 frames, standing at 44000 with 100
        // wanted is 200 apart, not 43900, and so within the 2205 frames allowed at 44100 Hz.
        if (schedule_.loop) drift = std::min(drift, frames - drift);
        if (double(drift) > kMaxDrift * rate) {
            device_->flush();
            streaming_ = false;
        }
    }
    if (!streaming_) {
        if (!file_->seek(wanted)) return false;
        streamBase_ = wanted;
        streaming_ = true;
    }
    // A faster speed uses sound up sooner, so the queue grows with it: at 44100 Hz it is 22050
    // frames up to speed 1 and 44100 at speed 2.
    const int64_t ahead = int64_t(kQueueAhead * std::max(1.0, speed) * rate);
    std::vector<float> samples;
    while (device_->queuedFrames() - device_->playedFrames() < ahead) {
        // Only the reading starts over; the end of the file stays queued on the device, so looping
        // needs no flush.
        if (file_->getPosition() >= frames) {
            if (!schedule_.loop) break;
            if (!file_->seek(0)) return false;
        }
        samples.resize(size_t(kChunkFrames));
        const int64_t got = file_->readMono(samples.data(), kChunkFrames);
        if (got < 0) return false;
        if (got == 0) break;
        device_->queue(samples.data(), int(got), rate);
    }
    device_->play(float(speed));
    return true;
}

// delivering_ and the thread id let setEventListener() wait until the old listener is no longer in
// use. Events are dropped while no listener is set.
void MvSoundPlayer::deliver(const std::vector<MvEvent>& events) {
    if (events.empty()) return;
    MvEventListener* listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        listener = listener_;
        if (!listener) return;
        delivering_ = true;
        deliveringThread_ = std::this_thread::get_id();
    }
    for (MvEvent event : events) listener->eventCallback(&event);
    std::lock_guard<std::mutex> lock(mutex_);
    delivering_ = false;
    delivered_.notify_all();
}
