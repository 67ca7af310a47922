#pragma once
// What a player tells the media nodes: an event of a type, with a code and a
// time where the type has one. Events arrive on a thread of the media core;
// a listener's answer must not wait for the thread that releases its player.

#include <mediacore/MvTime.h>

enum : int {
    kMvEventEndOfMedia = 1,
    kMvEventDuration = 2,   // time: the media's length
    kMvEventFrameSync = 3,  // a step succeeded: the first frame is ready
    kMvEventPlaying = 5,
    kMvEventStopped = 7,
    kMvEventPrefetched = 9,     // a step succeeded; code: what can play
    kMvEventStartFailed = -99,  // a step failed
    kMvEventError = -100,       // unrecoverable; code: a media error code
};

// Codes of kMvEventPrefetched.
enum : int {
    kMvPrefetchVideoFailed = 225,  // sound only
    kMvPrefetchAudioFailed = 226,  // picture only
    kMvPrefetchBothFine = 227,
};

class MvEvent {
public:
    explicit MvEvent(int type, int code = 0, const MvTime& time = MvTime())
        : type_(type), code_(code), time_(time) {}

    int getType() const { return type_; }
    int getCode() const { return code_; }
    const MvTime& getTime() const { return time_; }

private:
    int type_;
    int code_;
    MvTime time_;
};

class MvEventListener {
public:
    virtual ~MvEventListener() = default;
    virtual void eventCallback(MvEvent* event) = 0;
};
