/*
 * Plays the sound named by a node's url list, leaving the player and its timing to a
 * YpMediaPlayback helper. Field changes are collected through eventInChanged and take effect
 * together in runPostCascade, which for a new url drops the old media and loads again. Loading
 * calls back into fetchStarted, fetchDone and fetchAbandoned, while eventCallback hears from the
 * player and so settles how the wait inside fetchDone ends. The two sides meet in error_,
 * heldDuration_ and the helper's ready flag. description_ is written under the helper's lock,
 * because fetch and player callbacks copy it for their messages.
 */
#include <playercore/YpAudioClip.h>

#include "../nodes/NodeFieldValues.h"
#include "../nodes/NodeLog.h"
#include "MediaPlayback.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>

#include <mediacore/MvManager.h>
#include <mediacore/MvPlayer.h>
#include <mediacore/MvVrmlSupport.h>

#include <utility>

namespace {
// Travels in the helper's changed mask beside the helper's own bits, such as kUrlBit, so it must
// not coincide with any of them.
enum : int { kDescriptionBit = 0x20 };

// Each text takes two strings, and runPostCascade supplies them in this order: description first,
// file name second.
const YpMediaTimeTexts kTimeTexts = {
    0x4000069f,
    "AudioClip:%s:%s:  startTime sent to an active AudioClip.  This event will be ignored.",
    0x400006a0,
    "AudioClip:%s:%s:  stopTime which is <= startTime sent to an active AudioClip.  This event "
    "will be ignored.",
    0x400006a1,
    "AudioClip:%s:%s:  startTime sent to an AudioClip which hasn't been initialized yet.  Maybe "
    "you need to wait until it finishes downloading?"};
}  // namespace

const YpNodeClass& YpAudioClip::nodeClass() {
    // Built on the first call and shared by all instances; a function-local static is initialised
    // once even if two threads arrive together.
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

// The helper receives this node's field indices, so it can read the fields without knowing the
// class. kPitch fills the slot that YpMovieTexture gives to kSpeed.
YpAudioClip::YpAudioClip(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene),
      postCascade_(this, &YpAudioClip::runPostCascade),
      playback_(std::make_unique<YpMediaPlayback>(
          this, scene,
          YpMediaFieldKeys{kLoop, kPitch, kStartTime, kStopTime, kUrl, kIsActive, kDurationChanged,
                           false})) {}

YpAudioClip::~YpAudioClip() {
    // dropMedia works through playback_, so it has to come before the reset. The explicit reset
    // then ends the helper while this node's other members still exist.
    dropMedia();
    playback_.reset();
}

const YpGuid& YpAudioClip::getTypeGuid() const { return nodeClass().getGuid(); }

MvVrmlSupport* YpAudioClip::getMediaSupport() const { return playback_->support.get(); }

void YpAudioClip::refreshDescription() {
    // The text may be null, which a std::string must not be built from; null and empty both become
    // the placeholder, so log lines have something to show.
    const char* text = static_cast<YpSFString*>(currentClassField(kDescription))->value.getString();
    description_ = (text && *text) ? text : "<no description field>";
}

void YpAudioClip::initialize(YpExecutionContext* scene) {
    {
        // The lock covers only the copying of field values. It is released before loading starts,
        // because loading leads to callbacks that take the same non-recursive mutex in
        // description().
        std::lock_guard<std::mutex> lock(playback_->lock);
        playback_->readFields();
        refreshDescription();
    }
    MvManager* media = playback_->manager;
    // A missing manager counts as a failed sound set-up. Failure is reported but does not stop the
    // node from loading its url.
    const int r = media ? media->setUp(kMvSetUpSound) : kMvSoundInitFailed;
    if (r != kMvOk)
        nodeInfo(0x40000671,
                 "AudioClip:%s:  Failed to initialize audio subsystem.  Please check sound card "
                 "installation.",
                 description_.c_str());
    playback_->reportSetUp(r, scene);
    startLoading();
}

void YpAudioClip::startLoading() { playback_->startLoading(this); }

void YpAudioClip::dropMedia() {
    playback_->closeMedia();
    // Clearing error_ on reopening keeps a failure of the old media from ending the wait for the
    // next one.
    playback_->reopen([this] { error_ = false; });
}

void YpAudioClip::eventInPending(int fieldIndex) { playback_->eventInPending(fieldIndex); }

int YpAudioClip::eventInChanged(int fieldIndex) {
    const int own = fieldIndex == classFieldIndex(kDescription) ? kDescriptionBit : 0;
    return playback_->eventInChanged(fieldIndex, own, postCascade_);
}

void YpAudioClip::setLive(int flag) {
    // The helper gets the count before and after, so it can tell a first or last reference from
    // one in between. A surplus off call leaves the count at 0 and passes 0 and 0.
    const int before = liveCount_;
    if (flag)
        ++liveCount_;
    else if (liveCount_ > 0)
        --liveCount_;
    playback_->liveChanged(before, liveCount_);
}

// ---- fetching (host thread)

std::string YpAudioClip::description() {
    // Returns a copy, so a callback can format its message without holding the lock while the
    // manager thread replaces the text.
    std::lock_guard<std::mutex> lock(playback_->lock);
    return description_;
}

int YpAudioClip::fetchStarted(YpFetch* fetch) {
    // The player of the previous url goes before its results are cleared, and -1 then stands for
    // no duration held. A leftover value would be announced as the length of this url.
    playback_->playerLock.destroyPlayer();
    {
        std::lock_guard<std::mutex> lock(playback_->waitMutex);
        heldDuration_ = -1;
    }
    playback_->report.setFileName(fetch->getURL().getString());
    if (playback_->buildPlayer(this, [this] { error_ = false; })) return 1;
    nodeInfo(0x4000069e,
             "AudioClip:%s:%s:  Unable to play the audio in this URL.  Probable cause is "
             "unsupported format",
             description().c_str(), playback_->report.getFileName().c_str());
    return 0;
}

// Returns 1 only if the downloaded sound also got through prefetch. On 0, YpMediaDataSource lets
// go of the file it kept.
int YpAudioClip::fetchDone(int failed, YpFetch* fetch) {
    YpMediaPlayback& m = *playback_;
    MvPlayer* player = m.support ? m.support->getPlayer() : nullptr;
    if (!m.playable) {
        m.playerLock.destroyPlayer();
        return 0;
    }
    if (failed) {
        std::lock_guard<std::mutex> lock(m.waitMutex);
        error_ = false;
        return 0;
    }
    // Lets fetchAbandoned tell a file that arrived but would not play from one that never arrived.
    m.renderAttempted = true;
    if (!player || !m.waitForPrefetch(fetch, player, [this] { return error_; })) {
        m.playerLock.destroyPlayer();
        std::lock_guard<std::mutex> lock(m.waitMutex);
        error_ = false;
        return 0;
    }
    double held;
    {
        // Setting ready and taking the held duration form one step under the mutex that
        // eventCallback uses to test ready. A duration event therefore either comes first and is
        // sent from here, or comes later and goes to handleEvent. For example, 2.5 seconds
        // reported during prefetch is stored, taken here with -1 left behind, and sent once the
        // player is configured.
        std::lock_guard<std::mutex> lock(m.waitMutex);
        m.ready = true;
        held = std::exchange(heldDuration_, -1);
    }
    m.configurePlayer();
    m.support->setPlayerControl(1);
    if (held >= 0 && getScene()) m.outputs->setDuration(held, getScene()->getTransactionManager());
    return 1;
}

int YpAudioClip::fetchAbandoned() {
    const std::string text = description();
    if (playback_->renderAttempted)
        nodeWarning(0x800006a3,
                    "AudioClip:%s:  Unable to render any of the files specified by the url field",
                    text.c_str());
    else
        nodeWarning(0x800006a4,
                    "AudioClip:%s:  Unable to fetch any of the files specified by the url field",
                    text.c_str());
    // No sound will come: -1 tells whoever waits for the length not to wait.
    if (YpExecutionContext* scene = getScene())
        playback_->outputs->setDuration(-1, scene->getTransactionManager());
    return 0;
}

// ---- media core events

void YpAudioClip::eventCallback(MvEvent* event) {
    // A duration that arrives before fetchDone has accepted the media is kept back, since this url
    // may still be refused. A later one replaces it.
    if (event->getType() == kMvEventDuration) {
        std::lock_guard<std::mutex> lock(playback_->waitMutex);
        if (!playback_->ready) {
            heldDuration_ = event->getTime().toSeconds();
            return;
        }
    }
    if (playback_->handleEvent(event)) return;
    switch (event->getType()) {
        case kMvEventPrefetched:
            // A video failure is no error here, because a sound needs no picture; each code other
            // than that and complete success sets error_, which fetchDone's wait tests.
            playback_->prefetchDone([&] {
                if (event->getCode() != kMvPrefetchVideoFailed &&
                    event->getCode() != kMvPrefetchBothFine)
                    error_ = true;
            });
            break;
        case kMvEventError:
            nodeInfo(0x400006a2,
                     "AudioClip:%s:%s:  There was an unrecoverable error in the media layer.  This "
                     "asset will no longer play.",
                     description().c_str(), playback_->report.getFileName().c_str());
            playback_->mediaFailed(event->getCode(), [this] { error_ = true; });
            break;
        default: break;
    }
}

// ---- after the cascade (manager thread)

YpResult YpAudioClip::runPostCascade() {
    YpMediaPlayback& m = *playback_;
    std::unique_lock<std::mutex> lock(m.lock);
    const int changed = m.changed;
    // Comes first so that the messages produced further down already carry the new description.
    if (changed & kDescriptionBit) refreshDescription();
    YpExecutionContext* scene = getScene();
    const YpTime now = scene ? scene->getEventTime() : YpTime();
    if (changed & YpMediaPlayback::kUrlBit) {
        // The helper is given the unique_lock along with the drop, because a fetch call that has
        // to finish first may itself need m.lock in description().
        m.replaceMedia(lock, [this] { dropMedia(); });
        const YpMediaTimes::Verdict v = m.settleNewUrl(
            changed, now, kTimeTexts, description_.c_str(), m.report.getFileName().c_str());
        m.finishChanges(lock, v);
        // Loading starts last, after the times set in the same cascade have been settled for the
        // new url.
        startLoading();
        return kYpSuccess;
    }
    const YpMediaTimes::Verdict v = m.applyChanges(
        changed, now, true, kTimeTexts, description_.c_str(), m.report.getFileName().c_str());
    m.finishChanges(lock, v);
    return kYpSuccess;
}
