/*
 * Keeps a media player in step with a node's url, time, rate and loop fields. Field events only
 * set bits in `changed` and schedule one call after the cascade; that call settles the times,
 * passes the results to the player through `support`, and ends in finishChanges. On the fetch side
 * a player is built, adopted by takePlayer and given the current values by configurePlayer. Events
 * from the media core come back through handleEvent and leave as node outputs. `lock` guards the
 * field state, while waitMutex guards the prefetch handshake.
 */
#include "MediaPlayback.h"

#include "../nodes/NodeFieldValues.h"
#include "../nodes/PostCascade.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpFetch.h>
#include <playercore/YpMediaDataSource.h>

#include <mediacore/MvEvent.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvPlayer.h>
#include <mediacore/MvVrmlSupport.h>

namespace {
MvTime playbackMediaTime(const YpTime& t) { return MvTime(t.getSeconds()); }

YpTime playbackTimeField(const YpNode* node, int k) {
    return static_cast<YpSFTime*>(node->currentClassField(k))->value;
}

YpTransactionManager* playbackManager(const YpNode* node) {
    return node->getScene() ? node->getScene()->getTransactionManager() : nullptr;
}
}  // namespace

// Without a scene or media manager, `support` stays null; playerLock then skips its calls and
// newPlayer reports a failure.
YpMediaPlayback::YpMediaPlayback(YpNode* node, YpExecutionContext* scene,
                                 const YpMediaFieldKeys& keys)
    : outputs(std::make_unique<YpMediaOutputs>(node, keys.isActive, keys.durationChanged)),
      node_(node),
      keys_(keys),
      baseUrlIndex_(scene ? scene->getBaseURLIndex() : -1) {
    manager = scene ? scene->getMediaManager() : nullptr;
    report.setMediaManager(manager);
    if (manager) support = std::make_unique<MvVrmlSupport>(manager);
    playerLock.setSupport(support.get());
}

YpMediaPlayback::~YpMediaPlayback() {
    // Deliveries still queued never reach the node.
    outputs.reset();
}

// Takes the times as applied without judging them, so it belongs to set-up, before any event has
// to be weighed against them.
void YpMediaPlayback::readFields() {
    times.appliedStart = playbackTimeField(node_, keys_.startTime);
    times.appliedStop = playbackTimeField(node_, keys_.stopTime);
    loop = boolField(node_, keys_.loop);
    rate = floatField(node_, keys_.rate);
}

void YpMediaPlayback::reportSetUp(int result, YpExecutionContext* scene) {
    if (result != kMvOk)
        report.reportError(result);
    else if (scene && scene->claimMediaReport())
        report.reportCapabilities();
}

// Overwrites `source` without releasing the old one, so closeMedia must have run since the
// previous load.
void YpMediaPlayback::startLoading(YpFetchAuditor* auditor) {
    YpMFString* urls = listField<YpMFString>(node_, keys_.url);
    ready = false;
    source = new YpMediaDataSource(urls->getValues(), urls->getCount(), node_->getScene(), auditor,
                                   baseUrlIndex_);
    source->ref();
    source->start();
}

void YpMediaPlayback::closeMedia() {
    {
        std::lock_guard<std::mutex> held(waitMutex);
        // Set under waitMutex so that waitForPrefetch cannot miss it between its test and its
        // wait. The flag stays up until reopen, so a wait begun in between returns false at once.
        closing = true;
    }
    waiter.notify_all();
    playerLock.destroyPlayer();
    if (source) {
        source->detachNode();
        source->unref();
        // Cleared so that a second closeMedia, or a later stopSource, finds nothing to do.
        source = nullptr;
    }
}

void YpMediaPlayback::stopSource() {
    if (source) source->stop();
}

// Empties the request for the time concerned; eventInChanged fills it from the field.
void YpMediaPlayback::eventInPending(int fieldIndex) {
    std::lock_guard<std::mutex> held(lock);
    if (fieldIndex == node_->classFieldIndex(keys_.startTime))
        times.requestedStart = ypMediaNoTime();
    if (fieldIndex == node_->classFieldIndex(keys_.stopTime)) times.requestedStop = ypMediaNoTime();
}

// Records what changed and leaves the work for after the cascade. Start and stop return 0 because
// publish later sends the accepted time or puts the old one back. A start and a stop in one
// cascade give changed = 2 | 4 = 6 and are judged together by a single call.
int YpMediaPlayback::eventInChanged(int fieldIndex, int nodeBit, YpPostCascadeCall& call) {
    const bool isUrl = fieldIndex == node_->classFieldIndex(keys_.url);
    const bool isStart = fieldIndex == node_->classFieldIndex(keys_.startTime);
    const bool isStop = fieldIndex == node_->classFieldIndex(keys_.stopTime);
    std::lock_guard<std::mutex> held(lock);
    if (!playable && !isUrl) {
        // A plain exposedField until url changes; the times stay what it says.
        if (isStart) times.appliedStart = playbackTimeField(node_, keys_.startTime);
        if (isStop) times.appliedStop = playbackTimeField(node_, keys_.stopTime);
        return 1;
    }
    int result = 1;
    if (isStart) {
        times.requestedStart = playbackTimeField(node_, keys_.startTime);
        changed |= kStartBit;
        result = 0;
    } else if (isStop) {
        times.requestedStop = playbackTimeField(node_, keys_.stopTime);
        changed |= kStopBit;
        result = 0;
    } else if (fieldIndex == node_->classFieldIndex(keys_.rate)) {
        // No bit is set here, so a refused rate never reaches the player.
        if (keys_.rateFixedWhileActive && active) {
            // The field keeps the rate in use.
            static_cast<YpSFFloat*>(node_->classField(keys_.rate))->value = rate;
            return 0;
        }
        changed |= kRateBit;
    } else if (fieldIndex == node_->classFieldIndex(keys_.loop)) {
        changed |= kLoopBit;
    } else if (isUrl) {
        changed |= kUrlBit;
    } else if (nodeBit) {
        changed |= nodeBit;
    } else {
        return 1;
    }
    // If scheduling fails the flag stays false and the bits stay set, so the next event tries
    // again and carries them along.
    if (!scheduled) scheduled = schedulePostCascade(call, node_->getScene());
    return result;
}

// Only the steps 0 to 1 and 1 to 0 matter; going from 1 to 2 live references leaves the player
// alone.
void YpMediaPlayback::liveChanged(int before, int after) {
    if (before == 0 && after == 1)
        playerLock.use([](MvPlayer* player) {
            if (player->isSuspended() & 0xFF) player->resume();
        });
    if (before == 1 && after == 0) playerLock.use([](MvPlayer* player) { player->suspend(); });
}

// ---- fetching (host thread)

int YpMediaPlayback::newPlayer(MvPlayer** player) {
    return manager ? manager->buildPlayer(source, player) : kMvRenderFailed;
}

// A result of kMvOk implies a manager, and with it a non-null `support`. A player that came with
// an error code is released here, since nobody else will hold it.
bool YpMediaPlayback::takePlayer(int result, MvPlayer* player, MvEventListener* listener) {
    if (result == kMvOk && player) {
        playable = true;
        // The player goes into `support` before it gets a listener, because handleEvent asks
        // `support` for it as soon as events arrive.
        support->setPlayer(player);
        player->setEventListener(listener);
        return true;
    }
    if (player) manager->releasePlayer(player);
    playable = false;
    // The file arrived and could not be played: the list ends as unrenderable.
    renderAttempted = true;
    return false;
}

bool YpMediaPlayback::fetchFailed(YpFetch* fetch) { return fetch->getState() == YpFetch::kFailed; }

bool YpMediaPlayback::isUsable(MvPlayer* player) const { return manager->isPlayerUsable(player); }

// Copies the four values under one lock so they belong together, then calls the player with the
// lock free, so setActive on a media thread need not wait for those calls.
void YpMediaPlayback::configurePlayer() {
    YpTime start, stop;
    int loopNow;
    float rateNow;
    {
        std::lock_guard<std::mutex> held(lock);
        start = times.appliedStart;
        stop = times.appliedStop;
        loopNow = loop;
        rateNow = rate;
    }
    YpExecutionContext* scene = node_->getScene();
    support->finishInitializingPlayer();
    support->beginChangingFields(playbackMediaTime(scene ? scene->getClockTime() : YpTime()));
    support->setStartTime(playbackMediaTime(start));
    support->setStopTime(playbackMediaTime(stop));
    support->setRate(rateNow);
    support->setLoop(loopNow);
    support->doneChangingFields();
}

// ---- media core events

bool YpMediaPlayback::handleEvent(MvEvent* event) {
    switch (event->getType()) {
        case kMvEventPlaying: setActive(true); return true;
        case kMvEventStopped: setActive(false); return true;
        case kMvEventEndOfMedia: {
            MvPlayer* player = support->getPlayer();
            // A looping player starts over, so isActive stays true; without a player the media
            // counts as ended.
            if (!(player && player->getLoop())) setActive(false);
            return true;
        }
        case kMvEventDuration:
            outputs->setDuration(event->getTime().toSeconds(), playbackManager(node_));
            return true;
        default: return false;
    }
}

void YpMediaPlayback::setActive(bool isActive) {
    std::lock_guard<std::mutex> held(lock);
    // Drops repeats: a stop followed by the end of the media gives one isActive change.
    if (isActive == active) return;
    active = isActive;
    // Called with `lock` still held, so the outputs receive changes in the order `active` took
    // them.
    outputs->setActive(isActive, playbackManager(node_));
}

void YpMediaPlayback::releasePlayerControl() { support->setPlayerControl(0); }

// ---- after the cascade (manager thread)

YpMediaTimes::Verdict YpMediaPlayback::settleTimes(int changedSet, const YpTime& now,
                                                   const YpMediaTimeTexts& texts, const char* first,
                                                   const char* second) {
    // The caller holds `lock`, since this reads `active` and rewrites the times.
    return times.settle(changedSet & kStartBit, changedSet & kStopBit, now, active, ready, texts,
                        first, second);
}

YpMediaTimes::Verdict YpMediaPlayback::settleNewUrl(int changedSet, const YpTime& now,
                                                    const YpMediaTimeTexts& texts,
                                                    const char* first, const char* second) {
    const YpMediaTimes::Verdict v = settleTimes(changedSet, now, texts, first, second);
    // Loop and rate are read whatever bits are set, because the next file's player takes them from
    // here in configurePlayer.
    loop = boolField(node_, keys_.loop);
    rate = floatField(node_, keys_.rate);
    return v;
}

// The caller holds `lock`. Loop, rate and times are updated even when nothing goes to the player,
// so that configurePlayer finds them later.
YpMediaTimes::Verdict YpMediaPlayback::applyChanges(int changedSet, const YpTime& now,
                                                    bool toPlayer, const YpMediaTimeTexts& texts,
                                                    const char* first, const char* second) {
    if (changedSet & kLoopBit) loop = boolField(node_, keys_.loop);
    if (changedSet & kRateBit) rate = floatField(node_, keys_.rate);
    toPlayer = toPlayer && support;
    if (toPlayer) support->beginChangingFields(playbackMediaTime(now));
    const YpMediaTimes::Verdict v = settleTimes(changedSet, now, texts, first, second);
    if (!toPlayer) return v;
    // The old run is stopped before the new start time is set, and through playerLock, so the
    // player cannot be destroyed during the call.
    if ((v.restart || v.stopFirst) && support->hasPlayerControl())
        playerLock.use([](MvPlayer* player) { player->stop(); });
    if (v.startAccepted) support->setStartTime(playbackMediaTime(times.appliedStart));
    if (v.stopAccepted) support->setStopTime(playbackMediaTime(times.appliedStop));
    if (changedSet & kRateBit) support->setRate(rate);
    if (changedSet & kLoopBit) support->setLoop(loop);
    support->doneChangingFields();
    return v;
}

void YpMediaPlayback::finishChanges(std::unique_lock<std::mutex>& held,
                                    const YpMediaTimes::Verdict& v) {
    // Both are reset before unlocking, so an event arriving from then on schedules a fresh call.
    changed = 0;
    scheduled = false;
    // publish sends events whose routes may lead back into eventInChanged, which takes this
    // non-recursive lock; holding it would deadlock. The caller gets `held` back unlocked.
    held.unlock();
    times.publish(node_, keys_.startTime, keys_.stopTime, v);
}
