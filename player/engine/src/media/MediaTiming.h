#pragma once
// What AudioClip and MovieTexture share: the rules for taking a new
// startTime and stopTime while the media plays, and the delivery of isActive
// and duration_changed on the manager thread when the media core reports
// them from its own threads.

#include <playercore/YpTransactionSource.h>

#include <playerbase/YpTime.h>

#include <mediacore/MvVrmlSupport.h>

#include <mutex>

class YpNode;
class YpTransactionManager;

// The mark of a time a media node does not have.
YpTime ypMediaNoTime();

// The node's messages about refused or early times, with their ids.
struct YpMediaTimeTexts {
    uint32_t startIgnoredId;
    const char* startIgnored;
    uint32_t stopIgnoredId;
    const char* stopIgnored;
    uint32_t notReadyId;
    const char* notReady;
};

struct YpMediaTimes {
    YpTime appliedStart = ypMediaNoTime();
    YpTime requestedStart = ypMediaNoTime();
    YpTime appliedStop = ypMediaNoTime();
    YpTime requestedStop = ypMediaNoTime();

    struct Verdict {
        bool startChanged = false;
        bool stopChanged = false;
        bool startAccepted = false;
        bool stopAccepted = false;
        bool restart = false;    // stop the player, then play from the new start
        bool stopFirst = false;  // the clip passed its stop: stop before the new start
    };
    // Judges the requested times at `now` and logs what is refused (the
    // texts take the two names `first` and `second`); accepted times become
    // the applied ones.
    Verdict settle(bool startChanged, bool stopChanged, const YpTime& now, bool active, bool ready,
                   const YpMediaTimeTexts& texts, const char* first, const char* second);
    // The verdict in the node's startTime and stopTime fields (class fields
    // startK, stopK): an accepted time is sent, a refused one is put back
    // without an event. Called holding no node lock (routes run from here).
    void publish(YpNode* node, int startK, int stopK, const Verdict& v) const;
};

// isActive and duration_changed of a media node, sent on the manager thread.
class YpMediaOutputs : public YpTransactionSource {
public:
    YpMediaOutputs(YpNode* node, int activeK, int durationK)
        : node_(node), activeK_(activeK), durationK_(durationK) {}
    ~YpMediaOutputs() override { abortAll(); }

    // Any thread: the value waits for the posted delivery.
    void setActive(bool active, YpTransactionManager* manager);
    void setDuration(double seconds, YpTransactionManager* manager);
    int handleCall(uint32_t argument) override;

private:
    void post(YpTransactionManager* manager);

    YpNode* node_;
    int activeK_, durationK_;
    std::mutex mutex_;
    int pending_ = 0;  // 1 isActive, 2 duration
    bool active_ = false;
    double duration_ = -1;
    bool submitted_ = false;
};

// Player calls from the manager thread meet the player's destruction on the
// host's thread (a new file, a failed prefetch): both go through this lock,
// which no event listener takes (destroyPlayer waits for an event under way).
class YpMediaPlayerLock {
public:
    void setSupport(MvVrmlSupport* support) { support_ = support; }
    void destroyPlayer() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (support_) support_->destroyPlayer();
    }
    template <class Fn>
    void use(Fn fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (MvPlayer* player = support_ ? support_->getPlayer() : nullptr) fn(player);
    }

private:
    std::mutex mutex_;
    MvVrmlSupport* support_ = nullptr;
};
