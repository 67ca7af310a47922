/*
 * Creates the clock and the players, connects video outputs to renderers and reports on the sound
 * setup. Process-wide switches choose the clock, the sound renderers and an optional player
 * factory. buildPlayer() picks a sound or movie player from the file, or from its name and type
 * when no local file is there. State that players may need after the manager is gone lives in
 * shared_, and player pointers coming back from callers are checked through its claim() before
 * use.
 */
#include <mediacore/MvBaseVideoRenderer.h>
#include <mediacore/MvDataSource.h>
#include <mediacore/MvInputConnectable.h>
#include <mediacore/MvLog.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvOutputConnectable.h>
#include <mediacore/MvPlayer.h>
#include <mediacore/MvVideoFormat.h>
#include <mediacore/MvVideoOutputConnectable.h>
#include <mediacore/MvWin32Window.h>

#include "MvManagerShared.h"
#include "MvMoviePlayer.h"
#include "MvOpenAl.h"
#include "MvSoundFile.h"
#include "MvSoundPlayer.h"

#include <mediacore/MvFrameAllocator.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {
// Read by createManager(), so a change affects only managers created afterwards.
std::atomic<bool> manualClocks{false};
std::atomic<bool> recordingRenderers{false};
std::atomic<bool> recordingCanPan{true};
std::atomic<MvPlayerFactory*> playerFactory{nullptr};

// Allocated with malloc to match the free() in freeDiagnostics(); null when memory runs out.
char* copyText(const char* text) {
    const size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}
}  // namespace

MvSoundRendererChoice mvSoundRendererChoice() {
    return MvSoundRendererChoice{recordingRenderers.load(), recordingCanPan.load()};
}

MvWin32Window::~MvWin32Window() = default;

MvManager* MvManager::createManager(KqrThreadManager*) {
    std::unique_ptr<MvClock> clock;
    if (manualClocks) {
        auto manual = std::make_unique<MvManualClock>();
        // The hook is told the length of each step as media time moves, before the clock shows the
        // new time.
        manual->setStepHook(mvLoopbackStep, nullptr);
        clock = std::move(manual);
    } else {
        clock = MvCreateSystemClock();
    }
    return new MvManager(std::move(clock));
}

void MvManager::useManualClocks(int enable) { manualClocks = enable != 0; }

void MvManager::useRecordingSoundRenderers(int enable, int canPan) {
    // Stored before the switch itself, while mvSoundRendererChoice() reads the switch first. A
    // reader that sees recording turned on here thus also sees this canPan.
    recordingCanPan = canPan != 0;
    recordingRenderers = enable != 0;
}

void MvManager::usePlayerFactory(MvPlayerFactory* factory) { playerFactory = factory; }

MvManager::MvManager(std::unique_ptr<MvClock> clock)
    : shared_(std::make_shared<MvManagerShared>()) {
    shared_->clock = std::move(clock);
}

// The clock is shared and may outlive the manager, so it is stopped here explicitly rather than
// left to its destructor.
MvManager::~MvManager() { stop(); }

MvClock* MvManager::getClock() { return shared_->clock.get(); }

KqrWaitNotify* MvManager::getWaitNotify() { return &shared_->frameLock; }

// The clock runs from creation; starting has nothing more to do.
void MvManager::start(int) {}

// The clock needs no window; sound devices are only opened by setUp().
int MvManager::initialise(void*) { return kMvOk; }

void MvManager::releaseWorld() {}

void MvManager::setListener(const float position[3], const float up[3], const float forward[3]) {
    // listener_ holds nine floats: position at 0 to 2, up at 3 to 5 and forward at 6 to 8.
    std::memcpy(listener_, position, 3 * sizeof(float));
    std::memcpy(listener_ + 3, up, 3 * sizeof(float));
    std::memcpy(listener_ + 6, forward, 3 * sizeof(float));
}

void MvManager::setMuteMode(int mode) {
    // Values outside 0 to 2 are ignored and the previous mode stays.
    if (mode >= 0 && mode <= 2) muteMode_ = mode;
}
void MvManager::setSpatialize(int flag) { spatialize_ = flag != 0; }
void MvManager::setSpeakerConfiguration(int config) {
    if (config >= 0 && config <= 2) speakerConfiguration_ = config;
}
void MvManager::setMidiSounds(int device) { midiSounds_ = device; }
void MvManager::setStartUpLatency(const MvTime& latency) { startUpLatency_ = latency; }

void MvManager::stop() { shared_->clock->stop(); }

// The manager takes ownership, and a window set earlier is destroyed.
void MvManager::setWindow(MvWin32Window* window) { window_.reset(window); }

int MvManager::setOptions(int options) {
    // One unknown bit refuses the whole call, leaving the earlier options unchanged.
    if (options & ~kMvOptionMediaWindow) {
        MvLog::log("MvManager::setOptions: unknown options %#x\n", unsigned(options));
        return 0;
    }
    options_ = options;
    return kMvOk;
}

// Sound always has an output (the device, opened when a sound first plays,
// or silence); the video part only connects renderers.
int MvManager::setUp(int what) {
    if (what & ~kMvSetUpMovie) {
        MvLog::log("MvManager::setUp: unknown parts %#x\n", unsigned(what));
        return kMvRenderFailed;
    }
    return kMvOk;
}

int MvManager::buildPlayer(MvPullDataSource* source, MvPlayer** player) {
    if (!player) {
        MvLog::log("MvManager::buildPlayer: no place for the player\n");
        return kMvRenderFailed;
    }
    *player = nullptr;
    if (!source) {
        MvLog::log("MvManager::buildPlayer: no data source\n");
        return kMvRenderFailed;
    }
    // An installed factory replaces the choice below entirely; it is consulted only after the
    // arguments have been checked.
    if (MvPlayerFactory* factory = playerFactory.load())
        return factory->build(this, source, player);
    // The file may not have arrived yet: then its type and name decide.
    const std::string path = source->dataAvailable() ? source->getLocalFileName() : "";
    // Sound files keep to libsndfile's formats; FFmpeg plays the movies.
    bool movie = false;
    if (!path.empty()) {
        int error = 0;
        // Opened just to test the format; sound is tried first, so a file that both sides can read
        // gets the sound player.
        if (!MvSoundFile::open(path, &error)) {
            int movieError = 0;
            // When neither side can open the file, the caller gets the error from the sound side.
            if (!mvMovieOpens(path, &movieError)) return error;
            movie = true;
        }
    } else if (mvLooksLikeMovie(source->getContentName(), source->getURL())) {
        movie = true;
    } else if (!mvLooksLikePlayableSound(source->getContentName(), source->getURL())) {
        // With no local file, a name and type that suggest neither a movie nor a playable sound
        // are refused here.
        return kMvRenderFailed;
    }
    if (movie) {
        *player = new MvMoviePlayer(this, source);
    } else {
        *player = new MvSoundPlayer(this, source);
    }
    return kMvOk;
}

void MvManager::releasePlayer(MvPlayer* player) {
    // claim() recognises the pointer without trusting it and adds a reference, which keeps the
    // player alive through the steps below.
    MvPlayer* claimed = shared_->claim(player);
    if (!claimed) {
        if (player) MvLog::log("MvManager::releasePlayer: not a player of this manager\n");
        return;
    }
    claimed->release();
    // Gives up the reference held for whoever built the player; the unref() after it returns the
    // one from claim().
    claimed->releaseBuilderReference();
    claimed->unref();
}

int MvManager::isPlayerUsable(MvPlayer* player) {
    MvPlayer* claimed = shared_->claim(player);
    // An unknown or departing player counts as not usable, and its pointer is never followed here.
    if (!claimed) return 0;
    const int usable = claimed->isUsable();
    claimed->unref();
    return usable;
}

int MvManager::connect(MvOutputConnectable* output, MvInputConnectable* input) {
    if (!output || !input) {
        MvLog::log("MvManager::connect: an output and an input are needed\n");
        return 0;
    }
    // An output that already feeds another input is refused; repeating the existing connection
    // goes on.
    if (output->getConnectedInput() && output->getConnectedInput() != input) return 0;
    auto* video = dynamic_cast<MvVideoOutputConnectable*>(output);
    auto* renderer = dynamic_cast<MvBaseVideoRenderer*>(input);
    // The format is settled before either end is connected, so a refusal leaves both unconnected.
    // Other kinds of input skip this step.
    if (video && renderer && negotiateVideo(video, renderer) != kMvOk) return 0;
    // The input is connected first, and the output starts to use it only when that worked.
    if (input->connect(output) != kMvOk) return 0;
    return output->connectInput(input);
}

// The renderer takes the output's picture in its own pixel format when it
// lists the output's, else in its first; decoders write what it took.
int MvManager::negotiateVideo(MvVideoOutputConnectable* output, MvBaseVideoRenderer* renderer) {
    const std::vector<int> taken = renderer->listFormats();
    if (taken.empty()) return kMvFormatRefused;
    int pixelFormat = output->getPixelFormat();
    // With a list of 0, 1, 3, 4, an output in format 3 keeps it, while one in format 2 gets format
    // 0.
    if (std::find(taken.begin(), taken.end(), pixelFormat) == taken.end()) pixelFormat = taken[0];
    auto* format = new MvVideoFormat(output->getWidth(), output->getHeight(), pixelFormat);
    const int answer = renderer->setFormat(format);
    // Drops the reference from creation; a renderer that accepted the format holds its own.
    format->unref();
    return answer;
}

int MvManager::getDiagnostics(MvDiagnostics* out) {
    if (!out) return 0;
    // Filled locally and copied out at the end, so the caller never sees a half-filled record.
    MvDiagnostics record;
    record.decoderName = copyText("none");
    record.soundLibraryName = copyText("libsndfile");
    record.soundLibraryVersion = mvSoundLibraryVersion();
    // The flag says whether the clock is a manual one. An empty name means that there is no sound
    // card, and the texts below then describe silent output.
    const std::string card =
        mvSoundCardName(dynamic_cast<MvManualClock*>(shared_->clock.get()) != nullptr);
    record.soundCardName = copyText(card.empty() ? "silent output" : card.c_str());
    record.soundCardDescription =
        copyText(card.empty() ? "no sound device: sounds play in silence on the media clock"
                              : "OpenAL Soft: spatial sound in stereo");
    record.midiCapable = 0;
    // The four copied texts are all set by now, each to a copy or to null, so freeing the record
    // works whichever copy failed.
    if (!record.decoderName || !record.soundLibraryName || !record.soundCardName ||
        !record.soundCardDescription) {
        freeDiagnostics(&record);
        *out = MvDiagnostics();
        return 0;
    }
    *out = record;
    return kMvOk;
}

void MvManager::freeDiagnostics(MvDiagnostics* record) {
    if (!record) return;
    // Only the texts made by copyText() are freed. Resetting the record afterwards clears the
    // pointers, so a second call finds nothing left to free.
    std::free(record->decoderName);
    std::free(record->soundLibraryName);
    std::free(record->soundCardName);
    std::free(record->soundCardDescription);
    *record = MvDiagnostics();
}
