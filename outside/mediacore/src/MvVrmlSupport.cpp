/*
 * Ties one media player to a scene. The field setters store start, stop, rate and loop in
 * schedule_, and applySchedule hands it to the player unless a batch of changes is open or control
 * is off. News of the sound renderer goes another way: scheduleNotices arms a zero-delay clock
 * callback, and deliverNotices then calls the listeners on the clock's thread with mutex_
 * released. That mutex guards the shared state. Each listener entry owns a reference to the
 * renderer it was last given, apart from the one in current_.
 */
#include <mediacore/MvLog.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvSoundNodeNotifier.h>
#include <mediacore/MvSoundRenderer.h>
#include <mediacore/MvVrmlSupport.h>

#include "MvManagerShared.h"

#include <algorithm>
#include <cmath>

namespace {
void drop(MvSoundRenderer* renderer) {
    if (renderer) renderer->unref();
}
}  // namespace

// Without a manager clock_ is null: schedules still reach the player, but scheduleNotices returns
// early and no listener is told anything.
MvVrmlSupport::MvVrmlSupport(MvManager* manager)
    : manager_(manager), clock_(manager ? manager->getShared()->clock : nullptr) {
    if (!manager) MvLog::log("MvVrmlSupport: no media manager\n");
}

// The player goes first because setPlayer arms a notice itself; cancelling before that could leave
// a callback registered for a destroyed object.
MvVrmlSupport::~MvVrmlSupport() {
    setPlayer(nullptr);
    bool cancel;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the flag is read under the lock. Cancelling in here would deadlock, as the delivery
        // it waits for needs mutex_ to finish.
        cancel = noticeRegistered_;
        noticeRegistered_ = false;
    }
    // Waits for a delivery in progress on the clock's thread.
    if (cancel) clock_->cancel(noticeHandle_);
    // Listeners hear null while their reference still keeps the old renderer alive.
    for (Listener& l : listeners_) {
        if (!l.given) continue;
        l.notifier->rendererChanged(nullptr);
        drop(l.given);
    }
    drop(current_);
}

// Setting the same player again works: the new reference is taken before the old one is dropped,
// and the observer is cleared before it is set.
int MvVrmlSupport::setPlayer(MvPlayer* player) {
    if (player) player->ref();
    MvPlayer* old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        old = player_;
        player_ = player;
    }
    // Observers change outside our lock: a notice in progress takes it.
    if (old) {
        old->setObserver(nullptr);
        old->unref();
    }
    if (player) player->setObserver(this);
    scheduleNotices();
    std::lock_guard<std::mutex> lock(mutex_);
    applySchedule();
    return kMvOk;
}

// The pointer comes without a reference of its own.
MvPlayer* MvVrmlSupport::getPlayer() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return player_;
}

// Clears player_ under the lock, so the local variable inherits its reference and the unref comes
// last.
void MvVrmlSupport::destroyPlayer() {
    MvPlayer* player;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        player = player_;
        player_ = nullptr;
    }
    if (!player) return;
    player->setObserver(nullptr);
    player->release();
    player->releaseBuilderReference();
    player->unref();
    scheduleNotices();  // the Sound nodes hear that the renderer went
}

// Answers 0 both without a player and with one that is not prefetched yet.
int MvVrmlSupport::finishInitializingPlayer() {
    std::lock_guard<std::mutex> lock(mutex_);
    return player_ && player_->isPrefetched() ? kMvOk : 0;
}

// A flag, not a depth: one doneChangingFields ends the batch however often this was called.
void MvVrmlSupport::beginChangingFields(const MvTime&) {
    std::lock_guard<std::mutex> lock(mutex_);
    changing_ = 1;
}

void MvVrmlSupport::setStartTime(const MvTime& time) {
    std::lock_guard<std::mutex> lock(mutex_);
    schedule_.start = time.toSeconds();
    applySchedule();
}

void MvVrmlSupport::setStopTime(const MvTime& time) {
    std::lock_guard<std::mutex> lock(mutex_);
    schedule_.stop = time.toSeconds();
    applySchedule();
}

void MvVrmlSupport::setRate(float rate) {
    if (std::isnan(rate)) {
        MvLog::log("MvVrmlSupport::setRate: the rate is not a number\n");
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    schedule_.rate = rate;
    applySchedule();
}

void MvVrmlSupport::setLoop(int loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    schedule_.loop = loop != 0;
    applySchedule();
}

void MvVrmlSupport::doneChangingFields() {
    std::lock_guard<std::mutex> lock(mutex_);
    changing_ = 0;
    // Sends the batch as one schedule: a start and a stop time set since beginChangingFields reach
    // the player in a single call.
    applySchedule();
}

void MvVrmlSupport::setPlayerControl(int on) {
    std::lock_guard<std::mutex> lock(mutex_);
    control_ = on != 0;
    applySchedule();
}

int MvVrmlSupport::hasPlayerControl() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return control_;
}

// Called with the mutex held; players never call back under their own lock.
void MvVrmlSupport::applySchedule() {
    // When a condition fails the values stay in schedule_, and the next call that passes sends
    // them whole.
    if (!changing_ && control_ && player_) player_->setSchedule(schedule_);
}

MvVideoRenderer* MvVrmlSupport::getVideoRenderer() {
    std::lock_guard<std::mutex> lock(mutex_);
    return player_ ? player_->getVideoRenderer() : nullptr;
}

void MvVrmlSupport::addSoundNode(MvSoundNodeNotifier* notifier) {
    if (!notifier) {
        MvLog::log("MvVrmlSupport::addSoundNode: no notifier\n");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Listener& l : listeners_)
            if (l.notifier == notifier) return;
        // A null given differs from any renderer, so the next delivery tells the newcomer; if
        // there is no renderer it hears nothing.
        listeners_.push_back(Listener{notifier, nullptr});
    }
    scheduleNotices();
}

// Once this returns the notifier gets no more calls, unless it removes itself from inside its own
// rendererChanged.
void MvVrmlSupport::removeSoundNode(MvSoundNodeNotifier* notifier) {
    MvSoundRenderer* given = nullptr;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        waitForNotice(lock, notifier);
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [&](const Listener& l) { return l.notifier == notifier; });
        if (it == listeners_.end()) return;
        given = it->given;
        listeners_.erase(it);
    }
    drop(given);
}

void MvVrmlSupport::waitForNotice(std::unique_lock<std::mutex>& lock,
                                  MvSoundNodeNotifier* notifier) {
    noticeDone_.wait(lock, [&] {
        // The thread test lets a notifier remove itself during its notice; it would otherwise wait
        // for its own call to end.
        return noticeTarget_ != notifier || noticeThread_ == std::this_thread::get_id();
    });
}

// Lags behind the player until deliverNotices has run, since only that method replaces current_.
MvSoundRenderer* MvVrmlSupport::getSoundRenderer() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return current_;
}

void MvVrmlSupport::soundRendererChanged() { scheduleNotices(); }

void MvVrmlSupport::scheduleNotices() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!clock_) return;
    if (noticeRegistered_) {
        clock_->setInterval(noticeHandle_, MvTime(0));
    } else {
        // A failed registration leaves the flag false, so the next request tries again.
        noticeRegistered_ =
            clock_->registerCallback(noticeCallback, MvTime(0), &noticeHandle_, this) == 1;
    }
}

void MvVrmlSupport::noticeCallback(uint32_t, void* data) {
    static_cast<MvVrmlSupport*>(data)->deliverNotices();
}

// On the clock's thread: brings every listener up to the player's renderer,
// one call at a time and outside the lock.
void MvVrmlSupport::deliverNotices() {
    MvPlayer* player;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        player = player_;
        // Keeps the player alive if setPlayer or destroyPlayer replaces it once the lock is
        // released.
        if (player) player->ref();
    }
    MvSoundRenderer* renderer = player ? player->getSoundRenderer() : nullptr;
    if (player) player->unref();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The reference that came from getSoundRenderer moves into current_ without another ref.
        std::swap(current_, renderer);
    }
    drop(renderer);  // the one before, still held by the listeners given it
    for (;;) {
        MvSoundNodeNotifier* target = nullptr;
        MvSoundRenderer* next = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Scans from the start after each call, as the list may change while unlocked. With
            // two listeners on an old renderer, two passes tell one each and the third returns.
            for (const Listener& l : listeners_) {
                if (l.given == current_) continue;
                target = l.notifier;
                next = current_;
                break;
            }
            if (!target) return;
            if (next) next->ref();
            noticeTarget_ = target;
            noticeThread_ = std::this_thread::get_id();
        }
        target->rendererChanged(next);
        MvSoundRenderer* before = next;  // when the listener went meanwhile
        {
            std::lock_guard<std::mutex> lock(mutex_);
            noticeTarget_ = nullptr;
            noticeThread_ = std::thread::id();
            // Found again by notifier, because iterators may not survive the unlocked call.
            for (Listener& l : listeners_) {
                if (l.notifier != target) continue;
                before = l.given;
                l.given = next;
                break;
            }
            noticeDone_.notify_all();
        }
        drop(before);  // only now: the listener has been told it went
    }
}
