#pragma once
// Sound output through OpenAL Soft, loaded when a sound first plays. One
// device serves the process: a sound card for the system clock, or a
// loopback device that the manual clock drives, step by step, in tests.
// Without a device (no library, no card, only OpenAL's null output) sounds
// play in silence on the media clock, and the process logs why once.

#include <mediacore/MvSoundRenderer.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

// A Sound's source. The Sound node sets volume, pan and spatialize on its
// render thread; the player streams into it on the clock's thread.
class MvAlSoundRenderer : public MvSoundRenderer {
public:
    explicit MvAlSoundRenderer(bool loopback) : loopback_(loopback) {}

    int setPosition(float x, float y, float z) override;
    int setVolume(float volume) override;
    int setPan(float pan) override;
    int setPriority(float priority) override;
    int setSpatialize(int on) override;

    // Opens the device and makes the source on first use; false when there
    // is no device (the sound then plays silently).
    bool attach();
    // Mono samples at `rate` queued to play after what is queued.
    void queue(const float* samples, int frames, int rate);
    // Frames played out of what was queued since the last flush, and the
    // frames still queued.
    int64_t playedFrames();
    int64_t queuedFrames();
    // Plays at `pitch` (already playing: changes the pitch only).
    void play(float pitch);
    // Stops and drops everything queued.
    void flush();
    bool isPlaying();

private:
    ~MvAlSoundRenderer() override;
    void applyLocked();
    void reclaimLocked();

    const bool loopback_;
    std::mutex mutex_;
    bool attached_ = false;
    unsigned source_ = 0;
    float volume_ = 0;  // silent until the Sound's own volume comes
    float pan_ = 0;
    int spatialize_ = 1;
    std::deque<std::pair<unsigned, int>> queued_;  // buffer, frames
    int64_t reclaimed_ = 0;                        // frames of buffers played out
};

// The name of the process's sound device, opening it (a loopback device
// when asked for one) when none is open yet; empty when there is none.
std::string mvSoundCardName(bool loopback);
// Renders `seconds` of the loopback device (a manual clock's step).
void mvLoopbackStep(double seconds, void* data);
