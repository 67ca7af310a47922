/*
 * Opens a sound file, keeps a read position in sample frames and hands out its sound, either as
 * silent progress or as mono floats. open() looks at the first bytes: MIDI goes to openMidi() and
 * gets no library handle, the rest goes to libsndfile, so a null handle_ selects the MIDI branch
 * in playTo(), seek() and readMono(). Those three share position_, which has to match libsndfile's
 * own read position.
 */
#include "MvSoundFile.h"

#include <mediacore/MvManager.h>

#include <platform/Module.h>

#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// libsndfile's calls, found when the first sound file opens: a process that
// plays no sound never maps libsndfile and its codecs.
struct SndfileCalls {
    decltype(&::sf_open) open = nullptr;
    decltype(&::sf_close) close = nullptr;
    decltype(&::sf_seek) seek = nullptr;
    decltype(&::sf_readf_short) readfShort = nullptr;
    decltype(&::sf_readf_float) readfFloat = nullptr;
    decltype(&::sf_version_string) versionString = nullptr;
    bool complete = false;

    SndfileCalls() {
        static const char* const kNames[] = {"libsndfile.so.1", nullptr};
        plat::SystemLibrary library(kNames);
        library.find(open, "sf_open", close, "sf_close", seek, "sf_seek", readfShort,
                     "sf_readf_short", readfFloat, "sf_readf_float", versionString,
                     "sf_version_string");
        complete = library.complete();
    }
};

// Null when libsndfile cannot be loaded.
const SndfileCalls* sndfile() {
    // Built on the first call, while C++ makes other threads wait for it. A failed load is kept as
    // well, so the process does not try again later.
    static const SndfileCalls calls;
    return calls.complete ? &calls : nullptr;
}

SNDFILE* handleOf(void* h) { return static_cast<SNDFILE*>(h); }

constexpr int kMidiRate = 44100;
constexpr size_t kMaxMidiBytes = 16u << 20;

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isRegularFile(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file passes; a directory or a pipe does
    // not.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The formats this core plays; libsndfile reads more (FLAC, Ogg, ...), which
// the original media layer did not.
bool playableFormat(int format) {
    // The mask drops the sample encoding and byte order, so a 16-bit WAV and a float WAV both give
    // SF_FORMAT_WAV.
    switch (format & SF_FORMAT_TYPEMASK) {
        case SF_FORMAT_WAV:
        case SF_FORMAT_WAVEX:
        case SF_FORMAT_AIFF:
        case SF_FORMAT_AU: return true;
        default: return false;
    }
}

// A file starting "MThd" is MIDI (kMvRenderFailed: not for libsndfile);
// anything else libsndfile refuses is an unreadable sound file.
int refusalOf(const std::string& path) {
    char head[4] = {0, 0, 0, 0};
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        const size_t n = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
        if (n == sizeof head && std::memcmp(head, "MThd", 4) == 0) return kMvRenderFailed;
    }
    return kMvBadHeader;
}

}  // namespace

MvSoundFile::~MvSoundFile() {
    // A handle exists only where the library was loaded.
    if (handle_) sndfile()->close(handleOf(handle_));
}

std::unique_ptr<MvSoundFile> MvSoundFile::open(const std::string& path, int* error) {
    int ignored;
    if (!error) error = &ignored;
    if (path.empty() || !isRegularFile(path)) {
        *error = kMvOpenFailed;
        return nullptr;
    }
    // Tested before sndfile() is called, so a MIDI file opens even where libsndfile is absent.
    if (refusalOf(path) == kMvRenderFailed) return openMidi(path, error);
    const SndfileCalls* library = sndfile();
    if (!library) {
        *error = kMvRenderFailed;
        return nullptr;
    }
    SF_INFO info;
    // libsndfile wants the format field to be zero when it opens a file for reading, except for
    // raw data.
    std::memset(&info, 0, sizeof info);
    SNDFILE* handle = library->open(path.c_str(), SFM_READ, &info);
    if (!handle) {
        *error = refusalOf(path);
        return nullptr;
    }
    // Owned from here on, so the early returns below close the handle through the destructor.
    std::unique_ptr<MvSoundFile> file(new MvSoundFile(handle));
    if (!playableFormat(info.format)) {
        *error = kMvRenderFailed;
        return nullptr;
    }
    // getDuration() divides by the rate, playTo() and readMono() divide by the channel count, and
    // both playTo() and seek() need a seekable file.
    if (info.samplerate <= 0 || info.channels <= 0 || info.frames < 0 || !info.seekable) {
        *error = kMvBadHeader;
        return nullptr;
    }
    file->sampleRate_ = info.samplerate;
    file->channels_ = info.channels;
    file->frames_ = info.frames;
    *error = kMvOk;
    return file;
}

std::unique_ptr<MvSoundFile> MvSoundFile::openMidi(const std::string& path, int* error) {
    *error = kMvBadHeader;
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() < kMaxMidiBytes)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    // Reading stopped at the limit, so the data may be cut off. A file of exactly 16777216 bytes
    // is refused too.
    if (bytes.size() >= kMaxMidiBytes) return nullptr;
    const double seconds = mvMidiDuration(bytes);
    // Written as a negation so that NaN fails as well. One day gives at most 86400 * 44100 =
    // 3810240000 frames, too many for a signed 32-bit int.
    if (!(seconds >= 0) || seconds > 24 * 3600) return nullptr;
    std::unique_ptr<MvSoundFile> file(new MvSoundFile(nullptr));
    file->midiPath_ = path;
    file->sampleRate_ = kMidiRate;
    file->channels_ = 1;
    file->frames_ = int64_t(seconds * kMidiRate);
    *error = kMvOk;
    return file;
}

double MvSoundFile::getDuration() const { return double(frames_) / double(sampleRate_); }

// Moves on by decoding and discarding, so damaged data shows up as false. A jump back or of more
// than one second is a plain seek that decodes nothing: at 44100 Hz, going from frame 0 to 4410
// reads, going from 0 to 50000 seeks.
bool MvSoundFile::playTo(int64_t frame) {
    frame = std::clamp<int64_t>(frame, 0, frames_);
    if (!handle_) {
        position_ = frame;  // MIDI: nothing to read in silence
        return true;
    }
    if (frame < position_ || frame - position_ > sampleRate_) {
        if (sndfile()->seek(handleOf(handle_), frame, SEEK_SET) < 0) return false;
        position_ = frame;
        return true;
    }
    // Keeps a read to about 8192 samples, which is 4096 stereo frames. The lower bound of 1 keeps
    // the loop moving with very many channels.
    const int64_t perRead = std::max<int64_t>(1, 8192 / channels_);
    std::vector<short> samples(size_t(perRead) * size_t(channels_));
    while (position_ < frame) {
        const sf_count_t want = std::min<int64_t>(perRead, frame - position_);
        const sf_count_t got = sndfile()->readfShort(handleOf(handle_), samples.data(), want);
        if (got <= 0) return false;
        position_ += got;
    }
    return true;
}

bool MvSoundFile::seek(int64_t frame) {
    frame = std::clamp<int64_t>(frame, 0, frames_);
    if (!handle_) {
        // fluidsynth plays from the start: render up to the frame unheard.
        synth_ = MvMidiSynth::open(midiPath_, sampleRate_);
        position_ = frame;
        if (!synth_) return true;  // no synthesizer: silence
        std::vector<float> skipped(4096);
        // The cost grows with the distance from the start. Frame 10000 takes three calls, of 4096,
        // 4096 and 1808 frames.
        for (int64_t left = frame; left > 0; left -= 4096)
            synth_->render(skipped.data(), int(std::min<int64_t>(left, 4096)));
        return true;
    }
    if (sndfile()->seek(handleOf(handle_), frame, SEEK_SET) < 0) return false;
    position_ = frame;
    return true;
}

// The request is cut to what remains, so the result is 0 at the end of the file. Without a
// synthesizer a MIDI file gives zeros but still advances, which keeps the timing.
int64_t MvSoundFile::readMono(float* out, int64_t frames) {
    frames = std::clamp<int64_t>(frames, 0, frames_ - position_);
    if (!handle_) {
        if (synth_) {
            synth_->render(out, int(frames));
        } else {
            std::fill(out, out + frames, 0.0f);
        }
        position_ += frames;
        return frames;
    }
    std::vector<float> samples(size_t(frames) * size_t(channels_));
    int64_t done = 0;
    while (done < frames) {
        const sf_count_t got = sndfile()->readfFloat(
            handleOf(handle_), samples.data() + done * channels_, frames - done);
        if (got <= 0) return -1;
        done += got;
    }
    // A Sound is one point in the world: its channels are mixed down.
    for (int64_t i = 0; i < frames; ++i) {
        // Taking the mean keeps the mix within the input's range: 0.5 and -0.25 give 0.125.
        float sum = 0;
        for (int c = 0; c < channels_; ++c) sum += samples[size_t(i * channels_ + c)];
        out[i] = sum / float(channels_);
    }
    position_ += frames;
    return frames;
}

// A MIME type other than application/octet-stream settles the answer by itself. Parameters and
// spaces are ignored, so "Audio/WAV; rate=8000" matches audio/wav.
bool mvLooksLikePlayableSound(const std::string& mimeType, const std::string& name) {
    std::string mime = lower(mimeType.substr(0, mimeType.find(';')));
    mime.erase(std::remove_if(mime.begin(), mime.end(), [](char c) { return c == ' '; }),
               mime.end());
    static const char* const kTypes[] = {
        "audio/wav",    "audio/x-wav", "audio/wave", "audio/vnd.wave", "audio/aiff",
        "audio/x-aiff", "audio/basic", "audio/au",   "audio/x-au",     "audio/midi",
        "audio/x-midi", "audio/mid",   "music/midi"};
    for (const char* t : kTypes)
        if (mime == t) return true;
    if (!mime.empty() && mime != "application/octet-stream") return false;
    // No telling type: the name's extension decides.
    std::string path = lower(name.substr(0, name.find_first_of("?#")));
    const size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a folder, as in "a.wav/file".
    // "a/b.WAV?x=1" comes down to "wav".
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    const std::string ext = path.substr(dot + 1);
    static const char* const kExtensions[] = {"wav", "wave", "aif", "aiff", "aifc",
                                              "au",  "snd",  "mid", "midi", "rmi"};
    for (const char* e : kExtensions)
        if (ext == e) return true;
    return false;
}

uint32_t mvSoundLibraryVersion() {
    const SndfileCalls* library = sndfile();
    const char* text = library ? library->versionString() : nullptr;
    const char* dash = text ? std::strchr(text, '-') : nullptr;
    unsigned major = 0, minor = 0, patch = 0;
    // Text such as "libsndfile-1.0.31" gives 0x01001f. Major and minor are required, a missing
    // patch counts as 0, and parts above 255 are cut to 255 so that they stay within their byte.
    if (!dash || std::sscanf(dash + 1, "%u.%u.%u", &major, &minor, &patch) < 2) return 0;
    return (std::min(major, 255u) << 16) | (std::min(minor, 255u) << 8) | std::min(patch, 255u);
}
