/*
 * Streams mono samples into one OpenAL source per renderer, all on a single process-wide device.
 * The first attach() or mvSoundCardName() opens that device, and its outcome, success or not,
 * stands until exit. From then on the player queues buffers, starts the source with play() and
 * reads its progress from playedFrames(), which also frees buffers that are done. Volume, pan and
 * spatialize are kept in the renderer and sent to the source once it is attached. On a loopback
 * device no sound advances by itself: mvLoopbackStep() renders the frames that are due and, while
 * capturing, keeps them for MvSoundCapture.
 */
#include "MvOpenAl.h"

#include <mediacore/MvLog.h>
#include <mediacore/MvSoundCapture.h>

#include <platform/Module.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// OpenAL's entry points, looked up at run time, so the program starts without the library. The
// `decltype` of each pointer ties it to the header's signature.
struct AlCalls {
    decltype(&::alcOpenDevice) openDevice = nullptr;
    decltype(&::alcCloseDevice) closeDevice = nullptr;
    decltype(&::alcCreateContext) createContext = nullptr;
    decltype(&::alcMakeContextCurrent) makeContextCurrent = nullptr;
    decltype(&::alcGetCurrentContext) getCurrentContext = nullptr;
    decltype(&::alcDestroyContext) destroyContext = nullptr;
    decltype(&::alcGetString) getString = nullptr;
    decltype(&::alcIsExtensionPresent) isExtensionPresent = nullptr;
    decltype(&::alcGetProcAddress) getProcAddress = nullptr;
    decltype(&::alGenSources) genSources = nullptr;
    decltype(&::alDeleteSources) deleteSources = nullptr;
    decltype(&::alGenBuffers) genBuffers = nullptr;
    decltype(&::alDeleteBuffers) deleteBuffers = nullptr;
    decltype(&::alBufferData) bufferData = nullptr;
    decltype(&::alSourcef) sourcef = nullptr;
    decltype(&::alSource3f) source3f = nullptr;
    decltype(&::alSourcei) sourcei = nullptr;
    decltype(&::alGetSourcei) getSourcei = nullptr;
    decltype(&::alSourcePlay) sourcePlay = nullptr;
    decltype(&::alSourceStop) sourceStop = nullptr;
    decltype(&::alSourceQueueBuffers) queueBuffers = nullptr;
    decltype(&::alSourceUnqueueBuffers) unqueueBuffers = nullptr;
    decltype(&::alDistanceModel) distanceModel = nullptr;
    decltype(&::alIsExtensionPresent) alIsExtensionPresent = nullptr;
    decltype(&::alGetError) getError = nullptr;
    bool complete = false;

    AlCalls() {
        static const char* const kNames[] = {"libopenal.so.1", nullptr};
        plat::SystemLibrary library(kNames);
        library.find(openDevice, "alcOpenDevice", closeDevice, "alcCloseDevice", createContext,
                     "alcCreateContext", makeContextCurrent, "alcMakeContextCurrent",
                     getCurrentContext, "alcGetCurrentContext", destroyContext, "alcDestroyContext",
                     getString, "alcGetString", isExtensionPresent, "alcIsExtensionPresent",
                     getProcAddress, "alcGetProcAddress", genSources, "alGenSources", deleteSources,
                     "alDeleteSources", genBuffers, "alGenBuffers", deleteBuffers,
                     "alDeleteBuffers", bufferData, "alBufferData", sourcef, "alSourcef", source3f,
                     "alSource3f", sourcei, "alSourcei", getSourcei, "alGetSourcei", sourcePlay,
                     "alSourcePlay", sourceStop, "alSourceStop", queueBuffers,
                     "alSourceQueueBuffers", unqueueBuffers, "alSourceUnqueueBuffers",
                     distanceModel, "alDistanceModel", alIsExtensionPresent, "alIsExtensionPresent",
                     getError, "alGetError");
        // openDevice() goes no further unless this is true, so the code that uses the table does
        // not test single pointers for null.
        complete = library.complete();
    }
};

// The process's device, opened once on first use.
struct Device {
    const AlCalls* al = nullptr;  // null: no device
    ALCdevice* device = nullptr;
    bool loopback = false;
    std::string name;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    // Chooses the upload format in queue(): floats as they come, or converted to 16-bit integers.
    bool floatBuffers = false;

    std::mutex renderMutex;  // the loopback's rendering and capture
    double renderedSeconds = 0;
    int64_t renderedFrames = 0;
    bool capturing = false;
    std::vector<float> captured;
};

// Built on first call, so it does not depend on the order in which static objects of different
// files are initialized.
Device& device() {
    static Device d;
    return d;
}

std::once_flag opened;
// Atomic because mvLoopbackStep() and isLoopback() read it without passing through `opened`.
std::atomic<bool> loopbackOpen{false};

void noDevice(const std::string& why) {
    MvLog::log("Sound output: no sound device (%s); sounds play in silence\n", why.c_str());
}

// A device left open at exit would leave the wave backend's file unfinished.
void closeDevice() {
    Device& d = device();
    if (!d.al || !d.device) return;
    // Waits for a loopback step that is being rendered, so the device is not closed under it.
    std::lock_guard<std::mutex> lock(d.renderMutex);
    ALCcontext* context = d.al->getCurrentContext();
    // A context has to stop being current before it is destroyed, and be destroyed before its
    // device closes.
    d.al->makeContextCurrent(nullptr);
    if (context) d.al->destroyContext(context);
    d.al->closeDevice(d.device);
    // Sources still about afterwards call OpenAL without a context: no-ops.
    loopbackOpen = false;
}

// Runs once, through openedDevice(). Each failing path logs its reason and leaves `d.al` null,
// which is how the rest of the code knows there is no device.
void openDevice(bool loopback) {
    Device& d = device();
    static const AlCalls calls;
    if (!calls.complete) return noDevice("libopenal.so.1 is not available");
    const AlCalls& al = calls;
    std::vector<ALCint> attributes;
    if (loopback) {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            al.getProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        d.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            al.getProcAddress(nullptr, "alcRenderSamplesSOFT"));
        // Tested before anything is opened, so giving up here leaves nothing to close.
        if (!al.isExtensionPresent(nullptr, "ALC_SOFT_loopback") || !open || !d.render)
            return noDevice("OpenAL has no loopback device");
        d.device = open(nullptr);
        // Key and value pairs that fix what `render` writes: two floats per frame at the capture
        // rate. mvLoopbackStep() sizes its buffer by this, so the two must change together.
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      MvSoundCapture::kRate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE};
    } else {
        d.device = al.openDevice(nullptr);
    }
    if (!d.device) return noDevice("the sound device could not be opened");
    const char* name = al.getString(d.device, ALC_DEVICE_SPECIFIER);
    d.name = name ? name : "";
    // OpenAL Soft's null backend plays to nowhere: that is no device.
    if (d.name == "No Output") {
        al.closeDevice(d.device);
        d.device = nullptr;
        return noDevice("OpenAL found only its null output");
    }
    // OpenAL reads the list up to a zero. For a sound card the list is this zero alone, which
    // leaves the format to the device.
    attributes.push_back(0);
    ALCcontext* context = al.createContext(d.device, attributes.data());
    if (!context || !al.makeContextCurrent(context)) {
        al.closeDevice(d.device);
        d.device = nullptr;
        return noDevice("no OpenAL context on the sound device");
    }
    // The Sound node's own attenuation sets each source's gain.
    al.distanceModel(AL_NONE);
    d.floatBuffers = al.alIsExtensionPresent("AL_EXT_FLOAT32");
    d.loopback = loopback;
    // Set only now that device and context both work. The store to `loopbackOpen` comes after it,
    // so a thread that sees true there also sees the fields filled in above.
    d.al = &al;
    if (loopback) loopbackOpen = true;
    // Registered after the static Device was built, so at exit it runs before that Device is
    // destroyed.
    std::atexit(closeDevice);
}

// The first caller's `loopback` decides for the whole process; later calls get the same device
// whatever they pass, and a failed opening is not tried again.
const AlCalls* openedDevice(bool loopback) {
    std::call_once(opened, [&] { openDevice(loopback); });
    return device().al;
}

}  // namespace

// ---- the renderer

MvAlSoundRenderer::~MvAlSoundRenderer() {
    // Without a source there is nothing to free, and the device's call table may be null.
    if (!attached_) return;
    const AlCalls* al = device().al;
    al->sourceStop(source_);
    al->sourcei(source_, AL_BUFFER, 0);
    for (auto& b : queued_) al->deleteBuffers(1, &b.first);
    al->deleteSources(1, &source_);
}

bool MvAlSoundRenderer::attach() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (attached_) return true;
    const AlCalls* al = openedDevice(loopback_);
    if (!al) return false;
    // Clears an error left by an earlier call, so the test below speaks of alGenSources alone.
    al->getError();
    al->genSources(1, &source_);
    if (al->getError() != AL_NO_ERROR) return false;  // out of sources: silent
    // Positions count from the listener, so applyLocked() can place the source without knowing
    // where the listener is.
    al->sourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    attached_ = true;
    // Sends the settings that came before there was a source.
    applyLocked();
    return true;
}

// Placed round the listener at the pan's angle (-1 hard left, 0 ahead);
// not spatialized, at the listener itself.
void MvAlSoundRenderer::applyLocked() {
    if (!attached_) return;
    const AlCalls* al = device().al;
    al->sourcef(source_, AL_GAIN, volume_);
    if (spatialize_) {
        // The source stays at distance 1. A pan of 0.5 gives 45 degrees, at about (0.71, 0,
        // -0.71); a pan of 1 gives (1, 0, 0), straight to the right.
        const float angle = pan_ * float(M_PI / 2);
        al->source3f(source_, AL_POSITION, std::sin(angle), 0, -std::cos(angle));
    } else {
        al->source3f(source_, AL_POSITION, 0, 0, 0);
    }
}

// Accepted without effect: applyLocked() takes the source's place from the pan.
int MvAlSoundRenderer::setPosition(float, float, float) { return 1; }

int MvAlSoundRenderer::setVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    // NaN needs its own test because std::clamp would let it through.
    volume_ = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
    applyLocked();
    return 1;
}

int MvAlSoundRenderer::setPan(float pan) {
    std::lock_guard<std::mutex> lock(mutex_);
    pan_ = std::isnan(pan) ? 0 : std::clamp(pan, -1.0f, 1.0f);
    applyLocked();
    return 1;
}

int MvAlSoundRenderer::setPriority(float) { return 1; }

int MvAlSoundRenderer::setSpatialize(int on) {
    std::lock_guard<std::mutex> lock(mutex_);
    spatialize_ = on != 0;
    applyLocked();
    return 1;
}

// Frees the buffers the source has finished and adds their frames to `reclaimed_`, so the played
// count does not fall back when they leave the queue. Needs `mutex_` held and a source attached.
void MvAlSoundRenderer::reclaimLocked() {
    const AlCalls* al = device().al;
    ALint processed = 0;
    al->getSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // `queued_` has the same order as OpenAL's queue, so its front entry describes the buffer just
    // unqueued.
    while (processed-- > 0 && !queued_.empty()) {
        ALuint buffer = 0;
        al->unqueueBuffers(source_, 1, &buffer);
        reclaimed_ += queued_.front().second;
        al->deleteBuffers(1, &buffer);
        queued_.pop_front();
    }
}

void MvAlSoundRenderer::queue(const float* samples, int frames, int rate) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!attached_ || frames <= 0) return;
    const AlCalls* al = device().al;
    // A source that ran dry has stopped, and playing it again starts at the head of its queue.
    // Finished buffers must be gone by then or they would be heard twice.
    reclaimLocked();
    ALuint buffer = 0;
    al->genBuffers(1, &buffer);
    if (device().floatBuffers) {
        al->bufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples, frames * ALsizei(sizeof(float)),
                       rate);
    } else {
        // Scaled by 32767 both ways, so 1 becomes 32767 and -1 becomes -32767; values beyond are
        // clamped first, since they would not fit in 16 bits.
        std::vector<int16_t> shorts(size_t(frames), 0);
        for (int i = 0; i < frames; ++i)
            shorts[size_t(i)] = int16_t(std::lrint(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
        al->bufferData(buffer, AL_FORMAT_MONO16, shorts.data(), frames * 2, rate);
    }
    al->queueBuffers(source_, 1, &buffer);
    queued_.emplace_back(buffer, frames);
}

int64_t MvAlSoundRenderer::playedFrames() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!attached_) return 0;
    reclaimLocked();
    ALint offset = 0;
    device().al->getSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the oldest buffer still queued. With two buffers of 480 frames
    // reclaimed and 100 frames into the third, the result is 960 + 100 = 1060.
    return reclaimed_ + offset;
}

int64_t MvAlSoundRenderer::queuedFrames() {
    std::lock_guard<std::mutex> lock(mutex_);
    int64_t frames = 0;
    for (auto& b : queued_) frames += b.second;
    // A total since the last flush, with played frames included: 960 reclaimed and 480 still held
    // give 1440. What is left to hear is this less playedFrames().
    return reclaimed_ + frames;
}

void MvAlSoundRenderer::play(float pitch) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!attached_) return;
    const AlCalls* al = device().al;
    al->sourcef(source_, AL_PITCH, std::clamp(pitch, 0.01f, 100.0f));
    ALint state = 0;
    al->getSourcei(source_, AL_SOURCE_STATE, &state);
    // Playing a source that already plays would restart it from the head of its queue. With
    // nothing queued there is nothing to start, and a later call does it.
    if (state != AL_PLAYING && !queued_.empty()) al->sourcePlay(source_);
}

void MvAlSoundRenderer::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!attached_) return;
    const AlCalls* al = device().al;
    al->sourceStop(source_);
    // Detaches all buffers at once. OpenAL refuses this on a playing source and refuses to delete
    // a buffer still attached, hence stop, detach, delete.
    al->sourcei(source_, AL_BUFFER, 0);
    for (auto& b : queued_) al->deleteBuffers(1, &b.first);
    queued_.clear();
    // Both frame counts start again from zero.
    reclaimed_ = 0;
}

// Also false when the source ran out of buffers, not just after flush().
bool MvAlSoundRenderer::isPlaying() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!attached_) return false;
    ALint state = 0;
    device().al->getSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// ---- the device

std::string mvSoundCardName(bool loopback) {
    return openedDevice(loopback) ? device().name : std::string();
}

void mvLoopbackStep(double seconds, void*) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!loopbackOpen || !(seconds > 0)) return;
    Device& d = device();
    std::lock_guard<std::mutex> lock(d.renderMutex);
    d.renderedSeconds += seconds;
    // Rounds the running total, not each step, so fractions are not lost. At a rate of 48000,
    // steps of 0.00001 s are 0.48 frame each: the first renders nothing, the second brings the
    // total to 0.96 and renders one.
    const int64_t due = int64_t(std::llround(d.renderedSeconds * MvSoundCapture::kRate));
    std::vector<float> samples;
    while (d.renderedFrames < due) {
        // Long steps go in pieces to bound the buffer: 10000 frames are rendered as 4096, 4096 and
        // 1808.
        const int frames = int(std::min<int64_t>(due - d.renderedFrames, 4096));
        samples.resize(size_t(frames) * 2);
        d.render(d.device, samples.data(), frames);
        d.renderedFrames += frames;
        if (d.capturing) d.captured.insert(d.captured.end(), samples.begin(), samples.end());
    }
}

namespace MvSoundCapture {
void start() {
    Device& d = device();
    std::lock_guard<std::mutex> lock(d.renderMutex);
    d.capturing = true;
    // Drops samples nobody took from an earlier capture.
    d.captured.clear();
}
std::vector<float> take() {
    Device& d = device();
    std::lock_guard<std::mutex> lock(d.renderMutex);
    std::vector<float> out;
    // Empties the store but leaves capturing on, so the next call returns just what was rendered
    // since this one.
    out.swap(d.captured);
    return out;
}
bool isLoopback() { return loopbackOpen; }
}  // namespace MvSoundCapture
