#pragma once
// The media plumbing AudioClip and MovieTexture share: the url list fetched
// through a data source, the media core's player built for the file, its
// times, rate and loop kept in step with the fields after each cascade, the
// prefetch handshake with the fetch thread, and isActive and
// duration_changed from the media core's events. Each node keeps what is its
// own (messages, description, video) and calls in here for the rest.

#include "MediaTiming.h"

#include <playercore/YpMediaReport.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

class MvEvent;
class MvEventListener;
class MvManager;
class MvPlayer;
class MvVrmlSupport;
class YpExecutionContext;
class YpFetch;
class YpFetchAuditor;
class YpMediaDataSource;
class YpNode;
class YpPostCascadeCall;

// The node's class fields of the same meaning; `rate` is pitch or speed.
struct YpMediaFieldKeys {
    int loop, rate, startTime, stopTime, url, isActive, durationChanged;
    // An event to the rate while playing is refused and put back.
    bool rateFixedWhileActive;
};

class YpMediaPlayback {
public:
    // The changed set; a node adds bits of its own above kUrlBit.
    enum : int { kLoopBit = 1, kStartBit = 2, kStopBit = 4, kRateBit = 8, kUrlBit = 0x10 };

    YpMediaPlayback(YpNode* node, YpExecutionContext* scene, const YpMediaFieldKeys& keys);
    ~YpMediaPlayback();

    // initialize: the fields' times, loop and rate are the ones in use.
    void readFields();
    // The media report after a set-up (the node has said why it failed).
    void reportSetUp(int result, YpExecutionContext* scene);
    void startLoading(YpFetchAuditor* auditor);
    // Ends the player and the data source, waking and waiting for a fetch
    // call under way (manager thread; no lock held). `reopen` then clears
    // the handshake together with the node's own flags.
    void closeMedia();
    template <class Fn>
    void reopen(Fn resetNodeFlags) {
        std::lock_guard<std::mutex> held(waitMutex);
        closing = false;
        prefetched = false;
        resetNodeFlags();
    }

    void eventInPending(int fieldIndex);
    // The time, rate, loop and url events that wait for the cascade's end
    // (`nodeBit` marks the node's own field, 0 for none); the result is
    // eventInChanged's.
    int eventInChanged(int fieldIndex, int nodeBit, YpPostCascadeCall& call);
    // The player pauses with the last live reference and resumes with the first.
    void liveChanged(int before, int after);

    // Host thread: a player for the fetched file, listened to by `listener`.
    // False, with the url marked as not renderable, when the media core has
    // none.
    template <class Fn>
    bool buildPlayer(MvEventListener* listener, Fn resetNodeFlags) {
        MvPlayer* player = nullptr;
        int r;
        {
            std::lock_guard<std::mutex> held(waitMutex);
            r = newPlayer(&player);
            prefetched = false;
            resetNodeFlags();
        }
        return takePlayer(r, player, listener);
    }
    // Waits in 500 ms steps until the media core has prefetched the player
    // or it can no longer play; `failed` is read under waitMutex.
    template <class Failed>
    bool waitForPrefetch(YpFetch* fetch, MvPlayer* player, Failed failed) {
        std::unique_lock<std::mutex> held(waitMutex);
        for (;;) {
            if (closing || fetchFailed(fetch) || failed() || !playable || !isUsable(player))
                return false;
            if (prefetched) return true;
            waiter.wait_for(held, std::chrono::milliseconds(500));
        }
    }
    // The times, rate and loop to a player that has just become ready.
    void configurePlayer();

    // Media core threads: isActive, the end of the media and the duration;
    // false for an event the node handles itself.
    bool handleEvent(MvEvent* event);
    void setActive(bool active);
    // The prefetch is over (the node notes the event's code) or the media
    // failed for good (the node has said so and notes its flags).
    template <class Fn>
    void prefetchDone(Fn noteCode) {
        releasePlayerControl();
        std::lock_guard<std::mutex> held(waitMutex);
        noteCode();
        prefetched = true;
        waiter.notify_all();
    }
    template <class Fn>
    void mediaFailed(int code, Fn noteFailure) {
        report.reportError(code);
        std::lock_guard<std::mutex> held(waitMutex);
        noteFailure();
        playable = false;
        waiter.notify_all();
    }

    // After the cascade (manager thread, `held` on `lock`). A new url drops
    // the media (`drop` runs unlocked) and settles the times for the next
    // file; otherwise the changes go to the player when `toPlayer`.
    // finishChanges ends either: it unlocks and sends the times.
    template <class Drop>
    void replaceMedia(std::unique_lock<std::mutex>& held, Drop drop) {
        stopSource();
        held.unlock();
        drop();
        held.lock();
        playable = true;
    }
    YpMediaTimes::Verdict settleNewUrl(int changedSet, const YpTime& now,
                                       const YpMediaTimeTexts& texts, const char* first,
                                       const char* second);
    YpMediaTimes::Verdict applyChanges(int changedSet, const YpTime& now, bool toPlayer,
                                       const YpMediaTimeTexts& texts, const char* first,
                                       const char* second);
    void finishChanges(std::unique_lock<std::mutex>& held, const YpMediaTimes::Verdict& v);

    MvManager* manager = nullptr;
    YpMediaReport report;
    std::unique_ptr<MvVrmlSupport> support;
    YpMediaDataSource* source = nullptr;  // referenced
    YpMediaPlayerLock playerLock;
    std::unique_ptr<YpMediaOutputs> outputs;

    std::mutex lock;  // the changed set, the times, loop, rate, active and the node's texts
    int changed = 0;
    bool scheduled = false;
    YpMediaTimes times;
    int loop = 0;
    float rate = 1.0f;
    bool active = false;

    std::atomic<bool> playable{true};
    std::atomic<bool> ready{false};
    std::atomic<bool> renderAttempted{false};
    // The prefetch handshake between the fetch and the media core's events.
    std::mutex waitMutex;
    std::condition_variable waiter;
    bool prefetched = false;
    bool closing = false;

private:
    YpMediaTimes::Verdict settleTimes(int changedSet, const YpTime& now,
                                      const YpMediaTimeTexts& texts, const char* first,
                                      const char* second);
    int newPlayer(MvPlayer** player);
    bool takePlayer(int result, MvPlayer* player, MvEventListener* listener);
    static bool fetchFailed(YpFetch* fetch);
    bool isUsable(MvPlayer* player) const;
    void releasePlayerControl();
    void stopSource();

    YpNode* node_;
    YpMediaFieldKeys keys_;
    int baseUrlIndex_;
};
