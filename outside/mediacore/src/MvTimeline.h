#pragma once
// Where a scheduled player stands at a media-clock time: the rules of the
// VRML97 time-dependent nodes (play from start; stop at a stop time after
// start; end with the media unless looping), with the media position moving
// at |rate| from `origin`, where it was `offset` seconds into the media.

#include <mediacore/MvPlayer.h>

struct MvPlayState {
    bool playing = false;
    bool ended = false;   // not playing because the media ran out
    double position = 0;  // seconds into the media
    double next = 0;      // media-clock time of the next change; infinity when none
};

struct MvProgress {
    double origin = 0;  // media-clock time the offset holds at
    double offset = 0;
};

MvPlayState mvPlayStateAt(const MvSchedule& schedule, double duration, const MvProgress& progress,
                          double t);
