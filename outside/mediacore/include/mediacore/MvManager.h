#pragma once
// The media manager of one scene clock: the media clock, the listener and
// sound settings, and the players of the media nodes. Sound files (WAV, AIFF,
// AU) play to a silent output that runs on the media clock; MIDI and movies
// have no decoder in this build, so building their players fails. Everything
// the core does of its own accord (events, renderer notices) happens on the
// clock's thread.

#include <mediacore/MvClock.h>
#include <mediacore/MvTime.h>

#include <cstdint>
#include <memory>

class KqrThreadManager;
class KqrWaitNotify;
class MvBaseVideoRenderer;
class MvInputConnectable;
class MvOutputConnectable;
class MvPlayer;
class MvPlayerFactory;
class MvPullDataSource;
class MvVideoOutputConnectable;
class MvWin32Window;
struct MvManagerShared;

// Error codes of the media core.
enum : int {
    kMvOk = 1,
    kMvOutOfMemory = 515,
    kMvOpenFailed = 516,  // file not found
    kMvReadFailed = 517,
    kMvRenderFailed = 676,  // unsupported format
    kMvComFailed = 678,
    kMvPcmDeviceFailed = 681,  // sound card missing or busy
    kMvSoundInitFailed = 1008,
    kMvSoundConfigFailed = 1009,
    kMvSoundBufferFailed = 1010,
    kMvBadHeader = 1077,  // unsupported or corrupted file
    kMvDirectShowFailed = 1090,
};

// What setUp() is asked to prepare (bits).
enum : int { kMvSetUpSound = 16, kMvSetUpVideo = 256, kMvSetUpMovie = 272 };

// Options (setOptions): sound and video follow the media window.
enum : int { kMvOptionMediaWindow = 256 };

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
    // Players prefetched afterwards render sound to MvRecordingSoundRenderers
    // (tests), which can pan or not; 0 restores the silent output's renderer.
    static void useRecordingSoundRenderers(int enable, int canPan = 1);
    // Every manager builds its players through this factory (tests); null
    // restores the built-in players. Not owned.
    static void usePlayerFactory(MvPlayerFactory* factory);

    ~MvManager();  // stops the clock
    MvManager(const MvManager&) = delete;
    MvManager& operator=(const MvManager&) = delete;

    void start(int value);
    // 1, or an error code of the enum above.
    int initialise(void* sceneWindow);
    MvClock* getClock();
    void releaseWorld();
    void setListener(const float position[3], const float up[3], const float forward[3]);
    void setMuteMode(int mode);  // 0, 1, 2
    void setSpatialize(int flag);
    void setSpeakerConfiguration(int config);  // 0, 1, 2
    void setMidiSounds(int device);            // -1 or a device number
    void setStartUpLatency(const MvTime& latency);
    void stop();

    // The media window (owned from now on; an earlier one is deleted).
    void setWindow(MvWin32Window* window);
    MvWin32Window* getWindow() const { return window_.get(); }
    // 1 for known options (kMvOptionMediaWindow), else 0 and nothing changes.
    int setOptions(int options);
    int getOptions() const { return options_; }

    // Playback of the media nodes.
    // 1 when the parts asked for (kMvSetUp* bits) are ready, else an error code.
    int setUp(int what);
    // 1 with a player in *player, or an error code (kMvRenderFailed for
    // media without a decoder, kMvOpenFailed or kMvBadHeader for a file
    // present but unreadable).
    int buildPlayer(MvPullDataSource* source, MvPlayer** player);
    // Ends the player and gives back the builder's reference.
    void releasePlayer(MvPlayer* player);
    // 1 while the player can still play; 0 for failed, released or unknown ones.
    int isPlayerUsable(MvPlayer* player);
    // Connects a player's output to a renderer's input (setting the video
    // format a video renderer takes); 1 when connected.
    int connect(MvOutputConnectable* output, MvInputConnectable* input);
    // The lock the core holds while a producer calls a renderer's frame
    // operations (get an empty frame, a frame is due). A renderer takes it to
    // change its frames with no such call under way, holding no lock those
    // calls take.
    KqrWaitNotify* getWaitNotify();
    // 1 with the record filled (free its strings with freeDiagnostics), else 0.
    int getDiagnostics(MvDiagnostics* out);
    static void freeDiagnostics(MvDiagnostics* record);

    // Settings as last given (for the media nodes and tests).
    int getMuteMode() const { return muteMode_; }
    int getSpatialize() const { return spatialize_; }
    int getSpeakerConfiguration() const { return speakerConfiguration_; }
    int getMidiSounds() const { return midiSounds_; }
    MvTime getStartUpLatency() const { return startUpLatency_; }

    // What players and supports share with their manager; they keep it (and
    // the clock) alive past the manager.
    const std::shared_ptr<MvManagerShared>& getShared() const { return shared_; }

private:
    explicit MvManager(std::unique_ptr<MvClock> clock);
    static int negotiateVideo(MvVideoOutputConnectable* output, MvBaseVideoRenderer* renderer);

    std::shared_ptr<MvManagerShared> shared_;
    std::unique_ptr<MvWin32Window> window_;
    int options_ = 0;
    int muteMode_ = 0;
    int spatialize_ = 1;
    int speakerConfiguration_ = 2;
    int midiSounds_ = -1;
    MvTime startUpLatency_{0.1};
    float listener_[9] = {0, 0, 0, 0, 1, 0, 0, 0, -1};
};
