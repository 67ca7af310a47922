/*
 * Decides whether new start and stop times may replace those in use, and delivers isActive and
 * duration to the node. settle turns requests into a verdict and updates the applied times;
 * publish then writes that verdict to the fields. The outputs keep only the latest values under a
 * mutex and let one queued call send them.
 */
#include "MediaTiming.h"

#include "../nodes/NodeLog.h"

#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpSFields.h>

// An ordinary negative number, so comparisons still work: an unset stop lies before a start of 0
// or later and fails the test E > S.
YpTime ypMediaNoTime() { return YpTime::fromSeconds(-1234569.0); }

namespace {
void sendTime(YpNode* node, int k, const YpTime& t) {
    auto* field = static_cast<YpSFTime*>(node->classField(k));
    if (!field) return;
    field->value = t;
    YpNodeFields::sendEventOut(node->getFieldBlock(), node->classFieldIndex(k));
}

void putBack(YpNode* node, int k, const YpTime& t) {
    auto* field = static_cast<YpSFTime*>(node->classField(k));
    if (field) field->value = t;
}
}  // namespace

YpMediaTimes::Verdict YpMediaTimes::settle(bool startChanged, bool stopChanged, const YpTime& now,
                                           bool active, bool ready, const YpMediaTimeTexts& texts,
                                           const char* first, const char* second) {
    Verdict v;
    v.startChanged = startChanged;
    v.stopChanged = stopChanged;
    // These are references, not copies: the verdict must be complete before appliedStart is
    // overwritten, or S would already be the new start.
    const YpTime& S = appliedStart;
    const YpTime& E = appliedStop;
    const YpTime& S2 = requestedStart;
    const YpTime& E2 = requestedStop;
    auto refuseStart = [&] { nodeInfo(texts.startIgnoredId, texts.startIgnored, first, second); };
    auto refuseStop = [&] { nodeInfo(texts.stopIgnoredId, texts.stopIgnored, first, second); };
    if (startChanged && stopChanged) {
        if (!active) {
            v.startAccepted = v.stopAccepted = true;
        } else if (E2 <= now && E2 > S && S2 >= now) {
            // Playing since S = 10 at now = 20, a stop of 15 with a start of 25 ends this run and
            // plans the next. With a stop of 30 instead, the start is refused and the stop alone
            // is taken.
            v.startAccepted = v.stopAccepted = v.restart = true;
        } else {
            refuseStart();
            if (E2 > S)
                v.stopAccepted = true;
            else
                refuseStop();
        }
    } else if (startChanged) {
        if (!active) {
            v.startAccepted = true;
        } else if (now >= E && E > S) {
            // The stop in use has been reached though the player still counts as active: with S =
            // 10, E = 30 and now = 30 the new start is taken, after a stop.
            v.startAccepted = v.stopFirst = true;
        } else {
            refuseStart();
        }
    } else if (stopChanged) {
        // While playing, a stop at or before the current start is refused: with S = 10, a stop of
        // 8 changes nothing.
        if (!active || E2 > S)
            v.stopAccepted = true;
        else
            refuseStop();
    }
    if (v.startAccepted) {
        appliedStart = S2;
        const double since = now.getSeconds() - appliedStart.getSeconds();
        // Only a message; the start stays accepted. At now = 100 a start of 40 gives 60 and is
        // reported if the media is not ready, while a start of 200 gives -100 and is not.
        if (!ready && since >= 0 && since < 7200)
            nodeInfo(texts.notReadyId, texts.notReady, first, second);
    }
    if (v.stopAccepted) appliedStop = E2;
    // Cleared whether taken or refused, so an old request cannot be judged again.
    requestedStart = requestedStop = ypMediaNoTime();
    return v;
}

// After a refusal the applied time is still the old one, which is what goes back into the field.
void YpMediaTimes::publish(YpNode* node, int startK, int stopK, const Verdict& v) const {
    if (v.startAccepted)
        sendTime(node, startK, appliedStart);
    else if (v.startChanged)
        putBack(node, startK, appliedStart);
    if (v.stopAccepted)
        sendTime(node, stopK, appliedStop);
    else if (v.stopChanged)
        putBack(node, stopK, appliedStop);
}

void YpMediaOutputs::setActive(bool active, YpTransactionManager* manager) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ |= 1;
    // Overwrites a value not yet delivered: true followed by false before the call runs sends only
    // false.
    active_ = active;
    post(manager);
}

void YpMediaOutputs::setDuration(double seconds, YpTransactionManager* manager) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ |= 2;
    duration_ = seconds;
    post(manager);
}

// Under the mutex: one delivery is outstanding at a time.
void YpMediaOutputs::post(YpTransactionManager* manager) {
    // With no manager, or after a failed submit, the pending bit remains and the next output set
    // posts it.
    if (submitted_ || !manager) return;
    // mutex_ is held across the submit, so a handleCall on another thread waits and clears
    // submitted_ only after it was set here.
    if (!ypFailed(submitCall(manager, 0, 0))) submitted_ = true;
}

int YpMediaOutputs::handleCall(uint32_t) {
    int pending;
    bool active;
    double duration;
    {
        // Sent outside the lock: routes may lead back into the node, whose
        // own lock the media threads hold while they set an output.
        std::lock_guard<std::mutex> lock(mutex_);
        pending = pending_;
        active = active_;
        duration = duration_;
        // Bits and submitted_ are cleared under the same lock that took the values, so an output
        // set from now on posts a new call instead of being lost.
        pending_ = 0;
        submitted_ = false;
    }
    if (pending & 1) {
        if (auto* f = static_cast<YpSFBool*>(node_->classField(activeK_))) {
            f->value = active ? 1 : 0;
            YpNodeFields::sendEventOut(node_->getFieldBlock(), node_->classFieldIndex(activeK_));
        }
    }
    if (pending & 2) {
        if (auto* f = static_cast<YpSFTime*>(node_->classField(durationK_))) {
            f->value = YpTime::fromSeconds(duration);
            YpNodeFields::sendEventOut(node_->getFieldBlock(), node_->classFieldIndex(durationK_));
        }
    }
    return 1;
}
