#include <playercore/YpAudioClip.h>

#include "../nodes/NodeFieldValues.h"
#include "../nodes/NodeLog.h"
#include "../nodes/PostCascade.h"
#include "MediaTiming.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpMediaDataSource.h>
#include <playercore/YpNodeClass.h>

#include <mediacore/MvManager.h>
#include <mediacore/MvPlayer.h>
#include <mediacore/MvVrmlSupport.h>

#include <chrono>

namespace {
enum : int {
    kLoopBit = 1,
    kStartBit = 2,
    kStopBit = 4,
    kPitchBit = 8,
    kUrlBit = 0x10,
    kDescriptionBit = 0x20
};

const YpMediaTimeTexts kTimeTexts = {
    0x4000069f,
    "AudioClip:%s:%s:  startTime sent to an active AudioClip.  This event will be ignored.",
    0x400006a0,
    "AudioClip:%s:%s:  stopTime which is <= startTime sent to an active AudioClip.  This event "
    "will be ignored.",
    0x400006a1,
    "AudioClip:%s:%s:  startTime sent to an AudioClip which hasn't been initialized yet.  Maybe "
    "you need to wait until it finishes downloading?"};

MvTime mediaTime(const YpTime& t) { return MvTime(t.getSeconds()); }

YpTime timeField(const YpNode* node, int k) {
    return static_cast<YpSFTime*>(node->currentClassField(k))->value;
}
}  // namespace

const YpNodeClass& YpAudioClip::nodeClass() {
    static const YpNodeClass c("YpAudioClip", ypNodeClassGuid(0x45), nullptr,
                               {
                                   {"description", kYpSFString, kYpKindExposedField, ""},
                                   {"loop", kYpSFBool, kYpKindExposedField, "FALSE"},
                                   {"pitch", kYpSFFloat, kYpKindExposedField, "1.0"},
                                   {"startTime", kYpSFTime, kYpKindExposedField, "0"},
                                   {"stopTime", kYpSFTime, kYpKindExposedField, "0"},
                                   {"url", kYpMFString, kYpKindExposedField, nullptr},
                                   {"duration_changed", kYpSFTime, kYpKindEventOut, nullptr},
                                   {"isActive", kYpSFBool, kYpKindEventOut, nullptr},
                               });
    return c;
}

YpNode* YpAudioClip::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpAudioClip>(block, type, scene);
}

YpNode* createYpAudioClip(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpAudioClip::create(block, type, scene);
}

YpAudioClip::YpAudioClip(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene),
      postCascade_(this, &YpAudioClip::runPostCascade),
      outputs_(std::make_unique<YpMediaOutputs>(this, kIsActive, kDurationChanged)),
      times_(std::make_unique<YpMediaTimes>()),
      playerLock_(std::make_unique<YpMediaPlayerLock>()),
      baseUrlIndex_(scene ? scene->getBaseURLIndex() : -1) {
    media_ = scene ? scene->getMediaManager() : nullptr;
    report_.setMediaManager(media_);
    if (media_) support_ = std::make_unique<MvVrmlSupport>(media_);
    playerLock_->setSupport(support_.get());
}

YpAudioClip::~YpAudioClip() {
    dropMedia();
    // Deliveries and post-cascade work still queued never reach the node.
    outputs_.reset();
}

const YpGuid& YpAudioClip::getTypeGuid() const { return nodeClass().getGuid(); }

void YpAudioClip::refreshDescription() {
    const char* text = static_cast<YpSFString*>(currentClassField(kDescription))->value.getString();
    description_ = (text && *text) ? text : "<no description field>";
}

void YpAudioClip::initialize(YpExecutionContext* scene) {
    {
        std::lock_guard<std::mutex> lock(lock_);
        times_->appliedStart = timeField(this, kStartTime);
        times_->appliedStop = timeField(this, kStopTime);
        refreshDescription();
        loop_ = boolField(this, kLoop);
        pitch_ = floatField(this, kPitch);
    }
    const int r = media_ ? media_->setUp(kMvSetUpSound) : kMvSoundInitFailed;
    if (r != kMvOk) {
        nodeInfo(0x40000671,
                 "AudioClip:%s:  Failed to initialize audio subsystem.  Please check sound card "
                 "installation.",
                 description_.c_str());
        report_.reportError(r);
    } else if (scene && scene->claimMediaReport()) {
        report_.reportCapabilities();
    }
    startLoading();
}

void YpAudioClip::startLoading() {
    YpMFString* urls = listField<YpMFString>(this, kUrl);
    ready_ = false;
    source_ =
        new YpMediaDataSource(urls->getValues(), urls->getCount(), getScene(), this, baseUrlIndex_);
    source_->ref();
    source_->start();
}

void YpAudioClip::dropMedia() {
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        closing_ = true;
    }
    waiter_.notify_all();
    playerLock_->destroyPlayer();
    if (source_) {
        source_->detachNode();
        source_->unref();
        source_ = nullptr;
    }
    std::lock_guard<std::mutex> lock(waitMutex_);
    closing_ = false;
    prefetched_ = false;
    error_ = false;
}

void YpAudioClip::eventInPending(int fieldIndex) {
    std::lock_guard<std::mutex> lock(lock_);
    if (fieldIndex == classFieldIndex(kStartTime)) times_->requestedStart = ypMediaNoTime();
    if (fieldIndex == classFieldIndex(kStopTime)) times_->requestedStop = ypMediaNoTime();
}

int YpAudioClip::eventInChanged(int fieldIndex) {
    const bool isUrl = fieldIndex == classFieldIndex(kUrl);
    std::lock_guard<std::mutex> lock(lock_);
    if (!playable_ && !isUrl) {
        // A plain exposedField until url changes; the times stay what it says.
        if (fieldIndex == classFieldIndex(kStartTime))
            times_->appliedStart = timeField(this, kStartTime);
        if (fieldIndex == classFieldIndex(kStopTime))
            times_->appliedStop = timeField(this, kStopTime);
        return 1;
    }
    int result = 1;
    if (fieldIndex == classFieldIndex(kStartTime)) {
        times_->requestedStart = timeField(this, kStartTime);
        changed_ |= kStartBit;
        result = 0;
    } else if (fieldIndex == classFieldIndex(kStopTime)) {
        times_->requestedStop = timeField(this, kStopTime);
        changed_ |= kStopBit;
        result = 0;
    } else if (fieldIndex == classFieldIndex(kPitch)) {
        changed_ |= kPitchBit;
    } else if (fieldIndex == classFieldIndex(kLoop)) {
        changed_ |= kLoopBit;
    } else if (isUrl) {
        changed_ |= kUrlBit;
    } else if (fieldIndex == classFieldIndex(kDescription)) {
        changed_ |= kDescriptionBit;
    } else {
        return 1;
    }
    if (!scheduled_) scheduled_ = schedulePostCascade(postCascade_, getScene());
    return result;
}

void YpAudioClip::setLive(int flag) {
    if (flag) {
        if (++liveCount_ == 1)
            playerLock_->use([](MvPlayer* player) {
                if (player->isSuspended() & 0xFF) player->resume();
            });
    } else if (liveCount_ > 0) {
        if (--liveCount_ == 0) playerLock_->use([](MvPlayer* player) { player->suspend(); });
    }
}

// ---- fetching (host thread)

std::string YpAudioClip::description() {
    std::lock_guard<std::mutex> lock(lock_);
    return description_;
}

int YpAudioClip::fetchStarted(YpFetch* fetch) {
    playerLock_->destroyPlayer();
    report_.setFileName(fetch->getURL().getString());
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        prefetched_ = false;
        error_ = false;
    }
    MvPlayer* player = nullptr;
    const int r = media_ ? media_->buildPlayer(source_, &player) : kMvRenderFailed;
    if (r == kMvOk && player) {
        playable_ = true;
        player->setEventListener(this);
        support_->setPlayer(player);
        return 1;
    }
    if (player) media_->releasePlayer(player);
    nodeInfo(0x4000069e,
             "AudioClip:%s:%s:  Unable to play the audio in this URL.  Probable cause is "
             "unsupported format",
             description().c_str(), report_.getFileName().c_str());
    playable_ = false;
    // The file arrived and could not be played: the list ends as unrenderable.
    renderAttempted_ = true;
    return 0;
}

int YpAudioClip::fetchDone(int failed, YpFetch* fetch) {
    MvPlayer* player = support_ ? support_->getPlayer() : nullptr;
    if (!playable_) {
        playerLock_->destroyPlayer();
        return 0;
    }
    if (failed) {
        std::lock_guard<std::mutex> lock(waitMutex_);
        error_ = false;
        return 0;
    }
    renderAttempted_ = true;
    if (!player || !waitForPrefetch(fetch, player)) {
        playerLock_->destroyPlayer();
        std::lock_guard<std::mutex> lock(waitMutex_);
        error_ = false;
        return 0;
    }
    ready_ = true;
    configurePlayer();
    return 1;
}

// Waits in 500 ms steps until the media core has prefetched the player or it
// can no longer play.
bool YpAudioClip::waitForPrefetch(YpFetch* fetch, MvPlayer* player) {
    std::unique_lock<std::mutex> lock(waitMutex_);
    for (;;) {
        if (closing_ || fetch->getState() == YpFetch::kFailed || error_ || !playable_ ||
            !media_->isPlayerUsable(player))
            return false;
        if (prefetched_) return true;
        waiter_.wait_for(lock, std::chrono::milliseconds(500));
    }
}

void YpAudioClip::configurePlayer() {
    YpTime start, stop;
    int loop;
    float pitch;
    {
        std::lock_guard<std::mutex> lock(lock_);
        start = times_->appliedStart;
        stop = times_->appliedStop;
        loop = loop_;
        pitch = pitch_;
    }
    YpExecutionContext* scene = getScene();
    support_->finishInitializingPlayer();
    support_->beginChangingFields(mediaTime(scene ? scene->getClockTime() : YpTime()));
    support_->setStartTime(mediaTime(start));
    support_->setStopTime(mediaTime(stop));
    support_->setRate(pitch);
    support_->setLoop(loop);
    support_->doneChangingFields();
    support_->setPlayerControl(1);
}

int YpAudioClip::fetchAbandoned() {
    const std::string text = description();
    if (renderAttempted_)
        nodeWarning(0x800006a3,
                    "AudioClip:%s:  Unable to render any of the files specified by the url field",
                    text.c_str());
    else
        nodeWarning(0x800006a4,
                    "AudioClip:%s:  Unable to fetch any of the files specified by the url field",
                    text.c_str());
    return 0;
}

// ---- media core events

void YpAudioClip::notifyWaiter() { waiter_.notify_all(); }

void YpAudioClip::eventCallback(MvEvent* event) {
    YpTransactionManager* manager = getScene() ? getScene()->getTransactionManager() : nullptr;
    switch (event->getType()) {
        case kMvEventPlaying: {
            std::lock_guard<std::mutex> lock(lock_);
            if (!active_) outputs_->setActive(true, manager);
            active_ = true;
            break;
        }
        case kMvEventStopped: {
            std::lock_guard<std::mutex> lock(lock_);
            if (active_) outputs_->setActive(false, manager);
            active_ = false;
            break;
        }
        case kMvEventEndOfMedia: {
            MvPlayer* player = support_->getPlayer();
            const int loops = player ? player->getLoop() : 0;
            std::lock_guard<std::mutex> lock(lock_);
            if (active_ && !loops) {
                outputs_->setActive(false, manager);
                active_ = false;
            }
            break;
        }
        case kMvEventDuration: outputs_->setDuration(event->getTime().toSeconds(), manager); break;
        case kMvEventPrefetched: {
            support_->setPlayerControl(0);
            std::lock_guard<std::mutex> lock(waitMutex_);
            if (event->getCode() != kMvPrefetchVideoFailed &&
                event->getCode() != kMvPrefetchBothFine)
                error_ = true;
            prefetched_ = true;
            notifyWaiter();
            break;
        }
        case kMvEventError: {
            std::string description;
            {
                std::lock_guard<std::mutex> lock(lock_);
                description = description_;
            }
            nodeInfo(0x400006a2,
                     "AudioClip:%s:%s:  There was an unrecoverable error in the media layer.  This "
                     "asset will no longer play.",
                     description.c_str(), report_.getFileName().c_str());
            report_.reportError(event->getCode());
            std::lock_guard<std::mutex> lock(waitMutex_);
            error_ = true;
            playable_ = false;
            notifyWaiter();
            break;
        }
        default: break;
    }
}

// ---- after the cascade (manager thread)

YpResult YpAudioClip::runPostCascade() {
    std::unique_lock<std::mutex> lock(lock_);
    const int changed = changed_;
    if (changed & kDescriptionBit) refreshDescription();
    YpExecutionContext* scene = getScene();
    const YpTime now = scene ? scene->getEventTime() : YpTime();
    if (changed & kUrlBit) {
        if (source_) source_->stop();
        lock.unlock();
        dropMedia();
        lock.lock();
        playable_ = true;
        const YpMediaTimes::Verdict v =
            times_->settle(changed & kStartBit, changed & kStopBit, now, active_, ready_,
                           kTimeTexts, description_.c_str(), report_.getFileName().c_str());
        loop_ = boolField(this, kLoop);
        pitch_ = floatField(this, kPitch);
        changed_ = 0;
        scheduled_ = false;
        lock.unlock();
        times_->publish(this, kStartTime, kStopTime, v);
        startLoading();
        return kYpSuccess;
    }
    if (changed & kLoopBit) loop_ = boolField(this, kLoop);
    if (changed & kPitchBit) pitch_ = floatField(this, kPitch);
    if (support_) support_->beginChangingFields(mediaTime(now));
    const YpMediaTimes::Verdict v =
        times_->settle(changed & kStartBit, changed & kStopBit, now, active_, ready_, kTimeTexts,
                       description_.c_str(), report_.getFileName().c_str());
    if (support_) {
        if ((v.restart || v.stopFirst) && support_->hasPlayerControl())
            playerLock_->use([](MvPlayer* player) { player->stop(); });
        if (v.startAccepted) support_->setStartTime(mediaTime(times_->appliedStart));
        if (v.stopAccepted) support_->setStopTime(mediaTime(times_->appliedStop));
        if (changed & kPitchBit) support_->setRate(pitch_);
        if (changed & kLoopBit) support_->setLoop(loop_);
        support_->doneChangingFields();
    }
    changed_ = 0;
    scheduled_ = false;
    lock.unlock();
    times_->publish(this, kStartTime, kStopTime, v);
    return kYpSuccess;
}
