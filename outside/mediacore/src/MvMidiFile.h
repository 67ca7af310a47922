#pragma once
// General MIDI files: their length measured from their events, and their
// sound rendered by fluidsynth (loaded when the first MIDI file plays) with
// a General MIDI SoundFont from the system.

#include <cstdint>
#include <memory>
#include <string>

// The seconds from the start to the file's last event; negative when the
// bytes are no Standard MIDI File (or a count or length in it is bad).
double mvMidiDuration(const std::string& bytes);

class MvMidiSynth {
public:
    ~MvMidiSynth();
    MvMidiSynth(const MvMidiSynth&) = delete;
    MvMidiSynth& operator=(const MvMidiSynth&) = delete;

    // Null without fluidsynth or a SoundFont, or when the file does not load.
    static std::unique_ptr<MvMidiSynth> open(const std::string& path, int rate);
    // The next `frames` frames, mixed to mono.
    void render(float* out, int frames);

private:
    MvMidiSynth() = default;
    void* settings_ = nullptr;
    void* synth_ = nullptr;
    void* player_ = nullptr;
};
