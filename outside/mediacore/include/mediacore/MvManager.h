#pragma once
// The media manager of one scene clock: the media clock, the listener and
// sound settings, and the set-up of sound and movie playback. This build has
// no playback yet: the set-up and player operations answer the media core's
// error codes, which the media nodes report.

#include <mediacore/MvClock.h>
#include <mediacore/MvTime.h>

#include <cstdint>
#include <memory>

class KqrThreadManager;
class MvPullDataSource;
class MvPlayer;

// Error codes of the media core.
enum : int {
    kMvOk = 1,
    kMvOutOfMemory = 515,
    kMvRenderFailed = 676,  // unsupported format
    kMvComFailed = 678,
    kMvPcmDeviceFailed = 681,  // sound card missing or busy
    kMvSoundInitFailed = 1008,
    kMvSoundConfigFailed = 1009,
    kMvSoundBufferFailed = 1010,
    kMvDirectShowFailed = 1090,
};

// What setUp() is asked to prepare.
enum : int { kMvSetUpSound = 16, kMvSetUpMovie = 272 };

struct MvDiagnostics {
    char* decoderName = nullptr;
    uint32_t decoderVersion = 0;
    char* soundLibraryName = nullptr;
    uint32_t soundLibraryVersion = 0;
    char* soundCardName = nullptr;
    char* soundCardDescription = nullptr;
    int midiCapable = 0;
};

class MvManager {
public:
    static MvManager* createManager(KqrThreadManager* threadManager);
    // Managers created afterwards get an MvManualClock (tests); 0 restores
    // the system clock.
    static void useManualClocks(int enable);

    ~MvManager();  // stops the clock
    MvManager(const MvManager&) = delete;
    MvManager& operator=(const MvManager&) = delete;

    void start(int value);
    // 1, or an error code of the enum above.
    int initialise(void* sceneWindow);
    MvClock* getClock() { return clock_.get(); }
    void releaseWorld();
    void setListener(const float position[3], const float up[3], const float forward[3]);
    void setMuteMode(int mode);  // 0, 1, 2
    void setSpatialize(int flag);
    void setSpeakerConfiguration(int config);  // 0, 1, 2
    void setMidiSounds(int device);            // -1 or a device number
    void setStartUpLatency(const MvTime& latency);
    void stop();

    // Playback of the media nodes.
    int setUp(int what);
    int buildPlayer(MvPullDataSource* source, MvPlayer** player);
    // 1 with the record filled (free its strings with freeDiagnostics), else 0.
    int getDiagnostics(MvDiagnostics* out);
    static void freeDiagnostics(MvDiagnostics* record);

    // Settings as last given (for the media nodes and tests).
    int getMuteMode() const { return muteMode_; }
    int getSpatialize() const { return spatialize_; }
    int getSpeakerConfiguration() const { return speakerConfiguration_; }
    int getMidiSounds() const { return midiSounds_; }
    MvTime getStartUpLatency() const { return startUpLatency_; }

private:
    explicit MvManager(std::unique_ptr<MvClock> clock);

    std::unique_ptr<MvClock> clock_;
    int muteMode_ = 0;
    int spatialize_ = 1;
    int speakerConfiguration_ = 2;
    int midiSounds_ = -1;
    MvTime startUpLatency_{0.1};
    float listener_[9] = {0, 0, 0, 0, 1, 0, 0, 0, -1};
};
