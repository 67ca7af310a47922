#pragma once
// What the media nodes ask of a player's video renderer: a frame of the
// movie (MvVrmlSupport::getVideoRenderer).

#include <mediacore/MvTime.h>

class MvVideoFrame;

class MvVideoRenderer {
public:
    virtual ~MvVideoRenderer() = default;
    // The frame shown for media time `time` or later, waiting up to `wait`
    // for one to arrive; null when none came. It stays valid until the
    // renderer's next frame or the player's release.
    virtual MvVideoFrame* getFrame(const MvTime& time, const MvTime& wait) = 0;
};
