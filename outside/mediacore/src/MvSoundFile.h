#pragma once
// A sound file opened through libsndfile (only WAV, AIFF and AU are
// played), or a General MIDI file rendered through fluidsynth.
// The silent output reads it at the media clock's pace, so a file whose data
// cannot be decoded fails while it plays, as it would on a sound card.

#include "MvMidiFile.h"

#include <cstdint>
#include <memory>
#include <string>

class MvSoundFile {
public:
    ~MvSoundFile();
    MvSoundFile(const MvSoundFile&) = delete;
    MvSoundFile& operator=(const MvSoundFile&) = delete;

    // The file, or null with *error set: kMvOpenFailed (missing, not a
    // regular file), kMvRenderFailed (a format without a decoder here) or
    // kMvBadHeader (unreadable as sound).
    static std::unique_ptr<MvSoundFile> open(const std::string& path, int* error);

    double getDuration() const;
    int getSampleRate() const { return sampleRate_; }
    int getChannels() const { return channels_; }
    int64_t getFrames() const { return frames_; }
    // Plays on up to sample frame `frame` (seeking when it lies behind or
    // more than a second ahead). false when the data could not be read.
    bool playTo(int64_t frame);
    int64_t getPosition() const { return position_; }
    // For a sound device: moves to `frame`, and reads up to `frames` frames
    // mixed to mono from there (fewer at the end; -1 when unreadable).
    bool seek(int64_t frame);
    int64_t readMono(float* out, int64_t frames);

private:
    explicit MvSoundFile(void* handle) : handle_(handle) {}
    static std::unique_ptr<MvSoundFile> openMidi(const std::string& path, int* error);

    void* handle_;  // SNDFILE*; null for MIDI
    std::string midiPath_;
    std::unique_ptr<MvMidiSynth> synth_;
    int sampleRate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    int64_t position_ = 0;
};

// Whether a MIME type or file name names sound this core can play (WAV,
// AIFF, AU), when the file itself has not arrived yet.
bool mvLooksLikePlayableSound(const std::string& mimeType, const std::string& name);
// libsndfile's version as 0xMMmmpp (0x010200 for 1.2.0).
uint32_t mvSoundLibraryVersion();
