#pragma once
// The sound renderer of a playing source, handed to the Sound nodes through
// MvSoundNodeNotifier::rendererChanged. Each setting takes effect on the
// playing sound. The core keeps a renderer alive until every notifier that
// was given it has been told it went (rendererChanged with null).

#include <mediacore/MvRefCount.h>

// setPan's answer from a renderer that cannot pan.
enum : int { kMvCannotPan = 1000 };

class MvSoundRenderer : public MvRefCount {
public:
    // World coordinates of the sound.
    virtual int setPosition(float x, float y, float z) = 0;
    // 0 (silent) to 1; values outside are clamped, a value that is not a
    // number counts as 0.
    virtual int setVolume(float volume) = 0;
    // -1 left to +1 right (clamped); 1 when taken, kMvCannotPan otherwise.
    virtual int setPan(float pan) = 0;
    virtual int setPriority(float priority) = 0;
    virtual int setSpatialize(int on) = 0;
};
