#include <mediacore/MvManager.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {
std::atomic<bool> manualClocks{false};
}

MvManager* MvManager::createManager(KqrThreadManager*) {
    std::unique_ptr<MvClock> clock;
    if (manualClocks) {
        clock = std::make_unique<MvManualClock>();
    } else {
        clock = MvCreateSystemClock();
    }
    return new MvManager(std::move(clock));
}

void MvManager::useManualClocks(int enable) { manualClocks = enable != 0; }

MvManager::MvManager(std::unique_ptr<MvClock> clock) : clock_(std::move(clock)) {}

MvManager::~MvManager() { stop(); }

// The clock runs from creation; starting has nothing more to do.
void MvManager::start(int) {}

// The clock needs no window; sound devices are only opened by setUp().
int MvManager::initialise(void*) { return kMvOk; }

void MvManager::releaseWorld() {}

void MvManager::setListener(const float position[3], const float up[3], const float forward[3]) {
    std::memcpy(listener_, position, 3 * sizeof(float));
    std::memcpy(listener_ + 3, up, 3 * sizeof(float));
    std::memcpy(listener_ + 6, forward, 3 * sizeof(float));
}

void MvManager::setMuteMode(int mode) {
    if (mode >= 0 && mode <= 2) muteMode_ = mode;
}
void MvManager::setSpatialize(int flag) { spatialize_ = flag != 0; }
void MvManager::setSpeakerConfiguration(int config) {
    if (config >= 0 && config <= 2) speakerConfiguration_ = config;
}
void MvManager::setMidiSounds(int device) { midiSounds_ = device; }
void MvManager::setStartUpLatency(const MvTime& latency) { startUpLatency_ = latency; }

void MvManager::stop() {
    if (clock_) clock_->stop();
}

// No sound device or movie decoder exists in this build.
int MvManager::setUp(int what) {
    if (what == kMvSetUpMovie) return kMvDirectShowFailed;
    if (what == kMvSetUpSound) return kMvPcmDeviceFailed;
    return kMvOk;
}

int MvManager::buildPlayer(MvPullDataSource*, MvPlayer** player) {
    if (player) *player = nullptr;
    return kMvRenderFailed;
}

int MvManager::getDiagnostics(MvDiagnostics* out) {
    if (out) *out = MvDiagnostics();
    return 0;
}

void MvManager::freeDiagnostics(MvDiagnostics* record) {
    if (!record) return;
    std::free(record->decoderName);
    std::free(record->soundLibraryName);
    std::free(record->soundCardName);
    std::free(record->soundCardDescription);
    *record = MvDiagnostics();
}
